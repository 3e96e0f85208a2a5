#include "game/hud/CoveredControls.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Widget.h"

namespace sniper {

void CoveredControls::onStarted()
{
    const auto unset = [](const eng::ObjectRef& o) { return !o; };
    if (std::any_of(screens.begin(), screens.end(), unset) || std::any_of(controls.begin(), controls.end(), unset)) {
        reportFault("every entry of screens and controls must name an object");
    }
}

void CoveredControls::onAfterFrame()
{
    const bool now = anyScreenShown();
    if (now == covered_) {
        if (covered_) {
            hide(); // a control shown meanwhile under the screen hides too
        }
        return;
    }
    covered_ = now;
    if (covered_) {
        hide();
    } else {
        show();
    }
}

bool CoveredControls::anyScreenShown() const
{
    return std::any_of(screens.begin(), screens.end(),
                       [](const eng::ObjectRef& s) { return s && s->activeInHierarchy(); });
}

void CoveredControls::hide()
{
    for (const eng::ObjectRef& control : controls) {
        if (!control) {
            continue;
        }
        for (eng::Widget* w : control->getComponentsInChildren<eng::Widget>(true)) {
            if (w->enabled()) {
                w->setEnabled(false);
                hidden_.emplace_back(w);
            }
        }
    }
}

void CoveredControls::show()
{
    for (const auto& w : hidden_) {
        if (eng::Widget* widget = w.get()) {
            widget->setEnabled(true);
        }
    }
    hidden_.clear();
}

namespace {
const eng::Registration<CoveredControls> registration("CoveredControls", [](eng::TypeBuilder<CoveredControls>& t) {
    t.field("screens", &CoveredControls::screens).field("controls", &CoveredControls::controls);
});
} // namespace

} // namespace sniper
