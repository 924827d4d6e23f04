// Settings, links and rewarded video: the sound and music switches (the sound switch turns
// music over as well), the store and developer links through the device's checked
// address opener, sharing, and the rewarded video of the ad facade.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "game/menu/AdsManager.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/MenuMoves.hpp"
#include "game/menu/ShareApp.hpp"
#include "platform/PlatformServices.hpp"

namespace game {

namespace {

// Opens one of the build's links; the device refuses anything but http(s) and logs it.
void openLink(eng::Runtime& runtime, const std::string platform::BuildSettings::*link, const char* what) {
    platform::PlatformServices* services = platform::PlatformServices::of(runtime);
    if (!services) {
        eng::log::warning(std::string("MenuManager: this run has no device services; ") + what + " not opened");
        return;
    }
    services->device().openURL(services->settings().*link);
}

}  // namespace

// --- start-up ----------------------------------------------------------------------------------

// Only 1 and 0 mean on and off; any other stored value leaves the objects as the scene has them.
void MenuManager::showSwitchObjects() {
    const int sound = read(prefs(), keys::sound);
    if (sound == 1 || sound == 0) Soundobj->setActive(sound == 1);
    const int music = read(prefs(), keys::music);
    if (music == 1 || music == 0) Musicobj->setActive(music == 1);
}

// --- the settings box --------------------------------------------------------------------------

void MenuManager::Setting() {
    click();
    panelDown(SettingsLayer)->setActive(true);
    menu::slideTo(tween(), Settingpanel, exitloc, 1.0f, 0.6f);
    const int sound = read(prefs(), keys::sound);
    if (sound == 1 || sound == 0) setPicture(Soundbtn, sound == 1 ? on : off, "Soundbtn");
    const int music = read(prefs(), keys::music);
    if (music == 1 || music == 0) setPicture(Musicbtn, music == 1 ? on : off, "Musicbtn");
}

void MenuManager::Settingback() {
    click();
    menu::slideTo(tween(), Settingpanel, Settingtoppos, 1.0f, 0.6f);
    startSequence("Paneldelay", Paneldelay());
}

// One switch: 1 turns it off, 0 on; any other stored value leaves everything as it is.
void MenuManager::flipSwitch(const IntPref& key, const eng::Ref<eng::SceneObject>& button,
                             const eng::Ref<eng::SceneObject>& object, std::string_view field) {
    const int value = read(prefs(), key);
    if (value != 1 && value != 0) return;
    const bool turnOn = value == 0;
    setPicture(button, turnOn ? on : off, field);
    write(prefs(), key, turnOn ? 1 : 0);
    object->setActive(turnOn);
}

void MenuManager::Music() {
    click();
    flipSwitch(keys::music, Musicbtn, Musicobj, "Musicbtn");
}

// The sound switch turns music over too, every time: that is how the game has always behaved.
void MenuManager::Sound() {
    click();
    flipSwitch(keys::sound, Soundbtn, Soundobj, "Soundbtn");
    Music();
}

// --- links -------------------------------------------------------------------------------------

void MenuManager::Rateus() {
    click();
    openLink(runtime(), &platform::BuildSettings::storePage, "the store page");
}

void MenuManager::More() {
    click();
    openLink(runtime(), &platform::BuildSettings::developerPage, "the developer page");
}

void MenuManager::Share() {
    click();
    ShareApp::shareText(runtime());
}

// --- rewarded video ------------------------------------------------------------------------------

void MenuManager::Rewardedvideo() { click(); }

// No click here; the facade pays the reward itself when the network reports it.
void MenuManager::Reward() {
    if (AdsManager* ads = AdsManager::facade("ShowRewardBasedVideo")) ads->ShowRewardBasedVideo();
}

}  // namespace game
