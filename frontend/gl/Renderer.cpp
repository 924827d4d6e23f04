// The 3D view's OpenGL passes (see the header).
#include "frontend/gl/Renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/view/TerrainMeshes.hpp"
#include "frontend/view/FrontendError.hpp"
#include "frontend/view/Frustum.hpp"
#include "frontend/view/Primitives.hpp"

namespace frontend {
namespace {

// --- shaders ------------------------------------------------------------------------------
// The lit, flat, depth and sky programs are LitPrograms'.
const char* kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* kRibbonFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Weather particles: a quad per particle, facing the camera. A flake is a soft round dot; a
// drop a thin streak standing along the world's vertical, fading at its ends.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // -0.5 .. 0.5
layout(location = 1) in vec3 iPos;
uniform mat4 uViewProj;
uniform vec3 uAcross;
uniform vec3 uAlong;
uniform vec2 uSize;  // across, along
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vWorld = iPos + uAcross * (aCorner.x * uSize.x) + uAlong * (aCorner.y * uSize.y);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// The alpha comes from the corner alone. A round particle is solid out to 0.25 from its centre and
// gone at 0.5; a streak multiplies a linear fade across by one along, so halfway to one edge it
// has 0.5 and at the rim 0. Fog takes a share of 1 - exp(-x * x) with x the density times the
// distance: at density 0.01 and 100 units x is 1, and about 63% of the colour is fog.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uRound;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float a = uRound == 1 ? 1.0 - smoothstep(0.25, 0.5, length(vCorner))
                          : (1.0 - abs(vCorner.y) * 2.0) * (1.0 - abs(vCorner.x) * 2.0);
    if (a <= 0.0) discard;
    float x = uFogDensity * length(uEye - vWorld);
    fragColor = vec4(mix(uColor.rgb, uFogColor, 1.0 - exp(-x * x)), uColor.a * a);
}
)";

// A drop's streak is this many times as long as it is wide.
constexpr float kDropLength = 12.0f;

// One instance is the model matrix (16 floats), the normal matrix (9) and the colour (4): 29
// floats, a stride of 116 bytes. uploadInstances writes in this order and bindInstances reads at
// offsets 0, 16 and 25, so the three must change together.
constexpr int kInstanceFloats = 16 + 9 + 4;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// How far around the main camera the sun's shadow map reaches, in world units.
constexpr float kShadowReach = 60.0f;

// Times one pass into `stats` when asked, waiting for the GL work on both sides.
class PassTimer {
public:
    PassTimer(bool on, PassKind kind, RenderStats& stats) : on_(on), kind_(kind), stats_(stats) {
        // GL queues commands, so the clock starts after a glFinish: otherwise work left over from
        // an earlier pass would be charged to this one. With timing off nothing waits.
        if (on_) glFinish();
        start_ = std::chrono::steady_clock::now();
    }
    // The entry is added when the scope closes, and with timing off too, as 0 seconds, so the list
    // of passes has the same shape either way. The stats object must outlive the timer, which is
    // why draw() keeps its timers in inner scopes that end before it returns.
    ~PassTimer() {
        if (on_) glFinish();
        const double s = on_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() : 0.0;
        stats_.passes.push_back({kind_, s});
    }
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

private:
    bool on_;
    PassKind kind_;
    RenderStats& stats_;
    std::chrono::steady_clock::time_point start_;
};

