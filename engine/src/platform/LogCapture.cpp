/*
 * Collects each log line written while the object lives; the listener holds this, so the
 * destructor must remove it before lines goes away.
 */
#include "engine/platform/LogCapture.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

LogCapture::LogCapture()
    : listenerId_(Log::AddListener([this](std::string_view line) { lines.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::RemoveListener(listenerId_);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace engine
