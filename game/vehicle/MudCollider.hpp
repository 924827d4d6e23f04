// The bucket's digging volume: fills the bucket when it enters the dig site's mud ("MudLarge")
// and plays the dig effects. It tells BucketRotation through "MudActive" in the store.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace game {

class MudCollider : public eng::Script {
public:
    static constexpr const char* TypeName = "MudCollider";

    eng::Ref<eng::SceneObject> DustParticles;
    eng::Ref<eng::SceneObject> MudImage;
    eng::Ref<eng::SceneObject> SnowFountain;
    eng::Ref<eng::SceneObject> Snow;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);

private:
    eng::Sequence Delay();
};

}  // namespace game
