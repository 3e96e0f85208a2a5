/*
 * Colours the three shop tabs by the selected gun type in Constants, which is read afresh each
 * frame, so nothing has to tell this component of a change.
 */
#include "game/frontend/CategoryTabs.h"

#include "game/state/Constants.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Image.h"

namespace sniper {

void CategoryTabs::onStarted()
{
    if (!pistols || !snipers || !rifles) {
        reportFault("each of pistols, snipers and rifles needs its tab");
    }
    // Colours the tabs at once, so they don't wait for the first frame in the colours the scene
    // gave them.
    onFrame();
}

void CategoryTabs::onFrame()
{
    const GunType shown = Constants::of(*this).constSelectedGunType;
    const std::pair<eng::Image*, GunType> tabs[] = {
        {pistols.get(), GunType::Pistol}, {snipers.get(), GunType::Sniper}, {rifles.get(), GunType::Rifle}};
    for (const auto& [tab, type] : tabs) {
        // A tab that isn't set was reported at start; the others are still coloured.
        if (tab) {
            tab->color = type == shown ? lit : unlit;
        }
    }
}

namespace {
const eng::Registration<CategoryTabs> registration("CategoryTabs", [](eng::TypeBuilder<CategoryTabs>& t) {
    t.field("pistols", &CategoryTabs::pistols)
        .field("snipers", &CategoryTabs::snipers)
        .field("rifles", &CategoryTabs::rifles)
        .field("lit", &CategoryTabs::lit)
        .field("unlit", &CategoryTabs::unlit);
});
} // namespace

} // namespace sniper
