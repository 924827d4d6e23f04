// Planning a frame's camera passes (see the header).
#include "engine/render/CameraPlan.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace eng {
namespace {

// The object a component's `camera` field names, if its type has such a field.
const SceneObject* namedCamera(const Component& c) {
    // The field is looked up by name through the type info, so a component of whatever type can
    // hold a camera without this code knowing it. A field that is not an object reference counts
    // as none.
    const FieldInfo* f = c.typeInfo().field("camera");
    if (!f || !f->address || !f->access || f->access->kind() != FieldKind::ObjectRef) return nullptr;
    return dynamic_cast<const SceneObject*>(f->access->target(f->address(const_cast<Component&>(c))));
}

// Sky and Color fill the whole view, so nothing drawn earlier shows through; Depth and None leave
// the earlier colours standing.
bool paintsOver(CameraClear clear) { return clear == CameraClear::Sky || clear == CameraClear::Color; }

}  // namespace

std::vector<const Camera*> CameraPlan::mainViews() const {
    std::vector<const Camera*> out;
    for (const CameraPass& p : passes)
        if (p.mainView()) out.push_back(p.camera);
    return out;
}

// Passes are in draw order, so walking backwards finds the main view drawn last, on top of the
// others.
const Camera* CameraPlan::mainCamera() const {
    for (auto it = passes.rbegin(); it != passes.rend(); ++it)
        if (it->mainView()) return it->camera;
    return nullptr;
}

// The nearest overlay at or above the object decides. The answer is that camera's index in passes,
// kNotDrawn when the overlay has no pass, or kWorld when no overlay is found.
int CameraPlan::meshOwner(const SceneObject& o) const {
    if (overlays_.empty()) return kWorld;
    for (const SceneObject* p = &o; p; p = p->transform().parent())
        if (auto it = overlays_.find(p); it != overlays_.end()) return it->second;
    return kWorld;
}

CameraPlan planCameras(Scene& scene) {
    std::vector<Camera*> cameras;                     // scene order
    std::unordered_set<const SceneObject*> orthographic;  // objects of the cameras that may be overlays
    std::vector<const SceneObject*> meshObjects;      // objects with a mesh that draws
    // Camera object -> the object that shows it in its rectangle; a shown holder wins.
    std::unordered_map<const SceneObject*, const SceneObject*> holders;
    // One walk over the scene gathers cameras, mesh objects and holders; overlays are settled
    // afterwards, because a mesh may be visited before the camera above it.
    for (SceneObject* o : scene.objects()) {
        const bool shown = o->activeInHierarchy();
        for (const auto& c : o->components()) {
            if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                if (!shown || !cam->enabled()) continue;
                cameras.push_back(cam);
                if (cam->orthographic) orthographic.insert(o);
            } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) {
                // An object's components are visited in a row, so comparing with the last entry is
                // enough to keep each object in the list once.
                if (mesh->drawsAnything() && (meshObjects.empty() || meshObjects.back() != o)) meshObjects.push_back(o);
            } else if (const SceneObject* target = namedCamera(*c)) {
                // The first holder found stays, unless it is hidden and a later one is shown.
                auto [it, added] = holders.emplace(target, o);
                if (!added && shown && !it->second->activeInHierarchy()) it->second = o;
            }
        }
    }

    std::unordered_set<const SceneObject*> overlayObjects;
    if (!orthographic.empty())
        for (const SceneObject* m : meshObjects)
            for (const SceneObject* p = m; p; p = p->transform().parent())
                if (orthographic.count(p)) {
                    // The climb stops at the nearest orthographic camera, so a mesh never makes an
                    // overlay of another camera further up.
                    overlayObjects.insert(p);
                    break;
                }

    // The sort is stable, so cameras of equal depth keep their scene order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    CameraPlan plan;
    for (Camera* cam : cameras) {
        CameraPass pass;
        pass.camera = cam;
        if (auto h = holders.find(&cam->object()); h != holders.end()) {
            if (!h->second->activeInHierarchy()) continue;  // its widget is hidden: it shows nowhere
            pass.shownIn = h->second;
        }
        pass.overlay = overlayObjects.count(&cam->object()) > 0;
        plan.passes.push_back(pass);
    }
    const auto cover = std::find_if(plan.passes.rbegin(), plan.passes.rend(),
                                    [](const CameraPass& p) { return p.mainView() && paintsOver(p.camera->clear); });
    // cover is a reverse iterator, whose base() points one past the pass it names; std::prev steps
    // back onto that pass, so it stays and everything before it goes. With four passes and the
    // cover at index 2, passes 0 and 1 are erased and the cover becomes index 0.
    if (cover != plan.passes.rend()) plan.passes.erase(plan.passes.begin(), std::prev(cover.base()));

    // Every overlay starts as not drawn, and those that still have a pass then get its index. This
    // has to follow the sort and the erase, since both shift the indices. An overlay whose holder
    // is hidden, or whose pass was painted over, keeps kNotDrawn, so its meshes do not fall back
    // to the world.
    for (const SceneObject* o : overlayObjects) plan.overlays_[o] = CameraPlan::kNotDrawn;
    for (std::size_t i = 0; i < plan.passes.size(); ++i)
        if (plan.passes[i].overlay) plan.overlays_[&plan.passes[i].camera->object()] = static_cast<int>(i);
    return plan;
}

}  // namespace eng