// What a camera clears in its viewport before it draws. The sky is a plain colour here, so "sky"
// and "color" fill alike; an overlay draws over the world, so it clears at most the depth; the
// first camera over the whole window finds the window just cleared.
GLbitfield clearBits(const CameraView& cam, bool windowJustCleared) {
    if (windowJustCleared) return 0;
    GLbitfield bits = 0;
    switch (cam.clear) {
        case eng::CameraClear::Sky:
        case eng::CameraClear::Color: bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
        case eng::CameraClear::Depth: bits = GL_DEPTH_BUFFER_BIT; break;
        case eng::CameraClear::None: break;
    }
    // The mask drops the colour bit of an overlay: one set to Sky or Color still clears depth, one
    // set to None clears nothing.
    return cam.overlay ? bits & GL_DEPTH_BUFFER_BIT : bits;
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------
Renderer::Renderer() {
    ribbon_ = std::make_unique<GlProgram>("trail ribbon", kRibbonVertex, kRibbonFragment);
    particle_ = std::make_unique<GlProgram>("weather particle", kParticleVertex, kParticleFragment);

    glGenBuffers(1, &instanceVbo_);
    // The loop index is the numeric value of eng::MeshShape, and drawRun finds the mesh in shapes_
    // by the same cast. A shape added to the enum needs this bound and the array to grow with it.
    for (int s = 0; s < 5; ++s) {
        const MeshData data = makePrimitive(static_cast<eng::MeshShape>(s));
        ShapeMesh& m = shapes_[static_cast<std::size_t>(s)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glGenBuffers(1, &m.ibo);
        // The element buffer binding is stored in the vertex array, so it has to happen while
        // m.vao is bound. drawRun then binds the vertex array alone and gets its indices with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The matrices and the colour advance once per instance (divisor 1). Their pointers are
        // left to bindInstances, because a batch's instances begin at a different offset of the
        // shared buffer from draw to draw.
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    // What a primitive without uvs, tangents or vertex colours reads from those attributes.
    glVertexAttrib2f(10, 0.0f, 0.0f);
    // These constants are state of the context and not of a vertex array, so setting them once
    // here serves the vertex arrays that leave the attributes disabled.
    glVertexAttrib4f(11, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(12, 1.0f, 1.0f, 1.0f, 1.0f);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, so the sky has an empty one.
    glGenVertexArrays(1, &skyVao_);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow lookup returns the outcome of the test and not the stored
    // depth: 1 where the reference is no farther than what the sun sees, else 0. Linear filtering
    // can then blend neighbouring outcomes into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has a depth attachment and no colour. Under GL 3.3 it would count as
    // incomplete if its draw or read buffer still named a missing colour attachment.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status belongs to the bound framebuffer, so it is read before this line. Unbinding ahead
    // of the check leaves the window's framebuffer bound when the constructor throws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw FrontendError("the shadow map's framebuffer is incomplete");

    glGenVertexArrays(1, &ribbonVao_);
    glBindVertexArray(ribbonVao_);
    glGenBuffers(1, &ribbonVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
    glBindVertexArray(0);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // Two triangles, six corners, with the quad's centre at the origin. The vertex shader scales
    // them by uSize, so a particle's size is its full width, and drawParticles relies on the count
    // of six.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &particleQuadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(1);
    // The attribute remembers the buffer object and not its contents, so drawParticles can refill
    // particleVbo_ with glBufferData without pointing at it again. The divisor below gives one
    // position to all six corners of a quad.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

// Must run while the context that owns these objects is still current. The models are released
// here explicitly, along with the rest of the GL objects.
Renderer::~Renderer() {
    for (ShapeMesh& m : shapes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    models_.release();
    for (auto& [key, t] : terrainTiles_) {
        glDeleteVertexArrays(1, &t.vao);
        glDeleteBuffers(1, &t.vbo);
        glDeleteBuffers(1, &t.ibo);
    }
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteVertexArrays(1, &ribbonVao_);
    glDeleteBuffers(1, &ribbonVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuadVbo_);
    glDeleteBuffers(1, &particleVbo_);
}

// --- instances ------------------------------------------------------------------------------
// Uploads the instances of `list` that `cull` keeps (all when it is null), one run per batch.
void Renderer::uploadInstances(const std::vector<MeshBatch>& list, const Frustum* cull, bool casters, RenderStats& stats) {
    instanceData_.clear();
    // A run is kept for each batch, also for those that end up empty, so runs_[i] goes with
    // list[i]. With batches of 4, 3 and 2 instances and one of the second culled, the runs (first,
    // count) are (0, 4), (4, 2) and (6, 2). runs_ and the buffer hold one pass at a time: a pass
    // has to upload its own list before it calls drawRun.
    runs_.assign(list.size(), Run{});
    std::size_t count = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MeshBatch& b = list[i];
        runs_[i].first = count;
        // A skipped batch keeps a count of 0, which drawRun takes as nothing to draw. See-through
        // batches are left out of the shadow map as well.
        if (casters && (b.transparent || (!b.model && b.shape == eng::MeshShape::Plane))) continue;  // the ground casts nothing
        for (const MeshInstance& inst : b.instances) {
            if (cull && !cull->touches(inst.sphere)) {
                // Counted per upload, so an instance outside both the sun's box and a camera's
                // view adds two in one frame.
                ++stats.culled;
                continue;
            }
            const float* m = &inst.model[0][0];
            instanceData_.insert(instanceData_.end(), m, m + 16);
            // The inverse transpose keeps normals perpendicular to their surface when the scale is
            // uneven: a scale of (2, 1, 1) turns into (0.5, 1, 1) for normals. The result is not
            // unit length, and the translation is dropped with the fourth column.
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(inst.model)));
            const float* nf = &n[0][0];
            instanceData_.insert(instanceData_.end(), nf, nf + 9);
            instanceData_.insert(instanceData_.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
            ++count;
        }
        runs_[i].count = count - runs_[i].first;
    }
    // glBufferData replaces the whole store under the same name, so draws still queued can go on
    // reading the old contents while the new ones are written.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

// Points the bound vertex array's instance attributes at one batch's run of instances.
void Renderer::bindInstances(std::size_t firstInstance) {
    // glVertexAttribPointer captures the buffer bound at the time of the call, so the bind comes
    // first. The offset stands in for a base instance, which GL 3.3 draws do not take: a run
    // starting at instance 4 begins at byte 464, its normal matrix at 528 and its colour at 564. A
    // matrix takes one attribute per column.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = firstInstance * kInstanceStride;
    auto at = [base](std::size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
    for (GLuint c = 0; c < 4; ++c) glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(c * 4));
    for (GLuint c = 0; c < 3; ++c) glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride, at(16 + c * 3));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(25));
}

// --- terrain --------------------------------------------------------------------------------
// Tiles are drawn with the lit and depth programs: position, normal and the layers' colour per
// vertex (the colour in the instance colour's slot), the instance matrices left at identity.
// The vertices also carry each layer's weight and world uvs: a ground-texture splat binds
// those two attributes and samples content/textures' tiles instead of the colour.
void Renderer::syncTerrain(const SceneDraw& scene) {
    // Mark and sweep: the marks are cleared, tiles the scene still has are marked and refreshed if
    // needed, and the unmarked ones are freed at the end. A scene without terrain marks none, so
    // its tiles all go.
    for (auto& [key, t] : terrainTiles_) t.seen = false;
    if (scene.terrain) {
        for (const TerrainMesh* mesh : scene.terrain->meshes())
            for (std::size_t i = 0; i < mesh->tiles.size(); ++i) {
                const TerrainTile& tile = mesh->tiles[i];
                // A tile is known by its mesh's key and its index in that mesh, so keys have to
                // differ between meshes. try_emplace reports a new entry in `fresh`, whose GL
                // objects do not exist yet.
                auto [it, fresh] = terrainTiles_.try_emplace({mesh->key, i});
                TerrainTileGl& g = it->second;
                g.seen = true;
                // An unchanged tile keeps its buffers, but only after it has been marked as seen;
                // the other way round the sweep below would free it.
                if (!fresh && !tile.changed) continue;
                if (fresh) {
                    glGenVertexArrays(1, &g.vao);
                    glGenBuffers(1, &g.vbo);
                    glGenBuffers(1, &g.ibo);
                    glBindVertexArray(g.vao);
                    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
                    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
                    glEnableVertexAttribArray(0);
                    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), at(offsetof(TerrainVertex, position)));
                    glEnableVertexAttribArray(1);
                    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), at(offsetof(TerrainVertex, normal)));
                    // No divisor is set here, so attribute 9 advances per vertex in a tile, where
                    // in a shape or model it advances per instance.
                    glEnableVertexAttribArray(9);
                    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), at(offsetof(TerrainVertex, color)));
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
                }
                // Binding the vertex array also brings back the tile's own index buffer, so the
                // index upload below reaches g.ibo on a later change as well, when the set-up
                // above is skipped.
                glBindVertexArray(g.vao);
                glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tile.vertices.size() * sizeof(TerrainVertex)),
                             tile.vertices.data(), GL_STATIC_DRAW);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tile.indices.size() * sizeof(std::uint32_t)),
                             tile.indices.data(), GL_STATIC_DRAW);
                g.indexCount = static_cast<GLsizei>(tile.indices.size());
                g.lo = tile.boundsMin;
                g.hi = tile.boundsMax;
            }
    }
    // An index buffer bound later would otherwise be recorded into the last tile's vertex array.
    glBindVertexArray(0);
    for (auto it = terrainTiles_.begin(); it != terrainTiles_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = terrainTiles_.erase(it);
    }
}

