// The settings loader (see the header): every key is required, unknown keys are errors, and
// links, the test device id and the placements are checked before anything uses them.
#include "platform/device/BuildSettings.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonDocument.hpp"
#include "platform/device/WebAddress.hpp"

namespace platform {

namespace {

// Turns the settings document into a BuildSettings, or into one SettingsError that carries all the
// problems found. A Reader walks the JSON and collects errors instead of stopping, handing back
// null or empty values where something was wrong; the later checks skip those values so that one
// mistake is not reported twice. parseBuildSettings throws at the end if anything was collected,
// and loadBuildSettings puts file reading in front of it. Error texts are joined with newlines and
// no trailing one: "a" and "b" become two lines.
std::string joinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
}

// Walks the document, collecting problems with the dotted key they belong to.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    void error(const std::string& key, const std::string& what) { errors_.push_back(file_ + ": " + key + ": " + what); }
    const std::vector<std::string>& errors() const { return errors_; }

    // The object at `key`, checked to hold exactly `keys`; null if it is not an object.
    const nlohmann::json* object(const nlohmann::json& parent, const std::string& key, const std::string& path,
                                 std::initializer_list<const char*> keys) {
        // member() has already reported a missing key, so null is passed on without a second
        // error.
        const nlohmann::json* j = member(parent, key, path);
        if (!j) return nullptr;
        if (!j->is_object()) {
            error(path, "expected an object");
            return nullptr;
        }
        // Unknown keys are recorded, but the object is still returned so that its known keys get
        // checked in the same pass.
        exactKeys(*j, path, keys);
        return j;
    }
    // Finds surplus keys only; a missing one is reported when its value is read through member().
    void exactKeys(const nlohmann::json& j, const std::string& path, std::initializer_list<const char*> keys) {
        const std::set<std::string> known(keys.begin(), keys.end());
        for (const auto& [k, v] : j.items())
            if (!known.count(k)) error(join(path, k), "unknown key");
    }
    // A null parent means its own problem is already recorded, so the result is empty with no new
    // error. An empty return therefore always has an error behind it.
    std::string text(const nlohmann::json* parent, const std::string& key, const std::string& path) {
        if (!parent) return {};
        const nlohmann::json* j = member(*parent, key, path);
        if (!j) return {};
        if (!j->is_string() || j->get<std::string>().empty()) {
            error(path, "expected a non-empty string");
            return {};
        }
        return j->get<std::string>();
    }
    std::string link(const nlohmann::json* parent, const std::string& key, const std::string& path) {
        std::string s = text(parent, key, path);
        // Empty text was reported by text(), so the address check is left out for it. A bad
        // address is still returned, since the recorded error stops the settings from being used.
        if (!s.empty() && !isWebAddress(s)) error(path, "expected an http or https address");
        return s;
    }
    // Bad elements are reported by index and dropped while the good ones are kept: ["a", 5] at
    // ads.video.placements returns just "a" and an error for ads.video.placements[1].
    std::vector<std::string> texts(const nlohmann::json* parent, const std::string& key, const std::string& path) {
        std::vector<std::string> out;
        if (!parent) return out;
        const nlohmann::json* j = member(*parent, key, path);
        if (!j) return out;
        if (!j->is_array() || j->empty()) {
            error(path, "expected a non-empty array of strings");
            return out;
        }
        for (std::size_t i = 0; i < j->size(); ++i) {
            const auto& e = (*j)[i];
            if (!e.is_string() || e.get<std::string>().empty()) error(path + "[" + std::to_string(i) + "]", "expected a non-empty string");
            else out.push_back(e.get<std::string>());
        }
        return out;
    }
    // At the root the path is empty and the key stands alone; otherwise "links" and "x" give
    // "links.x".
    static std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

private:
    // The pointer refers into the caller's document and is valid only while that document lives
    // unchanged.
    const nlohmann::json* member(const nlohmann::json& parent, const std::string& key, const std::string& path) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            error(path, "missing");
            return nullptr;
        }
        return &*it;
    }
    std::string file_;
    std::vector<std::string> errors_;
};

