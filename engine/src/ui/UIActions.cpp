/*
 * Keeps the table of actions that click bindings look up by "Type.method" name.
 */
#include "engine/ui/UIActions.h"

#include <map>

namespace engine {

namespace {
// Created on first use, so registering works during static initialization in any order. The
// transparent comparison lets Find search with a string_view without building a string.
std::map<std::string, UIActions::Action, std::less<>>& Actions() {
    static std::map<std::string, UIActions::Action, std::less<>> actions;
    return actions;
}
}  // namespace

// Registering the same name again replaces the earlier action.
void UIActions::Register(std::string typeName, std::string method, Action action) {
    Actions()[typeName + "." + method] = std::move(action);
}

// Returns null for an unknown name. Map entries do not move, so the pointer survives later
// registrations.
const UIActions::Action* UIActions::Find(std::string_view qualifiedName) {
    auto it = Actions().find(qualifiedName);
    return it == Actions().end() ? nullptr : &it->second;
}

}  // namespace engine
