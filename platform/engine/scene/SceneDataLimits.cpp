/*
 * Walks parsed scene data and throws a SceneError at the first value that breaks a bound on
 * nesting, text length, number range or extent. A scene enters at sceneDocument and a template at
 * objectTree, and both go down through the same object, component and value checks. Two things
 * travel along for the message: the path of object names, and a chain of Place records for the
 * spot inside that object. The level grows by one for each array or object entered, which also
 * bounds the depth of the recursion.
 */
#include "platform/engine/scene/SceneDataLimits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneError.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// The component fields that are sizes or positions. Beyond a sane range
// they break what is built from them (the physics trees, the navigation
// mesh, the layout) long before anything would look wrong.
struct ExtentField {
    std::string_view type;
    std::string_view field;
};
// Type and field must both match exactly. Numbers in fields not listed here still get the general
// range check in `value`.
constexpr ExtentField kExtentFields[] = {
    {"BoxCollider", "size"},      {"SphereCollider", "radius"}, {"CapsuleCollider", "radius"},
    {"CapsuleCollider", "height"}, {"MeshCollider", "vertices"}, {"MeshRenderer", "terrainSize"},
    {"NavMeshAgent", "radius"},    {"NavMeshAgent", "height"},   {"BodyWalker", "radius"},
    {"BodyWalker", "height"},      {"UiRect", "position"},       {"UiRect", "size"},
    {"Light", "range"},
};
constexpr std::string_view kObjectExtents[] = {"position", "rotation", "scale"};

bool isExtent(std::string_view type, std::string_view field)
{
    for (const ExtentField& f : kExtentFields) {
        if (f.type == type && f.field == field) {
            return true;
        }
    }
    return false;
}

