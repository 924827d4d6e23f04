// Front loader arm and plate.
#include "game/vehicle/FrontArrow.hpp"

#include <utility>

#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmJoint.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

namespace {
constexpr CrossBand kPlateBand{-0.5, 0.5, true};  // "y" while the plate tilts
constexpr CrossBand kArmBand{-0.5, 0.5, false};   // "x" while the arm lifts
}  // namespace

void FrontArrow::Start() {
    // Each part on its own: one the scene left out must not keep the others still.
    guard_.run(*this, "arm", [&] { armRot = arm->transform().localEulerAngles(); });
    guard_.run(*this, "plate", [&] { plateRot = plate->transform().localEulerAngles(); });
    guard_.run(*this, "Det", [&] { DetRot = Det->transform().localEulerAngles(); });
    audioF = ownAudio(*this, "audioF");
}

void FrontArrow::setPitch(float pitch) {
    guard_.run(*this, "audioF", [&] { audioF->setPitch(pitch); });
}

void FrontArrow::writeAngles(const eng::Ref<eng::SceneObject>& part, const glm::vec3& angles, const char* field) {
    guard_.run(*this, field, [&] { part->transform().setLocalEulerAngles(angles); });
}

void FrontArrow::Update() {
    const ArmChannels ch = channels_.readAsDesigned(prefs());
    const float s = time().deltaTime();

    if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
    if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);

    // Pushing left tilts the plate up (its angle grows); a step that would leave the limits is
    // dropped whole, so the plate stops up to one step short of them.
    if (kPlateBand.contains(ch.y) && ch.x != 0.0f) {
        const float candidate = plateRot.x + (ch.x < 0.0f ? plateSpeed * s : -plateSpeed * s);
        if (candidate >= minPlateAngle && candidate <= maxPlateAngle) {
            plateRot.x = candidate;
            setPitch(kWorkingPitch);
        }
    }

    // Pushing up raises the arm (its angle falls); the plate and its linkage turn back by the
    // same amount so the plate keeps its attitude, past the plate's limits if need be.
    if (kArmBand.contains(ch.x) && ch.y != 0.0f) {
        const float step = ch.y > 0.0f ? -armSpeed * s : armSpeed * s;
        const float candidate = armRot.x + step;
        if (candidate >= minArmAngle && candidate <= maxArmAngle) {
            armRot.x = candidate;
            plateRot.x -= step;
            DetRot.x -= step;
            setPitch(kWorkingPitch);
        }
    }

    eng::VirtualInput& in = input();
    if (in.getKeyUp(KeyFOR1) || in.getKeyUp(KeyBAK1) || in.getKeyUp(KeyFOR2) || in.getKeyUp(KeyBAK2))
        setPitch(kRestPitch);

    writeAngles(arm, armRot, "arm");
    writeAngles(plate, plateRot, "plate");
    writeAngles(Det, DetRot, "Det");
}

void FrontArrow::LateUpdate() {
    aimRam(Pis1T, Pis2T);
    aimRam(Pis1J, Pis2J);
    aimRam(Pis1H, Pis2H);
    aimRam(Pis1K, Pis2K);
    aimRam(Pis1C, Pis2C);
}

void FrontArrow::reflect(eng::Reflector& r) {
    r.field("KeyFOR1", &FrontArrow::KeyFOR1);
    r.field("KeyBAK1", &FrontArrow::KeyBAK1);
    r.field("KeyFOR2", &FrontArrow::KeyFOR2);
    r.field("KeyBAK2", &FrontArrow::KeyBAK2);
    r.field("Det", &FrontArrow::Det, {.required = true});
    r.field("arm", &FrontArrow::arm, {.required = true});
    r.field("plate", &FrontArrow::plate, {.required = true});
    r.field("armRot", &FrontArrow::armRot);
    r.field("plateRot", &FrontArrow::plateRot);
    r.field("DetRot", &FrontArrow::DetRot);
    r.field("armSpeed", &FrontArrow::armSpeed);
    r.field("plateSpeed", &FrontArrow::plateSpeed);
    r.field("minArmAngle", &FrontArrow::minArmAngle);
    r.field("maxArmAngle", &FrontArrow::maxArmAngle);
    r.field("minPlateAngle", &FrontArrow::minPlateAngle);
    r.field("maxPlateAngle", &FrontArrow::maxPlateAngle);
    r.field("Pis1T", &FrontArrow::Pis1T);
    r.field("Pis2T", &FrontArrow::Pis2T);
    r.field("Pis1J", &FrontArrow::Pis1J);
    r.field("Pis2J", &FrontArrow::Pis2J);
    r.field("Pis1H", &FrontArrow::Pis1H);
    r.field("Pis2H", &FrontArrow::Pis2H);
    r.field("Pis1K", &FrontArrow::Pis1K);
    r.field("Pis2K", &FrontArrow::Pis2K);
    r.field("Pis1C", &FrontArrow::Pis1C);
    r.field("Pis2C", &FrontArrow::Pis2C);
    r.field("audioF", &FrontArrow::audioF);
}

}  // namespace game
