// parseScenario: the scenario file's header and every step, checked before anything runs.
#include <array>
#include <string_view>
#include <vector>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/Scenario.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {
using nlohmann::json;

namespace {

// Numbers that end up in a float must fit one.
constexpr double kFloatMax = std::numeric_limits<float>::max();


// Reads one step (or the header) and says which step any problem is in.
class Reader {
public:
    // Holds references and pointers only, so the JSON object, the label and the list must outlive
    // the Reader. Readers for nested objects take the step's number too, so a fault deep inside a
    // touch or a pad is still reported against its step.
    Reader(int step, const json& object, const char* what, const std::vector<std::string>* adsValues = nullptr)
        : step_(step), object_(object), what_(what), adsValues_(adsValues) {}

    // Marked noreturn, so a function that returns a value may end a path with it, and code after a
    // failed check can rely on that check.
    [[noreturn]] void fail(const std::string& why) const { throw ScenarioError(step_, why); }

    // Throws at the first key outside the list. The default template argument is what lets a
    // braced list be passed, since a type cannot be deduced from braces; a vector of names, as the
    // verb table holds, works as well.
    template <class Keys = std::initializer_list<const char*>>
    void allowOnly(const Keys& keys) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) {
                std::string list;
                for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
                fail("unknown key '" + it.key() + "' in " + what_ + " (it takes " + list + ")");
            }
        }
    }
    // The pointer goes into the parsed document and is valid as long as that is. A key whose value
    // is JSON null counts as present and gives a non-null pointer.
    const json* find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const json& require(const char* key) const {
        const json* j = find(key);
        if (!j) fail(std::string(what_) + " needs '" + key + "'");
        return *j;
    }
    [[noreturn]] void wrongType(const char* key, const char* expected, const json& j) const {
        fail(std::string("'") + std::string(key) + "' must be " + expected + ", not " + describeJson(j));
    }
    // The lower bound is included unless minExclusive is set; the upper bound is always included.
    // It defaults to the largest float because callers narrow many of these values with a cast,
    // which needs them to fit.
    double number(const char* key, const json& j, double min, bool minExclusive, double max = kFloatMax) const {
        if (!j.is_number()) wrongType(key, "a number", j);
        const double d = j.get<double>();
        if (!std::isfinite(d) || d < min || (minExclusive && d == min))
            fail(std::string("'") + std::string(key) + "' must be " + (minExclusive ? "above " : "at least ") + json(min).dump() +
                 ", not " + j.dump());
        if (d > max) fail(std::string("'") + std::string(key) + "' must be at most " + json(max).dump() + ", not " + j.dump());
        return d;
    }
    std::string string(const char* key, const json& j) const {
        if (!j.is_string()) wrongType(key, "a string", j);
        return j.get<std::string>();
    }
    std::int64_t integer(const char* key, const json& j, std::int64_t min, std::int64_t max) const {
        if (!j.is_number_integer()) wrongType(key, "an integer", j);
        // A large unsigned value is refused before it is read as a signed one: 2^63 would come out
        // negative and get a misleading message. The cast of max needs it to be non-negative, as
        // it is at each call here.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            fail(std::string("'") + std::string(key) + "' must be at most " + std::to_string(max));
        const auto v = j.get<std::int64_t>();
        if (v < min || v > max)
            fail(std::string("'") + std::string(key) + "' must be between " + std::to_string(min) + " and " + std::to_string(max) +
                 ", not " + std::to_string(v));
        return v;
    }
    glm::vec3 vec3(const char* key, const json& j) const {
        if (!j.is_array() || j.size() != 3) wrongType(key, "[x, y, z]", j);
        glm::vec3 v{0.0f};
        for (std::size_t i = 0; i < 3; ++i) {
            // Written as a negated "at most" so that a NaN, which compares false with everything,
            // is refused too. The size is checked as a double, before the cast to float.
            if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= kFloatMax)) wrongType(key, "[x, y, z] of numbers", j);
            v[static_cast<int>(i)] = static_cast<float>(j[i].get<double>());
        }
        return v;
    }
    Selector selector(const char* key, const TypeRegistry& types) const { return selectorFrom(require(key), key, types); }
    // A SelectorError knows nothing of steps, so it is caught here and thrown again through fail,
    // which adds the step number. Selectors are thus parsed while reading the file, before any
    // frame runs.
    Selector selectorFrom(const json& j, const char* key, const TypeRegistry& types) const {
        if (!j.is_string()) wrongType(key, "a selector string", j);
        try {
            return parseSelector(j.get<std::string>(), types, adsValues());
        } catch (const SelectorError& e) {
            fail(e.what());
        }
    }
    float dt() const {
        const json* j = find("dt");
        // A microsecond at least: smaller frame times round to nothing in float.
        return j ? static_cast<float>(number("dt", *j, 1e-6, false)) : kDefaultDt;
    }
    // Frames a step of `seconds` at `dt` runs must stay within the cap.
    void checkFrameBudget(double seconds, float dt) const {
        // At the default dt of 1/60, 20000 seconds would be about 1200000 frames and is refused;
        // with a dt of 0.1 the same time is 200000 frames and passes.
        if (seconds / dt > static_cast<double>(kMaxFramesPerStep))
            fail("this step would run more than " + std::to_string(kMaxFramesPerStep) + " frames");
    }
    const json& object() const { return object_; }
    int step() const { return step_; }
    // A Reader built without a list, such as the header's or a touch's, gets an empty one. It is
    // static so that the returned reference stays valid.
    const std::vector<std::string>& adsValues() const {
        static const std::vector<std::string> none;
        return adsValues_ ? *adsValues_ : none;
    }

