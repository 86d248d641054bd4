#pragma once

namespace engine::shaders {

// Every vertex shader mixes its colours toward uTint.rgb by uTint.a: a
// full-screen plain rect drawn over what came before is folded into it
// (alpha 0 when there is none). Colours only ever blend linearly after the
// vertex, so this is the same picture at no cost per pixel.

// The first lines of every shader: GLSL 3.30 core on the desktop, GLSL ES 3.00
// (WebGL 2) in the browser. The bodies below keep to what both languages share.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kVersion = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kVersion = "#version 330 core\n";
#endif

// Lit meshes, drawn instanced: each instance brings its model and normal
// matrices and its material colour. One directional light and a sky/ground
// ambient, lit at the vertices (a light without highlights barely changes
// across a triangle), and a haze toward the horizon colour far away. The haze
// goes with the depth ahead of the camera, which is linear across a triangle,
// so the vertices work it out and each pixel only clamps it: a road's
// triangles reach from the camera to the horizon, past both ends of the haze.
inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec4 uHazePlane;
uniform vec4 uTint;
out float vHaze;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vHaze = dot(world, uHazePlane);
    vec3 n = normalize(aNormalMatrix * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(vec3(0.45, 0.43, 0.47), vec3(0.72, 0.78, 0.88), 0.5 + 0.5 * n.y);
    vec3 lit = aColor.rgb * (ambient + vec3(1.0, 0.96, 0.88) * diffuse * 0.5);
    // Under a tint, clamped first as the framebuffer would be under a dim:
    // lit colours go past 1.
    lit = mix(lit, clamp(lit, 0.0, 1.0), step(1e-6, uTint.a));
    vColor = vec4(mix(lit, uTint.rgb, uTint.a), aColor.a);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(in float vHaze;
in vec4 vColor;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uHaze, clamp(vHaze, 0.0, 1.0)), vColor.a);
}
)";

// The sky: a grid over the whole screen on the far plane, so it shows only
// where no mesh was drawn. Each grid corner gets the colour of the view ray
// through it (a gradient above the horizon, a soft ground below) and the
// pixels between blend the corners' colours: the ray and the gradient are
// worked out once a corner, not once a pixel.
inline constexpr const char* kSkyVertex = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform ivec2 uCells;
uniform vec4 uTint;
out vec3 vColor;
void main() {
    const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1),
                                       ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    ivec2 corner = ivec2(cell % uCells.x, cell / uCells.x) + kCorners[gl_VertexID % 6];
    vec2 ndc = vec2(corner) / vec2(uCells) * 2.0 - 1.0;
    gl_Position = vec4(ndc, 1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uEye);
    vec3 zenith = vec3(0.33, 0.60, 0.95);
    vec3 ground = vec3(0.55, 0.78, 0.50);
    vec3 sky = direction.y >= 0.0 ? mix(uHaze, zenith, pow(direction.y, 0.6))
                                  : mix(uHaze, ground, clamp(-direction.y * 6.0, 0.0, 1.0));
    vColor = mix(sky, uTint.rgb, uTint.a);
}
)";

inline constexpr const char* kSkyFragment = R"(in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// The sky's grid, in cells across and down: fine enough that the gradient
// near the horizon stays smooth at phone resolutions.
inline constexpr int kSkyColumns = 6, kSkyRows = 48;

// Sprites: rounded rects and discs with smooth edges, soft discs, glyphs
// from a distance-field atlas and their halos. One vertex shader; a fragment
// shader for the shapes, one for the glyphs and one for plain rects.
inline constexpr const char* kSpriteVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uTransform;
uniform vec4 uTint;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
void main() {
    vLocal = aLocal;
    vColor = vec4(mix(aColor.rgb, uTint.rgb, uTint.a), aColor.a);
    vShape = aShape;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Rounded rects (kind 0) and soft discs (kind 2).
inline constexpr const char* kShapeFragment = R"(in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
out vec4 fragColor;
void main() {
    float alpha;
    if (vShape.x < 1.0) {
        float radius = vShape.y;
        vec2 q = abs(vLocal) - (vShape.zw - vec2(radius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        alpha = clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
    } else {
        alpha = 1.0 - smoothstep(0.15, 1.0, length(vLocal / vShape.zw));
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Plain rects (kind 4): whole-pixel edges need no smoothing.
inline constexpr const char* kPlainFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Glyphs (kind 1) and their halos (kind 3), from the distance-field atlas.
inline constexpr const char* kGlyphFragment = R"(in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float field = texture(uAtlas, vLocal).r;
    float alpha;
    if (vShape.x < 2.0) {
        float width = max(fwidth(field) * 0.75, 1e-4);
        alpha = smoothstep(0.5 - width, 0.5 + width, field);
    } else {
        // A glyph grown by a few texels with a soft rim: the halo behind light text.
        alpha = smoothstep(0.2, 0.42, field);
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace engine::shaders
