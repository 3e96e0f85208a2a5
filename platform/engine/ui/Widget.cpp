/*
 * Answers each widget geometry query afresh from its object's UiRect frame, caching nothing.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/ui/UiRect.h"

namespace eng {

Rect Widget::screenRect() const { return UiRect::frameOf(gameObject()).rect; }

float Widget::uiScale() const { return UiRect::frameOf(gameObject()).scale; }

} // namespace eng
