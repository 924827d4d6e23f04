// The game's two sound switches, honoured by the desktop output for the whole game: while the
// effects key holds 0 every effect is silent, while the music key holds 0 every music source
// is silent. Only a stored 0 switches off; a missing key or any other value leaves the sound
// on, as the game's menu reads it. The keys are the game's, handed down as data.
#pragma once

namespace eng {
class PrefsStore;
}

#include <string>
#include <vector>

namespace frontend {

// The store keys of the two switches; an empty key is never stored, so it leaves that sound on.
// `sticks`: the keys of the arm sticks' channels (each -1 .. 1), which the pumps follow.
struct SoundKeys {
    std::string effects;
    std::string music;
    std::vector<std::string> sticks;
};

struct SoundSwitches {
    bool effects = true;
    bool music = true;
    bool mute = false;  // --mute: everything silent

    static SoundSwitches fromPrefs(const eng::PrefsStore& prefs, const SoundKeys& keys, bool mute);
    // The gain a source plays at.
    float gain(float volume, bool isMusic) const;
};

}  // namespace frontend
