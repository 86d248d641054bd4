#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine::test {

// Writes every hook it receives to one shared journal as "label.Hook", so a
// test can read back the order in which the engine called them.
class TestRecorder : public Behaviour {
public:
    static std::vector<std::string>& Journal();
    // The entries of one label, without the label.
    static std::vector<std::string> HooksOf(const std::string& label);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    std::string label = "recorder";
    std::function<void(TestRecorder&)> onUpdate;

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

}  // namespace engine::test
