// Gathering a frame's cameras, lights and mesh batches from the scene (see the header).
#include "frontend/SceneDraw.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Material.hpp"

namespace frontend {

glm::mat4 CameraView::view() const { return glm::lookAtLH(position, position + forward, up); }

glm::mat4 CameraView::projection(float aspect) const {
    if (aspect <= 0.0f) aspect = 1.0f;
    if (orthographic) {
        const float h = size > 0.0f ? size : 0.01f;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, kNear, kFar);
    }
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

}  // namespace

SceneDraw collectSceneDraw(eng::Scene& scene) {
    SceneDraw out;
    // Batches keyed by shape, material and whether they blend, in first-seen order.
    std::map<std::tuple<int, const eng::Material*, bool>, std::size_t> batchIndex;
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
                out.cameras.push_back(v);
            } else if (auto* light = dynamic_cast<eng::Light*>(c.get())) {
                if (!light->enabled()) continue;
                if (light->kind == eng::LightKind::Directional) {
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
                inst.model = o->transform().localToWorld() * shapeScale(mesh->shape, mesh->size);
                inst.color = mesh->color * (mat ? mat->color : glm::vec4(1.0f));
                if (inst.color.a <= 0.0f) continue;  // fully see-through: nothing to draw
                const bool blend = inst.color.a < 1.0f;
                const auto key = std::make_tuple(static_cast<int>(mesh->shape), mat, blend);
                auto [it, fresh] = batchIndex.try_emplace(key, batches.size());
                if (fresh) {
                    MeshBatch b;
                    b.shape = mesh->shape;
                    b.material = mat;
                    b.transparent = blend;
                    if (glows(mat)) b.emission = glm::vec3(mat->emission);
                    batches.push_back(std::move(b));
                }
                batches[it->second].instances.push_back(inst);
                ++out.meshCount;
            }
        }
    }
    if (!out.sceneHasSun) out.sun = defaultSun();
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
    std::stable_partition(batches.begin(), batches.end(), [](const MeshBatch& b) { return !b.transparent; });
    out.batches = std::move(batches);
    return out;
}

}  // namespace frontend
