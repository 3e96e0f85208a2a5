#include "platform/engine/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

namespace {

constexpr int kLabelPixels = 18;

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::sceneUnloading(Scene&)
{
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
        groups.push_back(Group{canvas->sortOrder, {}});
        group = groups.size() - 1;
    }
    for (Widget* w : object.getComponents<Widget>()) {
        if (w->enabled()) {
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

void UiSystem::collect(Scene& scene)
{
    refreshCanvases(scene);
    std::vector<Group> groups;
    for (GameObject* canvas : canvases_) {
        if (canvas->activeInHierarchy()) {
            collectFrom(*canvas, 0, groups);
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    order_.clear();
    for (const Group& g : groups) {
        order_.insert(order_.end(), g.widgets.begin(), g.widgets.end());
    }
    current_ = std::set<const Widget*>(order_.begin(), order_.end());
}

Widget* UiSystem::widgetAt(Vec2 at) const
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Widget* w = *it;
        if (!w->catchesPointer() || !contains(w->screenRect(), at)) {
            continue;
        }
        // Caught: the nearest reacting widget on this object or above takes it.
        for (const GameObject* o = &w->gameObject(); o; o = o->parent()) {
            for (Widget* candidate : o->getComponents<Widget>()) {
                if (candidate->handlesPointer() && alive(candidate)) {
                    return candidate;
                }
            }
            if (o->getComponent<Canvas>()) {
                break;
            }
        }
        return nullptr;
    }
    return nullptr;
}

void UiSystem::pressAt(int id, Vec2 at)
{
    if (held_.count(id)) {
        return;
    }
    if (Widget* w = widgetAt(at)) {
        held_[id] = w;
        w->pointerPressed(id, at);
    }
}

void UiSystem::releaseAt(int id, Vec2 at)
{
    const auto it = held_.find(id);
    if (it == held_.end()) {
        return;
    }
    Widget* w = it->second;
    held_.erase(it);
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
    if (const auto it = held_.find(Widget::kMouse); it != held_.end() && alive(it->second) && in.pointerHeld()) {
        it->second->pointerDragged(Widget::kMouse, at);
    }
    if (in.pointerUp()) {
        releaseAt(Widget::kMouse, at);
    }
}

void UiSystem::routeTouches()
{
    std::set<int> present;
    for (const Touch& t : engine_.input().touches()) {
        present.insert(t.id);
        // A finger first seen lifted was a tap shorter than a frame.
        if (!touchesSeen_.count(t.id)) {
            touchesSeen_.insert(t.id);
            pressAt(t.id, t.position);
        } else if (t.phase == TouchPhase::Moved) {
            if (const auto it = held_.find(t.id); it != held_.end() && alive(it->second)) {
                it->second->pointerDragged(t.id, t.position);
            }
        }
        if (t.phase == TouchPhase::Ended) {
            releaseAt(t.id, t.position);
            touchesSeen_.erase(t.id);
        }
    }
    // Fingers the input no longer lists were taken away without a lift.
    for (auto it = touchesSeen_.begin(); it != touchesSeen_.end();) {
        if (present.count(*it)) {
            ++it;
            continue;
        }
        if (const auto h = held_.find(*it); h != held_.end()) {
            if (alive(h->second)) {
                h->second->pointerLost(*it);
            }
            held_.erase(h);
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
    std::erase_if(held_, [&](const auto& entry) { return !alive(entry.second); });
    if (hovered_ && !alive(hovered_)) {
        hovered_ = nullptr;
    }
}

// The widgets are gathered afresh, as the last pass left them less what has
// been removed since: nothing else changes them between the pass and here.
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
