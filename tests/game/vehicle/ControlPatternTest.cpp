// The arm control patterns: which stick axis drives which joint under each pattern, the gate
// on the other axis of the same stick, the front loader left on the design's mapping, and
// the labels the settings page and the help panel show.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/vehicle/ArmChannels.hpp"
#include "game/vehicle/ControlPatternText.hpp"

using game::ArmChannel;
using game::ControlPattern;
using nlohmann::json;

namespace {

constexpr const char* kJoints[] = {"Cab", "Dipper", "Boom", "Bucket"};

json jointScene() {
    auto joint = [](const char* name, const char* script) {
        json c = {{"type", script}, {"ExcavatorSound", "/Sound"}};
        if (std::string(script) == "BucketRotation")
            for (const char* f : {"MudImage", "dustParticles", "MudOnTruck", "Path", "EndPoint", "DrivingCanvas", "JoyStick",
                                  "JoysticCamera", "MainCamera"})
                c[f] = "/Props";
        return json{{"name", name}, {"components", json::array({c})}};
    };
    return {{"format", 1},
            {"objects", json::array({{{"name", "Sound"}}, {{"name", "Props"}}, joint("Cab", "CabRotation"),
                                     joint("Dipper", "dipperRotation"), joint("Boom", "BoomRotation"),
                                     joint("Bucket", "BucketRotation")})}};
}

struct PushCase {
    ControlPattern pattern;
    float x, y, x1, y1;  // the sticks as the player holds them
    std::vector<std::string> turned;
};

std::vector<std::string> turnedBy(const PushCase& c) {
    auto rt = vehicletest::runtimeWith(jointScene());
    game::write(rt->prefs(), game::keys::ControlPattern, static_cast<int>(c.pattern));
    vehicletest::setChannels(rt->prefs(), c.x, c.y, c.x1, c.y1);
    rt->frame(0.1f);
    std::vector<std::string> turned;
    for (const char* j : kJoints) {
        const glm::vec3 e = vehicletest::object(*rt, std::string("/") + j).transform().localEulerAngles();
        if (e != glm::vec3(0.0f)) turned.push_back(j);
    }
    return turned;
}

TEST(ControlPattern, EachStickAxisDrivesItsJointAndTheOtherAxisOfItsStickGatesIt) {
    using P = ControlPattern;
    const PushCase cases[] = {
        // One axis at a time: the table of patterns.
        {P::ISO, 1, 0, 0, 0, {"Cab"}},       {P::ISO, 0, 1, 0, 0, {"Dipper"}},
        {P::ISO, 0, 0, 1, 0, {"Bucket"}},    {P::ISO, 0, 0, 0, 1, {"Boom"}},
        {P::SAE, 1, 0, 0, 0, {"Cab"}},       {P::SAE, 0, 1, 0, 0, {"Boom"}},
        {P::SAE, 0, 0, 1, 0, {"Bucket"}},    {P::SAE, 0, 0, 0, 1, {"Dipper"}},
        {P::ISOSwapped, 1, 0, 0, 0, {"Bucket"}}, {P::ISOSwapped, 0, 1, 0, 0, {"Boom"}},
        {P::ISOSwapped, 0, 0, 1, 0, {"Cab"}},    {P::ISOSwapped, 0, 0, 0, 1, {"Dipper"}},
        // A diagonal beyond the band stops both joints of that stick, whatever they are.
        {P::ISO, 0.7f, 0.7f, 0, 0, {}},      {P::SAE, 0.7f, 0.7f, 0, 0, {}},
        {P::SAE, 0, 0, 0.7f, 0.7f, {}},      {P::ISOSwapped, 0, 0, 0.7f, 0.7f, {}},
        // The gate is the same stick's other axis, not the design's cross channel: in SAE the
        // dipper (right y) moves with the left stick pushed across, and the boom (left y) with
        // the right one.
        {P::SAE, 0.7f, 0, 0, 1, {"Cab", "Dipper"}},
        {P::SAE, 0, 1, 0.7f, 0, {"Boom", "Bucket"}},
        // Within the bands both axes of a stick move their joints.
        {P::SAE, 0.4f, 0.4f, 0, 0, {"Cab", "Boom"}},
    };
    for (const PushCase& c : cases)
        EXPECT_EQ(turnedBy(c), c.turned) << "pattern " << static_cast<int>(c.pattern) << ", sticks (" << c.x << ", " << c.y
                                         << ") (" << c.x1 << ", " << c.y1 << ")";
}

TEST(ControlPattern, AnUnknownStoredPatternIsTheDefault) {
    for (int stored : {-1, 3, 99}) EXPECT_EQ(game::controlPatternOf(stored), ControlPattern::ISO) << stored;
    EXPECT_EQ(turnedBy({game::controlPatternOf(7), 0, 1, 0, 0}), std::vector<std::string>{"Dipper"});
}

TEST(ControlPattern, TheFrontLoaderKeepsTheDesignsMappingAndTheBackhoeFollowsThePattern) {
    eng::Runtime rt(test::gameRegistry());
    game::write(rt.prefs(), game::keys::ControlPattern, static_cast<int>(ControlPattern::SAE));
    vehicletest::setChannels(rt.prefs(), 0.1f, 0.2f, 0.3f, 0.4f);
    game::ArmChannelReader reader;
    const game::ArmChannels arm = reader.read(rt.prefs());
    // SAE: the dipper's joint reads the right stick's y, gated by its x; the boom's the left y.
    EXPECT_FLOAT_EQ(arm.y, 0.4f);
    EXPECT_FLOAT_EQ(arm.yCross, 0.3f);
    EXPECT_FLOAT_EQ(arm.y1, 0.2f);
    EXPECT_FLOAT_EQ(arm.y1Cross, 0.1f);
    const game::ArmChannels loader = reader.readAsDesigned(rt.prefs());
    EXPECT_FLOAT_EQ(loader.x, 0.1f);
    EXPECT_FLOAT_EQ(loader.y, 0.2f);
    EXPECT_FLOAT_EQ(loader.xCross, 0.2f);
    EXPECT_FLOAT_EQ(loader.yCross, 0.1f);
}

TEST(ControlPatternText, TheSettingsButtonCyclesThePatternAndEveryLabelFollows) {
    json label = [](const char* name, bool detailed) {
        return json{{"name", name},
                    {"components", json::array({{{"type", "Text"}},
                                                {{"type", "ControlPatternText"}, {"Label", "."}, {"Detailed", detailed}}})}};
    }("Button", false);
    json help = {{"name", "Help"},
                 {"components", json::array({{{"type", "Text"}}, {{"type", "ControlPatternText"}, {"Label", "."}, {"Detailed", true}}})}};
    auto rt = vehicletest::runtimeWith({{"format", 1}, {"objects", json::array({label, help})}});
    rt->frame(0.1f);
    auto text = [&](const char* path) { return test::componentAt<eng::Text>(*rt, path).text; };
    EXPECT_EQ(text("/Button"), "CONTROLS: ISO");
    EXPECT_EQ(text("/Help"), "Arm controls (ISO): left stick swing / dipper, right stick bucket / boom");
    auto& button = test::componentAt<game::ControlPatternText>(*rt, "/Button");
    const char* const names[] = {"CONTROLS: SAE", "CONTROLS: ISO, sticks swapped", "CONTROLS: ISO"};
    for (int press = 0; press < 3; ++press) {
        button.NextPattern();
        rt->frame(0.1f);
        EXPECT_EQ(text("/Button"), names[press]);
        EXPECT_EQ(game::read(rt->prefs(), game::keys::ControlPattern), (press + 1) % 3);
    }
    game::write(rt->prefs(), game::keys::ControlPattern, 1);
    rt->frame(0.1f);
    EXPECT_EQ(text("/Help"), "Arm controls (SAE): left stick swing / boom, right stick bucket / dipper");
}

}  // namespace
