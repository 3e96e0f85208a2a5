/*
 * Picks one state per step from boolean parameters and plays its clip. Setting a parameter only
 * stores a value; the choice is made in advance, which starts or stops playback when the selected
 * state differs from the current one. States are tried in list order, so earlier ones take
 * priority, and a state without a parameter serves as the fallback.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/animation/AnimationSystem.h"

namespace eng {

namespace {

const Registration<Animator> registration("Animator", [](TypeBuilder<Animator>& t) {
    t.field("speed", &Animator::speed).field("states", &Animator::states).field("parameters", &Animator::parameters);
});

} // namespace

template class SubsystemMember<Animator, AnimationSystem>;

// Fallback states have an empty parameter, so an empty name would match them; setBool and getBool
// rule that out before asking.
bool Animator::hasParameter(std::string_view name) const
{
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.parameter == name; }) ||
           std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

// Every declared parameter has its value from the start, so that setting
// one in play (a civilian answering a call) finds it instead of adding it.
void Animator::onCreated()
{
    for (const AnimatorState& s : states) {
        if (!s.parameter.empty()) {
            values_.try_emplace(s.parameter, false);
        }
    }
    for (const std::string& p : parameters) {
        values_.try_emplace(p, false);
    }
}

void Animator::setBool(std::string_view name, bool value)
{
    if (name.empty() || !hasParameter(name)) {
        Log::error(fmt::format("'{}': Animator has no parameter '{}'", gameObject().path(), name));
        return;
    }
    // Set every frame by some behaviours: a known name is found, not copied.
    if (const auto it = values_.find(name); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(name), value);
    }
}

bool Animator::getBool(std::string_view name) const
{
    if (name.empty() || !hasParameter(name)) {
        Log::error(fmt::format("'{}': Animator has no parameter '{}'", gameObject().path(), name));
        return false;
    }
    const auto it = values_.find(name);
    // A parameter brought in by addState after creation has no entry until it is set, and reads
    // false.
    return it != values_.end() && it->second;
}

void Animator::addState(std::string parameter, AnimationClip clip)
{
    states.push_back(AnimatorState{std::move(parameter), std::move(clip)});
}

std::string Animator::currentClip() const
{
    // The index dates from the last advance and may lie beyond a list shortened since.
    return current_ && *current_ < states.size() ? states[*current_].clip.name : std::string();
}

std::optional<std::size_t> Animator::selectedState() const
{
    std::optional<std::size_t> fallback;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string& p = states[i].parameter;
        if (p.empty()) {
            // The first fallback is remembered while the search goes on. With parameters run,
            // empty, aim and only aim true, index 2 wins; with none true, index 1 is chosen.
            if (!fallback) {
                fallback = i;
            }
            continue;
        }
        const auto it = values_.find(p);
        if (it != values_.end() && it->second) {
            return i;
        }
    }
    return fallback;
}

void Animator::advance(float dt)
{
    const auto selected = selectedState();
    // Starting only on a change lets the clip run on; a start in every step would hold it at its
    // beginning.
    if (selected != current_) {
        current_ = selected;
        if (selected) {
            playback_.start(*selected);
        } else {
            playback_.stop();
        }
    }
    if (current_) {
        playback_.advance(states[*current_].clip, gameObject(), dt * speed);
    }
}

} // namespace eng
