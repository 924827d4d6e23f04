// MeshRenderer's reflected properties.
#include "engine/render/MeshRenderer.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

void MeshRenderer::reflect(Reflector& r) {
    // Pairs each MeshShape with its reflected name; a shape added to the enum stays nameless here
    // until it gets an entry. Renaming a string breaks data that uses it.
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
