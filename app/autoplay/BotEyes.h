#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace eng {
class Camera;
class Engine;
class GameObject;
class Scene;
} // namespace eng

namespace app {

// A person or animal that the camera has shown, as the player would have
// made it out: where its head and body were last seen and how it moved.
struct Sighting {
    std::string path;
    // An armed man or an animal: something to shoot. Anyone else is to be spared.
    bool target = false;
    bool animal = false;
    eng::Vec3 head{0.0f};
    eng::Vec3 body{0.0f};
    eng::Vec3 velocity{0.0f};
    double firstSeen = 0.0;
    double lastSeen = 0.0;
    bool inSightNow = false;

    // Where the part is now, as far as the last sight and its motion tell.
    eng::Vec3 expected(bool headPart, double now) const;
};

// What the bot knows of the mission's people and animals. It knows only
// what the camera showed: a thing is seen when it is inside the picture,
// large enough to be made out, and a ray from the camera reaches it, and it
// is kept in mind for a short while after it was last seen (FairPlay).
class BotEyes {
public:
    // Looks through the camera once; `now` is the game's clock.
    void look(eng::Engine& engine, const eng::Camera& camera, eng::Vec2 pictureSize, double now);
    const std::vector<Sighting>& known() const { return known_; }
    const Sighting* find(const std::string& path) const;
    void forgetAll() { known_.clear(); }

    // Whether the camera shows this object now, by the rules above.
    static bool shows(const eng::Scene& scene, const eng::Camera& camera, eng::Vec2 pictureSize,
                      const eng::GameObject& thing);

private:
    void saw(const eng::GameObject& thing, bool target, bool animal, double now);

    std::vector<Sighting> known_;
};

} // namespace app
