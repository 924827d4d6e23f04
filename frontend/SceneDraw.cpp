// Gathering a frame's cameras, lights and mesh batches from the scene (see the header).
#include "frontend/SceneDraw.hpp"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Widget.hpp"
#include "frontend/HudLayout.hpp"

namespace frontend {

// Turns one walk over the scene into plain data for a frame: cameras with viewports, a sun, other
// lights, and meshes grouped into batches. collectSceneDraw first finds which cameras are shown by
// HUD widgets, then visits the active objects in scene order. Each visible mesh goes either to the
// shared batches or to the batches of an orthographic camera above it, which becomes an overlay by
// that. Sorting cameras by depth and moving opaque batches to the front come last. CameraView's
// two matrices are left-handed with clip depth from -1 to 1, as OpenGL expects.
glm::mat4 CameraView::view() const { return glm::lookAtLH(position, position + forward, up); }

glm::mat4 CameraView::projection(float aspect) const {
    if (aspect <= 0.0f) aspect = 1.0f;
    if (orthographic) {
        const float h = size > 0.0f ? size : 0.01f;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, kNear, kFar);
    }
    // The tangent of half the angle is 0 at 0 degrees and unbounded at 180, so both ends are kept
    // out.
    const float fov = std::clamp(fovDegrees, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, kNear, kFar);
}

LightView defaultSun() {
    LightView sun;
    sun.kind = eng::LightKind::Directional;
    sun.direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
    sun.color = glm::vec3(1.0f, 0.97f, 0.9f);
    return sun;
}

// A plane ignores size.y, having no thickness to scale. A capsule's height is halved, so size.y =
// 2 gives a y scale of 1, which fits a unit mesh two units high.
glm::mat4 shapeScale(eng::MeshShape shape, glm::vec3 size) {
    switch (shape) {
        case eng::MeshShape::Plane: return glm::scale(glm::mat4(1.0f), {size.x, 1.0f, size.z});
        case eng::MeshShape::Capsule: return glm::scale(glm::mat4(1.0f), {size.x, size.y * 0.5f, size.z});
        default: return glm::scale(glm::mat4(1.0f), size);
    }
}

namespace {

bool glows(const eng::Material* m) { return m && m->isKeywordEnabled("_EMISSION"); }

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

// The widgets that show a camera: a component on a widget's object whose "camera" field names
// the camera's object.
std::map<const eng::SceneObject*, const eng::Widget*> shownCameras(eng::Scene& scene) {
    // Keyed by the camera's object, so when several active widgets name the same one, the last in
    // scene order decides the rectangle.
    std::map<const eng::SceneObject*, const eng::Widget*> out;
    for (eng::SceneObject* o : scene.objects()) {
        const eng::Widget* widget = o->getComponent<eng::Widget>();
        if (!widget || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const eng::FieldInfo* f = c->typeInfo().field("camera");
            // The field is matched by name alone, so its kind is checked before it is read as an
            // object reference.
            if (!f || !f->address || !f->access || f->access->kind() != eng::FieldKind::ObjectRef) continue;
            if (auto* target = dynamic_cast<eng::SceneObject*>(f->access->target(f->address(*c)))) out[target] = widget;
        }
    }
    return out;
}

glm::ivec4 widgetViewport(const eng::Widget& w, glm::ivec2 window) {
    // Without a canvas rectangle the camera falls back to the whole window.
    const auto r = w.canvasRect();
    if (!r) return {0, 0, window.x, window.y};
    const CanvasFit fit = fitCanvas(w.canvas()->referenceSize, window);
    const glm::vec2 half = glm::abs(r->size) * 0.5f;
    const glm::vec2 topLeft = fit.toWindow(r->centre + glm::vec2(-half.x, half.y));
    const glm::vec2 size = half * 2.0f * fit.scale;
    // The window's y runs down and GL's runs up, so the rectangle's bottom edge is measured from
    // the window's foot: height 600, top 500 and size 80 give y = 20. Width and height are at
    // least one pixel, however small the widget.
    return {static_cast<int>(topLeft.x), static_cast<int>(static_cast<float>(window.y) - topLeft.y - size.y),
            std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y))};
}

