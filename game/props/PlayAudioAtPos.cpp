/*
 * Gives a sound a temporary object with its own audio source and books that object's removal in
 * the same call. Props go through playFor, which hands the request to the component held in the
 * class-wide instance. That pointer is set in onCreated and cleared in onRemoved, so while it is
 * null a sound is reported and skipped.
 */
#include "game/props/PlayAudioAtPos.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

namespace {

const eng::Registration<PlayAudioAtPos> registration("PlayAudioAtPos");

} // namespace

PlayAudioAtPos* PlayAudioAtPos::instance = nullptr;

void PlayAudioAtPos::onCreated() { instance = this; }

// If A is created and then B, removing A leaves the pointer on B.
void PlayAudioAtPos::onRemoved()
{
    // Nobody may reach a removed player through the class-wide pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

eng::AudioSource* PlayAudioAtPos::PlayClipAt(const eng::AudioClipRef& clip, const eng::Vec3& pos, float vol,
                                              float blend, float pitch)
{
    if (!clip) {
        reportFault("PlayClipAt was given no clip");
        return nullptr;
    }
    eng::GameObject& temp = scene().createObject("TempAudio");
    temp.transform().setPosition(pos);
    auto* source = temp.addComponent<eng::AudioSource>();
    // Leaves the play() call below as the one thing that starts the sound.
    source->playOnAwake = false;
    source->clip = clip;
    source->spatialBlend = blend;
    source->volume = vol;
    source->pitch = pitch;
    source->play();
    // The returned source goes with the object, so a caller must not keep it beyond the clip's
    // length.
    scene().destroy(temp, clip->length());
    return source;
}

void PlayAudioAtPos::playFor(const eng::Component& caller, const eng::AudioClipRef& clip, const eng::Vec3& pos,
                             float vol, float blend, float pitch)
{
    if (!instance) {
        caller.reportFault("there is no PlayAudioAtPos in the scene to play its sound");
        return;
    }
    instance->PlayClipAt(clip, pos, vol, blend, pitch);
}

} // namespace sniper
