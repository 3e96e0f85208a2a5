#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Gui.h"

namespace sniper {

// Where the player has put the on-screen controls: each of `controls` keeps
// the place and size the scene gives it, moved by the player's offset (in
// reference pixels) and scaled by their size (and the controls among them
// by the interface scale), and the whole layout, read-outs included, can be
// mirrored for left-handed play. A phone held at 4:3 has room the 21:9 one
// lacks, so the layout is stored per aspect-ratio class ("4x3", "16x9",
// "21x9") under keys of its own, and follows the window when its class changes.
// Moved or resized, a control stays inside the safe area and off the others.
class TouchLayout : public eng::Component {
public:
    static constexpr int kMinSize = 50;
    static constexpr int kMaxSize = 150;
    // Reference pixels kept free along the screen's edges: a phone's rounded
    // corners and its notch take about that much.
    static constexpr float kSafeMargin = 8.0f;

    std::vector<eng::ObjectRef> controls;

    // The aspect-ratio class of a window this size.
    static std::string aspectClass(int width, int height);
    std::string currentClass() const;

    // The control under a window point, topmost first; -1 when none.
    int controlAt(eng::Vec2 at) const;
    // Moves it as far as it may go towards the wanted place: a step that
    // would push it onto another control is left out (or only its free part made).
    void move(int control, eng::Vec2 referencePixels);
    // To the largest size up to `percent` that keeps it off the others.
    void resize(int control, int percent);
    // Where the controls may go, in window pixels: the screen area less the margin.
    eng::Rect safeArea() const;
    int sizeOf(int control) const;
    // The player's move of it, in reference pixels.
    eng::Vec2 offsetOf(int control) const;
    void mirror();
    void reset();
    bool mirrored() const { return mirrored_; }
    // Writes one control's place and size.
    void save(int control);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    struct Placement {
        eng::Vec2 anchor{0.5f};
        eng::Vec2 pivot{0.5f};
        eng::Vec2 position{0.0f};
        eng::Vec2 size{0.0f};
        float stickRadius = 0.0f;
        std::string alignment;
    };
    struct Offset {
        int dx = 0;
        int dy = 0;
        int size = 100;
    };
    std::string key(const std::string& control, const char* what) const;
    void load();
    void apply();
    void place(std::size_t index);
    // Places it with these offsets, brought inside the safe area; false, and
    // back where it was, when that covers more of the others than before.
    bool tryOffset(std::size_t index, const Offset& wanted, float overlapBefore);
    void keepInside(std::size_t index);
    // Window pixels of the others it covers.
    float overlap(std::size_t index) const;
    float canvasScale() const;
    float interfaceScale() const;
    bool valid(int control) const { return control >= 0 && static_cast<std::size_t>(control) < offsets_.size(); }

    std::vector<Placement> defaults_;
    std::vector<Offset> offsets_;
    std::string class_;
    bool mirrored_ = false;
    float appliedScale_ = 1.0f;
};

} // namespace sniper