// With no ads object, j is null and the four reads below return empty strings quietly, so a
// missing "ads" section costs one error instead of one for each id.
PrimaryAdIds readIds(Reader& r, const nlohmann::json* ads, const std::string& key) {
    const std::string path = "ads." + key;
    const nlohmann::json* j = ads ? r.object(*ads, key, path, {"appId", "bannerId", "interstitialId", "rewardedVideoId"}) : nullptr;
    PrimaryAdIds ids;
    ids.appId = r.text(j, "appId", path + ".appId");
    ids.bannerId = r.text(j, "bannerId", path + ".bannerId");
    ids.interstitialId = r.text(j, "interstitialId", path + ".interstitialId");
    ids.rewardedVideoId = r.text(j, "rewardedVideoId", path + ".rewardedVideoId");
    return ids;
}

}  // namespace

// The base class is built before the member, so the message is joined while the list is still
// intact and the move comes afterwards.
SettingsError::SettingsError(std::vector<std::string> errors) : std::runtime_error(joinErrors(errors)), errors_(std::move(errors)) {}

BuildSettings parseBuildSettings(const nlohmann::json& doc, std::string_view fileName) {
    Reader r(fileName);
    BuildSettings s;
    // This one is thrown at once, because the reads below look keys up in an object.
    if (!doc.is_object()) throw SettingsError({std::string(fileName) + ": expected a JSON object"});
    r.exactKeys(doc, "", {"format", "links", "share", "ads"});
    // contains() has to come first: indexing a const document with an absent key is not allowed. A
    // wrong format is recorded and the rest is still checked.
    if (!doc.contains("format") || doc["format"] != 1) r.error("format", "expected 1");

    const nlohmann::json* links = r.object(doc, "links", "links", {"storePage", "developerPage"});
    s.storePage = r.link(links, "storePage", "links.storePage");
    s.developerPage = r.link(links, "developerPage", "links.developerPage");

    const nlohmann::json* share = r.object(doc, "share", "share", {"subject", "body"});
    s.shareSubject = r.text(share, "subject", "share.subject");
    s.shareBody = r.text(share, "body", "share.body");

    const nlohmann::json* ads = r.object(doc, "ads", "ads", {"primary", "primarySamples", "testDeviceId", "video"});
    s.primaryAds = readIds(r, ads, "primary");
    s.primarySampleAds = readIds(r, ads, "primarySamples");
    s.testDeviceId = r.text(ads, "testDeviceId", "ads.testDeviceId");
    // An empty id was already reported by text(). The length and digit tests are both needed: 31
    // hex digits fail the first, 32 characters with a "g" among them fail the second. The unsigned
    // char parameter keeps isxdigit within its valid range.
    if (!s.testDeviceId.empty() &&
        (s.testDeviceId.size() != 32 || !std::all_of(s.testDeviceId.begin(), s.testDeviceId.end(), [](unsigned char c) {
             return std::isxdigit(c) != 0;
         })))
        r.error("ads.testDeviceId", "expected 32 hexadecimal digits");

    const nlohmann::json* video = ads ? r.object(*ads, "video", "ads.video", {"gameId", "placements", "defaultPlacement"}) : nullptr;
    s.videoGameId = r.text(video, "gameId", "ads.video.gameId");
    s.videoPlacements = r.texts(video, "placements", "ads.video.placements");
    s.videoDefaultPlacement = r.text(video, "defaultPlacement", "ads.video.defaultPlacement");
    // Compared only when both values were read, since an empty one already has its own error. With
    // placements "a" and "b", a default of "c" is refused.
    if (!s.videoDefaultPlacement.empty() && !s.videoPlacements.empty() &&
        std::find(s.videoPlacements.begin(), s.videoPlacements.end(), s.videoDefaultPlacement) == s.videoPlacements.end())
        r.error("ads.video.defaultPlacement", "'" + s.videoDefaultPlacement + "' is not one of ads.video.placements");

    // Checked after all the reads, so a single run lists every problem collected.
    if (!r.errors().empty()) throw SettingsError(r.errors());
    return s;
}

BuildSettings loadBuildSettings(const std::filesystem::path& file) {
    const std::string name = file.string();
    nlohmann::json doc;
    try {
        doc = eng::readJsonFile(file);
    } catch (const eng::JsonReadError& e) {
        // A read failure is turned into the same exception type as a bad value, so callers can
        // handle both in one place.
        throw SettingsError({name + ": " + e.what()});
    }
    return parseBuildSettings(doc, name);
}

}  // namespace platform
