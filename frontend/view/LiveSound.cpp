// Which catalogue tones are live, and the sound each makes (see the header).
#include "frontend/view/LiveSound.hpp"

#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/DieselSynth.hpp"
#include "frontend/view/MusicSynth.hpp"
#include "frontend/view/PumpSynth.hpp"

namespace frontend {
namespace {

// Each clip its own noise, the same every run.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

bool isLiveTone(const std::string_view& tone) {
    return tone == "diesel" || tone == "tracked-diesel" || tone == "pump" || tone == "music";
}

std::unique_ptr<LiveSound> makeLiveSound(const ClipRecipe& r) {
    if (r.tone == "diesel" || r.tone == "tracked-diesel")
        return std::make_unique<DieselSynth>(r.pitch, r.tone == "tracked-diesel", seedOf(r.name));
    if (r.tone == "pump") return std::make_unique<PumpSynth>(r.pitch, seedOf(r.name));
    if (r.tone == "music") return std::make_unique<MusicSynth>(r.pitch, r.tempo, r.seconds, seedOf(r.name));
    return nullptr;
}

}  // namespace frontend
