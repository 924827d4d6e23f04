// Shows an object (smoke, typically) 3 s after this script starts.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class dhuwa : public eng::Script {
public:
    static constexpr const char* TypeName = "dhuwa";

    eng::Ref<eng::SceneObject> dhuwaa;  // hidden at first

    void Start() override;
    void Jalnaa();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
