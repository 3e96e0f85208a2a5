#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

class TextTyping;

// The keys of a screen: while its object is the newest open screen with
// keys, the "Submit" button (Return, Enter) presses `submit` and
// the "Cancel" button (Escape, a pad's Start, a phone's back key) presses
// `cancel`, as a tap on those controls would. The in-play screen captures
// the pointer for mouse look; a screen opened over it releases the pointer
// until it closes. The front end's screens go back on "MenuBack" instead,
// which a pad's B presses too.
//
// A screen that types its text (`typing`, optional) takes the first
// "Submit" to show the rest of it; the next one presses `submit`.
class ScreenKeys : public eng::Component {
public:
    eng::ObjectRef submit;
    eng::ComponentRef<TextTyping> typing;
    eng::ObjectRef cancel;
    std::string cancelButton = "Cancel";
    bool capturesPointer = false;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void takeKeys();
    void press(const eng::ObjectRef& control, const char* field);
    void releaseUnlessCaptured();

    // The screens with keys that are open now, oldest first; the last one
    // has the keys. Each leaves the list when it is disabled, scene loads included.
    static inline std::vector<ScreenKeys*> open_;
    // The frame this screen got the keys: a key that opens or closes a
    // screen must not also press a control of the screen that has them next.
    long keysSince_ = 0;
};

} // namespace sniper
