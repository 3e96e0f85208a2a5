/*
 * Builds the JSON scenes the animal tests load: world() lays down the ground, the player and the
 * sound manager, then appends the animals that animal() describes. Tests change single fields
 * through the override arguments, or edit the returned document by index before loading it. The
 * order of objects, components and children is therefore part of the contract.
 */
#include "tests/game/targets/AnimalFixture.h"

namespace animal_test {

namespace {
// Lets scene data create the recorder by the type name "TestPlayerPain", which world() puts on the
// player. It shares a source file with world(), so a test that links one gets the other.
const eng::Registration<PlayerPain> painRegistration("TestPlayerPain");

json at(const eng::Vec3& v) { return json::array({v.x, v.y, v.z}); }
} // namespace

json animationClips()
{
    // Each key is a time followed by x, y, z. The position tracks rest at 0.5, the height at which
    // animal() places the body, so starting a clip causes no jump. Only idle and run loop; bite
    // and die are left without a wrap mode.
    return json::parse(R"([
        {"name": "stand", "tracks": [{"path": "Body", "position": [[0, 0, 0.5, 0]]}]},
        {"name": "idle", "wrap": "loop", "length": 1,
         "tracks": [{"path": "Body", "position": [[0, 0, 0.5, 0], [1, 0, 0.5, 0]]}]},
        {"name": "run", "wrap": "loop", "length": 0.5,
         "tracks": [{"path": "Body", "position": [[0, 0, 0.5, 0], [0.25, 0, 0.6, 0], [0.5, 0, 0.5, 0]]}]},
        {"name": "bite", "length": 0.5, "tracks": [{"path": "Body", "rotation": [[0, 0, 0, 0], [0.5, 20, 0, 0]]}]},
        {"name": "die", "length": 1, "tracks": [{"path": "Body", "rotation": [[0, 0, 0, 0], [1, 0, 0, 90]]}]}
    ])");
}

json animal(const std::string& name, const eng::Vec3& position, const json& ai, const json& damage)
{
    json behaviour = {{"type", "AnimalAiCollider"}, {"damagePower", 10}, {"idleAnim", "idle"},
                      {"runAnim", "run"},            {"attack2Anim", "bite"}, {"AttackAbleAnimal", true}};
    // A caller that writes {} to skip this argument passes a null json, not an empty object, and
    // update() throws on null. The update is shallow: a given field replaces the default and the
    // others stay.
    if (ai.is_object()) {
        behaviour.update(ai);
    }
    json life = {{"type", "AnimalDamage"}, {"animalLife", 6}, {"dieAnim", "die"}, {"animalKillReward", 50},
                 {"targetKilling", true}};
    if (damage.is_object()) {
        life.update(damage);
    }
    // AnimalAiTest swaps component 3, erases component 4 and keeps child 0, so new components
    // belong at the end and the body must stay the first child.
    return {
        {"name", name},
        {"position", at(position)},
        {"components",
         json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                      {{"type", "NavMeshAgent"}, {"speed", 2}},
                      {{"type", "Animation"}, {"clip", "stand"}, {"clips", animationClips()}},
                      behaviour,
                      life})},
        {"children",
         json::array({
             {{"name", "Body"},
              {"tag", "Animal"},
              {"position", {0, 0.5, 0}},
              {"components", {{{"type", "BoxCollider"}, {"size", {0.6, 0.6, 1.2}}}}}},
             {{"name", "Detection"},
              {"layer", 2},
              {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 10}},
                              {{"type", "PlayerDetection"}}}}},
             {{"name", "Attack"},
              {"tag", "AttackingCollider"},
              {"layer", 2},
              {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 2}},
                              {{"type", "PlayerDetection"}}}}},
         })},
    };
}

json world(const eng::Vec3& playerAt, const std::vector<json>& extra)
{
    json objects = json::array();
    // A box 1 m high centred at -0.5 has its top at y 0, where animals and player stand. It
    // reaches 65 m each way, enough for a player at z -60.
    objects.push_back({{"name", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {130, 1, 130}}, {"walkable", true}}}}});
    // Around a million, floats are still 1/16 apart, so the whole-number falls that PlayerPain
    // subtracts come out exact.
    objects.push_back({{"name", "FPS Player"},
                       {"tag", "Player"},
                       {"position", at(playerAt)},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                         {{"type", "BoxCollider"}, {"size", {0.6, 1.8, 0.6}}, {"center", {0, 0.9, 0}}},
                         // Health enough for every bite of a test.
                         {{"type", "FPSPlayer"}, {"hitPoints", 1e6}, {"maximumHitPoints", 1e6}},
                         {{"type", "TestPlayerPain"}}}}});
    // Must stay the third object, because tests erase or replace index 2 to change the sound
    // manager.
    objects.push_back({{"name", "SoundManager"},
                       {"components",
                        {{{"type", "AudioSource"}, {"playOnAwake", false}},
                         {{"type", "SoundManager"},
                          {"cheetahSound", "snarl"},
                          {"lionSound", "roar"},
                          {"foxSound", "bark"},
                          {"wolfSound", "howl"},
                          {"bearSound", "growl"},
                          {"hippotmousSound", "grunt"},
                          {"gorrilaSound", "deathCry"},
                          {"deerSound", "bleat"}}}}});
    for (const auto& e : extra) {
        objects.push_back(e);
    }
    return {{"objects", objects}};
}

} // namespace animal_test
