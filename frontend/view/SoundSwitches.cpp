// Sound and music switches (see the header).
#include "frontend/view/SoundSwitches.hpp"

#include "engine/store/PrefsStore.hpp"

namespace frontend {

SoundSwitches SoundSwitches::fromPrefs(const eng::PrefsStore& prefs, bool mute) {
    SoundSwitches s;
    s.effects = prefs.getInt("sound", 1) != 0;
    s.music = prefs.getInt("music", 1) != 0;
    s.mute = mute;
    return s;
}

float SoundSwitches::gain(float volume, bool isMusic) const {
    if (mute || !(isMusic ? music : effects)) return 0.0f;
    return volume;
}

}  // namespace frontend
