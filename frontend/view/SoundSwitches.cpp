// Sound and music switches (see the header).
#include "frontend/view/SoundSwitches.hpp"

#include "engine/store/PrefsStore.hpp"

namespace frontend {

// Takes a snapshot of the stored switches, so a later change in the store shows only after another
// fromPrefs(); gain() then answers with the given volume unchanged, or 0.
SoundSwitches SoundSwitches::fromPrefs(const eng::PrefsStore& prefs, const SoundKeys& keys, bool mute) {
    SoundSwitches s;
    s.effects = keys.effects.empty() || prefs.getInt(keys.effects, 1) != 0;
    s.music = keys.music.empty() || prefs.getInt(keys.music, 1) != 0;
    s.mute = mute;
    return s;
}

float SoundSwitches::gain(float volume, bool isMusic) const {
    if (mute || !(isMusic ? music : effects)) return 0.0f;
    return volume;
}

}  // namespace frontend
