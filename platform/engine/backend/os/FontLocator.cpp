/*
 * Runs the same fontconfig query once per weight, regular then bold, against a configuration
 * loaded for this search alone, and returns paths that no longer depend on it.
 */
#include "platform/engine/backend/os/FontLocator.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace eng {

namespace {

struct FreePattern {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, FreePattern>;

std::filesystem::path match(FcConfig* config, int weight)
{
    Pattern wanted(FcPatternCreate());
    if (!wanted) {
        return {};
    }
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(FontLocator::kFamily));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    // stb_truetype reads TrueType outlines only.
    FcPatternAddString(wanted.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Both substitutions have to come before the match: the first applies the configuration's own
    // rules to the request, the second fills in properties still unset.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(config, wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!found || result != FcResultMatch || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return {};
    }
    // The string belongs to the found pattern, so it is copied into a path before that pattern is
    // destroyed on return.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace

FontLocator::Faces FontLocator::find()
{
    // A configuration of our own, freed at once: fontconfig's shared one
    // would stay allocated for the rest of the run.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return {};
    }
    Faces faces{match(config, FC_WEIGHT_REGULAR), match(config, FC_WEIGHT_BOLD)};
    FcConfigDestroy(config);
    return faces;
}

} // namespace eng
