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

    static void reflect(Reflector& r);
};

}  // namespace eng