private:
    int step_;
    const json& object_;
    const char* what_;
    const std::vector<std::string>* adsValues_;  // the step's readers; the header's have none
};

// Reads both the header's "prefs" and a "pref" step. An empty object gives an empty list; one
// value that does not convert fails the whole step, with the reason from prefValueFromJson after
// the key.
PrefValues readPrefs(const Reader& r, const char* key, const json& j) {
    if (!j.is_object()) r.wrongType(key, "an object of store keys", j);
    PrefValues out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().empty()) r.fail("a store key is not empty");
        std::string why;
        auto v = prefValueFromJson(it.value(), why);
        if (!v) r.fail("store key '" + it.key() + "': " + why);
        out.emplace_back(it.key(), std::move(*v));
    }
    return out;
}

// The comparison of a check (or a call's result), its expected value and tolerance.
void readComparison(const Reader& r, const char* verb, Check& c) {
    // The comparison's name is itself a key of the step, as in {"expect": SELECTOR, "eq": 5}, so
    // every key is tried as a name and the others are passed over. The pointer doubles as the mark
    // that one was found.
    const json* expected = nullptr;
    for (auto it = r.object().begin(); it != r.object().end(); ++it) {
        auto cmp = comparisonFromName(it.key());
        if (!cmp) continue;
        // c.comparison still holds the first comparison here, so the message can name both.
        if (expected) r.fail(std::string("a check takes one comparison; this one has '") + comparisonName(c.comparison) +
                             "' and '" + it.key() + "'");
        c.comparison = *cmp;
        expected = &it.value();
    }
    if (!expected) r.fail(std::string(verb) + " needs one of eq, ne, lt, le, gt, ge, between, near, contains, excludes");
    // The value is copied, so the check does not depend on the document afterwards. The switch
    // below then tests its type, so that a mismatch is reported now rather than in the middle of a
    // run.
    c.expected = *expected;
    const char* name = comparisonName(c.comparison);
    switch (c.comparison) {
        case Comparison::Lt:
        case Comparison::Le:
        case Comparison::Gt:
        case Comparison::Ge:
            if (!expected->is_number()) r.wrongType(name, "a number", *expected);
            break;
        case Comparison::Between:
            if (!expected->is_array() || expected->size() != 2 || !(*expected)[0].is_number() || !(*expected)[1].is_number())
                r.wrongType(name, "[lo, hi]", *expected);
            // Equal bounds are allowed: [3, 3] passes, [5, 3] is refused.
            if ((*expected)[0].get<double>() > (*expected)[1].get<double>()) r.fail("between [lo, hi] needs lo <= hi");
            break;
        case Comparison::Near: {
            bool ok = expected->is_number();
            if (expected->is_array()) {
                // An empty array is refused, since it would hold no number to compare. Without
                // "tol" the check keeps the tolerance it was created with.
                ok = !expected->empty();
                for (const auto& e : *expected) ok = ok && e.is_number();
            }
            if (!ok) r.wrongType(name, "a number or an array of numbers", *expected);
            if (const json* tol = r.find("tol")) c.tol = r.number("tol", *tol, 0.0, false);
            break;
        }
        case Comparison::Contains:
        case Comparison::Excludes:
            if (!expected->is_string()) r.wrongType(name, "a string", *expected);
            break;
        // eq and ne come here: they take any JSON value.
        default: break;
    }
    // A tolerance beside another comparison is an error rather than ignored, so nobody believes an
    // exact comparison is a loose one.
    if (c.comparison != Comparison::Near && r.find("tol")) r.fail("'tol' goes with near only");
}

