#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// One authored field of a component: read, written and documented from this
// single declaration.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<Result<>(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&)> write;
    // Gives `to` the value of `from` (two components of the type).
    std::function<void(Component& to, const Component& from)> copy;
    // Adds the templates the field names; empty for fields that name none.
    std::function<void(const Component&, std::vector<const Template*>&)> templates;
};

struct ComponentInfo {
    std::string name;
    std::string description;
    std::type_index type = typeid(void);
    std::function<Component*()> create;
    // Makes the component afresh in its own memory, as `create` would.
    void (*remake)(Component& component) = nullptr;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T>
class FieldDeclarations {
public:
    explicit FieldDeclarations(ComponentInfo& info) : info_(info) {}

    // A field whose default is the member's initial value: declared once, in the class, so that
    // a component made in code and one loaded from content start alike.
    template <class M, class C>
    void Add(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field{name, FieldCodec<M>::TypeName(),
                        [member](Component& component, const Json& value, ReadContext& context) {
                            return FieldCodec<M>::Read(value, static_cast<T&>(component).*member,
                                                       context);
                        },
                        [member](const Component& component) {
                            return FieldCodec<M>::Write(static_cast<const T&>(component).*member);
                        }};
        field.copy = [member](Component& to, const Component& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        if constexpr (std::is_same_v<M, AssetRef<Template>>)
            field.templates = [member](const Component& component,
                                       std::vector<const Template*>& out) {
                if (const Template* named = (static_cast<const T&>(component).*member).Get())
                    out.push_back(named);
            };
        else if constexpr (std::is_same_v<M, std::vector<AssetRef<Template>>>)
            field.templates = [member](const Component& component,
                                       std::vector<const Template*>& out) {
                for (const auto& ref : static_cast<const T&>(component).*member)
                    if (ref) out.push_back(ref.Get());
            };
        info_.fields.push_back(std::move(field));
    }

private:
    ComponentInfo& info_;
};

// Every component type that content may name, with its fields. Types register
// themselves with PD_COMPONENT in their own source file.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register(const char* name, const char* description,
                  void (*declare)(FieldDeclarations<T>&)) {
        auto info = std::make_unique<ComponentInfo>();
        info->name = name;
        info->description = description;
        info->type = typeid(T);
        info->create = [] { return static_cast<Component*>(new T()); };
        info->remake = [](Component& component) {
            T& made = static_cast<T&>(component);
            made.~T();
            new (&made) T();
        };
        FieldDeclarations<T> fields(*info);
        declare(fields);
        infos_.push_back(std::move(info));
    }

    const ComponentInfo* Find(std::string_view name) const;
    const ComponentInfo* Find(std::type_index type) const;
    // A new component of the type, named.
    std::unique_ptr<Component> Create(const ComponentInfo& info) const;
    // Names a component made in code (AddComponent<T>).
    void Prepare(Component& component) const;
    std::vector<const ComponentInfo*> All() const;

    // The component reference of docs/, in Markdown.
    std::string GenerateReference() const;

private:
    std::vector<std::unique_ptr<ComponentInfo>> infos_;
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, const char* description,
                       void (*declare)(FieldDeclarations<T>&)) {
        ComponentRegistry::Instance().Register<T>(name, description, declare);
    }
};

}  // namespace engine

// Registers a component type under its class name, with a one-line
// description, followed by the body that declares its authored fields:
//   PD_COMPONENT(Player, "The user's runner.") { fields.Add("speed", &Player::speed); }
#define PD_COMPONENT(Type, description)                                           \
    static void PdDeclareFields##Type(::engine::FieldDeclarations<Type>& fields); \
    static const ::engine::ComponentRegistrar<Type> pdComponentRegistrar##Type(   \
        #Type, description, &PdDeclareFields##Type);                              \
    static void PdDeclareFields##Type([[maybe_unused]] ::engine::FieldDeclarations<Type>& fields)
