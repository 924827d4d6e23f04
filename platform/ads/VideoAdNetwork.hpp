// The video ad network as the game sees it: initialised once with a game id, then videos
// shown by placement, each show ending in a result callback on the main thread.
// Every call here is made on the main thread.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class ShowResult { Finished, Skipped, Failed };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  // may be empty
};

class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    // The default placement, or the one named.
    virtual bool isReady() const = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show() = 0;
    // A placement that is not ready reports Failed.
    virtual void show(const std::string& placementId, ShowOptions options) = 0;
};

const char* toString(ShowResult result);

}  // namespace platform
