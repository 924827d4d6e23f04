// The bucket's cutting edge on diggable ground: wherever the teeth pass below the surface the
// ground is cut and the bucket carries the soil (up to its capacity); when the bucket's load
// image goes out (the dig cycle's dump), the soil comes out where the bucket is: into the
// truck's bed, as a heap that rides with the body and grows with the volume, or onto the
// ground as a pile. It only reads the dig cycle's images: the cycle's flags stay its own.
// With a Sound it is heard too: a thud as the teeth bite into the ground (once per bite, not
// every step they cut) and falling soil as a load lands on the ground (the bed's own snow
// sound belongs to the level scripts).
#pragma once

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/terrain/DiggableGround.hpp"

namespace game {

class BucketDigging : public eng::Script {
public:
    static constexpr const char* TypeName = "BucketDigging";

    eng::Ref<eng::DiggableGround> Ground;
    eng::Ref<eng::SceneObject> Bucket;   // the bucket joint; empty: this object
    glm::vec3 teeth{0.0f, -0.4f, 0.5f};  // the edge's middle, in the bucket's frame
    float teethWidth = 1.2f;             // along the bucket's x axis
    float capacity = 0.8f;               // cubic metres
    eng::Ref<eng::SceneObject> Load;     // the load the bucket shows; hiding it empties it
    eng::Ref<eng::SceneObject> Bed;      // the truck's dump body
    glm::vec3 bedCenter{0.0f, 0.0f, 2.0f};  // the floor's middle, in the body's frame
    glm::vec2 bedSize{2.4f, 4.0f};
    eng::Ref<eng::SceneObject> BedHeap;  // rides on the body; its height scales with the load
    float fullHeap = 3.0f;               // cubic metres at which the heap stands full height
    float pileRadius = 1.0f;
    eng::Ref<eng::AudioSource> Sound;  // optional: without it the digging is silent
    eng::AudioClip hitClip{"bucket_hit"};
    eng::AudioClip dumpClip{"dirt_dump"};

    // State, for checks: what the bucket holds and what the bed has had.
    float carried = 0.0f;
    float bedVolume = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void reflect(eng::Reflector& r);

private:
    eng::Transform& bucket();
    glm::vec3 teethPoint(float along);
    void release();
    // The deepest any of the teeth lies below the ground's surface (negative: above it).
    float teethDepth();
    void listenForBite();
    bool loadShown_ = false;
    bool inGround_ = false;
    bool groundSeen_ = false;  // inGround_ holds a step's reading
};

}  // namespace game
