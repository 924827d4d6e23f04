// Gathering a frame's cameras, lights and mesh batches from the scene (see the header).
#include "frontend/view/SceneDraw.hpp"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/CameraPlan.hpp"
#include "engine/render/Fog.hpp"
#include "engine/scene/Material.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Widget.hpp"
#include "frontend/view/HudLayout.hpp"

namespace frontend {

// Turns the scene into one frame's draw list. collectSceneDraw lays out the planned cameras first,
// because meshes refer to them by pass index, then walks the active objects once for lights, fog,
// particles and meshes. Meshes go through addRenderer and addInstance into the world's batches or
// those of one camera. At the end this default sun fills in if no directional light was found, and
// see-through batches move behind the opaque ones.
LightView defaultSun() {
    LightView sun;
    sun.kind = eng::LightKind::Directional;
    sun.direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
    sun.color = glm::vec3(1.0f, 0.97f, 0.9f);
    return sun;
}

// The unit capsule is 2 high, so its y is halved: size (1,2,1) gives a scale of 1 on each axis. A
// plane has no height, and its y stays 1 so that a size with y 0 does not collapse the matrix.
glm::mat4 shapeScale(eng::MeshShape shape, glm::vec3 size) {
    switch (shape) {
        case eng::MeshShape::Plane: return glm::scale(glm::mat4(1.0f), {size.x, 1.0f, size.z});
        case eng::MeshShape::Capsule: return glm::scale(glm::mat4(1.0f), {size.x, size.y * 0.5f, size.z});
        default: return glm::scale(glm::mat4(1.0f), size);
    }
}

glm::vec4 boundingSphere(const glm::mat4& transform, const eng::ModelBounds& bounds) {
    const glm::vec3 centre = glm::vec3(transform * glm::vec4(bounds.centre(), 1.0f));
    // The matrix columns show how far each axis is stretched, and the largest stretch is applied
    // to the whole half diagonal. Half size (1,2,2) has length 3; scaled by (1,2,1) the radius is
    // 6, larger than needed but independent of rotation.
    const float stretch = std::max({glm::length(glm::vec3(transform[0])), glm::length(glm::vec3(transform[1])),
                                    glm::length(glm::vec3(transform[2]))});
    return {centre, glm::length(bounds.halfSize()) * stretch};
}

namespace {

bool glows(const eng::Material* m) { return m && m->isKeywordEnabled("_EMISSION"); }
bool detailed(const eng::Material* m) { return m && m->isKeywordEnabled("_DETAIL"); }

// A negative intensity counts as 0, and the range is never below 0.01.
LightView lightView(const eng::Light& light) {
    const eng::Transform& t = light.object().transform();
    LightView v;
    v.kind = light.kind;
    v.position = t.position();
    v.direction = glm::normalize(t.forward());
    v.color = glm::vec3(light.color) * std::max(light.intensity, 0.0f);
    v.range = std::max(light.range, 0.01f);
    return v;
}

// The pixels of the rectangle a widget takes in the window; none when it is outside any canvas.
std::optional<glm::ivec4> widgetViewport(const eng::SceneObject& holder, glm::ivec2 window) {
    const eng::Widget* w = holder.getComponent<eng::Widget>();
    const auto r = w ? w->canvasRect() : std::nullopt;
    if (!r) return std::nullopt;
    const CanvasFit fit = fitCanvas(w->canvas()->referenceSize, window);
    // A rectangle with a negative size covers the same area as its positive twin.
    const glm::vec2 half = glm::abs(r->size) * 0.5f;
    const glm::vec2 topLeft = fit.toWindow(r->centre + glm::vec2(-half.x, half.y));
    const glm::vec2 size = half * 2.0f * fit.scale;
    // toWindow measures y down from the top, while the viewport counts up from the bottom. In a
    // window 1000 high, a rectangle with its top at 100 and a height of 200 starts at y 700. Width
    // and height stay at least 1 pixel.
    return glm::ivec4{static_cast<int>(topLeft.x), static_cast<int>(static_cast<float>(window.y) - topLeft.y - size.y),
                      std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y))};
}

