#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/layers/BuildRecord.h"
#include "tests/layers/IncludeLines.h"

namespace layers {

// A third-party library by the folders its headers sit in.
struct Library {
    std::string name;
    std::vector<std::filesystem::path> folders;
};

// A file an object was built from, as the rules see it.
struct Header {
    std::filesystem::path path;
    std::string project; // its path in a source tree ("platform/engine/core/Log.h"), or empty
    std::string library; // the library it belongs to, or empty
};

// The rules of the layers, checked against what the build itself recorded:
// which headers every object of platform/, game/ and app/ opened, directly
// or through other headers. Tests, benchmarks and tools may see anything.
class LayerRules {
public:
    // A rule on what an object may reach, by the path of its source.
    struct ReachRule {
        std::string says;
        std::function<bool(const Header&)> about;
        std::function<bool(std::string_view source, const Header&)> allows;
    };
    // A rule on which of our files may include a header with its own #include.
    struct IncludeRule {
        std::string says;
        std::function<bool(const Header&)> about;
        std::function<bool(std::string_view includer)> allows;
    };

    // Every library the rules name must be among `libraries`, so that a
    // library that went missing from the build cannot switch a rule off.
    LayerRules(std::vector<std::filesystem::path> sourceRoots, std::vector<Library> libraries);

    // One line per fault: the file, the rule it breaks, and the chain of includes.
    std::vector<std::string> check(const BuildRecord& record);
    int checkedObjects() const { return checked_; }
    // Objects whose record is older than their output: build first.
    const std::vector<std::string>& staleObjects() const { return stale_; }

private:
    struct Reached;

    const Header& classify(const std::filesystem::path& path);
    void checkObject(const std::vector<std::filesystem::path>& inputs, std::vector<std::string>& faults);

    std::vector<std::filesystem::path> roots_;
    std::vector<Library> libraries_;
    std::vector<ReachRule> reachRules_;
    std::vector<IncludeRule> includeRules_;
    std::map<std::filesystem::path, Header> headers_;
    IncludeLines includes_;
    int checked_ = 0;
    std::vector<std::string> stale_;
};

} // namespace layers
