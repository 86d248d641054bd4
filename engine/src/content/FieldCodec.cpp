/*
 * Converts JSON values into the field types that components declare, leaning on the JsonReader
 * helpers for type and range checks. A failed read returns a message and leaves the target as it
 * was. Object references are not settled at once: the codec queues a lookup in the context, and
 * ObjectBuilder runs it when the ids are known.
 */
#include "engine/content/FieldCodec.h"

#include <cmath>
#include <limits>

namespace engine {

Result<> FieldCodec<int>::Read(const Json& value, int& out, ReadContext&) {
    return ReadJsonValue(value, out);
}

Result<> FieldCodec<LayerMask>::Read(const Json& value, LayerMask& out, ReadContext& context) {
    if (value.is_string() && value.get<std::string>() == "Everything") {
        // Sets all 32 bits, so layers without a name match as well.
        out.bits = ~0u;
        return {};
    }
    if (!value.is_array())
        return Fail(JsonExpected("an array of layer names or \"Everything\"", value));
    // Gathered apart from out, so a bad entry changes nothing. An empty array is valid and gives
    // 0.
    uint32_t bits = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string())
            return Fail("entry " + std::to_string(i) + ": " +
                        JsonExpected("a layer name", value[i]));
        const int layer = context.content.LayerIndex(value[i].get<std::string>());
        if (layer < 0 || layer >= 32)
            return Fail("entry " + std::to_string(i) + ": unknown layer " +
                        JsonValueText(value[i]));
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

Result<> FieldCodec<Vector3>::Read(const Json& value, Vector3& out, ReadContext&) {
    // ReadJsonFloats may fill some entries before it fails; the temporary array keeps those from
    // out.
    float values[3];
    Result<> read = ReadJsonFloats(value, values, 3);
    if (read) out = Vector3{values[0], values[1], values[2]};
    return read;
}

Result<> FieldCodec<Vector2>::Read(const Json& value, Vector2& out, ReadContext&) {
    float values[2];
    Result<> read = ReadJsonFloats(value, values, 2);
    if (read) out = Vector2{values[0], values[1]};
    return read;
}

Result<> FieldCodec<Handle<SceneObject>>::Read(const Json& value, Handle<SceneObject>& out,
                                               ReadContext& context) {
    if (value.is_null()) return {};
    if (!value.is_string()) return Fail(JsonExpected("an object id", value));
    const std::string id = value.get<std::string>();
    // Captures out by address, so the field must stay in place until the lookup runs; the id is
    // copied because the local string is gone by then.
    context.deferred.push_back([&out, id](const IdMap& ids) -> Result<> {
        auto it = ids.find(id);
        if (it == ids.end()) return Fail("dangling reference '" + id + "': no object has this id");
        out = Handle<SceneObject>(it->second);
        return {};
    });
    return {};
}

}  // namespace engine