// The verb's own key holds the selector, which is why the verb is passed on as the key to look up.
Check readCheck(const Reader& r, const char* verb, const TypeRegistry& types) {
    Check c;
    c.selector = r.selector(verb, types);
    readComparison(r, verb, c);
    return c;
}

// Lets a call find out whether its result is to be checked at all, because readComparison fails
// when it finds no comparison.
bool hasComparison(const json& step) {
    for (auto it = step.begin(); it != step.end(); ++it)
        if (comparisonFromName(it.key())) return true;
    return false;
}

// The step readers share one signature so the verb table can point to them; v is the value under
// the verb's key. Zero frames is accepted.
StepAction readFrames(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    return FramesStep{r.integer("frames", v, 0, kMaxFramesPerStep), r.dt()};
}

// The time and dt are each in range by now, but only together do they give the number of frames,
// so the cap is checked last.
StepAction readSeconds(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    SecondsStep s{r.number("seconds", v, 0.0, false), r.dt()};
    r.checkFrameBudget(s.seconds, s.dt);
    return s;
}

// Serves both "expect" and "until"; an expect step looks once and has no time limit, so it returns
// before within and dt are read.
StepAction readCheckStep(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    Check c = readCheck(r, verb.c_str(), types);
    if (verb == "expect") return ExpectStep{std::move(c)};
    UntilStep u{std::move(c), kDefaultWithin, r.dt()};
    if (const json* w = r.find("within")) u.within = r.number("within", *w, 0.0, false);
    // This applies to the default time limit as well: with dt at 1e-6 and no "within", 10 seconds
    // would be about 10000000 frames and the step is refused.
    r.checkFrameBudget(u.within, u.dt);
    return u;
}

StepAction readCall(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    if (!v.is_string()) r.wrongType("call", "\"SELECTOR.Operation\" or \"Type::Operation\"", v);
    const std::string text = v.get<std::string>();
    CallStep c;
    // Stays null when the selector does not tell the final type. The operation and its arguments
    // then cannot be checked while parsing, and the checks that need it are skipped.
    const OpInfo* op = nullptr;
    const std::size_t colons = text.find("::");
    // Text with "::" is a static call only if it has no "." or "[", which mark a selector.
    // "Bank::Save" splits into the type "Bank" and the operation "Save"; anything else goes to
    // parseCallSelector, which fills in c.op.
    if (colons != std::string::npos && text.find_first_of(".[") == std::string::npos) {
        c.staticType = types.find(text.substr(0, colons));
        if (!c.staticType) r.fail("call '" + text + "': no type '" + text.substr(0, colons) + "'");
        c.op = text.substr(colons + 2);
        op = c.staticType->staticOp(c.op);
        if (!op) r.fail(c.staticType->name + " has no static operation '" + c.op + "'");
    } else {
        try {
            c.target = parseCallSelector(text, types, c.op, r.adsValues());
        } catch (const SelectorError& e) {
            r.fail(e.what());
        }
        if (c.target.finalType) {
            op = c.target.finalType->op(c.op);
            if (!op) r.fail(c.target.finalType->name + " has no operation '" + c.op + "'");
        }
    }
    if (const json* a = r.find("arg")) c.arg = *a;
    if (const json* a = r.find("args")) {
        // Each key is a different way to pass arguments, so having both would leave it unclear
        // which one counts.
        if (c.arg) r.fail("a call takes 'arg' or 'args', not both");
        if (!a->is_array()) r.wrongType("args", "an array of arguments", *a);
        c.args = std::vector<json>(a->begin(), a->end());
    }
    if (hasComparison(r.object())) {
        c.check.emplace();
        // Only the text is filled in: the value to compare is the call's own result, so no
        // selector is parsed for this check.
        c.check->selector.text = text;
        readComparison(r, "call", *c.check);
    } else if (r.find("tol")) {
        // Without a comparison readComparison does not run, so its rule about a stray "tol" has to
        // be repeated here.
        r.fail("'tol' goes with near only");
    }
    if (op) {
        std::string why;
        // The converted arguments are dropped: this is only a trial that they fit the parameters.
        // The step keeps the JSON as written.
        if (!opArgsFromJson(*op, c.arg, c.args, why)) r.fail(why);
        // An operation without a result would leave the comparison nothing to work on.
        if (c.check && !op->returns) r.fail("operation '" + c.op + "' returns nothing to check");
    }
    return c;
}

