// The physics ground of a Terrain on the same object: Bullet's height-field shape over the
// terrain's own array (no copy), so edits to the field reach the simulation in place. Always
// static scenery: a body above it does not carry it, and it is never a trigger.
#pragma once

#include "engine/physics/Collider.hpp"

namespace eng {

class Terrain;

class TerrainCollider : public Collider {
public:
    static constexpr const char* TypeName = "TerrainCollider";

    ColliderShape shape() const override { return ColliderShape::HeightField; }
    // The terrain it stands for, nullptr when its object has none.
    const Terrain* terrain() const;

    // Warns when its object carries no Terrain: it then holds nothing up.
    void onAttached() override;

    static void reflect(Reflector& r);
};

}  // namespace eng
