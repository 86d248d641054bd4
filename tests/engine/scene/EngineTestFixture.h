#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/scene/TestRecorder.h"

namespace engine::test {

inline constexpr float kFrameTime = 1.0f / 60.0f;

// An engine on the test content folder with an empty scene loaded and a
// clean hook journal.
class EngineTestFixture : public ::testing::Test {
protected:
    EngineTestFixture() {
        TestRecorder::Journal().clear();
        engine.Scenes().LoadScene("Empty");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrameTime);
    }

    // A new object named `label` with a recorder that journals under that
    // label from its first hook on.
    TestRecorder* AddRecorder(const std::string& label, SceneObject* parent = nullptr) {
        SceneObject* object = engine.CreateObject(label, parent);
        object->SetActive(false);
        auto* recorder = object->AddComponent<TestRecorder>();
        recorder->label = label;
        object->SetActive(true);
        return recorder;
    }

    Engine engine{EngineOptions{PD_FIXTURES_DIR "/content", true}};
};

}  // namespace engine::test
