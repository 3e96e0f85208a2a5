/*
 * Gives the bots their hand profiles and holds points and turns to what a picture and a hand
 * allow.
 */
#include "app/autoplay/FairPlay.h"

#include <glm/geometric.hpp>

namespace app {

HandProfile FairPlay::expert() { return {"expert", 0.25f, 180.0f, 0.2f, 0.0f}; }

HandProfile FairPlay::novice() { return {"novice", 0.6f, 90.0f, 0.4f, 0.3f}; }

std::optional<HandProfile> FairPlay::profileNamed(const std::string& name)
{
    if (name == "expert") {
        return expert();
    }
    if (name == "novice") {
        return novice();
    }
    return std::nullopt;
}

bool FairPlay::insidePicture(const eng::Vec3& p, const eng::Vec2& size, float nearClip)
{
    return p.z > nearClip && p.x >= 0.0f && p.y >= 0.0f && p.x <= size.x && p.y <= size.y;
}

eng::Vec2 FairPlay::cappedTurn(const eng::Vec2& wanted, float degreesPerSecond, float seconds)
{
    // At 180 degrees a second, a 0.02 second frame allows 3.6 degrees, so a wanted (6, 8) becomes
    // (2.16, 2.88). A zero turn comes back as it is and is never divided by.
    const float most = degreesPerSecond > 0.0f && seconds > 0.0f ? degreesPerSecond * seconds : 0.0f;
    const float length = glm::length(wanted);
    // The turn keeps its direction; only its length is held to the cap.
    return length <= most ? wanted : wanted * (most / length);
}

} // namespace app
