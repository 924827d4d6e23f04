/*
 * Parses selector text in one left-to-right pass and then tests the result against type
 * descriptions, before a scene is needed. A Parser keeps the text, a cursor and the Selector it
 * fills: the root is read first, then one segment at a time until the text runs out. The shape
 * check comes last because it walks the finished segment list, and its outcome also tells an
 * enclosing "view." selector whether the inner one can name an object. Problems are thrown as
 * SelectorError. A call selector first has its operation name cut off and then takes the same
 * route.
 */
#include "engine/scenario/Selector.hpp"

#include <algorithm>

#include "engine/scenario/ScenarioError.hpp"
#include "engine/scenario/SelectorNames.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {
namespace {

// '#' and ':' are not in this set because they end a name only where a type or view name is read;
// readName adds them on request.
bool isDelimiter(char c) { return c == '.' || c == '[' || c == ']'; }

std::string joinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Good for one parse(), which moves the Selector out. It holds a view of the text and references
// to the registry and the names, so all three must outlive it.
class Parser {
public:
    Parser(std::string_view text, const TypeRegistry& types, const std::vector<std::string>& adsValues)
        : text_(text), types_(types), adsValues_(adsValues) {}

    Selector parse() {
        // parseRoot looks at text_[0] without a bounds check, so empty text has to stop here.
        if (text_.empty()) fail("the selector is empty");
        sel_.text = std::string(text_);
        parseRoot();
        while (pos_ < text_.size()) parseSegment();
        // Runs before the move below, since it reads the segments and may set finalType.
        checkShape();
        // namesObject() still works after this move, as it reads only finalShape_ and
        // finalAccess_.
        return std::move(sel_);
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw SelectorError("selector '" + std::string(text_) + "': " + why);
    }

    // Up to the next ".", "[" or "]" (and "#" or ":" when reading a type name).
    std::string_view readName(bool typeName) {
        // Leaves pos_ on the character that ended the name. The result may be empty, and the
        // callers decide what that means. With typeName set, "Door#1" gives "Door" with pos_ on
        // the '#'.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isDelimiter(text_[pos_]) &&
               !(typeName && (text_[pos_] == '#' || text_[pos_] == ':')))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    std::size_t readIndex(const char* what) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        const std::size_t digits = pos_ - start;
        if (digits == 0) fail(std::string("expected a number after ") + what);
        // Nine digits give at most 999999999, which fits even a 32-bit size_t, so the sum below
        // cannot overflow. Leading zeros count as digits: "0000000001" is refused.
        if (digits > 9) fail("index " + std::string(text_.substr(start, digits)) + " is too large");
        std::size_t v = 0;
        // "42" goes 0, then 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42.
        for (std::size_t i = start; i < pos_; ++i) v = v * 10 + static_cast<std::size_t>(text_[i] - '0');
        return v;
    }

