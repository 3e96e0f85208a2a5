/*
 * Decides after each frame, control by control, whether its widgets may show. A covering screen
 * hides every control; otherwise only touch-only ones can hide, depending on the player's setting,
 * the input style and the editors. hide and show work through hidden_, which runs parallel to
 * `controls` and remembers which widgets were switched off here.
 */
#include "game/hud/CoveredControls.h"

#include <algorithm>

#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Widget.h"

namespace sniper {

namespace {
bool unset(const eng::ObjectRef& o) { return !o; }
} // namespace

void CoveredControls::onStarted()
{
    // Sized before the check that may return early, because onAfterFrame still runs after a fault
    // and indexes hidden_ by control.
    hidden_.resize(controls.size());
    for (const auto* list : {&screens, &controls, &touchOnly, &editors}) {
        if (std::any_of(list->begin(), list->end(), unset)) {
            reportFault("every entry of screens, controls, touchOnly and editors must name an object");
            return;
        }
    }
}

bool CoveredControls::touchControlsWanted() const
{
    switch (static_cast<TouchControlsShown>(PlayerSettings(engine().settings()).get(Setting::TouchControls))) {
    case TouchControlsShown::Always:
        return true;
    case TouchControlsShown::Never:
        return false;
    case TouchControlsShown::WithTouch:
        break;
    }
    // Reached for WithTouch, and also for a stored number that matches none of the cases.
    return engine().input().style() == eng::InputStyle::Touch;
}

// Every frame, not only on a change: a control shown meanwhile by its own
// owner under a screen hides too.
void CoveredControls::onAfterFrame()
{
    const bool covered = anyShown(screens);
    // An open editor outweighs even the setting Never, as the controls have to be visible to be
    // placed.
    const bool touchWanted = touchControlsWanted() || anyShown(editors);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const eng::GameObject* control = controls[i].get();
        if (control && (covered || (!touchWanted && isTouchOnly(*control)))) {
            hide(*control, hidden_[i]);
        } else {
            // Also taken for a control whose object is gone; with nothing recorded the call does
            // nothing.
            show(hidden_[i]);
        }
    }
}

bool CoveredControls::anyShown(const std::vector<eng::ObjectRef>& objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [](const eng::ObjectRef& s) { return s && s->activeInHierarchy(); });
}

bool CoveredControls::isTouchOnly(const eng::GameObject& control) const
{
    return std::any_of(touchOnly.begin(), touchOnly.end(),
                       [&](const eng::ObjectRef& t) { return t.get() == &control; });
}

void CoveredControls::hide(const eng::GameObject& control, Hidden& hidden)
{
    for (eng::Widget* w : control.getComponentsInChildren<eng::Widget>(true)) {
        // hide runs on every frame while the control is hidden. Testing enabled() keeps widgets
        // already off from being recorded again, and leaves out those their owner had switched
        // off, which show must not turn on.
        if (w->enabled()) {
            w->setEnabled(false);
            hidden.emplace_back(w);
        }
    }
}

void CoveredControls::show(Hidden& hidden)
{
    for (const auto& w : hidden) {
        // A widget may have gone since it was recorded, so each reference is looked up again.
        if (eng::Widget* widget = w.get()) {
            widget->setEnabled(true);
        }
    }
    hidden.clear();
}

namespace {
const eng::Registration<CoveredControls> registration("CoveredControls", [](eng::TypeBuilder<CoveredControls>& t) {
    t.field("screens", &CoveredControls::screens)
        .field("controls", &CoveredControls::controls)
        .field("touchOnly", &CoveredControls::touchOnly)
        .field("editors", &CoveredControls::editors);
});
} // namespace

} // namespace sniper