// One blending primitive makes the whole mesh see-through. A negative material index means none
// and does not count.
bool blends(const eng::Model& model, int mesh) {
    for (const eng::ModelPrimitive& p : model.meshes[static_cast<std::size_t>(mesh)].primitives)
        if (p.material >= 0 && model.materials[static_cast<std::size_t>(p.material)].alphaMode == eng::AlphaMode::Blend) return true;
    return false;
}

// Adds an instance to the batch of its shape (or model mesh) and material in `batches`.
void addInstance(std::vector<MeshBatch>& batches, const eng::MeshRenderer& mesh, const eng::Model* model, int modelMesh,
                 const MeshInstance& inst) {
    const eng::Material* mat = mesh.material.get();
    // Part of the batch key, so instances with alpha 1 and alpha 0.5 of the same shape and
    // material land in two batches.
    const bool blend = inst.color.a < 1.0f || (model && blends(*model, modelMesh));
    // The shape matters only without a model; with one, the mesh index takes its place.
    for (MeshBatch& b : batches)
        if (b.model == model && (model ? b.mesh == modelMesh : b.shape == mesh.shape) && b.material == mat && b.transparent == blend) {
            b.instances.push_back(inst);
            return;
        }
    MeshBatch b;
    b.shape = mesh.shape;
    b.model = model;
    b.mesh = modelMesh;
    b.material = mat;
    b.transparent = blend;
    // Emission and detail are read once per batch, which holds because all its instances share the
    // material. Colours may differ, so they stay in the instance.
    if (glows(mat)) b.emission = glm::vec3(mat->emission);
    b.detail = detailed(mat);
    b.instances.push_back(inst);
    batches.push_back(std::move(b));
}

// The renderer's instances: its shape, its node's mesh, or every mesh of its model.
void addRenderer(std::vector<MeshBatch>& batches, const eng::MeshRenderer& mesh, const glm::mat4& world) {
    MeshInstance inst;
    inst.color = mesh.drawColor();
    const eng::Model* model = mesh.model.model.get();
    if (!model) {
        inst.model = world * shapeScale(mesh.shape, mesh.size);
        // The sphere uses world without shapeScale, so localBounds has to include the renderer's
        // size already.
        inst.sphere = boundingSphere(world, mesh.localBounds());
        addInstance(batches, mesh, nullptr, -1, inst);
        return;
    }
    // Reuses inst for each mesh: the matrix and sphere are overwritten, the colour stays.
    auto place = [&](const glm::mat4& at, int meshIndex) {
        inst.model = at;
        inst.sphere = boundingSphere(at, model->meshes[static_cast<std::size_t>(meshIndex)].bounds);
        addInstance(batches, mesh, model, meshIndex, inst);
    };
    if (!mesh.node.empty()) {
        const int n = mesh.nodeIndex();
        // The mesh sits at the object itself, so the node's toModel is left out. An unknown node
        // or one without a mesh draws nothing.
        if (n >= 0 && model->nodes[static_cast<std::size_t>(n)].mesh >= 0) place(world, model->nodes[static_cast<std::size_t>(n)].mesh);
        return;
    }
    std::vector<int> walk(model->roots.begin(), model->roots.end());
    // The list grows while it is walked, so it is read by index; the insert could invalidate
    // iterators. toModel is applied without the parents' matrices and so must already lead to
    // model space. The nodes must form a tree, or the walk would repeat meshes or never end.
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const eng::ModelNode& node = model->nodes[static_cast<std::size_t>(walk[k])];
        if (node.mesh >= 0) place(world * node.toModel, node.mesh);
        walk.insert(walk.end(), node.children.begin(), node.children.end());
    }
}

}  // namespace