    void parseRoot() {
        if (text_[0] == '/') {
            sel_.root = SelectorRoot::Path;
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '.' && text_[pos_] != '[') ++pos_;
            // The leading '/' stays in rootName. "/Room/Door.x" gives "/Room/Door" and leaves pos_
            // on the '.', where the segments begin.
            sel_.rootName = std::string(text_.substr(0, pos_));
            // With the first '/' removed, "/" leaves nothing, "//A" starts with a slash, "/A/"
            // ends with one and "/A//B" holds a double one; the test below refuses all four.
            std::string_view names = std::string_view(sel_.rootName).substr(1);
            if (names.empty() || names.front() == '/' || names.back() == '/' ||
                names.find("//") != std::string_view::npos)
                fail("an object path needs a name between each '/'");
            return;
        }
        // Tested before readName because a key may contain delimiters: "pref:a.b[0]" is the single
        // key "a.b[0]", with no segments.
        if (text_.substr(0, 5) == "pref:") {
            sel_.root = SelectorRoot::Pref;
            sel_.rootName = std::string(text_.substr(5));
            if (sel_.rootName.empty()) fail("'pref:' needs a key");
            pos_ = text_.size();  // a key may hold any character
            return;
        }
        // The fixed words are compared before the registry is asked, so a type registered under
        // one of them cannot be reached as a root.
        const std::string_view word = readName(true);
        const bool atEnd = pos_ == text_.size();
        if (word == "log" || word == "scene" || word == "timeScale") {
            if (!atEnd) fail(std::string("'") + std::string(word) + "' has no members");
            sel_.root = word == "log" ? SelectorRoot::Log : word == "scene" ? SelectorRoot::Scene : SelectorRoot::TimeScale;
            return;
        }
        if (word == "ads" || word == "device" || word == "input") {
            const auto& names = word == "ads" ? adsValues_ : word == "device" ? deviceValueNames() : inputValueNames();
            // Everything after the '.' must equal one listed name, so "device.quit" passes and
            // "device.quit[0]" does not. With an empty adsValues_, each "ads." selector is
            // refused.
            std::string_view rest = atEnd ? std::string_view{} : text_.substr(pos_ + 1);
            if (atEnd || text_[pos_] != '.' ||
                std::find(names.begin(), names.end(), rest) == names.end())
                fail(std::string("'") + std::string(word) + ".' is followed by one of " + joinNames(names));
            sel_.root = word == "ads" ? SelectorRoot::Ads : word == "device" ? SelectorRoot::Device : SelectorRoot::Input;
            sel_.rootName = std::string(rest);
            pos_ = text_.size();
            return;
        }
        if (word == "view") return parseView(atEnd);
        if (word.empty())
            fail("expected '/path', a type name or one of pref:, log, scene, timeScale, ads., device., input., view.");
        // Pointers into the registry's descriptions are kept in the Selector, so those
        // descriptions must stay in place as long as it is used.
        sel_.type = types_.find(word);
        if (!sel_.type)
            fail("no type '" + std::string(word) + "' (an object path starts with '/')");
        sel_.rootName = std::string(word);
        sel_.root = SelectorRoot::Type;
        if (pos_ < text_.size() && text_[pos_] == '#') {
            ++pos_;
            // instance stays unset without '#', which the resolver treats differently from #0:
            // unset demands that the scene has exactly one such component.
            sel_.instance = readIndex("'#'");
        } else if (text_.substr(pos_, 2) == "::") {
            pos_ += 2;
            // Reads up to the next delimiter, so segments may follow the static's name, as in
            // "Type::NAME[0]".
            const std::string_view name = readName(false);
            if (name.empty()) fail("expected a static field name after '::'");
            sel_.staticField = sel_.type->staticField(name);
            if (!sel_.staticField) fail(sel_.type->name + " has no static field '" + std::string(name) + "'");
            sel_.root = SelectorRoot::Static;
        } else if (pos_ < text_.size() && text_[pos_] == ':') {
            fail("a static field is written Type::NAME");
        }
    }

    // "view." NAME, where coverage and visible take ":" and a selector that names an object.
    void parseView(bool atEnd) {
        const std::string usage = "'view.' is followed by cameras, cameraCount, coverage:SEL or visible:SEL";
        if (atEnd || text_[pos_] != '.') fail(usage);
        ++pos_;
        const std::string name(readName(true));
        const auto& names = viewValueNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) fail(usage);
        sel_.root = SelectorRoot::View;
        sel_.rootName = name;
        const bool colon = pos_ < text_.size() && text_[pos_] == ':';
        // For the names without an object pos_ stops right after the name, so "view.cameras[0]"
        // still gets its index from parseSegment.
        if (!viewValueTakesObject(name)) {
            if (colon) fail("'view." + name + "' takes no ':'");
            return;
        }
        if (!colon || pos_ + 1 == text_.size()) fail("'view." + name + "' is followed by ':' and a selector that names an object");
        const std::string_view inner = text_.substr(pos_ + 1);
        // Any segments belong to the inner selector: in "view.visible:/Room/Door.x" the ".x" is
        // part of what is looked at, not a member of the result.
        pos_ = text_.size();  // the inner selector runs to the end
        // A second Parser keeps its own cursor and shape. An inner "view." selector ends as a list
        // or a terminal, so namesObject() turns it down below.
        Parser parser(inner, types_, adsValues_);
        try {
            sel_.of = std::make_shared<const Selector>(parser.parse());
        } catch (const SelectorError& e) {
            // Wrapped so that the message shows the full selector first and then the inner
            // complaint.
            fail(std::string("after 'view.") + name + ":': " + e.what());
        }
        if (!parser.namesObject()) fail("'" + std::string(inner) + "' after 'view." + name + ":' names no object");
    }

    void parseSegment() {
        SelectorSegment seg;
        // Offset of the '.' or '[' itself, so the text before it is what the segment applies to.
        // In "A.b[2]" the starts are 1 and 3, and the second segment applies to "A.b".
        seg.start = pos_;
        if (text_[pos_] == '.') {
            ++pos_;
            seg.name = std::string(readName(false));
            if (seg.name.empty()) fail("expected a name after '.'");
        } else if (text_[pos_] == '[') {
            ++pos_;
            seg.isIndex = true;
            seg.index = readIndex("'['");
            if (pos_ >= text_.size() || text_[pos_] != ']') fail("expected ']' after the index");
            ++pos_;
        } else {
            // Reached when something trails a finished piece: "Door#1x" stops on the 'x' at offset
            // 6 and reports position 7, counting from 1.
            fail("unexpected '" + std::string(1, text_[pos_]) + "' at position " + std::to_string(pos_ + 1));
        }
        sel_.segments.push_back(std::move(seg));
    }

    // --- what can be known before a scene exists --------------------------------------
    enum class Shape { Object, Children, Component, Value, Vector, List, Terminal, Unknown };

    // After parse(): whether the selector names an object, a component (its object) or a handle
    // to one, as far as can be told without a scene.
    bool namesObject() const {
        switch (finalShape_) {
            case Shape::Object:
            case Shape::Component:
            // What a component handle points at is known only at run time, so the doubt is
            // resolved in favour of the selector; the resolver checks again.
            case Shape::Unknown: return true;
            case Shape::Value:
                return finalAccess_ &&
                       (finalAccess_->kind() == FieldKind::ObjectRef || finalAccess_->kind() == FieldKind::ComponentRef);
            default: return false;
        }
    }

    // Walks the segments as a state machine. shape says what the text so far stands for; type goes
    // with Component, access with Value and vectorSize with Vector. For an array field "Type.f[0]"
    // goes from Component to Value with the field's access, then to Value with the element's
    // access.
    void checkShape() {
        Shape shape = Shape::Terminal;
        const TypeInfo* type = sel_.type;
        const FieldAccess* access = nullptr;
        std::size_t vectorSize = 0;
        switch (sel_.root) {
            case SelectorRoot::Path: shape = Shape::Object; break;
            case SelectorRoot::Type: shape = Shape::Component; break;
            case SelectorRoot::Static:
                shape = Shape::Value;
                access = sel_.staticField->access;
                break;
            case SelectorRoot::View: shape = sel_.rootName == "cameras" ? Shape::List : Shape::Terminal; break;
            // The remaining roots are plain values, so a segment after them is refused.
            default: shape = Shape::Terminal; break;
        }
        // No increment here: a handle step keeps i, so the same segment is looked at twice.
        for (std::size_t i = 0; i < sel_.segments.size();) {
            const SelectorSegment& seg = sel_.segments[i];
            const std::string here = std::string("'") + sel_.text.substr(0, seg.start) + "'";
            bool again = false;  // a handle hands the same segment on to what it names
            switch (shape) {
                // Nothing further can be checked, so the walk ends early, leaving finalType and
                // finalAccess_ null.
                case Shape::Unknown: finalShape_ = shape; return;
                case Shape::Terminal: fail(here + " has no members");
                case Shape::List:
                    if (!seg.isIndex) fail(here + " is a list; it takes [i]");
                    // Any index passes, because the number of cameras depends on the scene.
                    shape = Shape::Terminal;
                    break;
                case Shape::Object:
                    if (seg.isIndex) fail("an object cannot be indexed (children[i] picks a child)");
                    // Transform properties come first, then object properties, then component
                    // types. SelectorResolver::objectMember searches in the same order; if the two
                    // differed, a name could be checked as one thing and resolved as another.
                    if (transformProperties().find(seg.name)) {
                        shape = Shape::Vector, vectorSize = 3;
                    } else if (const auto* p = sceneObjectProperties().find(seg.name)) {
                        shape = p->shape == PropertyShape::Object     ? Shape::Object
                                : p->shape == PropertyShape::Children ? Shape::Children
                                                                      : Shape::Terminal;
                    } else if ((type = types_.find(seg.name))) {
                        shape = Shape::Component;
                    } else {
                        fail("an object has no property or component '" + seg.name + "'");
                    }
                    break;
                case Shape::Children:
                    if (!seg.isIndex) fail("children is followed by [i]");
                    shape = Shape::Object;
                    break;
                case Shape::Component: {
                    if (seg.isIndex) fail(here + " is a component and cannot be indexed");
                    // type is the component type named last, by the root or by an Object step, so
                    // it is not null here.
                    const FieldInfo* f = type->field(seg.name);
                    if (!f) fail(type->name + " has no field '" + seg.name + "'");
                    shape = Shape::Value;
                    access = f->access;
                    break;
                }
                case Shape::Vector:
                    if (!seg.isIndex) fail(here + " is a vector; it takes [i]");
                    if (seg.index >= vectorSize)
                        fail("index " + std::to_string(seg.index) + " is past the end of a vector of " + std::to_string(vectorSize));
                    shape = Shape::Terminal;
                    break;
                case Shape::Value:
                    switch (access->kind()) {
                        case FieldKind::Array:
                            if (!seg.isIndex) fail(here + " is an array; it takes [i]");
                            // shape stays Value, so nested arrays lose one level per index. The
                            // length is unknown until run time and the resolver tests it.
                            access = access->element();
                            break;
                        case FieldKind::ObjectRef:
                            if (seg.isIndex) fail(here + " is an object handle and cannot be indexed");
                            shape = Shape::Object;
                            // In "Type.handle.x" the ".x" belongs to the object behind the handle,
                            // so it is checked again as an object member. This cannot loop, since
                            // the Object case does not set again.
                            again = true;
                            break;
                        // The field does not tell here which component type it holds, so this
                        // segment and those after it are left to the resolver.
                        case FieldKind::ComponentRef: shape = Shape::Unknown; break;
                        case FieldKind::Record: {
                            // An index on a record takes the same path as an unknown part name,
                            // and the message prints it as "[i]".
                            const FieldAccess* part = seg.isIndex ? nullptr : access->partAccess(seg.name);
                            if (!part) fail(here + " is a record; it has no part '" + (seg.isIndex ? "[" + std::to_string(seg.index) + "]" : seg.name) + "'");
                            access = part;
                            break;
                        }
                        case FieldKind::Vec2:
                        case FieldKind::Vec3:
                        case FieldKind::Color:
                            vectorSize = access->kind() == FieldKind::Vec2 ? 2 : access->kind() == FieldKind::Vec3 ? 3 : 4;
                            shape = Shape::Vector;
                            if (!seg.isIndex) fail(here + " is a vector; it takes [i]");
                            // The sizes are fixed by kind, so this is decided before any scene:
                            // [2] is fine on a Vec3 and refused on a Vec2, and a Color takes up to
                            // [3].
                            if (seg.index >= vectorSize)
                                fail("index " + std::to_string(seg.index) + " is past the end of a vector of " +
                                     std::to_string(vectorSize));
                            shape = Shape::Terminal;
                            break;
                        case FieldKind::Material:
                            if (seg.isIndex || !materialProperties().find(seg.name))
                                fail(here + " is a material; it has keywords, color, emission and name");
                            // The property exists, but what may follow it is not described here,
                            // so the walk stops judging.
                            shape = Shape::Unknown;
                            break;
                        default: fail(here + " has no members");
                    }
                    break;
            }
            if (!again) ++i;
        }
        // Set only when the last step is a component of known type; past a component handle it
        // stays null.
        if (shape == Shape::Component) sel_.finalType = type;
        finalShape_ = shape;
        // access may be left over from an earlier step when the shape is no longer Value, so it
        // counts only together with Shape::Value, as in namesObject().
        finalAccess_ = access;
    }

    std::string_view text_;
    const TypeRegistry& types_;
    // May refer to the default argument's temporary, which lives until the call ends; the Parser
    // must not be kept beyond that.
    const std::vector<std::string>& adsValues_;
    // Next unread character; equal to text_.size() once the text is used up.
    std::size_t pos_ = 0;
    Selector sel_;
    // The result of checkShape(), kept for the parser of an enclosing "view." selector.
    Shape finalShape_ = Shape::Terminal;
    const FieldAccess* finalAccess_ = nullptr;
};

}  // namespace

Selector parseSelector(std::string_view text, const TypeRegistry& types, const std::vector<std::string>& adsValues) {
    return Parser(text, types, adsValues).parse();
}

Selector parseCallSelector(std::string_view text, const TypeRegistry& types, std::string& op,
                           const std::vector<std::string>& adsValues) {
    // Splits at the last '.', which must come after the last '[': "Door.items[0].Open" gives
    // "Door.items[0]" and "Open", while "Door.items[0]" ends in an index and names no operation.
    const std::size_t dot = text.rfind('.');
    const std::size_t bracket = text.rfind('[');
    if (dot == std::string_view::npos || (bracket != std::string_view::npos && bracket > dot) || dot + 1 == text.size())
        throw SelectorError("call '" + std::string(text) + "': expected SEL.Operation");
    // Set before the selector is parsed, so op is changed even when parseSelector then throws.
    op = std::string(text.substr(dot + 1));
    return parseSelector(text.substr(0, dot), types, adsValues);
}

}  // namespace eng
