// Ground that a tool can cut and heap: sits beside a Terrain and edits its height field in
// place (through markChanged, so the physics ground and the drawn tiles follow, tile by tile).
// It keeps a ledger of the soil it moved, so whoever carries the soil can balance volumes:
// what the ground lost (volumeChange) equals what the tools took (cut) less what they put
// back (deposited). Heaps settle toward the angle of repose a few relaxation passes per call,
// over the samples that changed only, in a fixed order, so a replay gives the same heights
// bit for bit. It knows nothing of buckets or trucks: callers pass world points.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/terrain/GroundLayer.hpp"

namespace eng {

class Reflector;
class Terrain;

class DiggableGround : public Component {
public:
    static constexpr const char* TypeName = "DiggableGround";

    // --- settings ------------------------------------------------------------------------
    // The diggable rectangle in the terrain's local x/z; a zero size is the whole terrain.
    // The terrain's outer ring of samples never moves, so the ground still meets what
    // surrounds it.
    glm::vec2 areaCenter{0.0f};
    glm::vec2 areaSize{0.0f};
    float soilDepth = 1.0f;       // metres of soil below the ground as generated
    GroundLayer material = GroundLayer::Dirt;  // the paint of dug and heaped samples
    float reposeDegrees = 35.0f;  // the steepest slope a heap keeps, 1 … 89
    int settleIterations = 2;     // relaxation passes per settle()

    // --- edits (world coordinates) ---------------------------------------------------------
    // Lowers the ground to the line from `a` to `b` (a tool's cutting edge) wherever it lies
    // below the surface, over the samples within `reach` metres of the line across (0: three
    // quarters of the spacing), and never below the soil's floor. Takes at most `maxVolume`
    // cubic metres, in row order. Returns the volume removed.
    float cut(const glm::vec3& a, const glm::vec3& b, float reach, float maxVolume);
    // Heaps `volume` cubic metres around (x, z) of `at`, as a cone of `radius` metres (at least
    // one sample; a point outside the area heaps at its nearest edge). Returns what it placed:
    // all of it, unless the area holds no sample.
    float deposit(const glm::vec3& at, float volume, float radius);
    // settleIterations passes of relaxation over the samples that moved lately.
    void settle();
    bool settling() const { return !active_.empty(); }

    // --- ledger (cubic metres) ---------------------------------------------------------------
    double cutVolume() const { return cut_; }
    double depositedVolume() const { return deposited_; }
    // The ground's volume now less as generated, from the heights themselves (negative when
    // dug): -volumeChange() is what the tools hold.
    double volumeChange() const;
    // For scenario checks.
    float cutTotal() const { return static_cast<float>(cut_); }
    float depositedTotal() const { return static_cast<float>(deposited_); }
    float groundChange() const { return static_cast<float>(volumeChange()); }

    void onAttached() override;
    static void reflect(Reflector& r);

private:
    // The terrain's field as this ground last saw it; a new generation starts a new ledger.
    bool ready();
    bool editable(int column, int row) const {
        return column >= c0_ && column <= c1_ && row >= r0_ && row <= r1_;
    }
    void touch(int column, int row);
    void flushChanged();

    Terrain* terrain_ = nullptr;
    std::uint64_t generation_ = 0;
    std::vector<float> base_;        // heights as generated
    int c0_ = 0, r0_ = 0, c1_ = -1, r1_ = -1;  // editable samples, inclusive
    double cut_ = 0.0, deposited_ = 0.0;
    std::vector<std::int32_t> active_;  // sample indices to relax, sorted
    std::vector<std::int32_t> next_;    // the next pass's list, kept to spare the allocation
    std::vector<std::uint8_t> queued_;  // per sample: in this pass's list, in the next one's
    glm::ivec4 changed_{0, 0, -1, -1};  // bounds of samples changed since the last flush
};

}  // namespace eng
