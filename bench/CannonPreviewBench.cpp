// A held cannon rewrites its trajectory preview every frame in place: turning,
// ray casts against an obstacle and the line drawer allocate nothing. Each
// benchmark reports "allocs/iter", which must read 0. Firing (a new ball) is
// left out by giving the cannon no ball template.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameManager.h"
#include "game/shooting/CannonControl.h"
#include "game/shooting/JoystickControls.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

void BM_HeldCannonFrame(benchmark::State& state) {
    {
        engine::Engine engine(engine::EngineOptions{PD_FIXTURES_DIR "/content", true});
        engine.Scenes().LoadScene("Empty");
        engine::VirtualGamepad pad;
        auto description = engine::InputActionSetDescription::Parse(
                               nlohmann::json::parse(game::JoystickControls::Description()))
                               .Value();

        if (state.range(0) != 0) {  // an obstacle cuts the arc short
            engine::SceneObject* wall = engine.CreateObject("Wall");
            wall->SetPosition({0, 0, 10});
            wall->AddComponent<engine::BoxCollider>()->size = {10, 40, 0.2f};
        }
        engine::SceneObject* aim = engine.CreateObject("Aim");
        aim->SetPosition({0, 10, 10});
        engine::SceneObject* object = engine.CreateObject("Cannon");
        object->SetActive(false);
        auto* input = object->AddComponent<engine::PlayerInput>();
        input->actions = {description.get(), "JoystickControls"};
        input->defaultActionMap = "Player";
        auto* cannon = object->AddComponent<game::CannonControl>();
        cannon->aim = engine::Handle<engine::SceneObject>(aim);
        cannon->_lineRenderer = engine::Handle<engine::LineDrawer>(
            engine.CreateObject("Preview")->AddComponent<engine::LineDrawer>());
        cannon->forceMultipliyer = 50;
        object->SetActive(true);

        engine::Input::Current().InjectPointerDown({100, 100});
        for (int i = 0; i < 10; ++i) engine.Frame(kFrameTime);  // warm up
        const uint64_t before = bench::AllocationCount();
        float swing = 0.0f;
        for (auto _ : state) {
            swing = swing > 1.0f ? -1.0f : swing + 0.01f;
            pad.SetLeftStick({swing, 0});  // the cannon turns every frame
            engine.Frame(kFrameTime);
        }
        bench::ReportAllocations(state, before);
        state.counters["drawn"] = double(cannon->_lineRenderer->PositionCount());
    }
    game::GameManager::ResetStatics();
}
BENCHMARK(BM_HeldCannonFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
