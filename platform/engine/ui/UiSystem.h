#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Subsystem.h"
#include "platform/engine/ui/UiPainter.h"

namespace eng {

class Canvas;
class Engine;
class GameObject;
class Widget;

// The on-screen widgets of every active canvas (lowest sortOrder first, tree
// order within), twice a frame. In the input step it routes the mouse pointer
// and each touch to the topmost widget under it, as the last pass laid them
// out, and lets the widgets publish what they read, so the frame's work sees
// a touch in the frame it happens. In the interface pass, after the
// immediate-mode labels, it lets widgets update and fills the engine's draw
// list, the labels last, on top. It needs no renderer; a renderer just draws
// the list.
class UiSystem : public Subsystem {
public:
    // The game's own fonts are kept in this folder of the scenes'.
    static constexpr const char* kFontFolder = "fonts";

    explicit UiSystem(Engine& engine);

    void routeInput(Scene& scene) override { routePointers(scene); }
    void render(Scene& scene) override { layOutAndDraw(scene); }
    void sceneUnloading(Scene& scene) override;

    void routePointers(Scene& scene);
    void layOutAndDraw(Scene& scene);

    // The widget a pointer at `at` would reach, as last gathered; for tests and tools.
    Widget* widgetAt(Vec2 at) const;
    // The topmost widget that stops a pointer at `at`, reacting or not, as last gathered.
    Widget* catcherAt(Vec2 at) const;
    UiPainter& painter() { return painter_; }

    // The controls a player can press now (widgets that react to pointers,
    // on active canvases), bottom first, as the scene stands; for tools.
    std::vector<Widget*> activeControls(Scene& scene);
    // The controls a finger could reach now, bottom first: inside the window
    // and topmost under their centre, where a script's `click` taps them.
    std::vector<Widget*> reachableControls(Scene& scene);
    // The topmost active control whose object has this name or path; nullptr when none.
    Widget* findControl(Scene& scene, std::string_view nameOrPath);

private:
    struct Group {
        int order = 0;
        const Canvas* canvas = nullptr;
        std::vector<Widget*> widgets;
    };
    using Held = std::pair<int, Widget*>; // pointer id -> the widget it went down on

    void gather(Scene& scene, std::vector<Group>& groups, std::vector<Widget*>& widgets);
    bool gatheredIsCurrent(const Scene& scene) const;
    void collect(Scene& scene);
    // Gathers the widgets again if the tree changed and forgets those gone since the last time.
    void refresh(Scene& scene);
    void refreshCanvases(Scene& scene);
    void findCanvases(GameObject& object);
    void collectFrom(GameObject& object, std::size_t group, std::vector<Group>& groups);
    bool alive(const Widget* w) const { return std::binary_search(current_.begin(), current_.end(), w); }
    Held* heldBy(int id);
    void routeMouse();
    void routeTouches();
    void loseVanishedTouches();
    void pressAt(int id, Vec2 at);
    void releaseAt(int id, Vec2 at);
    void updateHover();
    void drawLabels();

    Engine& engine_;
    UiPainter painter_;
    std::vector<GameObject*> canvases_; // the outermost, as of canvasVersion_
    const Scene* canvasScene_ = nullptr;
    std::uint64_t canvasVersion_ = 0;
    // The widgets as last gathered, kept while no object, component or
    // canvas order changed: a screen that stands still gathers nothing.
    std::vector<Group> groups_;
    const Scene* gatheredScene_ = nullptr;
    std::uint64_t gatheredStructure_ = 0;
    std::uint64_t gatheredActivity_ = 0;
    std::vector<Widget*> order_;          // draw order, back to front
    std::vector<const Widget*> current_;  // the same, sorted, to look up
    // Few pointers are down at once: small lists, kept between frames, so
    // touches cost no allocation once the fingers have been seen.
    std::vector<Held> held_;
    std::vector<int> touchesSeen_;
    std::vector<int> touchesPresent_;
    Widget* hovered_ = nullptr;
};

} // namespace eng
