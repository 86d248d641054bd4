#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The diagnostic log: the game's lines go to stderr and to every listener, so that tests and the
// automation trace see exactly what a player's terminal would. Main thread only.
class Log {
public:
    using Listener = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);
    // Content errors and save failures: the line is prefixed with "error: ".
    static void Error(std::string_view message);

    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Off for quiet test runs and headless traces that only want the listeners.
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
