/*
 * Converts single values between JSON and C++ types, with one FieldCodec specialisation picked at
 * compile time for each type. Read checks the value and either fills the caller's variable or
 * returns a message, while Write gives back JSON. Arrays hand each element to the codec of the
 * element type, so codecs nest. Component references cannot be settled while objects are still
 * being made, so their Read leaves a callback in the shared ReadContext, to be run later with the
 * finished id map. Asset references go through Content instead and are settled at once.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumNames.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Declared only, since Content.h is included further down, after the codecs; code above that
// include can hold a reference to Content but not call it.
class Content;
struct Template;
using IdMap = std::unordered_map<std::string, SceneObject*>;

// What a field reader may need besides the value: the content (for assets)
// and a place to leave references that resolve once every object exists.
struct ReadContext {
    Content& content;
    // Each callback writes into the field it was queued for, so that field must stay alive and at
    // the same address until the callback has run.
    std::vector<std::function<Result<>(const IdMap&)>>& deferred;
};

// How one C++ type is read from and written to content. Read fails with what is wrong with the
// value.
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static Result<> Read(const Json& value, bool& out, ReadContext&) {
        return ReadJsonValue(value, out);
    }
    static Json Write(const bool& value) { return value; }
};

template <>
struct FieldCodec<int> {
    static std::string TypeName() { return "int"; }
    static Result<> Read(const Json& value, int& out, ReadContext&);
    static Json Write(const int& value) { return value; }
};

template <>
struct FieldCodec<float> {
    static std::string TypeName() { return "float"; }
    static Result<> Read(const Json& value, float& out, ReadContext&) {
        return ReadJsonValue(value, out);
    }
    static Json Write(const float& value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static Result<> Read(const Json& value, std::string& out, ReadContext&) {
        return ReadJsonValue(value, out);
    }
    static Json Write(const std::string& value) { return value; }
};

template <>
struct FieldCodec<Vector3> {
    static std::string TypeName() { return "vector3 [x, y, z]"; }
    static Result<> Read(const Json& value, Vector3& out, ReadContext&);
    static Json Write(const Vector3& value) { return Json::array({value.x, value.y, value.z}); }
};

template <>
struct FieldCodec<Vector2> {
    static std::string TypeName() { return "vector2 [x, y]"; }
    static Result<> Read(const Json& value, Vector2& out, ReadContext&);
    static Json Write(const Vector2& value) { return Json::array({value.x, value.y}); }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string TypeName() { return JsonEnumNames<E>(); }
    static Result<> Read(const Json& value, E& out, ReadContext&) {
        return ReadJsonValue(value, out);
    }
    // A value missing from the enum's table is written as "?", the fallback of EnumName.
    static Json Write(const E& value) { return EnumName(value); }
};

// Authored as an array of layer names or "Everything".
template <>
struct FieldCodec<LayerMask> {
    static std::string TypeName() { return "array of layer names, or \"Everything\""; }
    static Result<> Read(const Json& value, LayerMask& out, ReadContext& context);
    static Json Write(const LayerMask& value);
};

// A reference to an object of the same file, by its id; null for none.
template <>
struct FieldCodec<Handle<SceneObject>> {
    static std::string TypeName() { return "object id"; }
    static Result<> Read(const Json& value, Handle<SceneObject>& out, ReadContext& context);
    // A handle holds a slot index and a generation, not the authored id, so there is no id here to
    // write.
    static Json Write(const Handle<SceneObject>&) { return nullptr; }
};

std::string ComponentTypeNameOf(const std::type_info& type);

// A reference to a component: the id of the object that carries it.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Handle<T>> {
    static std::string TypeName() {
        return "object id (with " + ComponentTypeNameOf(typeid(T)) + ")";
    }
    // Success here means only that the value has the right form: a missing object or component
    // shows up when the callback runs. Null queues nothing and leaves out as it was.
    static Result<> Read(const Json& value, Handle<T>& out, ReadContext& context) {
        if (value.is_null()) return {};
        if (!value.is_string()) return Fail(JsonExpected("an object id", value));
        const std::string id = value.get<std::string>();
        // The id is copied because the local string is gone by the time this runs; out is captured
        // by reference because it is the destination.
        context.deferred.push_back([&out, id](const IdMap& ids) -> Result<> {
            auto it = ids.find(id);
            if (it == ids.end())
                return Fail("dangling reference '" + id + "': no object has this id");
            // The object may exist and still lack the component, which gets its own message, apart
            // from the dangling id above.
            T* component = it->second->GetComponent<T>();
            if (!component)
                return Fail("reference '" + id + "' has no " + ComponentTypeNameOf(typeid(T)) +
                            " component");
            out = Handle<T>(component);
            return {};
        });
        return {};
    }
    static Json Write(const Handle<T>&) { return nullptr; }
};

// Defined with Content: looks the asset up by name.
Result<> ReadTemplateRef(const Json& value, AssetRef<Template>& out, ReadContext& context);

template <class A>
struct FieldCodec<AssetRef<A>> {
    static std::string TypeName() {
        // Template is handled apart, so its branch needs no AssetTraits; the other one is
        // discarded at compile time.
        if constexpr (std::is_same_v<A, Template>)
            return "template name";
        else
            return std::string(AssetTraits<A>::kind) + " name";
    }
    static Result<> Read(const Json& value, AssetRef<A>& out, ReadContext& context);
    static Json Write(const AssetRef<A>& value) {
        // An empty name becomes null, which the Read below turns back into an empty reference for
        // assets other than templates.
        return value.name.empty() ? Json(nullptr) : Json(value.name);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "array of " + FieldCodec<T>::TypeName(); }
    static Result<> Read(const Json& value, std::vector<T>& out, ReadContext& context) {
        if (!value.is_array()) return Fail(JsonExpected("an array", value));
        // Sized once: deferred references keep pointing at the elements.
        out.clear();
        // Clearing first makes every element a fresh default, so a null entry in an array of
        // handles ends up as a null handle and not as an earlier value.
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            Result<> read = FieldCodec<T>::Read(value[i], out[i], context);
            // Prefixes add up when arrays nest: a bad first value in the second inner array reads
            // "entry 1: entry 0: ...". Elements before the failing one stay filled in, and a
            // reference that fails later, in its callback, carries no entry number.
            if (!read) return Fail("entry " + std::to_string(i) + ": " + read.Error());
        }
        return {};
    }
    static Json Write(const std::vector<T>& values) {
        Json array = Json::array();
        for (const T& value : values) array.push_back(FieldCodec<T>::Write(value));
        return array;
    }
};

}  // namespace engine

#include "engine/content/Content.h"

namespace engine {

// Defined after Content.h is included because it calls members of Content, which must be a
// complete type by then.
template <class A>
Result<> FieldCodec<AssetRef<A>>::Read(const Json& value, AssetRef<A>& out, ReadContext& context) {
    if constexpr (std::is_same_v<A, Template>) {
        return ReadTemplateRef(value, out, context);
    } else {
        if (value.is_null()) {
            out = {};
            return {};
        }
        if (!value.is_string()) return Fail(JsonExpected("a name", value));
        const Result<const A*> asset =
            context.content.template FindAsset<A>(value.get<std::string>());
        // An optional asset that fails to load still counts as read: the reference keeps its name
        // with a null pointer, so code using it must check the pointer.
        if (!asset && IsOptionalAsset<A>) {
            context.content.NoteOptionalAssetProblem(value.get<std::string>(), asset.Error());
            out = AssetRef<A>{nullptr, value.get<std::string>()};
            return {};
        }
        // The text depends on who asked first: FindAsset remembers a failure, so the first field
        // naming a lost file gets "missing ... (no file ...)" and later ones get "... is missing
        // or broken".
        if (!asset) return Fail(asset.Error());
        // The pointer is borrowed: Content owns the asset and hands the same one to each field of
        // this type that gives the same name.
        out = AssetRef<A>{*asset, value.get<std::string>()};
        return {};
    }
}

}  // namespace engine
