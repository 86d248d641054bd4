#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include <SDL.h>
#include "render/gl/GlApi.h"

#include "engine/Engine.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "render/gl/FontAtlas.h"
#include "render/gl/FontFiles.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GpuMeshCache.h"
#include "render/gl/GpuSpriteBuffer.h"
#include "render/gl/ParticleEffects.h"
#include "render/gl/Shaders.h"
#include "render/gl/UIDrawer.h"

namespace engine {

PD_REGISTER_ENGINE_SYSTEM(Renderer, 100);

namespace {

constexpr Vector3 kHaze{0.80f, 0.90f, 0.98f};
constexpr Color kClearColor{0.55f, 0.78f, 0.95f,
                            1.0f};       // each frame starts from it, the sky over it
constexpr float kShadowHeight = 0.004f;  // just above the roads' top
constexpr float kMaxShadowRadius = 1.0f;
// About a millisecond of a phone's frame: every glyph is baked within two seconds of the start.
constexpr int kGlyphsBakedAhead = 4;

// The upper 3x3 of the inverse transpose: normals stay perpendicular under scale.
std::array<float, 9> NormalMatrix(const Matrix4& model) {
    const Matrix4 inverse = model.Inverse();
    std::array<float, 9> normal{};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) normal[size_t(column * 3 + row)] = inverse(column, row);
    return normal;
}

// The glyphs baked since the last frame go up to the bound atlas texture, each as its own
// rectangle of the atlas's pixels.
void UploadBakedGlyphs(FontAtlas& font) {
    const std::vector<FontAtlas::Area> areas = font.TakeBaked();
    if (areas.empty()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, font.Width());
    for (const FontAtlas::Area& area : areas)
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RED,
                        GL_UNSIGNED_BYTE,
                        font.Pixels().data() + size_t(area.y) * size_t(font.Width()) + area.x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

Matrix4 ScreenPixels(Vector2 size) {
    Matrix4 m;
    m(0, 0) = 2.0f / size.x;
    m(1, 1) = -2.0f / size.y;
    m(0, 3) = -1.0f;
    m(1, 3) = 1.0f;
    return m;
}

// What one drawn mesh instance hands the mesh shader, as its per-instance
// attributes (locations 2-5, 6-8 and 9).
struct MeshInstance {
    float model[16];
    float normal[9];
    Color color;
};

// Points a mesh's vertex array at the instances from `first` on, in the bound
// instance buffer.
void PointInstances(size_t first) {
    const auto at = [first](size_t offset) {
        return reinterpret_cast<void*>(first * sizeof(MeshInstance) + offset);
    };
    const GLsizei stride = sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(6 + column);
        glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
        glVertexAttribDivisor(6 + column, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(9, 1);
}

// An empty shape, glyph and plain rect (no size, no alpha), once (see WarmUpDriver).
void AddEmptySprites(SpriteList& sprites, bool& ready) {
    if (ready) return;
    for (const SpriteList::Kind kind :
         {SpriteList::kRoundedRect, SpriteList::kGlyph, SpriteList::kPlainRect})
        sprites.Quad({}, {}, {}, 0, 0, Color{0, 0, 0, 0}, kind);
    ready = true;
}

// A soft disc on the road under a small object, fading as it rises.
void AddShadow(const SceneObject& owner, const GpuMeshCache::GpuMesh& mesh, SpriteList& world) {
    const Vector3 scale = owner.LossyScale();
    const float radius = 0.6f * std::max(std::abs(scale.x) * (mesh.boundsMax.x - mesh.boundsMin.x),
                                         std::abs(scale.z) * (mesh.boundsMax.z - mesh.boundsMin.z));
    const float height = owner.Position().y + mesh.boundsMin.y * scale.y;
    if (radius <= 0 || radius >= kMaxShadowRadius || height <= -0.05f || height >= 3.0f) return;
    const Vector3 at{owner.Position().x, kShadowHeight, owner.Position().z};
    const float fade = 1.0f - std::max(height, 0.0f) / 3.0f;
    world.Quad(at, {radius, 0, 0}, {0, 0, radius}, radius, radius,
               {0.05f, 0.08f, 0.15f, 0.35f * fade}, SpriteList::kSoftDisc);
}

}  // namespace

struct Renderer::Gpu {
    GlProgram meshProgram, skyProgram;
    GlProgram spritePrograms[SpriteList::kShaderCount];
    // Uniform locations, looked up once when the programs are built.
    GLint meshViewProjection = -1, meshToLight = -1, meshHazePlane = -1, meshHaze = -1;
    GLint skyInverseViewProjection = -1, skyEye = -1, skyHaze = -1, skyCells = -1;
    GLint spriteTransforms[SpriteList::kShaderCount] = {-1, -1, -1};
    GLint meshTint = -1, skyTint = -1, spriteTints[SpriteList::kShaderCount] = {-1, -1, -1};
    GLuint emptyVertexArray = 0, atlasTexture = 0, instanceBuffer = 0;
    size_t instanceCapacity = 0;
    bool meshStatesReady = false;  // the first frame's empty see-through copies are drawn
    bool worldSpritesReady = false, screenSpritesReady = false;  // see AddEmptySprites
    // The passes a frame's meshes are drawn in. A mesh shown through what
    // stands in front of it is drawn twice: first its hidden parts alone, in
    // its see-through colour, before its own depth is in the way (so it never
    // shows through itself), then as itself over the top.
    enum class Pass { kOpaque, kShownThrough, kOverShownThrough, kTransparent };
    // This frame's mesh draws: sorted by pass, opaque ones by mesh and drawn
    // one call per mesh, the see-through ones in scene order, one call for
    // each row of copies of one mesh.
    struct MeshDraw {
        const GpuMeshCache::GpuMesh* mesh;
        size_t order;  // its place in scene order, and in `instances`
        Pass pass;
        bool mirrored;     // scaled negatively on an odd number of axes: its faces turn inside out
        size_t group = 0;  // the place of its mesh among this frame's meshes
        bool warmUp = false;  // one of the first frame's empty copies, drawn alone
    };
    std::vector<MeshDraw> draws;
    std::vector<MeshInstance> instances, upload;
    std::vector<const GpuMeshCache::GpuMesh*> meshOrder;
    GpuMeshCache meshes;
    GpuSpriteBuffer worldSprites, screenSprites;
    std::unique_ptr<FontAtlas> font;
    std::unique_ptr<UIDrawer> ui;
    ParticleEffects particles;
    SpriteList world, screen;
    std::vector<ParticleSystem*> particleSystems;

    ~Gpu() {
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
        if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    }
};

Renderer::Renderer(Engine& engine) : EngineSystem(engine) {}
Renderer::~Renderer() {
    // Without the context its objects are gone already: deleting them would
    // call into a dead driver.
    if (gpu_ && !SDL_GL_GetCurrentContext()) (void)gpu_.release();
}

void Renderer::ReleaseGpu() {
    if (SDL_GL_GetCurrentContext()) gpu_.reset();
}

bool Renderer::Start() {
    auto gpu = std::make_unique<Gpu>();
    for (const Result<>& built :
         {gpu->meshProgram.Build(shaders::kMeshVertex, shaders::kMeshFragment),
          gpu->skyProgram.Build(shaders::kSkyVertex, shaders::kSkyFragment),
          gpu->spritePrograms[SpriteList::kShapes].Build(shaders::kSpriteVertex,
                                                         shaders::kShapeFragment),
          gpu->spritePrograms[SpriteList::kGlyphs].Build(shaders::kSpriteVertex,
                                                         shaders::kGlyphFragment),
          gpu->spritePrograms[SpriteList::kPlain].Build(shaders::kSpriteVertex,
                                                        shaders::kPlainFragment)})
        if (!built) {
            Log::Error("renderer: " + built.Error());
            return false;
        }
    glGenVertexArrays(1, &gpu->emptyVertexArray);
    glGenBuffers(1, &gpu->instanceBuffer);
    gpu->meshViewProjection = gpu->meshProgram.Uniform("uViewProjection");
    gpu->meshToLight = gpu->meshProgram.Uniform("uToLight");
    gpu->meshHazePlane = gpu->meshProgram.Uniform("uHazePlane");
    gpu->meshHaze = gpu->meshProgram.Uniform("uHaze");
    gpu->skyInverseViewProjection = gpu->skyProgram.Uniform("uInverseViewProjection");
    gpu->skyEye = gpu->skyProgram.Uniform("uEye");
    gpu->skyHaze = gpu->skyProgram.Uniform("uHaze");
    gpu->skyCells = gpu->skyProgram.Uniform("uCells");
    gpu->meshTint = gpu->meshProgram.Uniform("uTint");
    gpu->skyTint = gpu->skyProgram.Uniform("uTint");
    for (size_t i = 0; i < SpriteList::kShaderCount; ++i) {
        gpu->spriteTransforms[i] = gpu->spritePrograms[i].Uniform("uTransform");
        gpu->spriteTints[i] = gpu->spritePrograms[i].Uniform("uTint");
    }
    glUseProgram(gpu->spritePrograms[SpriteList::kGlyphs].Id());
    glUniform1i(gpu->spritePrograms[SpriteList::kGlyphs].Uniform("uAtlas"), 0);

    const auto regular = FindFontFile("DejaVuSans.ttf");
    const auto bold = FindFontFile("DejaVuSans-Bold.ttf");
    if (regular && bold) {
        gpu->font = std::make_unique<FontAtlas>();
        if (const Result<> loaded = gpu->font->Load(*regular, *bold)) {
            glGenTextures(1, &gpu->atlasTexture);
            glBindTexture(GL_TEXTURE_2D, gpu->atlasTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, gpu->font->Width(), gpu->font->Height(), 0,
                         GL_RED, GL_UNSIGNED_BYTE, gpu->font->Pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            Log::Error("renderer: " + loaded.Error() + "; text is not drawn");
            gpu->font.reset();
        }
    } else {
        Log::Error(
            "renderer: the DejaVu fonts are not installed (fonts-dejavu-core); text is not drawn");
    }
    gpu->ui = std::make_unique<UIDrawer>(gpu->font.get());
    gpu_ = std::move(gpu);
    return true;
}

const Camera* Renderer::ViewCamera() {
    if (const Camera* main = Camera::Main()) return main;
    const Camera* first = nullptr;
    engine_.ForEachObjectOfType<Camera>([&first](const Camera* camera) {
        if (!first) first = camera;
    });
    if (!first) return nullptr;
    if (!warnedNoMainCamera_) {
        Log::Write("renderer: no camera is tagged MainCamera; drawing through " +
                   first->Owner()->Name());
        warnedNoMainCamera_ = true;
    }
    return first;
}

// What the frame is seen through: the camera and the tint of an end screen's dim.
struct Renderer::View {
    const Camera* camera = nullptr;
    Matrix4 viewProjection = Matrix4::Identity();
    Vector3 eye;
    Quaternion rotation = Quaternion::Identity();
    Vector2 screen;
    std::optional<SpriteList::Cover> cover;
    Color tint{0, 0, 0, 0};
};

void Renderer::Render() {
    if (engine_.IsHeadless() || !SDL_GL_GetCurrentContext()) return;
    glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (failed_) return;
    if (!gpu_ && !Start()) {
        failed_ = true;
        return;
    }
    Gpu& gpu = *gpu_;
    View view;
    view.screen = Screen::Size();
    view.camera = ViewCamera();
    if (view.camera) {
        view.viewProjection = view.camera->ProjectionMatrix() * view.camera->ViewMatrix();
        view.eye = view.camera->Owner()->Position();
        view.rotation = view.camera->Owner()->Rotation();
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    GatherScreenSprites(view);
    if (view.camera) {
        GatherMeshes();
        GatherWorldSprites(view);
    }
    WarmUpDriver(view);
    // The screen's sprites are listed first: a full-screen plain rect among
    // them (an end screen's dim) is not drawn but tints everything before it.
    gpu.screen.GroupByShader();
    view.cover = gpu.screen.TakeCover(view.screen);
    if (view.cover) view.tint = view.cover->color;
    SetTint(gpu.meshProgram.Id(), gpu.meshTint, view.tint);
    SetTint(gpu.skyProgram.Id(), gpu.skyTint, view.tint);
    if (view.camera)
        DrawMeshPasses(view);
    else
        DrawSky(view);  // nothing in front of it
    DrawSpritePasses(view);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    // The glyphs no text showed yet are baked a few a frame, ready for the screens to come.
    if (gpu.font) gpu.font->BakeAhead(kGlyphsBakedAhead);
}

void Renderer::SetTint(unsigned program, int location, Color color) {
    glUseProgram(program);
    glUniform4f(location, color.r, color.g, color.b, color.a);
}

// The sky goes on the far plane after the opaque meshes, so the pixels they cover never run its
// shader.
void Renderer::DrawSky(const View& view) {
    Gpu& gpu = *gpu_;
    glDepthMask(GL_FALSE);
    glUseProgram(gpu.skyProgram.Id());
    glUniformMatrix4fv(gpu.skyInverseViewProjection, 1, GL_FALSE,
                       view.viewProjection.Inverse().Data());
    glUniform3f(gpu.skyEye, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(gpu.skyHaze, kHaze.x, kHaze.y, kHaze.z);
    glUniform2i(gpu.skyCells, shaders::kSkyColumns, shaders::kSkyRows);
    glBindVertexArray(gpu.emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::kSkyColumns * shaders::kSkyRows);
}

void Renderer::GatherScreenSprites(const View& view) {
    Gpu& gpu = *gpu_;
    gpu.world.Clear();
    gpu.particleSystems.clear();
    engine_.ForEachObjectOfType<ParticleSystem>(
        [&gpu](ParticleSystem* system) { gpu.particleSystems.push_back(system); });
    gpu.particles.Update(gpu.particleSystems, engine_.Time().frameDeltaTime);
    gpu.screen.Clear();
    gpu.ui->DrawScreen(engine_, UILayout(view.screen, Screen::SafeArea()), gpu.screen);
    gpu.particles.DrawScreen(gpu.screen);
}

// Every active mesh renderer as one or two draws (shown through: its hidden parts first), and
// the blob shadows of small objects as world sprites.
void Renderer::GatherMeshes() {
    Gpu& gpu = *gpu_;
    gpu.draws.clear();
    gpu.instances.clear();
    engine_.ForEachObjectOfType<MeshRenderer>([&](const MeshRenderer* renderer) {
        const MeshFilter* filter = renderer->Owner()->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh) return;
        const SceneObject& owner = *renderer->Owner();
        const GpuMeshCache::GpuMesh& gpuMesh = gpu.meshes.Get(*filter->sharedMesh);
        const Matrix4 pose = Matrix4::TRS(owner.Position(), owner.Rotation(), owner.LossyScale());
        MeshInstance instance;
        std::copy_n(pose.Data(), 16, instance.model);
        const std::array<float, 9> normal = NormalMatrix(pose);
        std::copy(normal.begin(), normal.end(), instance.normal);
        instance.color =
            renderer->sharedMaterial ? renderer->sharedMaterial->color : Color{1, 0, 1, 1};
        instance.color.a *= renderer->opacity;
        const Vector3 scale = owner.LossyScale();
        const bool mirrored = scale.x * scale.y * scale.z < 0;
        const bool shownThrough = renderer->shownThrough.a > 0;
        Gpu::Pass pass = shownThrough ? Gpu::Pass::kOverShownThrough : Gpu::Pass::kOpaque;
        if (instance.color.a < 1.0f) pass = Gpu::Pass::kTransparent;
        gpu.draws.push_back({&gpuMesh, gpu.instances.size(), pass, mirrored});
        gpu.instances.push_back(instance);
        if (shownThrough) {
            gpu.draws.push_back({&gpu.meshes.Get(*filter->sharedMesh, true), gpu.instances.size(),
                                 Gpu::Pass::kShownThrough, mirrored});
            instance.color = renderer->shownThrough;
            gpu.instances.push_back(instance);
        }
        if (renderer->castShadows) AddShadow(owner, gpuMesh, gpu.world);
    });
}

void Renderer::GatherWorldSprites(const View& view) {
    Gpu& gpu = *gpu_;
    const Vector3 right = view.rotation * Vector3::Right(), up = view.rotation * Vector3::Up();
    engine_.ForEachObjectOfType<LineDrawer>([&](const LineDrawer* line) {
        const std::span<const Vector3> points = line->Positions();
        for (size_t i = 1; i < points.size(); ++i) {
            const SceneObject& owner = *line->Owner();
            const Vector3 a =
                line->useWorldSpace ? points[i - 1] : owner.TransformPoint(points[i - 1]);
            const Vector3 b = line->useWorldSpace ? points[i] : owner.TransformPoint(points[i]);
            const Vector3 along = (b - a) * 0.5f;
            const Vector3 side =
                Cross(along, (a + b) * 0.5f - view.eye).Normalized() * (line->width * 0.5f);
            gpu.world.Quad((a + b) * 0.5f, along, side, along.Magnitude(), line->width * 0.5f,
                           line->color, SpriteList::kRoundedRect);
        }
    });
    gpu.particles.DrawWorld(gpu.world, right, up);
    gpu.ui->DrawWorldLabels(engine_, gpu.world);
}

// A driver builds a shader variant the first time a state is drawn (llvmpipe takes milliseconds
// for each; a racing frame must not). So the first frame that draws also draws, invisibly:
// - in each sprite pass (world, screen) an empty shape, glyph and plain rect (no size, no
//   alpha), so every sprite shader meets the pass's state then, and not first on the racing
//   frame that shows a word over a target;
// - an empty copy (no size, no alpha) of its smallest mesh shown through, and eight as
//   see-through, so both passes are ready and, as their instances move for each copy, so is
//   the vertex layout Mesa gives a mesh whose instances have moved more than four times (a
//   see-through mesh's do, drawn apart from its opaque copies).
void Renderer::WarmUpDriver(const View& view) {
    Gpu& gpu = *gpu_;
    AddEmptySprites(gpu.screen, gpu.screenSpritesReady);
    if (!view.camera) return;
    AddEmptySprites(gpu.world, gpu.worldSpritesReady);
    if (gpu.meshStatesReady || gpu.draws.empty()) return;
    const GpuMeshCache::GpuMesh* smallest =
        std::min_element(gpu.draws.begin(), gpu.draws.end(),
                         [](const Gpu::MeshDraw& a, const Gpu::MeshDraw& b) {
                             return a.mesh->indexCount < b.mesh->indexCount;
                         })
            ->mesh;
    gpu.draws.push_back({smallest, gpu.instances.size(), Gpu::Pass::kShownThrough, false, 0, true});
    gpu.instances.push_back(MeshInstance{});
    for (int copy = 0; copy < 8; ++copy) {
        gpu.draws.push_back(
            {smallest, gpu.instances.size(), Gpu::Pass::kTransparent, false, 0, true});
        gpu.instances.push_back(MeshInstance{});
    }
    gpu.meshStatesReady = true;
}

// Opaque draws of each pass grouped by mesh, in the order the meshes first appear, so one call
// draws every copy of a mesh; then the see-through ones in scene order, over them. The
// instances go up in that order.
void Renderer::SortAndUploadMeshes() {
    Gpu& gpu = *gpu_;
    gpu.meshOrder.clear();
    for (Gpu::MeshDraw& draw : gpu.draws) {
        const auto found = std::find(gpu.meshOrder.begin(), gpu.meshOrder.end(), draw.mesh);
        draw.group = size_t(found - gpu.meshOrder.begin());
        if (found == gpu.meshOrder.end()) gpu.meshOrder.push_back(draw.mesh);
    }
    std::sort(gpu.draws.begin(), gpu.draws.end(),
              [](const Gpu::MeshDraw& a, const Gpu::MeshDraw& b) {
                  if (a.pass != b.pass) return a.pass < b.pass;
                  const bool opaque = a.pass != Gpu::Pass::kTransparent;
                  if (opaque && a.mirrored != b.mirrored) return b.mirrored;
                  if (opaque && a.group != b.group) return a.group < b.group;
                  return a.order < b.order;
              });
    gpu.upload.clear();
    for (const Gpu::MeshDraw& draw : gpu.draws) gpu.upload.push_back(gpu.instances[draw.order]);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
    if (gpu.upload.size() > gpu.instanceCapacity)
        gpu.instanceCapacity = std::max<size_t>(2 * gpu.upload.size(), 64);
    // A fresh store each frame: the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gpu.instanceCapacity * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(gpu.upload.size() * sizeof(MeshInstance)),
                    gpu.upload.data());
}

void Renderer::DrawMeshPasses(const View& view) {
    Gpu& gpu = *gpu_;
    SortAndUploadMeshes();
    glDepthMask(GL_TRUE);
    // Opaque faces turned away from the camera hide behind the front ones
    // and are skipped; see-through meshes keep both, their far sides show.
    glEnable(GL_CULL_FACE);
    glUseProgram(gpu.meshProgram.Id());
    glUniformMatrix4fv(gpu.meshViewProjection, 1, GL_FALSE, view.viewProjection.Data());
    // The sun comes from behind the camera's left shoulder, high up.
    const Vector3 toLight = -(Quaternion::Euler(50, -30, 0) * Vector3::Forward());
    glUniform3f(gpu.meshToLight, toLight.x, toLight.y, toLight.z);
    // The haze's share: 0 up to 45 units ahead of the eye, 1 from 135 on.
    const Vector3 forward = view.rotation * Vector3::Forward();
    constexpr float kHazeFrom = 45, kHazeSpan = 90;
    glUniform4f(gpu.meshHazePlane, forward.x / kHazeSpan, forward.y / kHazeSpan,
                forward.z / kHazeSpan, -(Dot(view.eye, forward) + kHazeFrom) / kHazeSpan);
    // The haze is mixed in per pixel, after the vertex's tint: it is tinted too.
    const Color tint = view.tint;
    const Vector3 haze = kHaze * (1 - tint.a) + Vector3{tint.r, tint.g, tint.b} * tint.a;
    glUniform3f(gpu.meshHaze, haze.x, haze.y, haze.z);
    bool skyDrawn = false;
    Gpu::Pass pass = Gpu::Pass::kOpaque;
    for (size_t first = 0; first < gpu.draws.size();) {
        const Gpu::MeshDraw& draw = gpu.draws[first];
        // See-through copies of a mesh in a row take one call too: its
        // instances are drawn one after another, as separate calls would.
        const bool transparent = draw.pass == Gpu::Pass::kTransparent;
        const auto joins = [&draw, transparent](const Gpu::MeshDraw& next) {
            if (next.mesh != draw.mesh || next.pass != draw.pass) return false;
            return transparent ? !draw.warmUp && !next.warmUp : next.mirrored == draw.mirrored;
        };
        size_t end = first + 1;
        while (end < gpu.draws.size() && joins(gpu.draws[end])) ++end;
        if (!transparent) glCullFace(draw.mirrored ? GL_FRONT : GL_BACK);
        if (draw.pass != pass) {
            EnterPass(draw.pass == Gpu::Pass::kShownThrough);
            pass = draw.pass;
        }
        if (transparent && !skyDrawn) {
            glDisable(GL_CULL_FACE);
            DrawSky(view);
            skyDrawn = true;
            glUseProgram(gpu.meshProgram.Id());
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindVertexArray(draw.mesh->vertexArray);
        PointInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(end - first));
        first = end;
    }
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    if (!skyDrawn) DrawSky(view);
}

void Renderer::EnterPass(bool through) {
    // Shown through: only where something stands clearly in front (pulled a little nearer, so a
    // foot on the road does not flicker).
    glDepthFunc(through ? GL_GREATER : GL_LEQUAL);
    glDepthMask(through ? GL_FALSE : GL_TRUE);
    if (through) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -8.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
    }
}

// The world's sprites over the meshes, then the screen's on top: those before an end screen's
// dim tinted by it, the rest (the end screen itself) untinted.
void Renderer::DrawSpritePasses(const View& view) {
    Gpu& gpu = *gpu_;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.atlasTexture);
    if (gpu.font) UploadBakedGlyphs(*gpu.font);
    GLuint programs[SpriteList::kShaderCount];
    const auto useTransform = [&gpu, &programs](const Matrix4& transform) {
        for (size_t i = 0; i < SpriteList::kShaderCount; ++i) {
            programs[i] = gpu.spritePrograms[i].Id();
            glUseProgram(programs[i]);
            glUniformMatrix4fv(gpu.spriteTransforms[i], 1, GL_FALSE, transform.Data());
        }
    };
    const auto setSpriteTint = [&gpu](Color color) {
        for (size_t i = 0; i < SpriteList::kShaderCount; ++i)
            SetTint(gpu.spritePrograms[i].Id(), gpu.spriteTints[i], color);
    };
    setSpriteTint(view.tint);
    if (view.camera) {
        glDepthMask(GL_FALSE);
        useTransform(view.viewProjection);
        gpu.worldSprites.Upload(gpu.world);
        gpu.worldSprites.Draw(gpu.world, programs);
    }

    glDisable(GL_DEPTH_TEST);
    useTransform(ScreenPixels(view.screen));
    gpu.screenSprites.Upload(gpu.screen);
    const size_t tintedEnd = view.cover ? view.cover->end : 0;
    gpu.screenSprites.Draw(gpu.screen, programs, 0, tintedEnd);
    if (view.cover) setSpriteTint(Color{0, 0, 0, 0});
    gpu.screenSprites.Draw(gpu.screen, programs, tintedEnd);
}

}  // namespace engine