bool isObjectExtent(std::string_view key)
{
    for (std::string_view k : kObjectExtents) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

// Where a value sits inside an object's description, built only when an
// error needs it: a large array costs no text per entry.
struct Place {
    // The enclosing place, or null at the outermost one. Places live on the stack of the walking
    // calls and borrow their key, so none may be kept after its call returns.
    const Place* up;
    std::string_view key; // empty for an array entry
    std::size_t index;
};

// Writes the outer places first, then its own part: entry 2 of a collider's size becomes
// "BoxCollider.size[2]", and a member "b" inside "a" becomes "a.b".
std::string describe(const Place* place)
{
    if (!place) {
        return "the value";
    }
    std::string out = place->up ? describe(place->up) : std::string();
    if (place->key.empty()) {
        out += fmt::format("[{}]", place->index);
        return out;
    }
    if (!out.empty()) {
        out += '.';
    }
    out.append(place->key);
    return out;
}

std::string joinPath(const std::string& parent, std::string_view name)
{
    std::string path = parent;
    if (!path.empty()) {
        path += '/';
    }
    path.append(name);
    return path;
}

class Checker {
public:
    explicit Checker(const std::string& file) : file_(file) {}

    void sceneDocument(const Json& document)
    {
        if (!document.is_object()) {
            // A document that is not an object only gets the general checks; its wrong shape is
            // not reported here.
            value(document, "", nullptr, 1);
            return;
        }
        for (const auto& item : document.items()) {
            key(item.key(), "");
            const Place here{nullptr, item.key(), 0};
            if (item.key() == "objects" && item.value().is_array()) {
                objectList(item.value(), "", &here, 2);
            } else {
                value(item.value(), "", &here, 2);
            }
        }
    }

    // `level` is the depth of `desc` itself; its child list is one deeper and each child two. A
    // template's root is at level 1, so its 50th object in a straight line down is at 99, and a
    // 51st at 101 is refused. `place` serves only when `desc` is not an object and so has no name
    // to go by.
    void objectTree(const Json& desc, const std::string& parentPath, const Place* place, int level)
    {
        if (!desc.is_object()) {
            value(desc, parentPath, place, level);
            return;
        }
        nesting(parentPath, level);
        const std::string path = joinPath(parentPath, nameOf(desc));
        for (const auto& item : desc.items()) {
            key(item.key(), path);
            const Place here{nullptr, item.key(), 0};
            const Json& v = item.value();
            if (item.key() == "children" && v.is_array()) {
                objectList(v, path, &here, level + 1);
            } else if (item.key() == "components" && v.is_array()) {
                nesting(path, level + 1);
                for (const Json& component : v) {
                    this->component(component, path, level + 2);
                }
            } else {
                // Must run before `extent`, which goes into arrays without counting levels and
                // relies on the depth having been checked here.
                value(v, path, &here, level + 1);
                if (isObjectExtent(item.key())) {
                    extent(v, path, &here);
                }
            }
        }
    }

private:
    void objectList(const Json& list, const std::string& path, const Place* place, int level)
    {
        nesting(path, level);
        std::size_t index = 0;
        for (const Json& desc : list) {
            // Names an entry by its position, as in "objects[3]", for the case that it is not an
            // object.
            const Place here{place, {}, index++};
            objectTree(desc, path, &here, level + 1);
        }
    }

    void component(const Json& desc, const std::string& path, int level)
    {
        if (!desc.is_object()) {
            value(desc, path, nullptr, level);
            return;
        }
        nesting(path, level);
        // The fallback matches no type in the table, so a component without a usable type gets no
        // extent checks, only the general ones.
        const std::string typeName = fitText(desc, "type").value_or("a component");
        for (const auto& item : desc.items()) {
            key(item.key(), path);
            // Kept in a local variable because the Place only borrows the text.
            const std::string where = fmt::format("{}.{}", typeName, item.key());
            const Place here{nullptr, where, 0};
            value(item.value(), path, &here, level + 1);
            if (isExtent(typeName, item.key())) {
                extent(item.value(), path, &here);
            }
        }
    }

    // Any value: its nesting, its texts and its numbers.
    void value(const Json& v, const std::string& path, const Place* place, int level)
    {
        switch (v.type()) {
        case Json::value_t::object:
            nesting(path, level);
            for (const auto& item : v.items()) {
                key(item.key(), path);
                const Place here{place, item.key(), 0};
                value(item.value(), path, &here, level + 1);
            }
            break;
        case Json::value_t::array: {
            nesting(path, level);
            std::size_t index = 0;
            for (const Json& entry : v) {
                const Place here{place, {}, index++};
                value(entry, path, &here, level + 1);
            }
            break;
        }
        case Json::value_t::string:
            text(v.get_ref<const std::string&>(), path, place);
            break;
        case Json::value_t::number_float:
            number(v.get<double>(), path, place);
            break;
        case Json::value_t::number_unsigned:
            // Read as a signed number it would wrap round to a small one, even to -1.
            if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                // 9223372036854775807 still passes; one more ends up here.
                fail(path, fmt::format("{} is {}, which does not fit a 64-bit whole number", describe(place),
                                       v.get<std::uint64_t>()));
            }
            break;
        // Booleans, nulls and signed whole numbers have no bound of their own; the last already
        // fit 64 bits by their type.
        default:
            break;
        }
    }

    void number(double x, const std::string& path, const Place* place)
    {
        if (!std::isfinite(x)) {
            fail(path, fmt::format("{} is not a finite number", describe(place)));
        }
        // The largest float is about 3.4e38, so 1e39 is refused although a double holds it.
        // Converting such a value to float would be undefined.
        if (std::abs(x) > static_cast<double>(std::numeric_limits<float>::max())) {
            fail(path, fmt::format("{} is {}, beyond the range of a float", describe(place), x));
        }
    }

    // Every number in a size or position, however it is laid out.
    void extent(const Json& v, const std::string& path, const Place* place)
    {
        if (v.is_array()) {
            std::size_t index = 0;
            for (const Json& entry : v) {
                const Place here{place, {}, index++};
                extent(entry, path, &here);
            }
        } else if (v.is_number() && !(std::abs(v.get<double>()) <= SceneDataLimits::kMaxExtent)) {
            // The limit itself passes: 1000000 is accepted, -1000000.5 is not. Whole numbers are
            // caught here too, as `value` does not hold them to this range.
            fail(path, fmt::format("{} is {}; a size or position may be at most {} either way", describe(place),
                                   v.get<double>(), SceneDataLimits::kMaxExtent));
        }
    }

    void text(const std::string& s, const std::string& path, const Place* place)
    {
        // Counts bytes, not characters, so a letter that takes two bytes in UTF-8 counts twice.
        if (s.size() > SceneDataLimits::kMaxTextLength) {
            fail(path, fmt::format("{} is a text of {} bytes; a text may hold at most {}", describe(place), s.size(),
                                   SceneDataLimits::kMaxTextLength));
        }
    }

    void key(const std::string& k, const std::string& path)
    {
        if (k.size() > SceneDataLimits::kMaxTextLength) {
            // Gives the length only, since the key is too long to quote.
            fail(path, fmt::format("a key of {} bytes; a key may hold at most {}", k.size(),
                                   SceneDataLimits::kMaxTextLength));
        }
    }

    // Level 100 passes and 101 throws. Callers ask before going into the array or object, so the
    // walk itself never goes deeper than the limit allows.
    void nesting(const std::string& path, int level)
    {
        if (level > SceneDataLimits::kMaxNesting) {
            fail(path, fmt::format("the data nests deeper than {} levels", SceneDataLimits::kMaxNesting));
        }
    }

    // A text under `key` that is short enough to quote.
    static std::optional<std::string> fitText(const Json& desc, const char* key)
    {
        // For a value that is not an object, find gives end(), so the result is simply empty.
        const auto it = desc.find(key);
        if (it == desc.end() || !it->is_string() ||
            it->get_ref<const std::string&>().size() > SceneDataLimits::kMaxTextLength) {
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // The object's name as the loader will give it.
    static std::string nameOf(const Json& desc)
    {
        // Tries the name, then the template, then "?". An overlong name is left out of the path
        // here and reported by `text` when the walk reaches it.
        return fitText(desc, "name").value_or(fitText(desc, "template").value_or("?"));
    }

    // Never returns, so a check reports only the first problem it meets.
    [[noreturn]] void fail(const std::string& path, const std::string& problem) const
    {
        throw SceneError(file_, path, problem);
    }

    // Borrowed from the caller, which is enough because each Checker lives for a single call.
    const std::string& file_;
};

} // namespace

void SceneDataLimits::checkScene(const nlohmann::json& document, const std::string& file)
{
    Checker(file).sceneDocument(document);
}

void SceneDataLimits::checkTemplate(const nlohmann::json& tree, const std::string& file)
{
    // The tree counts as level 1 and has no parent path, so its own name starts the path in
    // messages.
    Checker(file).objectTree(tree, "", nullptr, 1);
}

} // namespace eng
