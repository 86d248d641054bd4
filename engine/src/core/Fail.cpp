/*
 * Logs a failed check as one error line, "file:line: message (condition)", and returns, so the
 * caller carries on.
 */
#include "engine/core/Fail.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

void ReportFailure(std::string_view condition, std::string_view message, std::string_view file,
                   int line) {
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": " + std::string(message) + " (" +
               std::string(condition) + ")");
}

}  // namespace engine
