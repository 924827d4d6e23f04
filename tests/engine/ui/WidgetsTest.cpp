// UI widgets as scene files give them: every property of the format, the clamped fill
// amount and slider value, and sprites as named assets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// Reads a property back through the reflection table, as the scenario runner does.
json property(SceneObject& o, std::string_view type, std::string_view name) {
    // The component is matched by its type name and the first match wins. A missing field or
    // component gives a null json, so the caller's comparison fails as well and the test goes on
    // to its next property.
    for (const auto& c : o.components())
        if (c->typeName() == type) {
            const FieldInfo* f = c->typeInfo().field(name);
            // ADD_FAILURE rather than FAIL, because FAIL returns from the function without a value
            // and this one must return a json.
            if (!f) ADD_FAILURE() << type << " has no property " << name;
            return f ? f->get(*c) : json();
        }
    ADD_FAILURE() << "no " << type << " on " << o.path();
    return json();
}
}  // namespace

TEST(UiWidgets, EveryPropertyOfTheFormatLoadsAndReadsBack) {
    struct Case {
        const char* type;
        json props;
    };
    // The props serve both as input and as expected output. Their fractions, 0.5 and 0.25, are
    // exact in a float, so they compare equal after a trip through one; 0.1 would not. Whole
    // numbers such as 24 may come back as floating point, since json compares numbers by value.
    // The empty onClick list is spelled json::array() because bare braces would not make an array.
    const Case cases[] = {
        {"Canvas", {{"referenceSize", {1920, 1080}}}},
        {"Text", {{"text", "$ 1250"}, {"size", {200, 40}}, {"fontSize", 24}, {"color", {1, 0, 0, 1}}}},
        {"Image",
         {{"enabled", false}, {"sprite", "coin"}, {"color", {1, 1, 1, 0.5}}, {"size", {64, 64}}, {"fillAmount", 0.25}}},
        {"Slider", {{"value", 0.5}, {"min", 0}, {"max", 2}, {"size", {300, 20}}}},
        {"Button", {{"interactable", false}, {"size", {100, 50}}, {"onClick", json::array()}}},
    };
    for (const Case& c : cases) {
        // A copy takes the "type" key, so c.props keeps just the properties and the loop below
        // never asks the reflection table for "type".
        json comp = c.props;
        comp["type"] = c.type;
        // The runtime owns the scene that w refers into, so it has to live until the last property
        // is read.
        auto rt = test::serviceRuntime(test::sceneOf({{{"name", "W"}, {"components", {comp}}}}));
        SceneObject& w = *rt->scene().resolvePath("W");
        for (auto it = c.props.begin(); it != c.props.end(); ++it)
            EXPECT_EQ(property(w, c.type, it.key()), it.value()) << c.type << "." << it.key();
    }
}

