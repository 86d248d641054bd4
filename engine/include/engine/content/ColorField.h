/*
 * Lets a component's Color member be an authored field: FieldDeclarations::Add calls this codec
 * for the type name, the reader and the writer.
 */
#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/math/Color.h"

namespace engine {

// Colours are authored as "#rrggbb" or "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "colour \"#rrggbb\" or \"#rrggbbaa\""; }
    static Result<> Read(const Json& value, Color& out, ReadContext&) {
        if (!value.is_string()) return Fail(JsonExpected("a colour string", value));
        std::optional<Color> color = ParseHexColor(value.get<std::string>());
        if (!color)
            return Fail("'" + value.get<std::string>() + "' is not a colour (expected " +
                        TypeName() + ")");
        // Assigned only after both checks pass, so a rejected value leaves the member holding what
        // it had before.
        out = *color;
        return {};
    }
    static Json Write(const Color& value) { return ToHexColor(value); }
};

}  // namespace engine
