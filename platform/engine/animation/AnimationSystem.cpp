/*
 * Holds non-owning pointers to the enabled players and animators and steps them in each late
 * frame, clip players before animators. Members come in through join or the scan in sceneLoaded,
 * and go out through leave or the clearing at unload.
 */
#include "platform/engine/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/engine/scene/Scene.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"

namespace eng {

namespace {

template <class T> void addOnce(std::vector<T*>& list, T& item)
{
    // sceneLoaded can meet a component that has already joined; listed twice, it would advance
    // twice a frame.
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T> void removeFrom(std::vector<T*>& list, T& item)
{
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

} // namespace

void AnimationSystem::join(Animation& animation) { addOnce(animations_, animation); }
void AnimationSystem::leave(Animation& animation) { removeFrom(animations_, animation); }
void AnimationSystem::join(Animator& animator) { addOnce(animators_, animator); }
void AnimationSystem::leave(Animator& animator) { removeFrom(animators_, animator); }

void AnimationSystem::sceneLoaded(Scene& scene)
{
    // Players enabled before this system existed join now.
    for (Component* c : scene.liveComponents()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* a = dynamic_cast<Animation*>(c)) {
            join(*a);
        } else if (auto* b = dynamic_cast<Animator*>(c)) {
            join(*b);
        }
    }
}

void AnimationSystem::sceneUnloading(Scene&)
{
    animations_.clear();
    animators_.clear();
}

void AnimationSystem::lateFrame(float dt)
{
    // join and leave change these vectors, so calling either from within advance could invalidate
    // the running loop.
    for (Animation* a : animations_) {
        a->advance(dt);
    }
    for (Animator* a : animators_) {
        a->advance(dt);
    }
}

} // namespace eng
