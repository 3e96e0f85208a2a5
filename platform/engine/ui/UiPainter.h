#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/PictureInfo.h"
#include "platform/engine/ui/TextLayout.h"

namespace eng {

// Turns widgets into the quads of the draw list: plain and pictured
// rectangles, nine-sliced pictures and laid-out text. Owns the font and the
// registry's pictures it has drawn, each painted on first use.
class UiPainter {
public:
    static constexpr int kFontTexture = 1;

    enum class Align { Left, Center, Right };

    // The game's own fonts from `ownFolder` (the scenes' "fonts"), else the system's.
    void loadFonts(const std::filesystem::path& ownFolder);

    // Starts a pass writing into `list` (its quads are cleared).
    void begin(UiDrawList& list);
    // Hands changed textures to the list.
    void end();

    void rect(const Rect& r, const Color& colour);
    // A named picture over `r`; `uv1.x` below 1 shows only the left part (fills).
    void picture(const Rect& r, std::string_view name, const Color& colour, float fill = 1.0f,
                 bool preserveAspect = false);
    // A named picture filling `r` without distortion: what does not fit r's
    // shape is cut off evenly on both sides (backdrops on any window).
    void coverPicture(const Rect& r, std::string_view name, const Color& colour);
    // Text centred vertically in `r`, wrapped at spaces to its width.
    void text(const Rect& r, std::string_view utf8, int pixelSize, const Color& colour, Align align,
              bool bold = false);
    // The same, wrapped into `layout`, which keeps its lines while the text,
    // size, face and width stay as they were.
    void text(const Rect& r, TextLayout& layout, std::string_view utf8, int pixelSize, const Color& colour,
              Align align, bool bold = false);
    // Turns every quad painted from now on (a rotated widget and what it draws).
    void setTransform(const UiAffine& transform) { transform_ = transform; }
    // The width of one line of text in pixels.
    float textWidth(std::string_view utf8, int pixelSize, bool bold = false);

    Font& font() { return font_; }

private:
    struct Loaded {
        int id;
        // A copy: what was painted keeps its shape if the registry's entry is replaced.
        PictureInfo info;
    };
    const Loaded* load(std::string_view name);
    void quad(const Rect& r, const Color& colour, int texture, Vec2 uv0, Vec2 uv1, Vec2 disc = {});
    void sliced(const Rect& r, const Loaded& pic, const Color& colour);

    Font font_;
    // For texts that keep no layout of their own (labels, measuring).
    TextLayout scratch_;
    std::map<std::string, Loaded, std::less<>> loaded_;
    std::map<int, UiTexture> pictures_;
    UiDrawList* list_ = nullptr;
    UiAffine transform_{};
    int nextTexture_ = kFontTexture + 1;
};

} // namespace eng
