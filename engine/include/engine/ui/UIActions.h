#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Methods without arguments that content may bind to a button's click, named
// "Type.method". Each component type registers its own with PD_UI_ACTION.
class UIActions {
public:
    using Action = std::function<void(Component&)>;

    static void Register(std::string typeName, std::string method, Action action);
    // Null when no such action is registered.
    static const Action* Find(std::string_view qualifiedName);
};

struct UIActionRegistrar {
    UIActionRegistrar(const char* typeName, const char* method, UIActions::Action action) {
        UIActions::Register(typeName, method, std::move(action));
    }
};

}  // namespace engine

// Makes `Type::Method()` bindable from content as "Type.Method".
#define PD_UI_ACTION(Type, Method)                                     \
    static const ::engine::UIActionRegistrar pdUIAction##Type##Method( \
        #Type, #Method,                                                \
        [](::engine::Component& component) { static_cast<Type&>(component).Method(); })
