#include "engine/content/FieldCodec.h"

#include <cmath>
#include <limits>

namespace engine {

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

std::string FieldCodec<int>::Read(const Json& value, int& out, ReadContext&) {
    if (!value.is_number_integer()) return "expected an integer, got " + JsonKindName(value);
    const long long number = value.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return "integer " + std::to_string(number) + " is out of range";
    out = int(number);
    return {};
}

std::string FieldCodec<LayerMask>::Read(const Json& value, LayerMask& out, ReadContext& context) {
    if (value.is_string() && value.get<std::string>() == "Everything") {
        out.bits = ~0u;
        return {};
    }
    if (!value.is_array())
        return "expected an array of layer names or \"Everything\", got " + JsonKindName(value);
    uint32_t bits = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) return "entry " + std::to_string(i) + " is not a layer name";
        const int layer = context.content.LayerIndex(value[i].get<std::string>());
        if (layer < 0 || layer >= 32)
            return "entry " + std::to_string(i) + ": unknown layer '" +
                   value[i].get<std::string>() + "'";
        bits |= 1u << unsigned(layer);
    }
    out.bits = bits;
    return {};
}

Json FieldCodec<LayerMask>::Write(const LayerMask& value) {
    if (value.bits == ~0u) return "Everything";
    Json layers = Json::array();
    for (int layer = 0; layer < 32; ++layer)
        if (value.Has(layer)) layers.push_back(layer);
    return layers;
}

namespace {
std::string ReadFloats(const Json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count)
        return "expected an array of " + std::to_string(count) + " numbers, got " +
               JsonKindName(value);
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return "entry " + std::to_string(i) + " is not a number";
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i])) return "entry " + std::to_string(i) + " is not finite";
    }
    return {};
}
}  // namespace

std::string FieldCodec<Vector3>::Read(const Json& value, Vector3& out, ReadContext&) {
    float values[3];
    std::string error = ReadFloats(value, values, 3);
    if (error.empty()) out = Vector3{values[0], values[1], values[2]};
    return error;
}

std::string FieldCodec<Vector2>::Read(const Json& value, Vector2& out, ReadContext&) {
    float values[2];
    std::string error = ReadFloats(value, values, 2);
    if (error.empty()) out = Vector2{values[0], values[1]};
    return error;
}

std::string FieldCodec<Handle<SceneObject>>::Read(const Json& value, Handle<SceneObject>& out,
                                                  ReadContext& context) {
    if (value.is_null()) return {};
    if (!value.is_string()) return "expected an object id, got " + JsonKindName(value);
    const std::string id = value.get<std::string>();
    context.deferred.push_back([&out, id](const IdMap& ids) -> std::string {
        auto it = ids.find(id);
        if (it == ids.end()) return "dangling reference '" + id + "': no object has this id";
        out = Handle<SceneObject>(it->second);
        return {};
    });
    return {};
}

}  // namespace engine
