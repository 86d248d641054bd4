#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The diagnostic log: every line goes to every listener (tests, the automation trace). The
// console (stderr) shows errors always and the diagnostic lines only when verbose, so a player's
// terminal stays quiet. Main thread only.
class Log {
public:
    using Listener = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);
    // Content errors and save failures: the line is prefixed with "error: ".
    static void Error(std::string_view message);

    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Diagnostic lines on the console too (`--verbose`); off by default.
    static void SetVerbose(bool verbose);
};

}  // namespace engine