StepAction readPress(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    return PressStep{r.selector("press", types)};
}

// "value" must be there but may be any JSON, null included; it is not compared with the field's
// type here.
StepAction readSet(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    SetStep s{r.selector("set", types), r.require("value")};
    return s;
}

StepAction readPref(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    return PrefStep{readPrefs(r, "pref", v)};
}

// An empty array is accepted and gives a step with no touches. Every touch needs a phase, x and y;
// only the id may be left out.
StepAction readTouches(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    if (!v.is_array()) r.wrongType("touches", "an array of touches", v);
    TouchesStep t;
    for (const json& e : v) {
        if (!e.is_object()) r.wrongType("touches", "an array of {\"id\", \"phase\", \"x\", \"y\"}", e);
        // A Reader of its own lets the touch's keys be checked by themselves while errors still
        // carry the step's number.
        Reader touch(r.step(), e, "a touch");
        touch.allowOnly({"id", "phase", "x", "y"});
        Touch out;
        // Without an id the touch keeps the finger number that Touch starts with.
        if (const json* id = touch.find("id"))
            out.fingerId = static_cast<int>(touch.integer("id", *id, 0, std::numeric_limits<int>::max()));
        const std::string phase = touch.string("phase", touch.require("phase"));
        const auto parsed = touchPhaseFromName(phase);
        if (!parsed) touch.fail("a touch phase is began, moved, stationary, ended or cancelled, not '" + phase + "'");
        out.phase = *parsed;
        // Positions are not held to the screen: negative ones pass, and only the wide limit of 1e9
        // either way applies.
        out.position.x = static_cast<float>(touch.number("x", touch.require("x"), -1e9, false, 1e9));
        out.position.y = static_cast<float>(touch.number("y", touch.require("y"), -1e9, false, 1e9));
        t.touches.push_back(out);
    }
    return t;
}

StepAction readKeys(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    if (!v.is_object()) r.wrongType("keys", "an object of key names", v);
    KeysStep k;
    for (auto it = v.begin(); it != v.end(); ++it) {
        auto code = keyCodeFromName(it.key());
        // None is refused even if it has a name, as it stands for no key that could go down or up.
        if (!code || *code == KeyCode::None) r.fail("no key named '" + it.key() + "'");
        const json& state = it.value();
        // Comparing JSON with text is simply unequal for other types, so true or 1 gets this same
        // message without a type check of its own.
        if (state != "down" && state != "up") r.fail("key '" + it.key() + "' goes \"down\" or \"up\", not " + state.dump());
        k.keys.emplace_back(*code, state == "down");
    }
    return k;
}

// Names are taken as written and only have to be non-empty; whether the game reads such an axis is
// not checked here. Values are not limited to -1 to 1.
StepAction readAxes(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    if (!v.is_object()) r.wrongType("axes", "an object of axis names", v);
    AxesStep a;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key().empty()) r.fail("an axis name is not empty");
        const std::string key = "axis '" + it.key() + "'";
        a.axes.emplace_back(it.key(), static_cast<float>(r.number(key.c_str(), it.value(), -1e9, false, 1e9)));
    }
    return a;
}

