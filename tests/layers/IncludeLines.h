#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

// The #include lines our own files wrote, each read once. The build record
// says which headers a file's object opened, but not who opened which:
// these lines, matched against the record, say that.
class IncludeLines {
public:
    struct Line {
        std::string name; // as written between the quotes or brackets
        bool quoted = false;
    };

    const std::vector<Line>& of(const std::filesystem::path& file);

private:
    std::map<std::filesystem::path, std::vector<Line>> lines_;
};

} // namespace layers
