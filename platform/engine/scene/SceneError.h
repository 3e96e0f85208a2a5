#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A fault in level data: which file, which object, what is wrong.
class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, std::string objectPath, std::string problem);

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string objectPath_;
    std::string problem_;
};

} // namespace eng