TEST(UiWidgets, DefaultsWhenTheSceneGivesNothing) {
    auto rt = test::serviceRuntime(test::sceneOf({{{"name", "W"},
                                                   {"components", {{{"type", "Canvas"}}, {{"type", "Image"}},
                                                                   {{"type", "Slider"}}, {{"type", "Button"}}}}}}));
    SceneObject& w = *rt->scene().resolvePath("W");
    // These values are what a scene may leave out: a 1280 x 720 canvas, an image that is full and
    // white, a slider that ends at 1, and a button that can be pressed.
    EXPECT_EQ(w.getComponent<Canvas>()->referenceSize, glm::vec2(1280, 720));
    EXPECT_EQ(w.getComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(w.getComponent<Image>()->color, glm::vec4(1));
    EXPECT_EQ(w.getComponent<Slider>()->maxValue(), 1.0f);
    EXPECT_TRUE(w.getComponent<Button>()->interactable);
    EXPECT_TRUE(w.getComponent<Button>()->enabled());
}

TEST(UiWidgets, FillAmountIsHeldWithinZeroAndOne) {
    // NAN needs its own handling: it compares false with both bounds, so a plain std::clamp would
    // hand it back unchanged. Here it has to become 0.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    Image img;
    for (const auto& [in, out] : cases) {
        img.setFillAmount(in);
        EXPECT_EQ(img.fillAmount(), out) << in;
    }
    // The fill step of the level scripts: += 0.2 x dt per frame stops at 1 however long.
    img.setFillAmount(0.0f);
    // Each step adds 0.004, so 1 is reached after about 250 steps; without the clamp the remaining
    // ones would carry the sum to about 4.
    for (int i = 0; i < 1000; ++i) img.setFillAmount(img.fillAmount() + 0.2f * 0.02f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    // From a scene file too.
    auto rt = test::serviceRuntime(test::sceneOf({{{"name", "Fill"}, {"components", {{{"type", "Image"}, {"fillAmount", 3}}}}}}));
    // The scene gives the integer 3: a whole number is accepted for a float property, and loading
    // clamps it as the setter does.
    EXPECT_EQ(rt->scene().resolvePath("Fill")->getComponent<Image>()->fillAmount(), 1.0f);
}

TEST(UiWidgets, SliderValueStaysWithinItsBounds) {
    // A new slider runs from 0 to 1, which is why 0.4 is kept, 7 becomes 1 and -1 becomes 0.
    Slider s;
    s.setValue(0.4f);
    EXPECT_EQ(s.value(), 0.4f);
    s.setValue(7.0f);
    EXPECT_EQ(s.value(), 1.0f);
    s.setValue(-1.0f);
    EXPECT_EQ(s.value(), 0.0f);
    s.setMaxValue(10.0f);
    s.setValue(5.0f);
    // (5 - 0) / (10 - 0): the value's place between min and max, not the value itself.
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
    s.setMaxValue(2.0f);  // a bound that moves pulls the value along
    EXPECT_EQ(s.value(), 2.0f);
    // The range is now min 3, max 2. The value 2 is lifted to 3 even though that is above max.
    s.setMinValue(3.0f);  // bounds upside down: min wins
    EXPECT_EQ(s.value(), 3.0f);
    // In a scene file the keys may come in any order.
    auto rt = test::serviceRuntime(
        test::sceneOf({{{"name", "S"}, {"components", {{{"type", "Slider"}, {"value", -4}, {"min", -10}, {"max", -2}}}}}}));
    // -4 lies outside the default range of 0 to 1. Clamped before the bounds were known it would
    // turn into 0, and max would then pull it to -2, so it has to be held against the final
    // bounds.
    EXPECT_EQ(rt->scene().resolvePath("S")->getComponent<Slider>()->value(), -4.0f);
}

TEST(UiWidgets, SpritesAreNamedAssetsWithPlaceholdersForUnknownNames) {
    // The runtime is built by hand here because the sprite must be registered before the scene
    // that names it is loaded.
    Runtime rt(test::serviceTypes());
    rt.assets().add(AssetKind::Sprite, "Lock");
    test::load(rt, test::sceneOf({{{"name", "A"}, {"components", {{{"type", "Image"}, {"sprite", "Lock"}}}}},
                                  {{"name", "B"}, {"components", {{{"type", "Image"}, {"sprite", "levelbtn3"}}}}}}));
    const Image& a = *rt.scene().resolvePath("A")->getComponent<Image>();
    const Image& b = *rt.scene().resolvePath("B")->getComponent<Image>();
    EXPECT_EQ(a.sprite, (Sprite{"Lock"}));
    EXPECT_FALSE(a.sprite.placeholder);
    // An unknown sprite is no load error: the image keeps the name it was given and is marked as a
    // placeholder.
    EXPECT_EQ(b.sprite.name, "levelbtn3");
    EXPECT_TRUE(b.sprite.placeholder);
}

TEST(UiWidgets, AnOverrideSpriteShowsInsteadOfTheBaseOne) {
    Image img;
    img.sprite = Sprite{"base"};
    EXPECT_EQ(img.activeSprite().name, "base");
    img.overrideSprite = Sprite{"pressed"};
    EXPECT_EQ(img.activeSprite().name, "pressed");
    // The override leaves the base sprite untouched, which is what lets an empty override bring it
    // back below.
    EXPECT_EQ(img.sprite.name, "base");
    img.overrideSprite = {};
    EXPECT_EQ(img.activeSprite().name, "base");
}

TEST(UiWidgets, BadValuesAreReportedWithObjectAndProperty) {
    // JSON types are not converted into one another: true is no number and 1 is no boolean. A
    // vector needs its full count of elements, and an unknown key is a fault rather than being
    // skipped.
    const std::pair<json, std::string> cases[] = {
        {{{"type", "Text"}, {"fontSize", "big"}}, "/W: Text.fontSize: expected integer"},
        {{{"type", "Image"}, {"fillAmount", "full"}}, "/W: Image.fillAmount: expected number"},
        {{{"type", "Slider"}, {"value", true}}, "/W: Slider.value: expected number"},
        {{{"type", "Button"}, {"interactable", 1}}, "/W: Button.interactable: expected boolean"},
        {{{"type", "Canvas"}, {"referenceSize", {1280}}}, "/W: Canvas.referenceSize: expected [x, y]"},
        {{{"type", "Image"}, {"fill", 1}}, "/W: Image has no field 'fill'"},
    };
    for (const auto& [comp, expected] : cases) {
        auto errors = test::loadErrors(test::sceneOf({{{"name", "W"}, {"components", {comp}}}}));
        // One fault gives one report, with no follow-up errors. The ASSERT also guards errors[0]
        // below.
        ASSERT_EQ(errors.size(), 1u) << comp.dump();
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}
