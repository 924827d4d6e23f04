// The ground of a place as a height field, generated from the settings a scene file gives
// (TerrainSettings: size, spacing, seed, relief, the flats levelled for play, the paint). The
// object's position places it (its rotation and scale are not applied: the grid stays
// axis-aligned, as the physics ground needs). It is generated the first time its object is
// shown, so the hidden levels of a scene cost nothing; the physics ground (TerrainCollider)
// and the front end's mesh read the same array. Edits go through editField() and
// HeightField::markChanged, which tells the readers which tiles to rebuild.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/terrain/HeightField.hpp"
#include "engine/terrain/TerrainSettings.hpp"

namespace eng {

class Reflector;

class Terrain : public Component {
public:
    static constexpr const char* TypeName = "Terrain";

    // --- settings (TerrainSettings says what each means) ----------------------------------
    glm::vec2 size{100.0f};
    float spacing = 2.0f;
    int tileCells = 32;
    int seed = 1;
    float relief = 0.0f;
    float featureSize = 80.0f;
    float edgeBlend = 0.0f;
    GroundLayer layer = GroundLayer::Grass;
    float steepDegrees = 18.0f;
    std::vector<TerrainFlat> flats;
    TerrainSettings settings() const;

    // The height field, generated first if it is not yet.
    const HeightField& field() const;
    HeightField& editField();
    // Counts the generations: a reader holding an older number must take the array afresh
    // (a new one replaced it); edits in place keep it.
    std::uint64_t generation() const { return generation_; }
    // Builds the field again from `settings` (after changing the settings at run time).
    void regenerate();

    // World-space height of the ground and its normal below (x, z).
    float heightAt(float x, float z) const;
    glm::vec3 normalAt(float x, float z) const;
    // The world position of the field's local origin (its centre at height 0).
    glm::vec3 origin() const;

    void onAttached() override;
    void onShownChanged(bool shown) override;

    static void reflect(Reflector& r);

private:
    void ensure() const;

    mutable HeightField field_;
    mutable std::uint64_t generation_ = 0;
};

}  // namespace eng
