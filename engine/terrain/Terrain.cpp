// Generation on first show, world sampling and the scene file's table of a terrain.
#include "engine/terrain/Terrain.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/NonNegativeFloat.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/terrain/TerrainGenerator.hpp"

namespace eng {

// Builds the height field on demand and translates world positions into its local frame. Both
// accessors and the two show hooks go through ensure(), which generates at most once until
// regenerate() resets the counter. World queries subtract the object's position, sample the field,
// and for heights add the position's y back.
const HeightField& Terrain::field() const {
    ensure();
    return field_;
}

HeightField& Terrain::editField() {
    ensure();
    return field_;
}

void Terrain::ensure() const {
    // Zero means not generated yet, which regenerate() relies on to force a rebuild.
    if (generation_ > 0) return;
    GeneratedTerrain g = generateTerrain(settings());
    // Errors are logged only; the generated field is still used.
    for (const std::string& e : g.errors) log::error("Terrain on '" + object().path() + "': " + e);
    field_ = std::move(g.field);
    ++generation_;
}

void Terrain::regenerate() {
    // Keeps the count rising: from 3, ensure() would leave 1 after the reset, and readers need to
    // see 4.
    const std::uint64_t next = generation_ + 1;
    generation_ = 0;
    ensure();
    generation_ = next;
}

glm::vec3 Terrain::origin() const { return object().transform().position(); }

float Terrain::heightAt(float x, float z) const {
    const glm::vec3 o = origin();
    return o.y + field().heightAt(x - o.x, z - o.z);
}

glm::vec3 Terrain::normalAt(float x, float z) const {
    const glm::vec3 o = origin();
    // Moving the ground does not turn it, so the normal needs no conversion back.
    return field().normalAt(x - o.x, z - o.z);
}

void Terrain::onAttached() {
    // An object attached while hidden waits for onShownChanged or the first query.
    if (object().activeInHierarchy()) ensure();
}

void Terrain::onShownChanged(bool shown) {
    if (shown) ensure();
}

TerrainSettings Terrain::settings() const {
    TerrainSettings s;
    s.size = size;
    s.spacing = spacing;
    s.tileCells = tileCells;
    // A negative seed wraps: -1 becomes 4294967295.
    s.seed = static_cast<std::uint32_t>(seed);
    s.relief = relief;
    s.featureSize = featureSize;
    s.edgeBlend = edgeBlend;
    s.layer = layer;
    s.steepDegrees = steepDegrees;
    s.flats = flats;
    return s;
}

// Setting these fields does not rebuild a field that already exists; that takes regenerate().
void Terrain::reflect(Reflector& r) {
    r.field("size", &Terrain::size);
    r.customField("spacing", &Terrain::spacing, nonNegativeFloatAccess());
    r.field("tileCells", &Terrain::tileCells);
    r.field("seed", &Terrain::seed);
    r.customField("relief", &Terrain::relief, nonNegativeFloatAccess());
    r.customField("featureSize", &Terrain::featureSize, nonNegativeFloatAccess());
    r.customField("edgeBlend", &Terrain::edgeBlend, nonNegativeFloatAccess());
    r.enumField("layer", &Terrain::layer,
                {{"grass", GroundLayer::Grass}, {"dirt", GroundLayer::Dirt}, {"gravel", GroundLayer::Gravel},
                 {"snow", GroundLayer::Snow}, {"asphalt", GroundLayer::Asphalt}});
    r.field("steepDegrees", &Terrain::steepDegrees);
    r.field("flats", &Terrain::flats);
    // For scenario checks: the ground's height below a world point.
    r.op("heightAt", &Terrain::heightAt);
}

}  // namespace eng
