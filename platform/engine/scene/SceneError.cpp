/*
 * Builds the message of a level data error and keeps its three parts for separate reading.
 */
#include "platform/engine/scene/SceneError.h"

namespace eng {

namespace {

std::string describe(const std::string& file, const std::string& objectPath, const std::string& problem)
{
    if (objectPath.empty()) {
        // Without an object path the message is just "file: problem".
        return file + ": " + problem;
    }
    return file + ": object '" + objectPath + "': " + problem;
}

} // namespace

// The base class is initialised first, so `describe` reads the strings before they are moved into
// the members.
SceneError::SceneError(std::string file, std::string objectPath, std::string problem)
    : std::runtime_error(describe(file, objectPath, problem)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      problem_(std::move(problem))
{
}

} // namespace eng
