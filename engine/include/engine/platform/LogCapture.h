#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Collects every log line written while it lives; tests read them back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some captured line contains the text.
    bool Contains(std::string_view text) const;

    std::vector<std::string> lines;

private:
    int listenerId_;
};

}  // namespace engine
