// MeshRenderer's reflected properties.
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

glm::vec4 MeshRenderer::drawColor() const { return color * (material ? material->color : glm::vec4(1.0f)); }

bool MeshRenderer::drawsAnything() const { return enabled() && object().activeInHierarchy() && drawColor().a > 0.0f; }

glm::vec3 MeshRenderer::halfExtents() const {
    const glm::vec3 half = size * 0.5f;
    return shape == MeshShape::Plane ? glm::vec3(half.x, 0.0f, half.z) : half;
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
}

}  // namespace eng
