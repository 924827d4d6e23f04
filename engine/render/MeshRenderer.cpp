// MeshRenderer's reflected properties, bounds and model checks.
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

glm::vec4 MeshRenderer::drawColor() const { return color * (material ? material->color : glm::vec4(1.0f)); }

bool MeshRenderer::drawsAnything() const {
    // The bounds are tested only for a model reference; a primitive passes on colour alone, even
    // with a size of zero.
    return enabled() && object().activeInHierarchy() && drawColor().a > 0.0f && (model.empty() || !localBounds().empty);
}

glm::vec3 MeshRenderer::halfExtents() const {
    const glm::vec3 half = size * 0.5f;
    return shape == MeshShape::Plane ? glm::vec3(half.x, 0.0f, half.z) : half;
}

int MeshRenderer::nodeIndex() const {
    if (!model.model || node.empty()) return Model::kNoNode;
    const int found = model.model->findNode(node);
    // Any negative result becomes kNoNode, which loses the reason for a failed lookup; checkModel
    // calls findNode itself to tell a repeated name from a missing one.
    return found >= 0 ? found : Model::kNoNode;
}

ModelBounds MeshRenderer::localBounds() const {
    ModelBounds b;
    if (model.empty()) {
        // Two opposite corners span the box: size (2, 4, 6) gives (-1, -2, -3) to (1, 2, 3), and a
        // plane's has no height.
        b.add(-halfExtents());
        b.add(halfExtents());
        return b;
    }
    // A model is named but not loaded, so the bounds stay empty and drawsAnything() returns false.
    if (!model.model) return b;
    // This must come before the lookup: nodeIndex() returns kNoNode both for the whole model and
    // for a node not found, and the latter must keep empty bounds.
    if (node.empty()) return model.model->bounds;
    const int n = nodeIndex();
    if (n < 0) return b;
    const int mesh = model.model->nodes[static_cast<std::size_t>(n)].mesh;
    return mesh < 0 ? b : model.model->meshes[static_cast<std::size_t>(mesh)].bounds;
}

void MeshRenderer::checkModel(LoadContext& ctx) const {
    if (node.empty()) return;
    ctx.label = "MeshRenderer.node";
    if (!model.model) {
        // A model that did not load has its error already.
        if (model.empty()) ctx.error("node '" + node + "' needs a model to be found in");
        return;
    }
    const Model& m = *model.model;
    const int found = m.findNode(node);
    if (found == Model::kSeveralNodes) return ctx.error(m.file + ": more than one node is called '" + node + "'");
    if (found >= 0) return;
    std::string names;
    std::size_t listed = 0;
    for (const ModelNode& n : m.nodes) {
        if (n.name.empty()) continue;
        // Only named nodes count, and the count rises before the test, so twelve names are listed
        // and a thirteenth becomes the ellipsis.
        if (++listed > 12) {
            names += ", ...";
            break;
        }
        names += (names.empty() ? "" : ", ") + n.name;
    }
    ctx.error(m.file + " has no node '" + node + "'" + (names.empty() ? " (it has no named nodes)" : " (it has " + names + ")"));
}

void MeshRenderer::reflect(Reflector& r) {
    r.enumField("shape", &MeshRenderer::shape,
                {{"box", MeshShape::Box},
                 {"sphere", MeshShape::Sphere},
                 {"cylinder", MeshShape::Cylinder},
                 {"capsule", MeshShape::Capsule},
                 {"plane", MeshShape::Plane}});
    r.field("size", &MeshRenderer::size);
    r.field("color", &MeshRenderer::color);
    r.field("material", &MeshRenderer::material);
    r.customField("model", &MeshRenderer::model, modelAccess());
    r.field("node", &MeshRenderer::node);
    r.loadCheck(&MeshRenderer::checkModel);
}

}  // namespace eng
