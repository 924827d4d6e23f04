// The four contact callbacks a physics step reports (see ContactSink in PhysicsWorld.hpp).
#pragma once

namespace eng {

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

}  // namespace eng
