/*
 * Lets the player rearrange the touch controls by working on a TouchLayout from a widget in front
 * of it. A press picks a control and records the grab, drags turn the finger's travel into a
 * wanted offset, and the end of the drag saves it. The pick outlives the drag, because the size
 * slider goes on acting on it. TouchLayout settles how far a control really moves or grows, so the
 * code here reads the result back.
 */
#include "game/hud/TouchLayoutEditor.h"

#include <cmath>

#include "game/hud/TouchLayout.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiPainter.h"
#include "platform/engine/ui/UiRect.h"

namespace sniper {

namespace {
constexpr int kNoPointer = -2;
const eng::Color kFrame{1.0f, 1.0f, 1.0f, 0.25f};
const eng::Color kPicked{0.96f, 0.77f, 0.26f, 0.55f};
} // namespace

// One finger drags at a time: a second press is ignored until the first is released or lost. A
// press that hits no control leaves the earlier pick alone, so the slider keeps its control.
void TouchLayoutEditor::pointerPressed(int id, eng::Vec2 at)
{
    TouchLayout* l = layout.get();
    if (!l || dragging_ != kNoPointer) {
        return;
    }
    const int under = l->controlAt(at);
    if (under < 0) {
        return;
    }
    picked_ = under;
    dragging_ = id;
    grabbedAt_ = at;
    grabbedOffset_ = l->offsetOf(under);
    showSize();
}

void TouchLayoutEditor::pointerDragged(int id, eng::Vec2 at)
{
    TouchLayout* l = layout.get();
    const float scale = uiScale();
    // The negated test turns away a NaN scale as well as zero, before the division below.
    if (!l || id != dragging_ || !(scale > 0.0f)) {
        return;
    }
    // Towards where the finger wants it, from where it was grabbed: held
    // back by a neighbour, it catches up once the finger is past.
    const eng::Vec2 wanted = grabbedOffset_ + (at - grabbedAt_) / scale;
    // move takes a step, so the present offset is subtracted. At scale 2, a finger 100 from the
    // grab point wants 50 more than the grabbed offset; if the control has got 30 of that, the
    // step is 20.
    l->move(picked_, wanted - l->offsetOf(picked_));
}

void TouchLayoutEditor::pointerReleased(int id, eng::Vec2 at, bool)
{
    if (id != dragging_) {
        return;
    }
    // Has to come before dragging_ is cleared, as pointerDragged ignores any other id.
    pointerDragged(id, at);
    dragging_ = kNoPointer;
    if (TouchLayout* l = layout.get()) {
        l->save(picked_);
    }
}

// No position comes with a lost pointer, so the control is saved where its last drag left it.
void TouchLayoutEditor::pointerLost(int id)
{
    if (id == dragging_) {
        dragging_ = kNoPointer;
        if (TouchLayout* l = layout.get()) {
            l->save(picked_);
        }
    }
}

void TouchLayoutEditor::SizeChanged(float percent)
{
    TouchLayout* l = layout.get();
    // Without the showingSize_ test, a slider set by showSize would resize and save the control
    // again. NaN and infinity are refused because lround has no defined result for them.
    if (showingSize_ || !l || picked_ < 0 || !std::isfinite(percent)) {
        return;
    }
    const auto wanted = static_cast<int>(std::lround(percent));
    l->resize(picked_, wanted);
    l->save(picked_);
    // Held back by a neighbour: the slider says the size it has.
    if (l->sizeOf(picked_) != wanted) {
        showSize();
    }
}

// The slider shows the picked control's size; showing it is no resize.
void TouchLayoutEditor::showSize()
{
    eng::Slider* slider = sizeSlider.get();
    const TouchLayout* l = layout.get();
    if (!slider || !l) {
        return;
    }
    showingSize_ = true;
    slider->minValue = static_cast<float>(TouchLayout::kMinSize);
    slider->maxValue = static_cast<float>(TouchLayout::kMaxSize);
    slider->wholeNumbers = true;
    slider->setValue(static_cast<float>(l->sizeOf(picked_)));
    showingSize_ = false;
}

void TouchLayoutEditor::Mirror()
{
    if (TouchLayout* l = layout.get()) {
        l->mirror();
    }
}

void TouchLayoutEditor::Reset()
{
    if (TouchLayout* l = layout.get()) {
        l->reset();
        showSize();
    }
}

void TouchLayoutEditor::Done()
{
    // A pointer id left here would make pointerPressed refuse new fingers when the editor is next
    // opened.
    dragging_ = kNoPointer;
    picked_ = -1;
    gameObject().setActive(false);
}

// A frame round every control shows what can be moved; the picked one is gold.
void TouchLayoutEditor::draw(eng::UiPainter& painter)
{
    const TouchLayout* l = layout.get();
    if (!l) {
        return;
    }
    // With nothing picked, picked_ is -1 and matches no index, so the frames drawn are all plain.
    for (std::size_t i = 0; i < l->controls.size(); ++i) {
        const eng::GameObject* object = l->controls[i].get();
        const auto* rect = object && object->activeInHierarchy() ? object->getComponent<eng::UiRect>() : nullptr;
        if (rect) {
            painter.picture(rect->screenRect(), "rounded", static_cast<int>(i) == picked_ ? kPicked : kFrame);
        }
    }
}

namespace {
const eng::Registration<TouchLayoutEditor> registration("TouchLayoutEditor", [](eng::TypeBuilder<TouchLayoutEditor>& t) {
    t.field("layout", &TouchLayoutEditor::layout)
        .field("sizeSlider", &TouchLayoutEditor::sizeSlider)
        .method("Mirror", &TouchLayoutEditor::Mirror)
        .method("Reset", &TouchLayoutEditor::Reset)
        .method("Done", &TouchLayoutEditor::Done)
        .method("SizeChanged", &TouchLayoutEditor::SizeChanged);
});
} // namespace

} // namespace sniper
