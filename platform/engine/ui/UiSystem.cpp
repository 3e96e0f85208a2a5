#include "platform/engine/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

namespace {

constexpr int kLabelPixels = 18;

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) { painter_.loadFonts(engine.scenesDir() / kFontFolder); }

void UiSystem::sceneUnloading(Scene&)
{
    groups_.clear();
    gatheredScene_ = nullptr;
    order_.clear();
    current_.clear();
    held_.clear();
    canvases_.clear();
    canvasScene_ = nullptr;
    hovered_ = nullptr;
}

// Adds the widgets of `object`'s subtree to groups[group]; a canvas opens a group of its own.
void UiSystem::collectFrom(GameObject& object, std::size_t group, std::vector<Group>& groups)
{
    if (!object.activeSelf()) {
        return;
    }
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        if (!canvas->enabled()) {
            return;
        }
        groups.push_back(Group{canvas->sortOrder, canvas, {}});
        group = groups.size() - 1;
    }
    for (const auto& c : object.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (w && w->enabled() && !ComponentCalls::isRemoved(*w)) {
            groups[group].widgets.push_back(w);
        }
    }
    for (const auto& child : object.children()) {
        collectFrom(*child, group, groups);
    }
}

// Only canvases draw: widgets outside one are left alone. A canvas inside
// another is reached through the outer one's subtree.
void UiSystem::findCanvases(GameObject& object)
{
    if (object.getComponent<Canvas>()) {
        canvases_.push_back(&object);
        return;
    }
    for (const auto& child : object.children()) {
        findCanvases(*child);
    }
}

// The outermost canvases, inactive ones too, in tree order. A scene holds
// thousands of objects and few canvases, so the objects are searched again
// only when the scene's structure changed, not every frame.
void UiSystem::refreshCanvases(Scene& scene)
{
    if (canvasScene_ == &scene && canvasVersion_ == GameObject::structureVersion()) {
        return;
    }
    canvases_.clear();
    for (const auto& root : scene.roots()) {
        findCanvases(*root);
    }
    canvasScene_ = &scene;
    canvasVersion_ = GameObject::structureVersion();
}

// Every enabled widget of the active canvases, in draw order.
void UiSystem::gather(Scene& scene, std::vector<Group>& groups, std::vector<Widget*>& widgets)
{
    refreshCanvases(scene);
    for (GameObject* canvas : canvases_) {
        if (canvas->activeInHierarchy()) {
            collectFrom(*canvas, 0, groups);
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    for (const Group& g : groups) {
        widgets.insert(widgets.end(), g.widgets.begin(), g.widgets.end());
    }
}

// Which widgets show changes only with the tree, the active and enabled
// flags, or a canvas's order, which game code sets as a plain field.
bool UiSystem::gatheredIsCurrent(const Scene& scene) const
{
    if (gatheredScene_ != &scene || gatheredStructure_ != GameObject::structureVersion() ||
        gatheredActivity_ != GameObject::activityVersion()) {
        return false;
    }
    return std::all_of(groups_.begin(), groups_.end(),
                       [](const Group& g) { return g.canvas->sortOrder == g.order; });
}

void UiSystem::collect(Scene& scene)
{
    if (gatheredIsCurrent(scene)) {
        return;
    }
    groups_.clear();
    order_.clear();
    gather(scene, groups_, order_);
    current_.assign(order_.begin(), order_.end());
    std::sort(current_.begin(), current_.end());
    gatheredScene_ = &scene;
    gatheredStructure_ = GameObject::structureVersion();
    gatheredActivity_ = GameObject::activityVersion();
}

std::vector<Widget*> UiSystem::activeControls(Scene& scene)
{
    std::vector<Group> groups;
    std::vector<Widget*> controls;
    gather(scene, groups, controls);
    std::erase_if(controls, [](const Widget* w) { return !w->handlesPointer(); });
    return controls;
}

// Gathered afresh first: a tool may ask right after a scene loaded, before its first interface pass.
std::vector<Widget*> UiSystem::reachableControls(Scene& scene)
{
    refresh(scene);
    const UiDrawList& window = engine_.uiDrawList();
    const Rect onScreen{0.0f, 0.0f, static_cast<float>(window.windowWidth), static_cast<float>(window.windowHeight)};
    std::vector<Widget*> reachable;
    for (Widget* w : order_) {
        const Rect r = w->screenRect();
        const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        if (w->handlesPointer() && contains(onScreen, centre) && widgetAt(centre) == w) {
            reachable.push_back(w);
        }
    }
    return reachable;
}

Widget* UiSystem::findControl(Scene& scene, std::string_view nameOrPath)
{
    const std::vector<Widget*> controls = activeControls(scene);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const GameObject& object = (*it)->gameObject();
        if (object.name() == nameOrPath || object.path() == nameOrPath) {
            return *it;
        }
    }
    return nullptr;
}

Widget* UiSystem::catcherAt(Vec2 at) const
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        if ((*it)->catchesPointer() && contains((*it)->screenRect(), at)) {
            return *it;
        }
    }
    return nullptr;
}

