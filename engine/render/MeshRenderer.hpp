// A primitive shape drawn at its object: shape, size, colour and an optional shared
// material from the scene's table (its keywords, e.g. "_EMISSION", switch its glow).
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/scene/Material.hpp"

namespace eng {

class Reflector;

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane };

class MeshRenderer : public Behaviour {
public:
    static constexpr const char* TypeName = "MeshRenderer";
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    std::shared_ptr<Material> material;  // shared with every renderer that names it

    // Its own colour times its material's.
    glm::vec4 drawColor() const;
    // Whether it puts anything on screen: enabled, on a shown object, not wholly see-through.
    bool drawsAnything() const;
    // Half its extent along each of its object's axes, before the object's scale: the size
    // gives box edges, diameters (x, z) and heights (y); a plane is flat.
    glm::vec3 halfExtents() const;

    static void reflect(Reflector& r);
};

}  // namespace eng
