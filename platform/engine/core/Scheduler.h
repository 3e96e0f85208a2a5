#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Routine.h"

namespace eng {

class Component;
class GameObject;
struct Time;

// The timed work of one scene: routines waiting on a clock, delayed calls of
// methods by name, and delayed removals. Everything counts scaled game time
// unless a routine asked for real time.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void startRoutine(Component& owner, std::string name, Routine routine, const Time& now);
    void stopRoutines(const Component& owner, std::string_view name);
    void stopAllRoutines(const Component& owner);
    int runningRoutines(const Component& owner) const;

    void invoke(Component& owner, std::string method, float delay, float repeatRate, const Time& now);
    void cancelInvokes(const Component& owner, std::string_view method); // empty name: all
    bool isInvoking(const Component& owner, std::string_view method) const;

    void removeLater(GameObject& object, float delay, const Time& now);
    // Drops pending removals of an object that is already going away.
    void forgetObject(const GameObject& object);

    // Everything owned by a component that is going away.
    void forget(const Component& owner);

    // Resumes due routines and calls due methods; returns the objects whose
    // removal time has come.
    std::vector<GameObject*> runDue(const Time& now);

private:
    struct RoutineEntry {
        Component* owner;
        std::string name;
        Routine::Handle handle;
        double wakeAt;
        bool scaled;
        long startedFrame;
        bool cancelled = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::string method;
        double dueAt;
        float repeatRate; // 0: once
        bool cancelled = false;
    };
    struct RemovalEntry {
        GameObject* object;
        double dueAt;
    };

    // Sets the wake-up time of a routine that just suspended, or ends it
    // when it finished or was cancelled while it ran.
    static void park(RoutineEntry& entry, const Time& now);
    static bool due(double at, double now);
    void sweep();

    // Entries stay put while routines run, since a routine may start others.
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<RemovalEntry> removals_;
    bool running_ = false;
};

} // namespace eng
