#pragma once

#include "platform/engine/scene/Component.h"

namespace eng {

// A component that belongs to one of the engine's subsystems while it is
// enabled: it joins the system when enabled and leaves it when disabled.
// When it is removed the system forgets it, or, for a system that keeps
// nothing of a member once it has left, it leaves. A system that keeps no
// list of its members needs no join. Without that system in the engine (a
// bare engine in a tool or a test) the component stays out and does without.
//
// The system is looked up each time: a system added after the scene went live
// takes in the components enabled before it, and they must leave it as well.
//
// Neither the engine nor the system need be complete where the member is
// declared: the member's header declares the instantiation extern, and its
// .cpp, which knows both, instantiates it once.
template <class Member, class System> class SubsystemMember : public Component {
protected:
    System* system() const;

    void onEnabled() override;
    void onDisabled() override;
    void onRemoved() override;

private:
    Member& member() { return static_cast<Member&>(*this); }
};

// Reached through the member, whose type depends on the parameters, so that
// the engine's type is needed only where this is instantiated.
template <class Member, class System> System* SubsystemMember<Member, System>::system() const
{
    return static_cast<const Member&>(*this).engine().template subsystem<System>();
}

template <class Member, class System> void SubsystemMember<Member, System>::onEnabled()
{
    if constexpr (requires(System& s, Member& m) { s.join(m); }) {
        if (System* s = system()) {
            s->join(member());
        }
    }
}

template <class Member, class System> void SubsystemMember<Member, System>::onDisabled()
{
    if (System* s = system()) {
        s->leave(member());
    }
}

template <class Member, class System> void SubsystemMember<Member, System>::onRemoved()
{
    if (System* s = system()) {
        if constexpr (requires(System& sys, Member& m) { sys.forget(m); }) {
            s->forget(member());
        } else {
            s->leave(member());
        }
    }
}

} // namespace eng
