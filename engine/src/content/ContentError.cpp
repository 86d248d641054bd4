/*
 * Formats an error as one line without its empty parts, switching the separator from ": " to ", "
 * after the first part: "scenes/a.json: object 'Van', field 'speed': missing field".
 */
#include "engine/content/ContentError.h"

namespace engine {

std::string ContentError::ToString() const {
    std::string text = file;
    std::string separator = file.empty() ? "" : ": ";
    if (!objectPath.empty()) {
        text += separator + "object '" + objectPath + "'";
        separator = ", ";
    }
    if (!component.empty()) {
        text += separator + "component '" + component + "'";
        separator = ", ";
    }
    if (!field.empty()) {
        text += separator + "field '" + field + "'";
        separator = ", ";
    }
    return text + (text.empty() ? "" : ": ") + message;
}

}  // namespace engine
