// Cutting, heaping and settling a terrain's heights, with the volume ledger (see the header).
#include "engine/terrain/DiggableGround.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/NonNegativeFloat.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/terrain/Terrain.hpp"

namespace eng {
namespace {

// Slopes steeper than the repose by less than this (metres per sample) count as settled: a
// millimetre, well below what a wheel or the eye notices.
constexpr float kSettledMetres = 1e-3f;
// The share of a slope's excess that one move takes: half brings that pair just to the
// repose; each next pair is measured after the moves before it, so nothing overshoots.
constexpr float kRelaxShare = 0.5f;
// A sample's place in the relaxation lists (DiggableGround::queued_).
constexpr std::uint8_t kThisPass = 1, kNextPass = 2;

// Gives the one layer full weight and leaves the others at zero, so a dug or heaped sample shows
// only `material` and not a mix with what was there before.
LayerWeights paintOf(GroundLayer layer) {
    LayerWeights w{};
    w[static_cast<int>(layer)] = 255;
    return w;
}

}  // namespace

// Only reports a missing Terrain: ready() looks for it again at each edit until it finds one, so a
// Terrain added later still works.
void DiggableGround::onAttached() {
    if (!object().getComponent<Terrain>())
        log::error("DiggableGround on '" + object().path() + "': no Terrain on the same object; nothing can be dug");
    // Written as a negated range so that NaN, which fails both comparisons, is replaced too. Near
    // 90 degrees the tangent in settle() grows without bound.
    if (!(reposeDegrees >= 1.0f && reposeDegrees <= 89.0f)) {
        log::error("DiggableGround on '" + object().path() + "': reposeDegrees " + std::to_string(reposeDegrees) +
                   " is outside 1 … 89; using 35");
        reposeDegrees = 35.0f;
    }
}

// Every edit passes through here first. It finds the terrain and, when the height array is new,
// takes the present heights as `base_`, from which both the digging floor and volumeChange() are
// measured. False means there is no ground to work on.
bool DiggableGround::ready() {
    if (!terrain_) terrain_ = object().getComponent<Terrain>();
    if (!terrain_) return false;
    const HeightField& f = terrain_->field();
    if (generation_ == terrain_->generation() && !base_.empty()) return !f.empty();
    // A new array (first use, or the terrain was generated afresh): a new ledger on it.
    generation_ = terrain_->generation();
    base_.assign(f.data(), f.data() + static_cast<std::size_t>(f.columns()) * f.rows());
    cut_ = deposited_ = 0.0;
    // The queued indices belong to the old array, which may have had another size, so the list and
    // its flags are reset together.
    active_.clear();
    queued_.assign(base_.size(), 0);
    const float s = f.spacing();
    // The outermost ring of samples is never edited, so each editable sample has all four
    // neighbours inside the array. The bounds are inclusive.
    c0_ = 1, r0_ = 1, c1_ = f.columns() - 2, r1_ = f.rows() - 2;
    // The area is centred on the terrain's middle and rounded inward. With width 64, spacing 0.5
    // and an area from x = -5 to 5, the columns run from (-5 + 32) / 0.5 = 54 to 74. A size of
    // zero on either axis means the whole terrain. The area is read only here, so a later change
    // to it waits for the next new height array.
    if (areaSize.x > 0.0f && areaSize.y > 0.0f) {
        const glm::vec2 lo = areaCenter - areaSize * 0.5f, hi = areaCenter + areaSize * 0.5f;
        c0_ = std::max(c0_, static_cast<int>(std::ceil((lo.x + f.width() * 0.5f) / s)));
        r0_ = std::max(r0_, static_cast<int>(std::ceil((lo.y + f.depth() * 0.5f) / s)));
        c1_ = std::min(c1_, static_cast<int>(std::floor((hi.x + f.width() * 0.5f) / s)));
        r1_ = std::min(r1_, static_cast<int>(std::floor((hi.y + f.depth() * 0.5f) / s)));
    }
    return !f.empty();
}

// Grows the inclusive rectangle of edited samples: x, y hold the lowest column and row, z, w the
// highest. z < x marks it as empty.
void DiggableGround::touch(int column, int row) {
    if (changed_.z < changed_.x) {
        changed_ = {column, row, column, row};
        return;
    }
    changed_ = {std::min(changed_.x, column), std::min(changed_.y, row), std::max(changed_.z, column), std::max(changed_.w, row)};
}

// Reports all edits of one operation as a single rectangle, then empties it; cut(), deposit() and
// settle() each end with this.
void DiggableGround::flushChanged() {
    if (changed_.z < changed_.x) return;
    terrain_->editField().markChanged(changed_.x, changed_.y, changed_.z, changed_.w);
    changed_ = {0, 0, -1, -1};
}

// Lowers the samples within `reach` of the line a-b, seen from above, down to the line's height.
// Each sample stands for a column of one spacing squared. Returns the volume really removed, which
// is less than `maxVolume` when the ground or the soil depth runs out first.
float DiggableGround::cut(const glm::vec3& a, const glm::vec3& b, float reach, float maxVolume) {
    if (maxVolume <= 0.0f || !ready()) return 0.0f;
    HeightField& f = terrain_->editField();
    const float s = f.spacing();
    const double area = static_cast<double>(s) * s;
    // The middle of a grid cell is about 0.71 spacings from its corners, so 0.75 reaches at least
    // one sample wherever the edge lies on the grid.
    if (reach <= 0.0f) reach = 0.75f * s;
    const glm::vec3 o = terrain_->origin();
    const glm::vec3 la = a - o, lb = b - o;
    auto col = [&](float x) { return (x + f.width() * 0.5f) / s; };
    auto row = [&](float z) { return (z + f.depth() * 0.5f) / s; };
    const int cA = std::max(c0_, static_cast<int>(std::ceil(col(std::min(la.x, lb.x) - reach))));
    const int cB = std::min(c1_, static_cast<int>(std::floor(col(std::max(la.x, lb.x) + reach))));
    const int rA = std::max(r0_, static_cast<int>(std::ceil(row(std::min(la.z, lb.z) - reach))));
    const int rB = std::min(r1_, static_cast<int>(std::floor(row(std::max(la.z, lb.z) + reach))));
    const glm::vec2 d(lb.x - la.x, lb.z - la.z);
    const float len2 = glm::dot(d, d);
    const LayerWeights paint = paintOf(material);
    double removed = 0.0;
    float* h = f.data();
    for (int r = rA; r <= rB && removed < maxVolume; ++r) {
        for (int c = cA; c <= cB && removed < maxVolume; ++c) {
            const glm::vec3 p = f.point(c, r);
            const glm::vec2 rel(p.x - la.x, p.z - la.z);
            // The nearest point of the line, from 0 at `a` to 1 at `b`. When both ends share one
            // place in plan, the division is skipped and the height of `a` counts.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(rel, d) / len2, 0.0f, 1.0f) : 0.0f;
            const glm::vec2 across = rel - d * t;
            if (glm::dot(across, across) > reach * reach) continue;
            const std::size_t i = static_cast<std::size_t>(r) * f.columns() + c;
            const float edge = la.y + (lb.y - la.y) * t;
            float target = std::max(base_[i] - soilDepth, edge);
            if (h[i] <= target) continue;
            const double room = maxVolume - removed;
            // Spends the last of the budget on a partial cut: with 0.05 cubic metres left and a
            // sample area of 0.25, the sample drops 0.2 m, however far below the target lies.
            if ((h[i] - target) * area > room) target = static_cast<float>(h[i] - room / area);
            const float before = h[i];
            h[i] = std::min(before, target);
            // Measured from the stored heights, so the ledger includes the float rounding.
            removed += (static_cast<double>(before) - h[i]) * area;
            f.setLayers(c, r, paint);
            touch(c, r);
            // Between calls, kNextPass marks exactly the samples in `active_`, which keeps a
            // sample from being listed twice when several edits touch it before settle() runs.
            if (!(queued_[i] & kNextPass)) queued_[i] |= kNextPass, active_.push_back(static_cast<std::int32_t>(i));
        }
    }
    std::sort(active_.begin(), active_.end());
    cut_ += removed;
    flushChanged();
    return static_cast<float>(removed);
}

// Heaps `volume` as a cone around `at` and returns what the stored heights really gained. An area
// without editable samples is refused first, since the clamps below need ordered bounds.
float DiggableGround::deposit(const glm::vec3& at, float volume, float radius) {
    if (volume <= 0.0f || !ready() || c1_ < c0_ || r1_ < r0_) return 0.0f;
    HeightField& f = terrain_->editField();
    const float s = f.spacing();
    const double area = static_cast<double>(s) * s;
    const glm::vec3 local = at - terrain_->origin();
    // In sample units, held inside the area.
    const float gx = std::clamp((local.x + f.width() * 0.5f) / s, static_cast<float>(c0_), static_cast<float>(c1_));
    const float gz = std::clamp((local.z + f.depth() * 0.5f) / s, static_cast<float>(r0_), static_cast<float>(r1_));
    const float rc = std::max(radius / s, 0.0f);
    struct Share {
        int c, r;
        float w;
    };
    std::vector<Share> shares;
    double total = 0.0;
    for (int r = std::max(r0_, static_cast<int>(std::ceil(gz - rc))); r <= std::min(r1_, static_cast<int>(std::floor(gz + rc))); ++r)
        for (int c = std::max(c0_, static_cast<int>(std::ceil(gx - rc))); c <= std::min(c1_, static_cast<int>(std::floor(gx + rc))); ++c) {
            // The weight falls evenly to zero at the radius. With a radius of 2 samples centred on
            // one, the centre weighs 2, its direct neighbours 1 and the diagonals 0.59; dividing
            // by the total makes the shares add up to `volume`.
            const float w = rc - std::hypot(static_cast<float>(c) - gx, static_cast<float>(r) - gz);
            if (w > 0.0f) shares.push_back({c, r, w}), total += w;
        }
    // A radius too small to reach any sample puts everything on the nearest one, which the
    // clamping above keeps inside the area.
    if (shares.empty()) {
        shares.push_back({static_cast<int>(std::lround(gx)), static_cast<int>(std::lround(gz)), 1.0f});
        total = 1.0;
    }
    const LayerWeights paint = paintOf(material);
    float* h = f.data();
    double placed = 0.0;
    for (const Share& sh : shares) {
        const std::size_t i = static_cast<std::size_t>(sh.r) * f.columns() + sh.c;
        const float before = h[i];
        h[i] = static_cast<float>(before + volume * (sh.w / total) / area);
        placed += (static_cast<double>(h[i]) - before) * area;
        f.setLayers(sh.c, sh.r, paint);
        touch(sh.c, sh.r);
        if (!(queued_[i] & kNextPass)) queued_[i] |= kNextPass, active_.push_back(static_cast<std::int32_t>(i));
    }
    std::sort(active_.begin(), active_.end());
    deposited_ += placed;
    flushChanged();
    return static_cast<float>(placed);
}

// Lets soil slide between neighbours until no step exceeds the repose, in at most
// `settleIterations` passes. Samples still moving stay in `active_` for the next call. Each move
// takes from one sample what it gives to the other, so the cut and deposited totals stay as they
// are.
void DiggableGround::settle() {
    if (active_.empty() || !ready()) return;
    HeightField& f = terrain_->editField();
    const int cols = f.columns();
    // The greatest height difference allowed between neighbours: 35 degrees at a spacing of 0.5
    // gives about 0.35 m.
    const float maxStep = std::tan(glm::radians(reposeDegrees)) * f.spacing();
    float* h = f.data();
    std::uint8_t* flags = queued_.data();
    std::vector<std::int32_t>& next = next_;
    for (int pass = 0; pass < settleIterations && !active_.empty(); ++pass) {
        // Overwriting the flag also clears kNextPass, so this pass can queue the same sample
        // again.
        for (std::int32_t i : active_) flags[i] = kThisPass;
        next.clear();
        auto queue = [&](std::int32_t i) {
            if (!(flags[i] & kNextPass)) flags[i] |= kNextPass, next.push_back(i);
        };
        for (std::int32_t i : active_) {
            const int c = i % cols, r = i / cols;
            const int nc[4] = {c - 1, c + 1, c, c};
            const int nr[4] = {r, r, r - 1, r + 1};
            for (int k = 0; k < 4; ++k) {
                // Soil neither enters nor leaves the editable area, so volumeChange() need only
                // sum over that area.
                if (!editable(nc[k], nr[k])) continue;
                const std::int32_t n = nr[k] * cols + nc[k];
                // A pair of samples both in this pass is seen once, from the first of them.
                if ((flags[n] & kThisPass) && n < i) continue;
                // Soil slides from the higher of the two samples, never below that one's floor.
                const bool down = h[i] > h[n];
                const std::int32_t from = down ? i : n, to = down ? n : i;
                const float excess = h[from] - h[to] - maxStep;
                if (excess <= kSettledMetres) continue;
                // With heights 2.0 and 1.0 and a step of 0.35, the excess is 0.65 and 0.325 moves,
                // leaving 1.675 and 1.325. A sample already down at its floor has nothing to give,
                // so a steeper wall may remain there.
                const float t = std::min(excess * kRelaxShare, h[from] - (base_[static_cast<std::size_t>(from)] - soilDepth));
                if (t <= 0.0f) continue;
                h[from] -= t;
                h[to] += t;
                touch(c, r);
                touch(nc[k], nr[k]);
                // Both heights changed, so the slopes to their other neighbours need another look.
                // Samples that took part in no move drop out, which is how the list empties.
                queue(from);
                queue(to);
            }
        }
        for (std::int32_t i : active_) flags[i] &= static_cast<std::uint8_t>(~kThisPass);
        // The pair test above relies on ascending indices: the lower of two listed samples must
        // come first.
        std::sort(next.begin(), next.end());
        active_.swap(next);
    }
    flushChanged();
}

// Compares the present heights with `base_`, independently of the running totals: positive means
// more ground than at the start, negative less.
double DiggableGround::volumeChange() const {
    // A terrain generated afresh (perhaps to another size) has no ledger until the next edit.
    if (!terrain_ || base_.empty() || terrain_->generation() != generation_) return 0.0;
    const HeightField& f = terrain_->field();
    const double area = static_cast<double>(f.spacing()) * f.spacing();
    double sum = 0.0;
    for (int r = r0_; r <= r1_; ++r)
        for (int c = c0_; c <= c1_; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * f.columns() + c;
            sum += static_cast<double>(f.data()[i]) - base_[i];
        }
    return sum * area;
}

void DiggableGround::reflect(Reflector& r) {
    r.field("areaCenter", &DiggableGround::areaCenter);
    r.field("areaSize", &DiggableGround::areaSize);
    r.customField("soilDepth", &DiggableGround::soilDepth, nonNegativeFloatAccess());
    r.enumField("material", &DiggableGround::material,
                {{"grass", GroundLayer::Grass}, {"dirt", GroundLayer::Dirt}, {"gravel", GroundLayer::Gravel},
                 {"snow", GroundLayer::Snow}, {"asphalt", GroundLayer::Asphalt}});
    r.customField("reposeDegrees", &DiggableGround::reposeDegrees, nonNegativeFloatAccess());
    // Zero turns settling off: cuts and heaps then keep their shape and their samples stay queued.
    r.field("settleIterations", &DiggableGround::settleIterations);
    // For scenario checks: the ledger, in cubic metres.
    r.op("cutVolume", &DiggableGround::cutTotal);
    r.op("depositedVolume", &DiggableGround::depositedTotal);
    r.op("volumeChange", &DiggableGround::groundChange);
}

}  // namespace eng
