// What an object draws: a primitive shape (shape, size) or a model's node (`model`, `node`),
// tinted by its colour and an optional shared material from the scene's table (its keywords,
// e.g. "_EMISSION", switch its glow). A node is drawn in its own space at the object's
// transform: the object is the joint, placed where the node's pivot is, so a script turning
// the object turns the modelled part. Without `node` the whole model is drawn, each node where
// the file puts it. The primitive shapes stay for zones, debug drawing and tests.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/ModelRef.hpp"

namespace eng {

class LoadContext;
class Reflector;

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane };

class MeshRenderer : public Behaviour {
public:
    static constexpr const char* TypeName = "MeshRenderer";
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    std::shared_ptr<Material> material;  // shared with every renderer that names it
    ModelRef model;                      // empty: the primitive shape
    std::string node;                    // empty: the whole model

    // Its own colour times its material's.
    glm::vec4 drawColor() const;
    // Whether it puts anything on screen: enabled, on a shown object, not wholly see-through,
    // and for a model a node that has a mesh.
    bool drawsAnything() const;
    // Half its extent along each of its object's axes, before the object's scale: the size
    // gives box edges, diameters (x, z) and heights (y); a plane is flat.
    glm::vec3 halfExtents() const;
    // The box around what it draws in its object's space: the shape's, centred on the origin,
    // or the model's (the node's mesh, or the whole model). Empty when it draws nothing.
    ModelBounds localBounds() const;
    // The model's node it draws: Model::kNoNode for the whole model (or none found).
    int nodeIndex() const;

    static void reflect(Reflector& r);

private:
    // A node named without a model, or one the model does not have (or has twice).
    void checkModel(LoadContext& ctx) const;
};

}  // namespace eng
