#include "engine/content/ComponentRegistry.h"

#include <algorithm>

namespace engine {

const FieldInfo* ComponentInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& info : infos_)
        if (info->name == name) return info.get();
    return nullptr;
}

const ComponentInfo* ComponentRegistry::Find(std::type_index type) const {
    for (const auto& info : infos_)
        if (info->type == type) return info.get();
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentInfo& info) const {
    std::unique_ptr<Component> component(info.create());
    component->typeName_ = &info.name;
    return component;
}

void ComponentRegistry::Prepare(Component& component) const {
    if (!component.typeName_->empty()) return;
    static const std::string unregistered = "(unregistered)";
    const ComponentInfo* info = Find(typeid(component));
    component.typeName_ = info ? &info->name : &unregistered;
}

std::vector<const ComponentInfo*> ComponentRegistry::All() const {
    std::vector<const ComponentInfo*> all;
    for (const auto& info : infos_) all.push_back(info.get());
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return all;
}

std::string ComponentRegistry::GenerateReference() const {
    std::string text =
        "# Component reference\n\n"
        "Generated from the components' field declarations by `parcel-dash "
        "--component-reference`;\n"
        "do not edit by hand. Content writes only the fields that differ from the default.\n"
        "Every component also takes `\"enabled\": false`.\n";
    for (const ComponentInfo* info : All()) {
        // Components that tests register for themselves are named Test...
        if (info->name.starts_with("Test")) continue;
        text += "\n## " + info->name + "\n\n" + info->description + "\n";
        if (info->fields.empty()) {
            text += "\nNo authored fields.\n";
            continue;
        }
        text += "\n| Field | Type | Default |\n|---|---|---|\n";
        std::unique_ptr<Component> sample = Create(*info);
        for (const FieldInfo& field : info->fields)
            text += "| `" + field.name + "` | " + field.typeName + " | `" +
                    field.write(*sample).dump() + "` |\n";
    }
    return text;
}

std::string ComponentTypeNameOf(const std::type_info& type) {
    const ComponentInfo* info = ComponentRegistry::Instance().Find(std::type_index(type));
    return info ? info->name : std::string("component");
}

}  // namespace engine
