/*
 * Maps an animal's object name to one of eight clip fields and plays that clip as a one-shot on
 * the AudioSource found at start.
 */
#include "game/targets/SoundManager.h"

#include <fmt/format.h>

#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

void SoundManager::onStarted()
{
    audioSource = getComponent<eng::AudioSource>();
    if (!audioSource) {
        reportFault("the SoundManager has no AudioSource to play the calls on");
    }
}

// The result points into this component's own fields, so it must not outlive the component. Null
// means an unknown name, while a known name whose clip is unset returns a pointer to an empty
// reference; the caller treats the two differently.
const eng::AudioClipRef* SoundManager::callOf(const std::string& animalName) const
{
    // The scene objects bear these names, in this mixed case.
    const std::pair<const char*, const eng::AudioClipRef*> calls[] = {
        {"Fox", &foxSound},       {"Deer", &deerSound},        {"Wolf", &wolfSound},
        {"HIPPOPOTAMUS", &hippopotamusSound}, {"BEAR", &bearSound}, {"Gorilla", &gorillaSound},
        {"cheetah", &cheetahSound}, {"LION", &lionSound},
    };
    for (const auto& [name, clip] : calls) {
        if (animalName == name) {
            return clip;
        }
    }
    return nullptr;
}

void SoundManager::PlayAnimalSound(const std::string& animalName)
{
    const eng::AudioClipRef* clip = callOf(animalName);
    // An unknown name is passed over without an error line, and so is a missing source, which
    // onStarted reports. Only a known animal with no clip is reported from here.
    if (!clip || !audioSource) {
        return;
    }
    if (!*clip) {
        reportFault(fmt::format("no call clip is set for '{}'", animalName));
        return;
    }
    audioSource->playOneShot(*clip);
}

namespace {
const eng::Registration<SoundManager> registration("SoundManager", [](eng::TypeBuilder<SoundManager>& t) {
    // These strings are the registered names, and "hippotmousSound" and "gorrilaSound" are spelt
    // unlike their members. Whatever looks a field up by name must use the spelling given here.
    t.field("cheetahSound", &SoundManager::cheetahSound)
        .field("lionSound", &SoundManager::lionSound)
        .field("foxSound", &SoundManager::foxSound)
        .field("wolfSound", &SoundManager::wolfSound)
        .field("bearSound", &SoundManager::bearSound)
        .field("hippotmousSound", &SoundManager::hippopotamusSound)
        .field("gorrilaSound", &SoundManager::gorillaSound)
        .field("deerSound", &SoundManager::deerSound)
        .method("PlayAnimalSound", &SoundManager::PlayAnimalSound);
});
} // namespace

} // namespace sniper
