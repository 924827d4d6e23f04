// The 3D view's OpenGL passes (see the header).
#include "frontend/gl/Renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/view/FrontendError.hpp"
#include "frontend/view/Primitives.hpp"
#include "frontend/view/TerrainMeshes.hpp"

namespace frontend {
namespace {

// --- shaders ------------------------------------------------------------------------------
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vColor = iColor;
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPos;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform float uDetail;        // 1 on a "_DETAIL" material
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w range
uniform vec4 uLightDir[8];    // xyz direction, w 1 for a spot
uniform vec3 uLightColor[8];  // colour x intensity
uniform sampler2DShadow uShadow;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

// Squared exponential fog, as eng::Fog::amount.
float fogAmount(float d) { float x = uFogDensity * d; return 1.0 - exp(-x * x); }

float sunShadow(vec3 n) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, -uSunDir)), 0.0015);
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) lit += texture(uShadow, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return lit / 9.0;
}

// A field of 4 m squares in two close shades, each metre a little lighter or darker, so flat
// ground shows distance and motion instead of one flat colour.
float groundDetail(vec2 p) {
    vec2 square = floor(p / 4.0);
    float checker = mod(square.x + square.y, 2.0);
    float grain = fract(sin(dot(floor(p), vec2(12.9898, 78.233))) * 43758.5453);
    return 0.94 + 0.05 * checker + 0.04 * grain;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;  // shapes are drawn from both sides
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0) * sunShadow(n);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 L = uLightPos[i].xyz - vWorld;
        float d = length(L);
        L /= max(d, 1e-4);
        float att = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
        att *= att;
        if (uLightDir[i].w > 0.5) att *= smoothstep(0.82, 0.91, dot(-L, uLightDir[i].xyz));
        light += uLightColor[i] * max(dot(n, L), 0.0) * att;
    }
    vec3 base = uDetail > 0.5 ? vColor.rgb * groundDetail(vWorld.xz) : vColor.rgb;
    vec3 c = base * light + uEmission;
    fragColor = vec4(mix(c, uFogColor, fogAmount(length(toEye))), vColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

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

constexpr int kInstanceFloats = 16 + 9 + 4;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// How far around the main camera the sun's shadow map reaches, in world units.
constexpr float kShadowReach = 60.0f;

// Times one pass into `stats` when asked, waiting for the GL work on both sides.
class PassTimer {
public:
    PassTimer(bool on, PassKind kind, RenderStats& stats) : on_(on), kind_(kind), stats_(stats) {
        if (on_) glFinish();
        start_ = std::chrono::steady_clock::now();
    }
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
    return cam.overlay ? bits & GL_DEPTH_BUFFER_BIT : bits;
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------
Renderer::Renderer() {
    lit_ = std::make_unique<GlProgram>("lit", kLitVertex, kLitFragment);
    depth_ = std::make_unique<GlProgram>("shadow depth", kDepthVertex, kDepthFragment);
    ribbon_ = std::make_unique<GlProgram>("trail ribbon", kRibbonVertex, kRibbonFragment);
    particle_ = std::make_unique<GlProgram>("weather particle", kParticleVertex, kParticleFragment);

    glGenBuffers(1, &instanceVbo_);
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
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
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &particleQuadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    for (auto& [key, t] : terrainTiles_) {
        glDeleteVertexArrays(1, &t.vao);
        glDeleteBuffers(1, &t.vbo);
        glDeleteBuffers(1, &t.ibo);
    }
    for (ShapeMesh& m : shapes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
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
void Renderer::uploadInstances(const SceneDraw& scene) {
    instanceData_.clear();
    batchFirst_.clear();
    std::size_t count = 0;
    auto add = [&](const std::vector<MeshBatch>& list) {
        for (const MeshBatch& b : list) {
            batchFirst_[&b] = count;
            for (const MeshInstance& inst : b.instances) {
                const float* m = &inst.model[0][0];
                instanceData_.insert(instanceData_.end(), m, m + 16);
                const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(inst.model)));
                const float* nf = &n[0][0];
                instanceData_.insert(instanceData_.end(), nf, nf + 9);
                instanceData_.insert(instanceData_.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
            }
            count += b.instances.size();
        }
    };
    add(scene.batches);
    for (const CameraView& c : scene.cameras) add(c.ownBatches);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

// Points the bound shape VAO's instance attributes at one batch's run of instances.
void Renderer::bindInstances(std::size_t firstInstance) {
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
    for (auto& [key, t] : terrainTiles_) t.seen = false;
    if (scene.terrain) {
        for (const TerrainMesh* mesh : scene.terrain->meshes())
            for (std::size_t i = 0; i < mesh->tiles.size(); ++i) {
                const TerrainTile& tile = mesh->tiles[i];
                auto [it, fresh] = terrainTiles_.try_emplace({mesh->key, i});
                TerrainTileGl& g = it->second;
                g.seen = true;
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
                    glEnableVertexAttribArray(9);
                    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(TerrainVertex), at(offsetof(TerrainVertex, color)));
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
                }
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

void Renderer::drawTerrain(const SceneDraw& scene, const glm::mat4& viewProj, RenderStats& stats) {
    if (!scene.terrain) return;
    // Attributes with no array read these constants: the identity model and normal matrices.
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4f(2 + c, c == 0, c == 1, c == 2, c == 3);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3f(6 + c, c == 0, c == 1, c == 2);
    for (const auto& [key, t] : terrainTiles_) {
        if (!boxMayBeInView(viewProj, t.lo, t.hi)) continue;
        glBindVertexArray(t.vao);
        glDrawElements(GL_TRIANGLES, t.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

// --- passes ---------------------------------------------------------------------------------
glm::mat4 Renderer::sunViewProjection(const SceneDraw& scene, float aspect) const {
    glm::vec3 focus{0.0f};
    if (scene.mainCamera >= 0) {
        const CameraView& main = scene.cameras[static_cast<std::size_t>(scene.mainCamera)];
        focus = main.position + main.forward * (kShadowReach * 0.5f);
    }
    const glm::vec3 dir = glm::normalize(scene.sun.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(focus - dir * (kShadowReach * 2.0f), focus, up);
    const glm::mat4 proj = glm::orthoLH_NO(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 0.1f, kShadowReach * 4.0f);
    return proj * view;
}

void Renderer::drawShadows(const SceneDraw& scene, const glm::mat4& lightViewProj, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    depth_->use();
    depth_->set("uLightViewProj", lightViewProj);
    drawTerrain(scene, lightViewProj, stats);
    for (const MeshBatch& b : scene.batches) {
        if (b.transparent || b.shape == eng::MeshShape::Plane) continue;  // the ground casts nothing
        const ShapeMesh& m = shapes_[static_cast<std::size_t>(b.shape)];
        glBindVertexArray(m.vao);
        bindInstances(batchFirst_.at(&b));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawCamera(const SceneDraw& scene, const CameraView& cam, const glm::mat4& lightViewProj, float aspect,
                          const FogSettings& fog, RenderStats& stats) {
    lit_->use();
    lit_->set("uViewProj", cam.projection(aspect) * cam.view());
    lit_->set("uLightViewProj", lightViewProj);
    lit_->set("uEye", cam.position);
    lit_->set("uSunDir", glm::normalize(scene.sun.direction));
    lit_->set("uSunColor", scene.sun.color);
    lit_->set("uAmbient", ambient);
    lit_->set("uFogColor", fog.color);
    lit_->set("uFogDensity", fog.density);
    lit_->set("uShadow", 0);
    const int count = static_cast<int>(std::min(scene.lights.size(), kMaxLights));
    lit_->set("uLightCount", count);
    std::array<glm::vec4, kMaxLights> pos{}, dir{};
    std::array<glm::vec3, kMaxLights> col{};
    for (int i = 0; i < count; ++i) {
        const LightView& l = scene.lights[static_cast<std::size_t>(i)];
        pos[static_cast<std::size_t>(i)] = glm::vec4(l.position, l.range);
        dir[static_cast<std::size_t>(i)] = glm::vec4(l.direction, l.kind == eng::LightKind::Spot ? 1.0f : 0.0f);
        col[static_cast<std::size_t>(i)] = l.color;
    }
    glUniform4fv(lit_->uniform("uLightPos"), static_cast<GLsizei>(kMaxLights), &pos[0].x);
    glUniform4fv(lit_->uniform("uLightDir"), static_cast<GLsizei>(kMaxLights), &dir[0].x);
    glUniform3fv(lit_->uniform("uLightColor"), static_cast<GLsizei>(kMaxLights), &col[0].x);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);

    if (!cam.overlay) {
        lit_->set("uEmission", glm::vec3(0.0f));
        lit_->set("uDetail", 1.0f);
        drawTerrain(scene, cam.projection(aspect) * cam.view(), stats);
    }
    for (const MeshBatch& b : cam.overlay ? cam.ownBatches : scene.batches) {
        if (b.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        lit_->set("uEmission", b.emission);
        lit_->set("uDetail", b.detail ? 1.0f : 0.0f);
        const ShapeMesh& m = shapes_[static_cast<std::size_t>(b.shape)];
        glBindVertexArray(m.vao);
        bindInstances(batchFirst_.at(&b));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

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
        particle_->set("uSize", glm::vec2(p.size, drop ? p.size * kDropLength : p.size));
        particle_->set("uColor", p.color);
        particle_->set("uRound", drop ? 0 : 1);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.positions.size() * sizeof(glm::vec3)), p.positions.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(p.positions.size()));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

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
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const FogSettings& shownFog = scene.fog ? *scene.fog : fog;
    clearTo(viewport, shownFog.color);
    if (scene.cameras.empty() || viewport.x <= 0 || viewport.y <= 0) return stats;
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);

    uploadInstances(scene);
    syncTerrain(scene);
    const glm::mat4 lightViewProj = sunViewProjection(scene, aspect);
    {
        PassTimer timer(timePasses, PassKind::Shadow, stats);
        drawShadows(scene, lightViewProj, stats);
    }

    const glm::ivec4 whole{0, 0, viewport.x, viewport.y};
    glEnable(GL_SCISSOR_TEST);
    bool first = true;
    for (const CameraView& cam : scene.cameras) {
        const glm::ivec4 v = cam.viewport.z > 0 && cam.viewport.w > 0 ? cam.viewport : whole;
        PassTimer timer(timePasses, cam.overlay ? PassKind::Overlay : v != whole ? PassKind::Rectangle : PassKind::Main, stats);
        glViewport(v.x, v.y, v.z, v.w);
        glScissor(v.x, v.y, v.z, v.w);
        if (const GLbitfield bits = clearBits(cam, first && v == whole)) glClear(bits);
        first = false;
        const float camAspect = static_cast<float>(v.z) / static_cast<float>(v.w);
        drawCamera(scene, cam, lightViewProj, camAspect, shownFog, stats);
        const bool mainView = scene.mainCamera >= 0 && &cam == &scene.cameras[static_cast<std::size_t>(scene.mainCamera)];
        if (mainView) drawParticles(scene.particles, cam, camAspect, shownFog, stats);
        if (!cam.overlay) drawTrails(trails, now, cam, camAspect, stats);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, viewport.x, viewport.y);
    glBindVertexArray(0);
    return stats;
}

}  // namespace frontend
