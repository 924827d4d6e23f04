// The completion panel's results, an addition beside the design's reward, texts and unlock
// (which stay exactly as they are): the time taken, the collisions, the pickups collected and
// an operator score out of 100, with the level's best score and best time kept in the store
// ("Bestscore<level>", "Besttime<level>"). It watches the level from the controller's object:
// the time and the arm's stick reversals while the countdown runs, and the completion panel,
// whose showing ends the level. A failed level keeps nothing.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ArmChannels.hpp"

namespace eng {
class Reflector;
class Text;
}  // namespace eng

namespace game {

class OperatorResults : public eng::Script {
public:
    static constexpr const char* TypeName = "OperatorResults";

    eng::Ref<eng::SceneObject> CompletePanel;
    eng::Ref<eng::Text> Summary;  // time, collisions, pickups
    eng::Ref<eng::Text> Score;    // the score and the best

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    struct Level {
        float timeLimit = 0.0f;  // seconds
        float timeLeft = 0.0f;
        int collisions = 0;
        int pickups = 0;
        int reversals = 0;  // of the arm's sticks while the countdown ran
    };
    // round(100 x (0.5 x time left / limit + 0.3 x max(0, 1 - collisions / 3) + 0.2 x smoothness)),
    // smoothness = 1 - min(1, reversals per minute of the time taken / 30).
    static int scoreOf(const Level& level);
    static float smoothnessOf(const Level& level);
    // "1:05" for 65.3 s.
    static std::string clock(float seconds);

    static void reflect(eng::Reflector& r);

private:
    void countReversals();
    void finish();

    ArmChannelReader channels_;
    std::array<int, 4> lastSign_{};  // the last nonzero direction of each channel
    int reversals_ = 0;
    int pickupsAtStart_ = 0;
    bool done_ = false;
};

}  // namespace game
