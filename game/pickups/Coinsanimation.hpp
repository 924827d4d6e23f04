// The heads-up coin: when a coin pickup raises `coinscollection`, the coin picture appears
// with the pickup sound, flies to the coin icon, is counted into "lvlcoins", and a return
// sequence brings it back to where it stood at start and hides it again.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class AudioSource;
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class Coinsanimation : public eng::Script {
public:
    static constexpr const char* TypeName = "Coinsanimation";
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kBeforeReturnSeconds = 0.2f;
    static constexpr float kReturnSeconds = 0.1f;
    static constexpr float kBlankSeconds = 0.1f;

    eng::Ref<eng::SceneObject> animobject;  // the flying picture; carries an Image
    eng::Ref<eng::SceneObject> coinsicon;   // where it flies to
    eng::Ref<eng::AudioSource> coinssounds;
    glm::vec3 orignalpos{0.0f};  // animobject's world position at start

    // Raised by a coin pickup, consumed by the next heads-up frame, cleared by "reachtop".
    // One flag for the run: it outlives scene changes, so a coin taken in a scene without a
    // heads-up coin is counted by the first one that runs.
    static inline bool coinscollection = false;

    void Start() override;
    void Update() override;

    static void reflect(eng::Reflector& r);

private:
    // Overlapping returns each run to their end, so an earlier return's last step may hide
    // the picture of a later coin's flight.
    eng::Sequence ReturnCoin();
    void setPictureEnabled(bool enabled);
};

}  // namespace game
