#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class Image;
}

namespace sniper {

// The shop's category tabs: only the tab of the category on show is lit.
// It follows the remembered category every frame, so a tab tapped, the
// shop's own start and anything else that changes the category all show.
class CategoryTabs : public eng::Component {
public:
    eng::ComponentRef<eng::Image> pistols;
    eng::ComponentRef<eng::Image> snipers;
    eng::ComponentRef<eng::Image> rifles;
    eng::Color lit{0.91f, 0.57f, 0.18f, 1.0f};
    eng::Color unlit{0.23f, 0.27f, 0.34f, 1.0f};

protected:
    void onStarted() override;
    void onFrame() override;
};

} // namespace sniper
