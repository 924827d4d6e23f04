// Names of the video network's show results, for log lines and the runner.
#include "platform/ads/VideoAdNetwork.hpp"

namespace platform {

const char* toString(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: return "finished";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Failed: return "failed";
    }
    return "?";
}

}  // namespace platform
