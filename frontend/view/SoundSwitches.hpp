// The menu's two switches, honoured by the desktop output for the whole game: while "sound"
// is 0 every effect is silent, while "music" is 0 every music source is silent. Only a stored
// 0 switches off; a missing key or any other value leaves the sound on, as the menu reads it.
#pragma once

namespace eng {
class PrefsStore;
}

namespace frontend {

struct SoundSwitches {
    bool effects = true;
    bool music = true;
    bool mute = false;  // --mute: everything silent

    static SoundSwitches fromPrefs(const eng::PrefsStore& prefs, bool mute);
    // The gain a source plays at.
    float gain(float volume, bool isMusic) const;
};

}  // namespace frontend
