#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/stack/Box.h"
#include "tests/game/GameTestContext.h"

namespace game::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// A fresh game on an empty scene, for behaviours put together in code.
class RaceFixture : public ::testing::Test {
protected:
    RaceFixture() { Engine().Scenes().LoadScene("Empty"); }
    // The test's own subscribers are gone by now: none may hear the engine's teardown.
    ~RaceFixture() override { engine::StaticState::ResetAll(); }

    engine::Engine& Engine() { return context->Engine(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().Frame(kFrame);
    }
    double Now() { return Engine().Time().time; }

    engine::SceneObject* Make(const std::string& name, engine::Vector3 position = {},
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Engine().CreateObject(name, parent);
        object->SetPosition(position);
        return object;
    }
    // A box of a side on its own object; its animator and mesh come along when asked.
    Box* MakeBox(const std::string& name, PlayerSide side, engine::Vector3 position = {}) {
        engine::SceneObject* object = Make(name, position);
        Box* box = object->AddComponent<Box>();
        box->playerSide = side;
        return box;
    }

    std::unique_ptr<GameTestContext> context =
        std::make_unique<GameTestContext>(PD_FIXTURES_DIR "/content");
};

}  // namespace game::testing
