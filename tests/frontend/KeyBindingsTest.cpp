// Every key the game binds, read from the real files: the scenes' key fields, the desktop's
// own keys, content/input/keyboard.json and content/input/gamepad.json. A key that means two
// different things is a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "frontend/sdl/GamepadMapping.hpp"
#include "frontend/view/KeyboardMapping.hpp"
#include "support/GameModule.hpp"
#include "support/SceneAccess.hpp"

namespace fs = std::filesystem;
using eng::KeyCode;

namespace {

const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r = test::gameTypes();
    return r;
}

using Keys = std::multimap<KeyCode, std::string>;  // key -> where it is bound

void addKeyFields(const eng::TypeInfo& type, const nlohmann::json& fields, const std::string& where, Keys& keys) {
    for (const eng::FieldInfo& f : type.fields) {
        if (f.access->kind() != eng::FieldKind::KeyCode || !fields.contains(f.name)) continue;
        const auto k = eng::keyCodeFromName(fields[f.name].get<std::string>());
        if (k && *k != KeyCode::None) keys.emplace(*k, where + " " + type.name + "." + f.name);
    }
}

// The key fields a file writes, wherever they stand: a component ({"type": T, ...}) or an
// instance's override ({T: {...}}).
void writtenKeys(const nlohmann::json& j, const std::string& where, Keys& keys) {
    if (j.is_array())
        for (const auto& e : j) writtenKeys(e, where, keys);
    if (!j.is_object()) return;
    if (auto t = j.find("type"); t != j.end() && t->is_string())
        if (const eng::TypeInfo* type = types().find(t->get<std::string>())) addKeyFields(*type, j, where, keys);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (const eng::TypeInfo* type = types().find(it.key()); type && it->is_object()) addKeyFields(*type, *it, where, keys);
        writtenKeys(*it, where, keys);
    }
}

// The keys a loaded scene's objects hold in key fields, those left at a script's default too.
void loadedKeys(const fs::path& file, Keys& keys) {
    eng::Runtime rt(types());
    test::gameModule().stage(rt);  // the catalogue, for the models the scenes draw
    rt.scenes().addFile(0, file);
    rt.loadSceneNow(0);
    for (eng::SceneObject* o : rt.scene().objects())
        for (const auto& c : o->components()) {
            nlohmann::json values = nlohmann::json::object();
            for (const eng::FieldInfo& f : c->typeInfo().fields)
                if (f.access->kind() == eng::FieldKind::KeyCode) values[f.name] = f.get(*c);
            addKeyFields(c->typeInfo(), values, file.string() + " " + o->path(), keys);
        }
}

// Every key field of the content: the scenes as loaded, and what each scene and prefab file
// writes (a prefab no scene uses is still read).
Keys sceneKeys() {
    Keys keys;
    for (const auto& e : fs::directory_iterator("content/scenes"))
        if (e.path().extension() == ".json") loadedKeys(e.path(), keys);
    for (const auto& e : fs::recursive_directory_iterator("content"))
        if (e.path().extension() == ".json" && (e.path().parent_path() == "content/scenes" || e.path().string().starts_with("content/prefabs/")))
            writtenKeys(nlohmann::json::parse(std::ifstream(e.path())), e.path().string(), keys);
    return keys;
}

}  // namespace

// The rule, one meaning per physical key:
// - The scenes' key fields together say what a key does in the game. Several fields naming one
//   key are one meaning (a KeyButton holds the very key a script reads), so they never clash.
// - The desktop's own keys: WASD and the arrows drive "Horizontal" and "Vertical", F11 toggles
//   fullscreen, F1 the explorer; no scene field and no mapping file may use them. Escape is the back key, which
//   a scene may read as such.
// - keyboard.json: each key pushes one joystick direction, so it is bound once there and is
//   neither a scene's key, a desktop key, nor a key a controller button holds.
// - gamepad.json: a button holds a key so that it does what that key does in the scenes;
//   binding a button to a scene key is the point, not a clash. Two buttons holding one key
//   would be that key bound twice.
TEST(KeyBindings, NoKeyMeansTwoThings) {
    const Keys scenes = sceneKeys();
    ASSERT_TRUE(scenes.count(KeyCode::LeftShift)) << "the hand brake's key field was not found";

    const std::map<KeyCode, std::string> desktop = {
        {KeyCode::W, "Vertical"},   {KeyCode::S, "Vertical"},   {KeyCode::Up, "Vertical"},    {KeyCode::Down, "Vertical"},
        {KeyCode::A, "Horizontal"}, {KeyCode::D, "Horizontal"}, {KeyCode::Left, "Horizontal"}, {KeyCode::Right, "Horizontal"},
        {KeyCode::F11, "fullscreen"}, {KeyCode::F1, "explorer"},
    };
    for (const auto& [key, where] : scenes)
        EXPECT_FALSE(desktop.count(key)) << eng::keyCodeName(key) << " of " << where << " is the desktop's " << desktop.at(key) << " key";

    const frontend::GamepadMapping pad = frontend::loadGamepadMapping("content/input/gamepad.json");
    std::map<KeyCode, std::string> padKeys;
    for (const auto& [button, key] : pad.buttons) {
        EXPECT_FALSE(desktop.count(key)) << "gamepad.json binds " << button << " to the desktop's key " << eng::keyCodeName(key);
        if (auto [at, fresh] = padKeys.emplace(key, button); !fresh)
            ADD_FAILURE() << "gamepad.json binds " << eng::keyCodeName(key) << " to both " << at->second << " and " << button;
    }

    const frontend::KeyboardMapping keyboard = frontend::loadKeyboardMapping("content/input/keyboard.json");
    std::set<KeyCode> armKeys;
    for (std::size_t i = 0; i < keyboard.axes.size(); ++i)
        for (KeyCode key : {keyboard.axes[i].negative, keyboard.axes[i].positive}) {
            if (key == KeyCode::None) continue;
            const std::string what = eng::keyCodeName(key) + " (keyboard.json's axis " + frontend::KeyboardMapping::kAxisNames[i] + ")";
            EXPECT_TRUE(armKeys.insert(key).second) << what << " is bound twice";
            if (auto s = scenes.find(key); s != scenes.end()) ADD_FAILURE() << what << " is also " << s->second;
            EXPECT_FALSE(desktop.count(key)) << what << " is the desktop's " << desktop.at(key) << " key";
            EXPECT_FALSE(padKeys.count(key)) << what << " is held by the controller's " << padKeys.at(key);
        }
    EXPECT_EQ(armKeys.size(), 8u) << "every direction of both joysticks has a key";
}