SceneDraw collectSceneDraw(eng::Scene& scene, glm::ivec2 window, double time) {
    SceneDraw out;
    const eng::CameraPlan plan = eng::planCameras(scene);
    // The plan's pass index -> the camera's index in out.cameras (-1: no rectangle to draw into).
    std::vector<int> passCamera;
    for (const eng::CameraPass& pass : plan.passes) {
        const eng::Camera& cam = *pass.camera;
        const eng::Transform& t = cam.transform();
        CameraView v;
        v.camera = &cam;
        v.position = t.position();
        v.forward = glm::normalize(t.forward());
        v.up = glm::normalize(t.up());
        v.orthographic = cam.orthographic;
        v.size = cam.size;
        v.fovDegrees = cam.fov;
        v.depth = cam.depth;
        v.clear = cam.clear;
        v.overlay = pass.overlay;
        if (pass.shownIn) {
            const auto rect = widgetViewport(*pass.shownIn, window);
            if (!rect) {
                // Each pass adds one entry, even when it is skipped, so a pass index from
                // meshOwner still finds its camera.
                passCamera.push_back(-1);
                continue;
            }
            v.viewport = *rect;
        } else {
            v.viewport = {0, 0, window.x, window.y};
        }
        // Later passes overwrite this, so the last main view wins. The index is taken before the
        // camera is pushed.
        if (pass.mainView()) out.mainCamera = static_cast<int>(out.cameras.size());
        passCamera.push_back(static_cast<int>(out.cameras.size()));
        out.cameras.push_back(std::move(v));
    }

    // Points into out.cameras, which must not grow from here on.
    const CameraView* eye = out.mainCamera >= 0 ? &out.cameras[static_cast<std::size_t>(out.mainCamera)] : nullptr;
    // Particles need a perspective main camera; without one, the effects below are skipped.
    if (eye && eye->orthographic) eye = nullptr;

    std::vector<MeshBatch> batches;
    for (eng::SceneObject* o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (auto* light = dynamic_cast<eng::Light*>(c.get())) {
                if (!light->enabled()) continue;
                if (light->kind == eng::LightKind::Directional) {
                    // Further directional lights are dropped; they do not move into the point and
                    // spot list.
                    if (!out.sceneHasSun) {
                        out.sun = lightView(*light);
                        out.sceneHasSun = true;
                    }
                } else if (out.lights.size() < kMaxLights) {
                    out.lights.push_back(lightView(*light));
                }
            } else if (auto* fog = dynamic_cast<eng::Fog*>(c.get())) {
                // Each enabled fog replaces the one before.
                if (fog->enabled()) out.fog = FogSettings{glm::vec3(fog->color), fog->density};
            } else if (auto* effect = dynamic_cast<eng::ParticleEffect*>(c.get())) {
                if (!effect->enabled() || !eye || effect->color.a <= 0.0f) continue;
                ParticleBatch p{effect->kind, effect->color, effect->size, {}};
                effect->positionsAt(time, eye->position, p.positions);
                if (!p.positions.empty()) out.particles.push_back(std::move(p));
            } else if (auto* mesh = dynamic_cast<eng::MeshRenderer*>(c.get())) {
                if (!mesh->drawsAnything()) continue;
                // The owner is kNotDrawn, kWorld or a pass index. Meshes of a pass without a
                // viewport are neither drawn nor counted.
                const int owner = plan.meshOwner(*o);
                if (owner == eng::CameraPlan::kNotDrawn) continue;
                const glm::mat4 world = o->transform().localToWorld();
                if (owner == eng::CameraPlan::kWorld) addRenderer(batches, *mesh, world);
                else if (const int cam = passCamera[static_cast<std::size_t>(owner)]; cam >= 0)
                    addRenderer(out.cameras[static_cast<std::size_t>(cam)].ownBatches, *mesh, world);
                else continue;
                // Counts renderers, not instances: a model with five meshes adds 1.
                ++out.meshCount;
            }
        }
    }
    if (!out.sceneHasSun) out.sun = defaultSun();
    auto opaqueFirst = [](std::vector<MeshBatch>& list) {
        // Stable, so within each group the batches keep the order in which the scene first needed
        // them.
        std::stable_partition(list.begin(), list.end(), [](const MeshBatch& b) { return !b.transparent; });
    };
    opaqueFirst(batches);
    for (CameraView& c : out.cameras) opaqueFirst(c.ownBatches);
    out.batches = std::move(batches);
    return out;
}

}  // namespace frontend