StepAction readPad(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    PadStep p;
    // Null returns the pad as created, without setting connected; any object, even an empty one,
    // marks it connected below.
    if (v.is_null()) return p;
    if (!v.is_object()) r.wrongType("pad", "an object of sticks, triggers and buttons, or null", v);
    Reader pad(r.step(), v, "a pad");
    pad.allowOnly({"leftStick", "rightStick", "leftTrigger", "rightTrigger", "buttons"});
    p.pad.connected = true;
    // Controls the step leaves out keep the defaults of a new Gamepad. Each stick axis is checked
    // alone against -1 to 1, so [1, 1] passes although it is longer than 1.
    auto stick = [&](const char* key, glm::vec2& out) {
        const json* j = pad.find(key);
        if (!j) return;
        if (!j->is_array() || j->size() != 2) pad.wrongType(key, "[x, y]", *j);
        for (std::size_t i = 0; i < 2; ++i) out[static_cast<int>(i)] = static_cast<float>(pad.number(key, (*j)[i], -1.0, false, 1.0));
    };
    stick("leftStick", p.pad.leftStick);
    stick("rightStick", p.pad.rightStick);
    if (const json* j = pad.find("leftTrigger")) p.pad.leftTrigger = static_cast<float>(pad.number("leftTrigger", *j, 0.0, false, 1.0));
    if (const json* j = pad.find("rightTrigger")) p.pad.rightTrigger = static_cast<float>(pad.number("rightTrigger", *j, 0.0, false, 1.0));
    if (const json* j = pad.find("buttons")) {
        if (!j->is_array()) pad.wrongType("buttons", "an array of button names", *j);
        // Button names only have to be strings; an unknown one is not noticed here.
        for (const json& b : *j) p.pad.buttons.insert(pad.string("buttons", b));
    }
    return p;
}

// Either part may be missing and then stays empty, so a move can set the position without a
// rotation or the other way round. A step with neither would do nothing and is refused.
StepAction readMove(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    MoveStep m{r.selector("move", types), std::nullopt, std::nullopt};
    if (const json* p = r.find("position")) m.position = r.vec3("position", *p);
    if (const json* q = r.find("rotation")) m.rotation = r.vec3("rotation", *q);
    if (!m.position && !m.rotation) r.fail("move needs 'position', 'rotation' or both");
    return m;
}

// The kind is settled first, then both selectors are required. An unknown kind throws, so the
// initial value of c.kind cannot slip through for a misspelt one.
StepAction readContact(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    const std::string kind = r.string("contact", v);
    ContactStep c;
    if (kind == "trigger_enter") c.kind = ContactKind::TriggerEnter;
    else if (kind == "trigger_stay") c.kind = ContactKind::TriggerStay;
    else if (kind == "trigger_exit") c.kind = ContactKind::TriggerExit;
    else if (kind == "collision_enter") c.kind = ContactKind::CollisionEnter;
    else r.fail("contact is trigger_enter, trigger_stay, trigger_exit or collision_enter, not '" + kind + "'");
    c.on = r.selector("on", types);
    c.other = r.selector("other", types);
    return c;
}

// Keys that are not given stay empty in the step, which keeps "not named" apart from a value equal
// to the default, such as "fill": true. An empty object is accepted.
StepAction readAds(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types) {
    if (!v.is_object()) r.wrongType("ads", "an object", v);
    Reader ads(r.step(), v, "ads");
    ads.allowOnly({"fill", "loadDelay", "showTime", "watch"});
    AdsStep a;
    if (const json* f = ads.find("fill")) {
        if (!f->is_boolean()) ads.wrongType("fill", "true or false", *f);
        a.fill = f->get<bool>();
    }
    if (const json* d = ads.find("loadDelay")) a.loadDelay = ads.number("loadDelay", *d, 0.0, false);
    if (const json* s = ads.find("showTime")) a.showTime = ads.number("showTime", *s, 0.0, false);
    if (const json* w = ads.find("watch")) {
        a.watch = ads.string("watch", *w);
        // The word is checked here because AdsStep carries it as plain text, with no enum to limit
        // it.
        if (*a.watch != "finished" && *a.watch != "skipped" && *a.watch != "failed")
            ads.fail("watch is \"finished\", \"skipped\" or \"failed\", not \"" + *a.watch + "\"");
    }
    return a;
}

// --- the verbs: name, the keys a step of it may hold, and its reader ---------------------------
struct Verb {
    const char* name;
    // Must include the verb's own name, since readAction tests every key of the step against this
    // list.
    std::vector<const char*> keys;
    // How an unknown key's message lists the keys; empty: the keys themselves.
    const char* takes;
    // Called with the step's Reader, the verb's name, the value under that name and the types. It
    // throws through the Reader on bad input.
    StepAction (*read)(const Reader& r, const std::string& verb, const json& v, const TypeRegistry& types);
};

