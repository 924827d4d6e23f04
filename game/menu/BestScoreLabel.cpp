// A level button's best score (see the header).
#include "game/menu/BestScoreLabel.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

// Reads the stored best for Level once and writes it to Label, so a later change to either stays
// unseen until Start runs again.
void BestScoreLabel::Start() {
    const int best = read(prefs(), keys::Bestscore(Level));
    // Negative means no score and blanks the text, while 0 still shows "BEST 0"; an unset Label is
    // skipped.
    if (Label) Label->text = best >= 0 ? "BEST " + std::to_string(best) : "";
}

void BestScoreLabel::reflect(eng::Reflector& r) {
    r.field("Level", &BestScoreLabel::Level);
    r.field("Label", &BestScoreLabel::Label);
}

}  // namespace game
