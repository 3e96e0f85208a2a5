// Checks the layer rules against the build's own record of what each file
// opened (Ninja's deps log), so it costs no compiling of its own:
//
//   layer_rules --ninja NINJA --build BUILD_DIR --source TREE [--source TREE...]
//               --library NAME=FOLDER...
//
// Exits 0 when every rule holds, 1 naming each fault, 2 when it cannot check
// (no build record yet, a record older than its build, a wrong argument).

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/layers/BuildRecord.h"
#include "tests/layers/LayerRules.h"

namespace {

// An empty build or sources means the flag was not given, which parse refuses at its end; ninja
// alone starts with a usable value.
struct Arguments {
    std::filesystem::path ninja = "ninja";
    std::filesystem::path build;
    std::vector<std::filesystem::path> sources;
    std::vector<layers::Library> libraries;
};

Arguments parse(int argc, char** argv)
{
    Arguments args;
    // Maps a library's name to its index in args.libraries. An index stays right when push_back
    // moves the elements; a pointer would not.
    std::map<std::string, std::size_t> libraryAt;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Each flag takes a value, so this comes before the flag is recognised: an unknown word at
        // the very end is reported as lacking one.
        if (i + 1 >= argc) {
            throw std::runtime_error("usage: " + std::string(flag) + " needs a value");
        }
        const std::string value = argv[++i];
        if (flag == "--ninja") {
            args.ninja = value;
        } else if (flag == "--build") {
            args.build = value;
        } else if (flag == "--source") {
            args.sources.emplace_back(value);
        } else if (flag == "--library" && value.find('=') != std::string::npos) {
            const std::string name = value.substr(0, value.find('='));
            // The size is read before the push, so it is the new entry's index. With A=x, B=y, A=z
            // the result is A {x, z} at 0 and B {y} at 1.
            auto [at, added] = libraryAt.try_emplace(name, args.libraries.size());
            if (added) {
                args.libraries.push_back({name, {}});
            }
            // Splits at the first '=', so a folder may itself contain one.
            args.libraries[at->second].folders.emplace_back(value.substr(value.find('=') + 1));
        } else {
            // A --library value without '=' ends up here too.
            throw std::runtime_error("usage: unknown argument " + std::string(flag) + " " + value);
        }
    }
    if (args.build.empty() || args.sources.empty()) {
        throw std::runtime_error("usage: layer_rules --build DIR --source DIR [--ninja PATH] [--library NAME=DIR]...");
    }
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    try {
        const Arguments args = parse(argc, argv);
        layers::LayerRules rules(args.sources, args.libraries);
        const std::vector<std::string> faults = rules.check(layers::BuildRecord::read(args.ninja, args.build));
        // Comes before the faults are printed, because a verdict drawn from old records would
        // mislead. It has to follow check, which does the counting.
        if (!rules.staleObjects().empty()) {
            std::fprintf(stderr, "layer rules: the build record is older than %zu objects (%s first): build, then check\n",
                         rules.staleObjects().size(), rules.staleObjects().front().c_str());
            return 2;
        }
        // With nothing checked there are no faults either, and the run would otherwise exit 0.
        if (rules.checkedObjects() == 0) {
            std::fprintf(stderr, "layer rules: no object of platform/, game/ or app/ in the build record of %s\n",
                         args.build.c_str());
            return 2;
        }
        // Faults go to stdout, reasons for not checking to stderr.
        for (const auto& fault : faults) {
            std::printf("%s\n", fault.c_str());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("layer rules: %d objects of platform/, game/ and app/ checked in %.2f s, %zu faults\n",
                    rules.checkedObjects(), seconds, faults.size());
        return faults.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        // Covers parse errors as well, and keeps them apart from exit code 1.
        std::fprintf(stderr, "layer rules: %s\n", e.what());
        return 2;
    }
}