// Built at the first call and kept, so pointers to its entries stay valid. No key of one verb may
// be the name of another, or parseScenario would count two verbs in one step. The order here is
// the order in the unknown-verb message.
const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table{
        {"frames", {"frames", "dt"}, nullptr, readFrames},
        {"seconds", {"seconds", "dt"}, nullptr, readSeconds},
        {"until",
         {"until", "eq", "ne", "lt", "le", "gt", "ge", "between", "near", "contains", "excludes", "tol", "within", "dt"},
         "a comparison, tol, within and dt", readCheckStep},
        {"call", {"call", "arg", "args", "eq", "ne", "lt", "le", "gt", "ge", "between", "near", "contains", "excludes", "tol"}, nullptr, readCall},
        {"press", {"press"}, nullptr, readPress},
        {"set", {"set", "value"}, nullptr, readSet},
        {"pref", {"pref"}, nullptr, readPref},
        {"touches", {"touches"}, nullptr, readTouches},
        {"keys", {"keys"}, nullptr, readKeys},
        {"axes", {"axes"}, nullptr, readAxes},
        {"pad", {"pad"}, nullptr, readPad},
        {"move", {"move", "position", "rotation"}, nullptr, readMove},
        {"contact", {"contact", "on", "other"}, nullptr, readContact},
        {"ads", {"ads"}, nullptr, readAds},
        {"expect", {"expect", "eq", "ne", "lt", "le", "gt", "ge", "between", "near", "contains", "excludes", "tol"},
         "a comparison and tol", readCheckStep},
    };
    return table;
}

// Null is an ordinary answer: parseScenario asks about every key of a step, and those that are not
// verbs, such as "dt", get it.
const Verb* findVerb(std::string_view name) {
    for (const Verb& v : verbs())
        if (name == v.name) return &v;
    return nullptr;
}

std::string verbList() {
    std::string s;
    for (const Verb& v : verbs()) s += (s.empty() ? "" : ", ") + std::string(v.name);
    return s;
}

// The real-time clock a run's frame times add up to. Scripts read it as a float, which past
// its largest value reads infinite; each step that runs frames is checked with the longest
// time it may take (a seconds or until step may run one frame past its time).
class ClockBudget {
public:
    // Steps that run no frames add nothing. Call it once for each step in file order, so that the
    // step which goes past the limit is the one named.
    void add(const Reader& r, const StepAction& action) {
        // The field named is the one that makes the step long.
        if (const auto* f = std::get_if<FramesStep>(&action)) {
            check(r, static_cast<double>(f->frames) * f->dt, "dt", " over " + std::to_string(f->frames) + " frames");
        } else if (const auto* s = std::get_if<SecondsStep>(&action)) {
            // Five seconds at a dt of 0.5 count as 5.5. If one frame is longer than the whole
            // time, dt is blamed instead of seconds.
            check(r, s->seconds + s->dt, s->dt > s->seconds ? "dt" : "seconds", "");
        } else if (const auto* u = std::get_if<UntilStep>(&action)) {
            check(r, u->within + u->dt, u->dt > u->within ? "dt" : "within", "");
        }
    }

private:
    // Three significant digits keep the message readable: the largest float prints as 3.4e+38
    // instead of 39 digits.
    static std::string shortNumber(double d) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", d);
        return text;
    }
    void check(const Reader& r, double span, const char* field, const std::string& over) {
        // The sum runs across steps, so each may be fine alone: four steps of 1e38 seconds at a dt
        // of 1e33 pass the frame cap, but the fourth brings the total to about 4e38 and fails.
        clock_ += span;
        if (clock_ <= kFloatMax) return;
        // The field may be absent because its default was used; the message then speaks of the
        // step, as there is no written value to quote.
        const json* given = r.find(field);
        const std::string what = given ? "'" + std::string(field) + "' " + given->dump() + over : std::string("this step");
        r.fail(what + " would take the game clock to " + shortNumber(clock_) + " s, past the longest time it can count (" +
               shortNumber(kFloatMax) + " s)");
    }

    // A double, so the total can go beyond the largest float and still be compared and printed.
    double clock_ = 0.0;
};

StepAction readAction(const Reader& r, const Verb& verb, const TypeRegistry& types) {
    for (auto it = r.object().begin(); it != r.object().end(); ++it) {
        bool known = false;
        for (const char* k : verb.keys) known = known || it.key() == k;
        if (known) continue;
        // This call throws, because the key just found is not in the list. The line after it is
        // therefore reached only with takes set, which it needs, as a null pointer cannot be
        // joined to the text.
        if (!verb.takes) r.allowOnly(verb.keys);
        r.fail("unknown key '" + it.key() + "' in " + verb.name + " (it takes " + verb.takes + ")");
    }
    // Reading a missing key of a const object is undefined in nlohmann::json; this one is present
    // because parseScenario picked the verb from the step's own keys.
    return verb.read(r, verb.name, r.object()[verb.name], types);
}

}  // namespace

