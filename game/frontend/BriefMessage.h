#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"

namespace eng {
class Text;
}

namespace sniper {

// A short line that answers a tap ("Need 350 more coins") and goes again by
// itself. It counts real time, so it also goes on a frozen screen.
class BriefMessage : public eng::Component {
public:
    // Shown while the line is up; this component's own object stays active.
    eng::ObjectRef banner;
    eng::ComponentRef<eng::Text> text;
    float seconds = 2.0f;

    // Shows `line` for `seconds` from now, over any line still up.
    void Show(const std::string& line);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void setShown(bool shown);

    float left_ = 0.0f;
};

} // namespace sniper
