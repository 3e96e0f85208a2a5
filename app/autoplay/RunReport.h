#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// The scorer's sheet of one autoplay run: it watches the game as a referee
// would, and none of it reaches the bots.
class RunReport {
public:
    RunReport(std::string bot, std::uint32_t seed) : bot_(std::move(bot)), seed_(seed) {}

    // Counts the shots and hits of the frame that just ran.
    void observe(eng::Engine& engine);
    // A driving mission's number and its clock when the drive began.
    void drivingBegan(int mission, float timeLimit);
    // The sheet: mission, bot, seed, result, time used and left, shots, hits,
    // head shots; the result is what the results screen on show says ("none" without one).
    nlohmann::json sheet(eng::Engine& engine, const std::string& result) const;

private:
    std::string bot_;
    std::uint32_t seed_;
    int shots_ = 0;
    int hits_ = 0;
    int rounds_ = -1;
    std::map<const void*, float> health_;
    bool driving_ = false;
    int drivingMission_ = 0;
    float drivingLimit_ = 0.0f;
};

} // namespace app