Widget* UiSystem::widgetAt(Vec2 at) const
{
    Widget* w = catcherAt(at);
    if (!w) {
        return nullptr;
    }
    // Caught: the nearest reacting widget on this object or above takes it.
    for (const GameObject* o = &w->gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* candidate = dynamic_cast<Widget*>(c.get());
            if (candidate && candidate->handlesPointer() && alive(candidate)) {
                return candidate;
            }
        }
        if (o->getComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

UiSystem::Held* UiSystem::heldBy(int id)
{
    const auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.first == id; });
    return it == held_.end() ? nullptr : &*it;
}

void UiSystem::pressAt(int id, Vec2 at)
{
    if (heldBy(id)) {
        return;
    }
    if (Widget* w = widgetAt(at)) {
        held_.emplace_back(id, w);
        w->pointerPressed(id, at);
    }
}

void UiSystem::releaseAt(int id, Vec2 at)
{
    Held* held = heldBy(id);
    if (!held) {
        return;
    }
    Widget* w = held->second;
    held_.erase(held_.begin() + (held - held_.data()));
    if (alive(w)) {
        w->pointerReleased(id, at, widgetAt(at) == w);
    }
}

void UiSystem::routeMouse()
{
    const Input& in = engine_.input();
    const Vec2 at = in.pointerPosition();
    if (in.pointerDown()) {
        pressAt(Widget::kMouse, at);
    }
    if (const Held* held = heldBy(Widget::kMouse); held && alive(held->second) && in.pointerHeld()) {
        held->second->pointerDragged(Widget::kMouse, at);
    }
    if (in.pointerUp()) {
        releaseAt(Widget::kMouse, at);
    }
}

void UiSystem::routeTouches()
{
    touchesPresent_.clear();
    for (const Touch& t : engine_.input().touches()) {
        touchesPresent_.push_back(t.id);
        // A finger first seen lifted was a tap shorter than a frame.
        if (std::find(touchesSeen_.begin(), touchesSeen_.end(), t.id) == touchesSeen_.end()) {
            touchesSeen_.push_back(t.id);
            pressAt(t.id, t.position);
        } else if (t.phase == TouchPhase::Moved) {
            if (const Held* held = heldBy(t.id); held && alive(held->second)) {
                held->second->pointerDragged(t.id, t.position);
            }
        }
        if (t.phase == TouchPhase::Ended) {
            releaseAt(t.id, t.position);
            std::erase(touchesSeen_, t.id);
        }
    }
    loseVanishedTouches();
}

// Fingers the input no longer lists were taken away without a lift.
void UiSystem::loseVanishedTouches()
{
    for (auto it = touchesSeen_.begin(); it != touchesSeen_.end();) {
        const int id = *it;
        if (std::find(touchesPresent_.begin(), touchesPresent_.end(), id) != touchesPresent_.end()) {
            ++it;
            continue;
        }
        if (Held* held = heldBy(id)) {
            Widget* w = held->second;
            held_.erase(held_.begin() + (held - held_.data()));
            if (alive(w)) {
                w->pointerLost(id);
            }
        }
        it = touchesSeen_.erase(it);
    }
}

void UiSystem::updateHover()
{
    Widget* now = widgetAt(engine_.input().pointerPosition());
    if (now != hovered_) {
        if (hovered_ && alive(hovered_)) {
            hovered_->setHovered(false);
        }
        if (now) {
            now->setHovered(true);
        }
        hovered_ = now;
    }
}

void UiSystem::drawLabels()
{
    // The painter centres text vertically; labels choose only the side.
    auto side = [](TextAnchor a) {
        switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return UiPainter::Align::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return UiPainter::Align::Right;
        default:
            return UiPainter::Align::Left;
        }
    };
    for (const Gui::Label& label : engine_.gui().labels()) {
        const int pixels = label.fontSize > 0 ? label.fontSize : kLabelPixels;
        painter_.text(label.rect, label.text, pixels, label.color, side(label.alignment));
    }
}

void UiSystem::refresh(Scene& scene)
{
    collect(scene);
    // Widgets gone since the last time lose their pointers without a call.
    std::erase_if(held_, [&](const Held& h) { return !alive(h.second); });
    if (hovered_ && !alive(hovered_)) {
        hovered_ = nullptr;
    }
}

// The widgets as the last pass left them, gathered again if anything has
// been shown, hidden or removed since.
void UiSystem::routePointers(Scene& scene)
{
    refresh(scene);
    routeMouse();
    routeTouches();
    updateHover();
    const float dt = engine_.time().unscaledDeltaTime;
    for (Widget* w : order_) {
        w->inputUpdate(dt);
    }
}

// Game code may have shown or hidden widgets since the input step.
void UiSystem::layOutAndDraw(Scene& scene)
{
    refresh(scene);
    const float dt = engine_.time().unscaledDeltaTime;
    for (Widget* w : order_) {
        w->interfaceUpdate(dt);
    }
    painter_.begin(engine_.uiDrawList());
    for (Widget* w : order_) {
        painter_.setTransform(UiRect::turnOf(w->gameObject()));
        w->draw(painter_);
    }
    painter_.setTransform({});
    drawLabels();
    painter_.end();
}

} // namespace eng