// Uses the program the caller has bound and set up: the depth program in drawShadows, the lit or
// flat one in drawCamera. `viewProj` does the culling, so the shadow pass hands in the sun's
// matrix and picks its own tiles.
void Renderer::drawTerrain(const SceneDraw& scene, const glm::mat4& viewProj, RenderStats& stats) {
    if (!scene.terrain) return;
    // Attributes with no array read these constants: the identity model and normal matrices.
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4f(2 + c, c == 0, c == 1, c == 2, c == 3);
    // The comparisons turn into 1 or 0, so column 1 is (0, 1, 0). Tiles leave attributes 2 to 8
    // disabled, which is what makes them read these values.
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3f(6 + c, c == 0, c == 1, c == 2);
    for (const auto& [key, t] : terrainTiles_) {
        // Tiles skipped here do not add to stats.culled, which counts mesh instances.
        if (!boxMayBeInView(viewProj, t.lo, t.hi)) continue;
        glBindVertexArray(t.vao);
        glDrawElements(GL_TRIANGLES, t.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

// --- passes ---------------------------------------------------------------------------------
glm::mat4 Renderer::sunViewProjection(const SceneDraw& scene, float aspect) const {
    // The shadow box is centred 30 units ahead of the main camera, since what lies behind it is
    // seldom seen: along a view direction square to the sunlight it reaches 90 units forward and
    // 30 back. Without a main camera it is centred on the world's origin.
    glm::vec3 focus{0.0f};
    if (scene.mainCamera >= 0) {
        const CameraView& main = scene.cameras[static_cast<std::size_t>(scene.mainCamera)];
        focus = main.position + main.forward * (kShadowReach * 0.5f);
    }
    const glm::vec3 dir = glm::normalize(scene.sun.direction);
    // Looking along the up vector would leave lookAt with a zero cross product, so a sun within
    // about 8 degrees of the vertical takes z as up.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The sun's eye stands 120 units back from the focus and the depth range runs to 240, so
    // casters up to about 120 units before the focus are caught, and receivers as far beyond it.
    const glm::mat4 view = glm::lookAtLH(focus - dir * (kShadowReach * 2.0f), focus, up);
    const glm::mat4 proj = glm::orthoLH_NO(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 0.1f, kShadowReach * 4.0f);
    return proj * view;
}

// Draws run i of `list` with whatever program is bound: a shape in one call, a model mesh in
// one call per primitive (`perPrimitive` sets each one's material first).
template <class PerPrimitive>
void Renderer::drawRun(const MeshBatch& b, const Run& run, RenderStats& stats, PerPrimitive&& perPrimitive) {
    // `run` must come from the latest uploadInstances of the same list. An empty run returns
    // before the model is asked for, so a model that is wholly culled is not put on the GPU yet.
    if (run.count == 0) return;
    const auto n = static_cast<GLsizei>(run.count);
    if (!b.model) {
        const ShapeMesh& m = shapes_[static_cast<std::size_t>(b.shape)];
        glBindVertexArray(m.vao);
        bindInstances(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, n);
        ++stats.drawCalls;
        return;
    }
    const auto& meshes = models_.meshes(*b.model, instanceVbo_);
    for (const ModelMeshes::Primitive& p : meshes[static_cast<std::size_t>(b.mesh)].primitives) {
        // The callback comes before the vertex array is bound, as it may change the program, the
        // textures and the culling. Returning false leaves the primitive out.
        if (!perPrimitive(p)) continue;
        glBindVertexArray(p.vao);
        bindInstances(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr, n);
        ++stats.drawCalls;
    }
}

void Renderer::drawShadows(const SceneDraw& scene, const glm::mat4& lightViewProj, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // glClear obeys the depth mask and the scissor. It works here because drawCamera and its
    // fellows turn depth writes back on and draw() switches the scissor off at its end.
    glClear(GL_DEPTH_BUFFER_BIT);
    const Frustum reach = Frustum::of(lightViewProj);
    // This fills runs_ with the casters inside the sun's box, so a camera drawn afterwards has to
    // upload again for its own view.
    uploadInstances(scene.batches, &reach, true, stats);
    GlProgram& depth = programs_.depth();
    depth.use();
    depth.set("uLightViewProj", lightViewProj);
    for (std::size_t i = 0; i < scene.batches.size(); ++i)
        drawRun(scene.batches[i], runs_[i], stats, [](const ModelMeshes::Primitive&) { return true; });
    drawTerrain(scene, lightViewProj, stats);  // hills shade what lies behind them
    // The viewport stays at the shadow map's size; draw() sets it anew for each camera.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
// A colour authored in sRGB (the scene's), made linear with gamma 2, as the programs write it
// back (a square root is far cheaper than sRGB's curve on a software rasteriser, and the round
// trip is exact); a part above 1 (a light's intensity) scales it linearly.
glm::vec3 linear(glm::vec3 c) {
    // Dividing by the largest part squares only values up to 1, and the factor is put back
    // unsquared. (2, 1, 0) has m = 2, becomes (1, 0.5, 0), squares to (1, 0.25, 0) and ends as (2,
    // 0.5, 0). Without the clamp below, squaring would turn a negative part positive.
    const float m = std::max({c.r, c.g, c.b, 1.0f});
    const glm::vec3 unit = glm::max(c / m, 0.0f);
    return unit * unit * m;
}
}  // namespace

// Sets what stays the same for a program through one camera's drawing; drawCamera calls it through
// `use` when the program changes. The sun's direction must not be zero, since it is normalised.
void Renderer::setFrameUniforms(GlProgram& p, const SceneDraw& scene, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                                const CameraView& cam, const FogSettings& fog) {
    p.use();
    p.set("uViewProj", viewProj);
    p.set("uLightViewProj", lightViewProj);
    p.set("uEye", cam.position);
    p.set("uSunDir", glm::normalize(scene.sun.direction));
    p.set("uSunColor", linear(scene.sun.color));
    // Light from the sky above and the ground below: what faces up (the ground itself, roofs)
    // takes more, so the sunlit ground is as bright as the old sRGB sum made it.
    p.set("uSkyAmbient", linear(ambient) * 2.2f);
    // With an ambient of 0.5 the linear value is 0.25, giving 0.55 from above and 0.225 from
    // below.
    p.set("uGroundAmbient", linear(ambient) * 0.9f);
    p.set("uFogColor", fog.color);
    p.set("uFogDensity", fog.density);
}

// `which` holds indices into scene.lights and must not exceed kMaxLights, the size of the arrays
// below; drawCamera ensures that by testing no more lights than that. The program has to be in use
// already, as glUniform writes to the current one.
void Renderer::setLights(GlProgram& p, const SceneDraw& scene, const std::vector<std::size_t>& which) {
    const std::size_t lights = which.size();
    if (lights == 0) return;
    std::array<glm::vec4, kMaxLights> pos{}, dir{};
    std::array<glm::vec3, kMaxLights> col{};
    for (std::size_t i = 0; i < lights; ++i) {
        const LightView& l = scene.lights[which[i]];
        // The spare fourth parts carry data: the light's range goes with its position, and 1 for a
        // spot or 0 for other kinds with its direction.
        pos[i] = glm::vec4(l.position, l.range);
        dir[i] = glm::vec4(l.direction, l.kind == eng::LightKind::Spot ? 1.0f : 0.0f);
        col[i] = linear(l.color);
    }
    glUniform4fv(p.uniform("uLightPos"), static_cast<GLsizei>(lights), &pos[0].x);
    glUniform4fv(p.uniform("uLightDir"), static_cast<GLsizei>(lights), &dir[0].x);
    glUniform3fv(p.uniform("uLightColor"), static_cast<GLsizei>(lights), &col[0].x);
}

void Renderer::drawSky(const CameraView& cam, float aspect, const FogSettings& fog, RenderStats& stats) {
    GlProgram& sky = programs_.sky();
    sky.use();
    sky.set("uInverseViewProj", glm::inverse(cam.projection(aspect) * cam.view()));
    const glm::vec3 horizon = linear(fog.color);
    sky.set("uHorizon", horizon);
    sky.set("uZenith", horizon * glm::vec3(0.45f, 0.62f, 0.95f));
    // GL_LEQUAL accepts a fragment at exactly the cleared depth of 1, which GL_LESS would turn
    // down. Writes are off so that the sky leaves the depth buffer as the solid things made it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // Later draws count on depth writes and GL_LESS, so both are put back here.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::drawCamera(const SceneDraw& scene, const CameraView& cam, const glm::mat4& lightViewProj, float aspect,
                          const FogSettings& fog, RenderStats& stats) {
    const glm::mat4 viewProj = cam.projection(aspect) * cam.view();
    // An overlay draws its own batches in place of the scene's, and further down it gets neither
    // terrain nor sky.
    const std::vector<MeshBatch>& list = cam.overlay ? cam.ownBatches : scene.batches;
    const Frustum view = Frustum::of(viewProj);
    uploadInstances(list, &view, false, stats);
    // Each batch is lit by the lamps whose reach touches one of its instances, so what stands
    // away from every lamp takes the program without a loop.
    const std::size_t sceneLights = std::min(scene.lights.size(), kMaxLights);
    // Shared between the two steps: lightsOf fills it for a batch and setLights reads it, so
    // lightsOf has to be called first for the same batch. Lights past the first kMaxLights of the
    // scene are not considered.
    std::vector<std::size_t> reaching;
    // A light counts when its range and an instance's bounding sphere overlap: with range 10 and
    // radius 2, a distance of 11.5 counts and 12 does not. One such instance is enough for the
    // whole batch, and culled instances are tested too.
    auto lightsOf = [&](const MeshBatch& b) {
        reaching.clear();
        for (std::size_t l = 0; l < sceneLights; ++l) {
            const LightView& light = scene.lights[l];
            for (const MeshInstance& inst : b.instances)
                if (glm::distance(glm::vec3(inst.sphere), light.position) < light.range + inst.sphere.w) {
                    reaching.push_back(l);
                    break;
                }
        }
        return reaching.size();
    };
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    const bool sky = !flatFloor && !cam.overlay && !cam.orthographic && cam.clear == eng::CameraClear::Sky;
    // A camera that wants no sky starts with it marked as done, so the checks below need no second
    // condition.
    bool skyDrawn = !sky;

    // The program in use and what its uniforms were last set to, so a run of batches of one
    // kind sets only what changes.
    GlProgram* current = nullptr;
    // Only the last program is remembered: going from one to another and back sets the first one's
    // frame uniforms again. Batches that share a program are cheapest side by side.
    auto use = [&](GlProgram& p) -> GlProgram& {
        if (current != &p) {
            if (flatFloor) {
                p.use();
                p.set("uViewProj", viewProj);
            } else {
                setFrameUniforms(p, scene, viewProj, lightViewProj, cam, fog);
            }
            current = &p;
        }
        return p;
    };

    // Opaque batches first with the ground planes after them, so the early depth test spares
    // the ground's pixels under the machines; then the sky; then what is see-through.
    std::vector<std::size_t> order;
    // Holds indices into `list`, so runs_[i] still matches after the reordering. Within a group
    // the list's order is kept: plane, see-through box, solid box gives 2, 0, 1.
    order.reserve(list.size());
    auto ground = [&](std::size_t i) { return !list[i].model && list[i].shape == eng::MeshShape::Plane; };
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].transparent && !ground(i)) order.push_back(i);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].transparent && ground(i)) order.push_back(i);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].transparent) order.push_back(i);
    // The terrain goes with the ground planes, after the opaque machines and before the sky,
    // lit by the sun alone: a lamp's loop over every ground pixel is what a software
    // rasteriser can least afford.
    bool terrainDrawn = cam.overlay;
    auto drawGround = [&] {
        GlProgram& p = use(flatFloor ? programs_.flat() : programs_.lit(0, Surface::Shape));
        if (!flatFloor) {
            // Uniforms stay with their program, and shapes that no lamp reaches use this same one,
            // so the last batch's glow and detail have to be overwritten.
            p.set("uEmission", glm::vec3(0.0f));
            p.set("uDetail", 1.0f);
        }
        drawTerrain(scene, viewProj, stats);
        terrainDrawn = true;
    };
    for (std::size_t i : order) {
        const MeshBatch& b = list[i];
        // The first see-through batch brings on the ground and then the sky, because blending
        // needs the finished background behind it.
        if (b.transparent && !terrainDrawn) drawGround();
        if (b.transparent && !skyDrawn) {
            drawSky(cam, aspect, fog, stats);
            skyDrawn = true;
            // drawSky has bound its own program, so forgetting the current one makes the next
            // `use` bind and set up again.
            current = nullptr;
        }
        if (b.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // A see-through surface must not hide another one drawn after it, so it tests depth
            // without writing it. Blending and this mask stay as they are until the end of the
            // method, which suits the order: nothing solid follows.
            glDepthMask(GL_FALSE);
        }
        const glm::vec3 glow = linear(b.emission);
        if (flatFloor) {
            use(programs_.flat());
            drawRun(b, runs_[i], stats, [](const ModelMeshes::Primitive&) { return true; });
            continue;
        }
        if (!b.model) {
            // lightsOf runs inside the call that picks the program, so `reaching` is filled by the
            // time setLights reads it.
            GlProgram& p = use(programs_.lit(lightsOf(b), Surface::Shape));
            setLights(p, scene, reaching);
            p.set("uEmission", glow);
            p.set("uDetail", b.detail ? 1.0f : 0.0f);
            drawRun(b, runs_[i], stats, [](const ModelMeshes::Primitive&) { return true; });
            continue;
        }
        const eng::Model& model = *b.model;
        // Worked out once for the batch; `reaching` then stays untouched while the callback below
        // sets it for each primitive.
        const std::size_t lights = lightsOf(b);
        drawRun(b, runs_[i], stats, [&](const ModelMeshes::Primitive& prim) {
            // A primitive with material -1 is drawn with the engine's default material.
            static const eng::ModelMaterial kDefault{};
            const eng::ModelMaterial& m = prim.material >= 0 ? model.materials[static_cast<std::size_t>(prim.material)] : kDefault;
            // Textures need uvs, so a primitive without them falls back to the plain surface
            // whatever its material names. The mask depends on this as well: an alpha cutoff has
            // no effect on an untextured primitive.
            const bool textured = prim.hasUvs && (m.baseColorTexture.image >= 0 || m.metallicRoughnessTexture.image >= 0 ||
                                                  m.normalTexture.image >= 0 || m.emissiveTexture.image >= 0);
            const bool masked = textured && m.alphaMode == eng::AlphaMode::Mask;
            GlProgram& p = use(programs_.lit(lights, masked ? Surface::Masked : textured ? Surface::Textured : Surface::Plain));
            setLights(p, scene, reaching);
            p.set("uEmission", glow);
            p.set("uDetail", b.detail ? 1.0f : 0.0f);
            p.set("uBaseColor", m.baseColor);
            p.set("uMetallic", m.metallic);
            p.set("uRoughness", m.roughness);
            p.set("uEmissive", m.emissive);
            if (masked) p.set("uAlphaCutoff", m.alphaCutoff);
            if (textured) {
                auto bind = [&](int unit, const eng::ModelTexture& ref, bool srgb, GLuint fallback) {
                    const GLuint t = models_.texture(model, ref, srgb);
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                    glBindTexture(GL_TEXTURE_2D, t ? t : fallback);
                };
                bind(kBaseUnit, m.baseColorTexture, true, models_.white());
                bind(kMetalRoughUnit, m.metallicRoughnessTexture, false, models_.white());
                bind(kNormalUnit, m.normalTexture, false, models_.flatNormal());
                bind(kEmissiveUnit, m.emissiveTexture, true, models_.white());
                p.set("uNormalScale", m.normalScale);
            }
            // Closed parts show only their fronts: half the pixels for the rasteriser to skip.
            if (m.doubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            return true;
        });
        // Shapes, terrain and sky are drawn with culling off, so a model's last material must not
        // leave it on.
        glDisable(GL_CULL_FACE);
    }
    // Without a see-through batch nothing has brought on the ground and sky yet. The ground still
    // goes first, so the sky fills just what is left uncovered.
    if (!terrainDrawn) drawGround();
    if (!skyDrawn) drawSky(cam, aspect, fog, stats);
    // The next camera's depth clear would do nothing with the mask still off.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// The ribbons are built from the camera's position, so they are made again for each camera, then
// joined into one buffer and one draw call. Depth is tested but not written, so solid things hide
// a trail while trails do not cut into each other.
void Renderer::drawTrails(const std::vector<const Trail*>& trails, double now, const CameraView& cam, float aspect,
                          RenderStats& stats) {
    std::vector<RibbonVertex> vertices;
    for (const Trail* t : trails) {
        std::vector<RibbonVertex> r = buildRibbon(*t, now, cam.position);
        vertices.insert(vertices.end(), r.begin(), r.end());
    }
    if (vertices.empty()) return;
    ribbon_->use();
    ribbon_->set("uViewProj", cam.projection(aspect) * cam.view());
    glBindVertexArray(ribbonVao_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RibbonVertex)), vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawParticles(const std::vector<ParticleBatch>& particles, const CameraView& cam, float aspect,
                             const FogSettings& fog, RenderStats& stats) {
    if (particles.empty()) return;
    particle_->use();
    particle_->set("uViewProj", cam.projection(aspect) * cam.view());
    particle_->set("uEye", cam.position);
    particle_->set("uFogColor", fog.color);
    particle_->set("uFogDensity", fog.density);
    // In the left-handed space up x forward points right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
    const glm::vec3 right = glm::normalize(glm::cross(cam.up, cam.forward));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const ParticleBatch& p : particles) {
        const bool drop = p.kind == eng::ParticleKind::Rain;
        particle_->set("uAcross", right);
        particle_->set("uAlong", drop ? glm::vec3(0.0f, 1.0f, 0.0f) : cam.up);
        // A drop of size 0.05 becomes 0.05 wide and 0.6 long; a flake is square.
        particle_->set("uSize", glm::vec2(p.size, drop ? p.size * kDropLength : p.size));
        particle_->set("uColor", p.color);
        particle_->set("uRound", drop ? 0 : 1);
        // The batches take turns in one buffer, so each is uploaded and drawn before the next
        // replaces it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.positions.size() * sizeof(glm::vec3)), p.positions.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(p.positions.size()));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Takes the renderer's own fog colour, where draw() prefers the scene's fog if it has one.
void Renderer::clear(glm::ivec2 viewport) { clearTo(viewport, fog.color); }

void Renderer::clearTo(glm::ivec2 viewport, glm::vec3 sky) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

RenderStats Renderer::draw(const SceneDraw& scene, const std::vector<const Trail*>& trails, double now, glm::ivec2 viewport) {
    RenderStats stats;
    stats.meshes = scene.meshCount;
    glDisable(GL_CULL_FACE);
    // Model triangles wind (b - a) x (c - a) towards their front in the engine's left-handed
    // space, which the left-handed view turns clockwise on screen.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const FogSettings& shownFog = scene.fog ? *scene.fog : fog;
    clearTo(viewport, shownFog.color);
    // The window has been cleared by now, so an empty scene shows the fog colour. The size check
    // also keeps the aspect below from dividing by zero.
    if (scene.cameras.empty() || viewport.x <= 0 || viewport.y <= 0) return stats;
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);

    // Comes before the shadow pass, since that pass and the cameras both draw the tiles.
    syncTerrain(scene);
    const glm::mat4 lightViewProj = sunViewProjection(scene, aspect);
    if (!flatFloor) {
        PassTimer timer(timePasses, PassKind::Shadow, stats);
        drawShadows(scene, lightViewProj, stats);
    }

    const glm::ivec4 whole{0, 0, viewport.x, viewport.y};
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear inside
    // its own rectangle. It is switched on after the full clear and the shadow pass, which must
    // not be cut.
    glEnable(GL_SCISSOR_TEST);
    bool first = true;
    for (const CameraView& cam : scene.cameras) {
        // A camera whose width or height is not positive gets the whole window, which also keeps
        // camAspect finite as the window's size was checked above.
        const glm::ivec4 v = cam.viewport.z > 0 && cam.viewport.w > 0 ? cam.viewport : whole;
        PassTimer timer(timePasses, cam.overlay ? PassKind::Overlay : v != whole ? PassKind::Rectangle : PassKind::Main, stats);
        glViewport(v.x, v.y, v.z, v.w);
        glScissor(v.x, v.y, v.z, v.w);
        // Clearing is spared only for the first camera, and only if it covers the window; a first
        // camera in a rectangle clears that rectangle again.
        if (const GLbitfield bits = clearBits(cam, first && v == whole)) glClear(bits);
        first = false;
        const float camAspect = static_cast<float>(v.z) / static_cast<float>(v.w);
        drawCamera(scene, cam, lightViewProj, camAspect, shownFog, stats);
        // The main camera is recognised by its address, so the loop has to go over references into
        // scene.cameras and not copies.
        const bool mainView = scene.mainCamera >= 0 && &cam == &scene.cameras[static_cast<std::size_t>(scene.mainCamera)];
        if (mainView) drawParticles(scene.particles, cam, camAspect, shownFog, stats);
        if (!cam.overlay) drawTrails(trails, now, cam, camAspect, stats);
    }
    // Left on, the last camera's rectangle would limit the next frame's window and shadow map
    // clears.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, viewport.x, viewport.y);
    glBindVertexArray(0);
    return stats;
}

}  // namespace frontend
