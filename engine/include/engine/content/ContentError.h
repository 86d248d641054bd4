#pragma once

#include <string>

namespace engine {

// A problem in a content file, located as precisely as the file allows.
struct ContentError {
    std::string file;
    std::string objectPath;  // "Track/Box3", empty when the file itself is at fault
    std::string component;   // the component type, when a component is at fault
    std::string field;       // the field name, when a field is at fault
    std::string message;

    // "level1.json: object 'Track/Box3', component 'Box', field 'playerSide': ..."; the parts
    // that are empty are left out.
    std::string ToString() const;
};

}  // namespace engine