namespace {

// One argument of kind `kind`; nullopt if the JSON does not fit.
std::optional<OpArg> argFromJson(ArgKind kind, const std::optional<json>& arg) {
    // An argument that is missing, of the wrong type or out of range leaves the switch and gives
    // nullopt; the caller words the message.
    switch (kind) {
        case ArgKind::None: return std::nullopt;
        case ArgKind::Int:
            // The JSON library keeps signed and unsigned integers apart, so each gets its own test
            // and no large unsigned value wraps round. A number written 3.0 is not an integer and
            // is refused.
            if (arg && arg->is_number_integer() && !arg->is_number_unsigned() &&
                arg->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                arg->get<std::int64_t>() <= std::numeric_limits<int>::max())
                return OpArg{static_cast<int>(arg->get<std::int64_t>())};
            if (arg && arg->is_number_unsigned() && arg->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return OpArg{static_cast<int>(arg->get<std::uint64_t>())};
            break;
        case ArgKind::Float:
            // Whole numbers are accepted for a float as well, so 3 becomes 3.0.
            if (arg && arg->is_number() && std::fabs(arg->get<double>()) <= kFloatMax)
                return OpArg{static_cast<float>(arg->get<double>())};
            break;
        case ArgKind::String:
            if (arg && arg->is_string()) return OpArg{arg->get<std::string>()};
            break;
    }
    return std::nullopt;
}

}  // namespace

// Used on trial by readCall and returns the values in parameter order. On nullopt, why holds the
// reason; on success it is left alone.
std::optional<std::vector<OpArg>> opArgsFromJson(const OpInfo& op, const std::optional<json>& arg,
                                                 const std::optional<std::vector<json>>& args, std::string& why) {
    const std::string name = "operation '" + op.name + "'";
    std::vector<OpArg> out;
    if (args) {
        // The count must match exactly: for two parameters, "args": [1] is refused, and an empty
        // array fits an operation with none.
        if (args->size() != op.params.size()) {
            why = name + " takes " + std::to_string(op.params.size()) + " argument(s), \"args\" has " + std::to_string(args->size());
            return std::nullopt;
        }
        for (std::size_t i = 0; i < args->size(); ++i) {
            auto a = argFromJson(op.params[i], (*args)[i]);
            if (!a) {
                why = name + " takes " + toString(op.params[i]) + " as argument " + std::to_string(i + 1) + ", not " +
                      describeJson((*args)[i]);
                return std::nullopt;
            }
            out.push_back(std::move(*a));
        }
        return out;
    }
    if (op.params.empty()) {
        // A null "arg" counts as no argument, the same as leaving the key out.
        if (arg && !arg->is_null()) {
            why = name + " takes no argument";
            return std::nullopt;
        }
        return out;
    }
    // With several parameters "arg" could not say which one it is for, so only "args" will do.
    if (op.params.size() > 1) {
        why = name + " takes " + std::to_string(op.params.size()) + " arguments as \"args\"";
        return std::nullopt;
    }
    // A lone parameter is not optional: a missing "arg" fails here too, and the message then
    // leaves out the "not ..." part.
    auto a = argFromJson(op.params.front(), arg);
    if (!a) {
        why = name + " takes " + toString(op.params.front()) + " as \"arg\"" + (arg ? ", not " + describeJson(*arg) : "");
        return std::nullopt;
    }
    out.push_back(std::move(*a));
    return out;
}

// An operation that returned nothing gives null. The lambda names json as its return type because
// visit needs the same type from every alternative.
json opResultToJson(const OpResult& r) {
    return std::visit(
        [](const auto& v) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return json(v);
        },
        r);
}

