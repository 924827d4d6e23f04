// A piece of music composed at start from a seed and played live: a chord progression in
// sections (A A B A C B ...), a pad holding the chords, a bass on their roots, a melody made
// once per section (so a section comes back as the same tune) over the chords' tones, and,
// at a driving tempo, a drum kit. Every note is a function of its own time, so the piece can
// be started anywhere (a source played from an offset) and always sounds the same.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/view/LiveSound.hpp"

namespace frontend {

class MusicSynth : public LiveSound {
public:
    enum class Part : std::uint8_t { Pad, Bass, Lead, Kick, Snare, Hat };
    struct Note {
        double start = 0.0;   // seconds into the piece
        double length = 0.0;  // seconds held
        float hz = 0.0f;
        float velocity = 0.0f;
        Part part = Part::Pad;
    };

    // `rootHz`: the key's tonic; `bpm`: beats a minute (at 100 and above it drives, with
    // drums); `seconds`: the piece's length, rounded to whole bars; `seed`: the tune.
    MusicSynth(float rootHz, float bpm, float seconds, std::uint32_t seed);
    void render(float* out, std::size_t n, const VoiceInputs& in) override;
    void seek(double seconds) override;

    const std::vector<Note>& notes() const { return notes_; }
    double lengthSeconds() const { return length_; }
    double beatSeconds() const { return beat_; }

private:
    void compose(float rootHz, int bars, std::uint32_t seed, bool drive);
    float sampleAt(double t, std::size_t from, std::size_t to) const;

    std::vector<Note> notes_;  // by start
    double beat_ = 0.5;
    double length_ = 0.0;
    double position_ = 0.0;
    double longest_ = 0.0;  // the longest note with its release, for finding what sounds
};

}  // namespace frontend
