#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

// A short line on a screen that tells the player what became of the stored
// progress: restored from the backup, partly set aside, lost, or not being
// saved. While all is well its banner stays hidden.
class ProgressNotice : public eng::Component {
public:
    // Shown only while there is something to say.
    eng::ObjectRef banner;
    eng::ComponentRef<eng::Text> text;

    static constexpr const char* kRestored = "Your saved progress was damaged; it was restored from a backup.";
    static constexpr const char* kSalvaged = "Part of your saved progress was damaged and has been set aside.";
    static constexpr const char* kLost = "Your saved progress was damaged and could not be restored.";
    static constexpr const char* kNotSaving = "Progress cannot be saved right now.";
    static constexpr const char* kNotKept = "Progress cannot be saved in the data folder and will not be kept.";
    static constexpr const char* kOpenElsewhere = "The game is open elsewhere; progress made here is not saved.";

    // What there is to say about the stored settings, or nothing.
    static std::string noticeFor(const eng::Settings& settings);

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void show(const std::string& notice);
};

} // namespace sniper
