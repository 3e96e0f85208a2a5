#include "platform/ad_services/AdServiceLocator.h"

#include "platform/ad_services/NullAdServices.h"
#include "platform/engine/core/Engine.h"

namespace eng {

namespace {

// They keep nothing, so every engine can share them.
AdServices& nothingToShow()
{
    static NullAdServices none;
    return none;
}

} // namespace

AdServices& AdServiceLocator::services(const Engine& engine)
{
    AdServices* provided = engine.provided<AdServices>();
    return provided ? *provided : nothingToShow();
}

void AdServiceLocator::provide(Engine& engine, AdServices* services) { engine.provide<AdServices>(services); }

} // namespace eng
