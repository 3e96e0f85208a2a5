#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class Text;
}

namespace sniper {

// The stored coin balance on a screen, as the shop writes it ("1500 $").
// It follows the store every frame, so a purchase, a mission's pay or a
// kill reward shows as soon as it is stored.
class CoinBalance : public eng::Component {
public:
    eng::ComponentRef<eng::Text> text;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void show();

    // The balance written last: the text is only rebuilt when it changes.
    std::optional<std::int32_t> shown_;
};

} // namespace sniper
