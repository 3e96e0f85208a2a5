/*
 * Lets tests play the driving scenes as a player would, by on-screen controls, named buttons or
 * keyboard events. The free functions treat the town as a grid of junctions and plan a list of
 * points to drive through. driveToSpot() follows that list, reading the car's position, heading
 * and speed on each frame and turning them into held or released controls through hold(). Keyboard
 * events go another way: key() only queues them, and play() publishes them to the engine frame by
 * frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/mission/DrivingMission.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/vehicle_physics.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace driving_test {

using sniper::DrivingMission;

// Long enough for the briefing's whole line to type out.
inline constexpr float kTypingSeconds = 6.0f;

// The town's streets run along these lines and meet at every crossing of them.
inline constexpr float kStreetsX[] = {-120.0f, 0.0f, 120.0f};
inline constexpr float kStreetsZ[] = {-100.0f, 0.0f, 90.0f};

using Point = eng::Vec2; // x, z

// The junctions a point on a street lies between.
inline std::vector<Point> ends(Point p)
{
    // Streets of constant x are tried first, with 6 units of tolerance either side. For (2, 50)
    // this gives (0, 0) and (0, 90). Close to a middle junction two stretches match, so that
    // junction is listed twice, which route() tolerates.
    for (float x : kStreetsX) {
        if (std::abs(p.x - x) < 6.0f) {
            std::vector<Point> out;
            for (std::size_t i = 0; i + 1 < std::size(kStreetsZ); ++i) {
                if (p.y >= kStreetsZ[i] - 6.0f && p.y <= kStreetsZ[i + 1] + 6.0f) {
                    out.push_back({x, kStreetsZ[i]});
                    out.push_back({x, kStreetsZ[i + 1]});
                }
            }
            return out;
        }
    }
    // Not on a street of constant x, so the point is taken to lie on the nearest street of
    // constant z, however far off that is.
    float z = kStreetsZ[0];
    for (float s : kStreetsZ) {
        z = std::abs(p.y - s) < std::abs(p.y - z) ? s : z;
    }
    std::vector<Point> out;
    for (std::size_t i = 0; i + 1 < std::size(kStreetsX); ++i) {
        if (p.x >= kStreetsX[i] - 6.0f && p.x <= kStreetsX[i + 1] + 6.0f) {
            out.push_back({kStreetsX[i], z});
            out.push_back({kStreetsX[i + 1], z});
        }
    }
    return out;
}

// Distance measured along the axes. Between two junctions on one street this is the length of the
// street between them.
inline float along(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// The shortest way along the streets from `from` to `to`: the junctions to
// pass, then `to` itself.
inline std::vector<Point> route(Point from, Point to)
{
    // Dijkstra's algorithm over the nine junctions. Example: from (-120, -50) to (60, 0), both
    // ends of the first street cost 50; going by (-120, 0) and (0, 0) totals 50 + 120 + 60 = 230,
    // against 350 by (120, 0), so the path is those two junctions and then the target.
    std::vector<Point> nodes;
    for (float x : kStreetsX) {
        for (float z : kStreetsZ) {
            nodes.push_back({x, z});
        }
    }
    const std::size_t n = nodes.size();
    auto neighbours = [&](std::size_t i, std::size_t j) {
        const bool sameX = nodes[i].x == nodes[j].x, sameZ = nodes[i].y == nodes[j].y;
        // The limit rules out the 240 units from one outer x street to the other, but lets through
        // the 190 between the outer z streets, so a straight run along z can skip the middle
        // junction.
        return (sameX || sameZ) && along(nodes[i], nodes[j]) <= 220.0f && i != j;
    };
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    // -1 marks a junction reached straight from the start, and ends the walk back at the bottom.
    std::vector<int> previous(n, -1);
    std::vector<bool> done(n, false);
    for (Point e : ends(from)) {
        for (std::size_t i = 0; i < n; ++i) {
            // Exact float comparison works here because both sides are copies of the same street
            // constants.
            if (nodes[i].x == e.x && nodes[i].y == e.y) {
                cost[i] = std::min(cost[i], along(from, e));
            }
        }
    }
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i) {
            // Takes the cheapest junction not yet settled. One is settled per round, so `best`
            // always ends up as a valid index.
            if (!done[i] && (best == n || cost[i] < cost[best])) {
                best = i;
            }
        }
        done[best] = true;
        for (std::size_t j = 0; j < n; ++j) {
            if (neighbours(best, j) && cost[best] + along(nodes[best], nodes[j]) < cost[j]) {
                cost[j] = cost[best] + along(nodes[best], nodes[j]);
                previous[j] = static_cast<int>(best);
            }
        }
    }
    std::size_t last = n;
    float total = std::numeric_limits<float>::infinity();
    // The target lies between junctions, so the last leg is added to each candidate's cost before
    // choosing where to leave the grid.
    for (Point e : ends(to)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (nodes[i].x == e.x && nodes[i].y == e.y && cost[i] + along(e, to) < total) {
                total = cost[i] + along(e, to);
                last = i;
            }
        }
    }
    std::vector<Point> path{to};
    for (int i = static_cast<int>(last); i >= 0; i = previous[static_cast<std::size_t>(i)]) {
        path.insert(path.begin(), nodes[static_cast<std::size_t>(i)]);
    }
    return path;
}

// The real scenes, played through their controls: the driver holds the
// on-screen pedals and steering buttons, as a thumb would.
class DrivingSceneFixture : public frontend_test::FrontendFixture {
protected:
    // A thumb on (or off) an on-screen control, pressed once and let go once.
    void hold(const std::string& control, bool held)
    {
        // A control not seen before starts as false, that is, released. Acting only on a change
        // lets driveToSpot() call this on every frame without pressing the button again.
        bool& down = held_[control];
        if (held == down) {
            return;
        }
        auto* button = t.object("MainCanvas/" + control).getComponent<eng::Button>();
        ASSERT_NE(button, nullptr);
        held ? button->press() : button->release();
        down = held;
    }

    // Looks only at the roots of the scene, so a spot still under a parent is not found. Null if
    // there is none.
    eng::GameObject* activeSpot()
    {
        for (const auto& root : t.scene().roots()) {
            if (root->name().rfind("Spot", 0) == 0 && root->activeSelf()) {
                return root.get();
            }
        }
        return nullptr;
    }

    // Drives to the active spot along the streets and waits there until the
    // mission moves on. False if it never got there.
    bool driveToSpot(int maxFrames)
    {
        eng::GameObject* spot = activeSpot();
        if (!spot) {
            return false;
        }
        // Any change from this phase counts as moving on, so a caller that cares which phase
        // followed has to check it.
        const DrivingMission::Phase startPhase = mission()->phase();
        const eng::Vec3 goal3 = spot->transform().position();
        const Point goal{goal3.x, goal3.z};
        const eng::Vec3 at3 = car().transform().position();
        // Planned once from the starting position; the steering below corrects any drift from it.
        std::vector<Point> path = route({at3.x, at3.z}, goal);
        std::size_t next = 0;
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (mission()->phase() != startPhase) {
                release();
                return true;
            }
            const eng::Vec3 p3 = car().transform().position();
            const Point p{p3.x, p3.z};
            // A junction counts as passed within 6 units. The last point is never skipped, so
            // `aim` stays valid.
            while (next + 1 < path.size() && glm::length(path[next] - p) < 6.0f) {
                ++next;
            }
            const Point aim = path[next];
            const bool last = next + 1 == path.size();
            const float distance = glm::length(aim - p);
            const eng::Vec3 f = car().transform().forward();
            // Angles are measured from +z towards +x, so facing +x is 90 degrees. The wanted angle
            // below uses the same convention, with the point's y holding the world z.
            const float heading = glm::degrees(std::atan2(f.x, f.z));
            const float wanted = glm::degrees(std::atan2(aim.x - p.x, aim.y - p.y));
            const float error = eng::deltaAngle(heading, wanted);
            float speedGoal = 9.0f;
            if (distance < 18.0f) {
                // Junctions are taken at 4.5. At the spot the speed falls with distance: 5 at 11.5
                // units, 0.25 at 2 units, and 0 from 1.5 inwards.
                speedGoal = last ? std::max(0.0f, (distance - 1.5f) * 0.5f) : 4.5f;
            }
            if (std::abs(error) > 35.0f) {
                speedGoal = std::min(speedGoal, 4.5f);
            }
            const float speed = vehicle().forwardSpeed();
            // Within 2 units of the spot the pedals and steering are let go and the handbrake
            // alone holds the car until the phase changes.
            const bool stopHere = last && distance < 2.0f;
            // Two degrees of error either way are ignored, so the steering does not flick from
            // side to side on a straight.
            hold("SteerRight", !stopHere && error > 2.0f);
            hold("SteerLeft", !stopHere && error < -2.0f);
            hold("Accelerate", !stopHere && speed < speedGoal);
            // The car coasts between the goal and 1 above it, so accelerator and brake are never
            // held together.
            hold("Brake", !stopHere && speed > speedGoal + 1.0f && speed > 0.5f);
            hold("Handbrake", stopHere);
            t.frames(1);
        }
        return false;
    }

    void release()
    {
        // Has to name each control that driveToSpot() may hold; those already up are left alone by
        // hold().
        for (const char* c : {"Accelerate", "Brake", "SteerLeft", "SteerRight", "Handbrake"}) {
            hold(c, false);
        }
    }

    // "Submit" (Return) or "Cancel" (Escape) pressed for a frame and let go.
    void press(const std::string& button)
    {
        // One frame with the button down and one with it up, so that a following call is seen as a
        // new press.
        t.engine().input().setButton(button, true);
        t.frames(1);
        t.engine().input().setButton(button, false);
        t.frames(1);
    }
    std::string failureLine() { return t.object("DialogCanvas/LevelFailed/Panel/Hint").getComponent<eng::Text>()->text; }
    std::string briefingLine() { return t.object("DialogCanvas/Briefing/Panel/Objective").getComponent<eng::Text>()->text; }
    std::string gear() { return t.object("MainCanvas/Speedometer/Gear").getComponent<eng::Text>()->text; }
    // Looked up on each call instead of being kept, so the helpers follow the scene that is loaded
    // now.
    eng::GameObject& car() { return t.object("Car"); }
    eng::VehicleController& vehicle() { return *car().getComponent<eng::VehicleController>(); }
    DrivingMission* mission() { return car().getComponent<DrivingMission>(); }

    // A key of the keyboard, through the desktop's own input path.
    void key(const std::string& name, bool held)
    {
        // Nothing reaches the engine's input until play() publishes the keyboard.
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Key;
        e.name = name;
        e.held = held;
        keyboard_.inject(e);
    }
    // Frames pass with the keyboard's state published before each, as the desktop does.
    void play(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30, and the 1/60 s used by tapKey()
        // gives one frame even if the product falls just under 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            keyboard_.publish(t.engine().input(), testing_support::TestEngine::kFrame);
            t.frames(1);
        }
    }
    void tapKey(const std::string& name)
    {
        key(name, true);
        play(1.0f / 60.0f);
        key(name, false);
        play(1.0f / 60.0f);
    }

    // The state last given to each on-screen control, shared by driveToSpot(), release() and
    // direct calls to hold().
    std::map<std::string, bool> held_;
    eng::SdlInput keyboard_;
};

} // namespace driving_test