// Reads the header, then the steps in order, and throws at the first problem, so the caller gets a
// complete Scenario or none. Header errors carry step 0. Each step goes from its verb through
// readAction to a typed action, and then to the clock total.
Scenario parseScenario(const json& doc, const TypeRegistry& types, const std::vector<std::string>& adsValues) {
    // Tested before the Reader is made, since that looks up keys and needs an object.
    if (!doc.is_object()) throw ScenarioError(0, "a scenario is a JSON object, not " + describeJson(doc));
    Reader head(0, doc, "a scenario");
    head.allowOnly({"name", "seed", "screen", "prefs", "scenes", "sceneDigests", "start", "steps"});
    Scenario s;
    if (const json* j = head.find("name")) s.name = head.string("name", *j);
    if (const json* j = head.find("seed")) {
        // Reader::integer stops at the signed 64-bit range, while a seed may use all 64 bits, so
        // it has its own test. Negative numbers and fractions are refused, and so is 1.0.
        if (!j->is_number_integer() || (!j->is_number_unsigned() && j->get<std::int64_t>() < 0))
            head.fail("'seed' must be a non-negative integer from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                      ", not " + (j->is_number() ? j->dump() : describeJson(*j)));
        s.seed = j->get<std::uint64_t>();
    }
    if (const json* j = head.find("screen")) {
        if (!j->is_array() || j->size() != 2) head.wrongType("screen", "[width, height]", *j);
        s.screen = std::make_pair(static_cast<int>(head.integer("screen width", (*j)[0], 1, 100000)),
                                  static_cast<int>(head.integer("screen height", (*j)[1], 1, 100000)));
    }
    if (const json* j = head.find("prefs")) s.prefs = readPrefs(head, "prefs", *j);
    if (const json* j = head.find("scenes")) {
        if (!j->is_object()) head.wrongType("scenes", "an object of scene indexes", *j);
        for (auto it = j->begin(); it != j->end(); ++it) {
            const std::string& key = it.key();
            // At most six digits keeps stoi from overflowing and the index within 999999, the same
            // upper limit "start" has.
            const bool digits = !key.empty() && key.size() <= 6 && key.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) head.fail("a scene index is a number such as \"1\", not '" + key + "'");
            SceneEntry e;
            e.index = std::stoi(key);
            // An empty path falls through to the error, and the entry ends up with either a path
            // or an inline scene, not both.
            if (it->is_string() && !it->get<std::string>().empty()) e.path = it->get<std::string>();
            else if (it->is_object()) e.inlineScene = *it;
            else head.fail("scene " + key + " is a file path or a scene object, not " + describeJson(*it));
            s.scenes.push_back(std::move(e));
        }
    }
    if (const json* j = head.find("sceneDigests")) {
        if (!j->is_object()) head.wrongType("sceneDigests", "an object of scene indexes", *j);
        for (auto it = j->begin(); it != j->end(); ++it) {
            const std::string& key = it.key();
            if (key.empty() || key.size() > 6 || key.find_first_not_of("0123456789") != std::string::npos)
                head.fail("a scene index is a number such as \"1\", not '" + key + "'");
            // The fingerprint only has to be a string here; nothing is compared with a scene file
            // while parsing.
            s.sceneDigests.emplace_back(std::stoi(key), head.string("sceneDigests", *it));
        }
    }
    // The index is not looked up among "scenes" here.
    if (const json* j = head.find("start")) s.start = static_cast<int>(head.integer("start", *j, 0, 999999));
    if (const json* j = head.find("steps")) {
        if (!j->is_array()) head.wrongType("steps", "an array of steps", *j);
        int number = 0;
        ClockBudget clock;
        for (const json& step : *j) {
            // Counted before the first check, so that errors in the first step say 1; 0 is kept
            // for the header.
            ++number;
            if (!step.is_object()) throw ScenarioError(number, "a step is a JSON object, not " + describeJson(step));
            Reader r(number, step, "this step", &adsValues);
            const Verb* verb = nullptr;
            // The verb may stand anywhere among the keys, so the whole step is searched, which
            // also finds a second verb.
            for (auto it = step.begin(); it != step.end(); ++it) {
                const Verb* v = findVerb(it.key());
                if (!v) continue;
                if (verb) r.fail(std::string("a step has one verb; this one has '") + verb->name + "' and '" + it.key() + "'");
                verb = v;
            }
            if (!verb) {
                // An empty step has no first key to quote, and calling key() on its end iterator
                // would be an error.
                const std::string first = step.empty() ? std::string("nothing") : std::string("'") + step.begin().key() + "'";
                r.fail("unknown verb " + first + " (a step is one of " + verbList() + ")");
            }
            // The source is a copy, so the Scenario holds what was written even after the document
            // is gone.
            s.steps.push_back(Step{number, readAction(r, *verb, types), step});
            // Comes after the step's own checks, so its times are known to be finite and in range.
            // The Reader is passed along so the message can quote the field as written.
            clock.add(r, s.steps.back().action);
        }
    }
    return s;
}

}  // namespace eng