// Adds an instance to the batch of its shape and material in `batches`.
void addInstance(std::vector<MeshBatch>& batches, const eng::MeshRenderer& mesh, const MeshInstance& inst) {
    const eng::Material* mat = mesh.material.get();
    // Transparency is part of the batch key: one material drawn at alpha 1 and at alpha 0.5 gives
    // two batches, so the opaque instances can still go first.
    const bool blend = inst.color.a < 1.0f;
    for (MeshBatch& b : batches)
        if (b.shape == mesh.shape && b.material == mat && b.transparent == blend) {
            b.instances.push_back(inst);
            return;
        }
    MeshBatch b;
    b.shape = mesh.shape;
    // A plain pointer, compared by identity and not owned; the material has to outlive the
    // gathered frame wherever the batch's pointer is followed.
    b.material = mat;
    b.transparent = blend;
    if (glows(mat)) b.emission = glm::vec3(mat->emission);
    b.instances.push_back(inst);
    batches.push_back(std::move(b));
}

// The overlay camera an object sits under: the nearest object above it (or itself) that
// carries an enabled orthographic camera; nullptr for the world.
const eng::SceneObject* overlayOwner(const eng::SceneObject& o, const std::map<const eng::SceneObject*, std::size_t>& cameraObjects) {
    // The walk starts at the object itself, so a mesh on the camera's own object belongs to that
    // camera too.
    for (const eng::SceneObject* p = &o; p; p = p->transform().parent())
        if (cameraObjects.count(p)) return p;
    return nullptr;
}

}  // namespace

SceneDraw collectSceneDraw(eng::Scene& scene, glm::ivec2 window) {
    SceneDraw out;
    const auto shown = shownCameras(scene);
    // Orthographic camera objects -> their index in out.cameras: the ones that may be overlays.
    std::map<const eng::SceneObject*, std::size_t> cameraObjects;
    std::vector<MeshBatch> batches;

    for (eng::SceneObject* o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (auto* cam = dynamic_cast<eng::Camera*>(c.get())) {
                if (!cam->enabled()) continue;
                const eng::Transform& t = o->transform();
                CameraView v;
                v.camera = cam;
                v.position = t.position();
                v.forward = glm::normalize(t.forward());
                v.up = glm::normalize(t.up());
                v.orthographic = cam->orthographic;
                v.size = cam->size;
                v.fovDegrees = cam->fov;
                v.depth = cam->depth;
                auto w = shown.find(o);
                v.viewport = w != shown.end() ? widgetViewport(*w->second, window) : glm::ivec4(0, 0, window.x, window.y);
                // Stored before the push, so the size is the index this camera is about to get. An
                // index survives the vector's reallocation, where a pointer would not. For two
                // orthographic cameras on one object, emplace keeps the first.
                if (cam->orthographic) cameraObjects.emplace(o, out.cameras.size());
                out.cameras.push_back(v);
            } else if (auto* light = dynamic_cast<eng::Light*>(c.get())) {
                if (!light->enabled()) continue;
                if (light->kind == eng::LightKind::Directional) {
                    // Later directional lights are dropped; they don't take a place among the
                    // point and spot lights.
                    if (!out.sceneHasSun) {
                        out.sun = lightView(*light);
                        out.sceneHasSun = true;
                    }
                } else if (out.lights.size() < kMaxLights) {
                    out.lights.push_back(lightView(*light));
                }
            } else if (auto* mesh = dynamic_cast<eng::MeshRenderer*>(c.get())) {
                if (!mesh->enabled()) continue;
                const eng::Material* mat = mesh->material.get();
                MeshInstance inst;
                // The shape's size applies first, in local space, then the object's transform.
                inst.model = o->transform().localToWorld() * shapeScale(mesh->shape, mesh->size);
                // Alphas multiply as well: 0.5 on the renderer and 0.5 on the material give 0.25.
                inst.color = mesh->color * (mat ? mat->color : glm::vec4(1.0f));
                if (inst.color.a <= 0.0f) continue;  // fully see-through: nothing to draw
                // Cameras come before the meshes below them in scene order.
                if (const eng::SceneObject* owner = overlayOwner(*o, cameraObjects)) {
                    CameraView& cam = out.cameras[cameraObjects.at(owner)];
                    // Set only here, after the alpha test, so a camera whose meshes are all fully
                    // see-through does not become an overlay.
                    cam.overlay = true;
                    addInstance(cam.ownBatches, *mesh, inst);
                } else {
                    addInstance(batches, *mesh, inst);
                }
                ++out.meshCount;
            }
        }
    }
    if (!out.sceneHasSun) out.sun = defaultSun();
    // Must wait until the walk is over, because cameraObjects holds indices into the unsorted
    // list. Being stable, it keeps scene order between equal depths.
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
    auto opaqueFirst = [](std::vector<MeshBatch>& list) {
        std::stable_partition(list.begin(), list.end(), [](const MeshBatch& b) { return !b.transparent; });
    };
    opaqueFirst(batches);
    for (CameraView& c : out.cameras) opaqueFirst(c.ownBatches);
    out.batches = std::move(batches);
    return out;
}

}  // namespace frontend
