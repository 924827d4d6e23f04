// The level's results and the operator score (see the header).
#include "game/gameplay/OperatorResults.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/VehicleCollision.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

namespace {
int pickupsSoFar(eng::PrefsStore& prefs) { return read(prefs, keys::lvlcoins) + read(prefs, keys::lvldiamonds); }
int sign(float v) { return (v > 0.0f) - (v < 0.0f); }
}  // namespace

// Reversals are judged per minute played: 15 in 60 s give 1 - 15 / 1 / 30 = 0.5. The early return
// for no elapsed time also avoids a division by zero.
float OperatorResults::smoothnessOf(const Level& level) {
    const float minutes = std::max(0.0f, level.timeLimit - level.timeLeft) / 60.0f;
    if (minutes <= 0.0f || level.reversals == 0) return 1.0f;
    return 1.0f - std::min(1.0f, static_cast<float>(level.reversals) / minutes / 30.0f);
}

// With 60 of 120 s left, one collision and 15 reversals, the parts are 0.5, 0.667 and 0.5, so the
// score is 25 + 20 + 10 = 55. A level without a limit earns no time points, and three or more
// collisions earn none for collisions.
int OperatorResults::scoreOf(const Level& level) {
    const double timePart = level.timeLimit > 0.0f ? std::clamp(level.timeLeft / level.timeLimit, 0.0f, 1.0f) : 0.0;
    const double collisionPart = std::max(0.0, 1.0 - level.collisions / 3.0);
    return static_cast<int>(std::lround(100.0 * (0.5 * timePart + 0.3 * collisionPart + 0.2 * smoothnessOf(level))));
}

std::string OperatorResults::clock(float seconds) {
    const int s = static_cast<int>(std::max(0.0f, seconds));
    char out[16];
    std::snprintf(out, sizeof out, "%d:%02d", s / 60, s % 60);
    return out;
}

// The stored pickup counters are not reset here, so finish() subtracts this starting value to get
// the level's own count.
void OperatorResults::Start() { pickupsAtStart_ = pickupsSoFar(prefs()); }

void OperatorResults::Update() {
    if (!done_ && GameController::timestart) countReversals();
}

// After the frame's scheduled calls, so the results are there in the frame the panel shows.
void OperatorResults::LateUpdate() {
    if (!done_ && CompletePanel && CompletePanel->activeInHierarchy()) finish();
}

// A stick pushed one way and then the other: what an operator's jerky work looks like.
void OperatorResults::countReversals() {
    const ArmChannels ch = channels_.readAsDesigned(prefs());
    const float values[4] = {ch.x, ch.y, ch.x1, ch.y1};
    for (int i = 0; i < 4; ++i) {
        const int s = sign(values[i]);
        // A centred stick keeps the last direction: right, centre, left counts one reversal, while
        // right, centre, right counts none.
        if (s == 0) continue;
        if (lastSign_[i] != 0 && s != lastSign_[i]) ++reversals_;
        lastSign_[i] = s;
    }
}

void OperatorResults::finish() {
    // Set first because the panel stays visible over later frames; it also stops the counting in
    // Update().
    done_ = true;
    GameController* gc = GameController::_instance.get();
    const int level = read(prefs(), keys::LevelSelected);
    Level l;
    // Without a controller or a time entry for its level, the limit stays 0 and scoreOf() gives no
    // time points.
    if (gc && gc->LevelNo >= 0 && gc->LevelNo < static_cast<int>(gc->Leveltime.size()))
        l.timeLimit = static_cast<float>(gc->Leveltime[static_cast<std::size_t>(gc->LevelNo)]);
    l.timeLeft = gc ? std::max(0.0f, gc->timecounter) : 0.0f;
    // Takes the highest count of the vehicles, not their sum: 2 and 1 give 2.
    for (VehicleCollision* v : scene().componentsOfType<VehicleCollision>()) l.collisions = std::max(l.collisions, v->colval);
    l.pickups = pickupsSoFar(prefs()) - pickupsAtStart_;
    l.reversals = reversals_;
    const int score = scoreOf(l);
    const float taken = std::max(0.0f, l.timeLimit - l.timeLeft);

    // Includes the new score, so the panel shows a record in the same frame it is set.
    const int best = std::max(score, read(prefs(), keys::Bestscore(level)));
    write(prefs(), keys::Bestscore(level), best);
    const float bestTime = read(prefs(), keys::Besttime(level));
    // A negative stored time counts as no record yet, so the first finish replaces it; afterwards
    // only a shorter time does.
    if (bestTime < 0.0f || taken < bestTime) write(prefs(), keys::Besttime(level), taken);

    if (Summary)
        Summary->text = "Time " + clock(taken) + "   Collisions " + std::to_string(l.collisions) + "   Pickups " +
                        std::to_string(l.pickups);
    if (Score) Score->text = "Operator score " + std::to_string(score) + " / 100   Best " + std::to_string(best);
}

void OperatorResults::reflect(eng::Reflector& r) {
    r.field("CompletePanel", &OperatorResults::CompletePanel, {.required = true});
    r.field("Summary", &OperatorResults::Summary);
    r.field("Score", &OperatorResults::Score);
}

}  // namespace game
