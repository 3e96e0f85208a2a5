#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The bounds scene data must keep. Scene files are written by hand, but
// whatever one holds must not cost the game unbounded time or memory, nor
// reach code that cannot take it: a float conversion that overflows, a
// physics box the size of the universe, a walk as deep as the nesting.
// Documents are checked once parsed, before any object is built from them;
// the object counts are kept by the builder as it makes objects.
class SceneDataLimits {
public:
    // Arrays and objects inside each other, counting the document itself.
    static constexpr int kMaxNesting = 100;
    // Bytes in any one text or key: a label, a name, a path.
    static constexpr std::size_t kMaxTextLength = 4096;
    // The largest size or position (metres, or pixels on a canvas) a scene may give.
    static constexpr double kMaxExtent = 1e6;
    // Objects in one scene, those made by its templates included.
    static constexpr std::size_t kMaxObjectsPerScene = 20000;
    // Objects in one copy of a template, those of templates inside it included.
    static constexpr std::size_t kMaxObjectsPerCopy = 1000;

    // A scene document, or one template's tree. Throws SceneError naming the
    // file, the object and the problem.
    static void checkScene(const nlohmann::json& document, const std::string& file);
    static void checkTemplate(const nlohmann::json& tree, const std::string& file);
};

} // namespace eng
