// What a script's header includes stays light: no reflector, no JSON library. Checked at
// compile time, so these includes come first.
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

#include <type_traits>

#if defined(INCLUDE_NLOHMANN_JSON_FWD_HPP_) || defined(INCLUDE_NLOHMANN_JSON_HPP_)
#error "the script headers pull in the JSON library"
#endif

namespace {
template <class T, class = void>
struct Complete : std::false_type {};
template <class T>
struct Complete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};
static_assert(!Complete<eng::Reflector>::value, "the script headers pull in the reflector");
}  // namespace

#include <gtest/gtest.h>

TEST(ScriptHeaders, StayFreeOfTheReflectorAndTheJsonLibrary) { SUCCEED(); }
