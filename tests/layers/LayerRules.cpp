/*
 * Holds the layering rules and tests a build record against them. The constructor fixes the source
 * roots and library folders, by which classify sorts each path into project, library or neither.
 * check picks the up-to-date objects whose source lies in a layer, adds what their precompiled
 * header opened and passes the inputs to checkObject. That one takes what was reached from the
 * record, and works out who included what from the #include lines, so that a fault can show the
 * chain of files leading to it.
 */
#include "tests/layers/LayerRules.h"

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace layers {

namespace {

// Prefixes of project paths, compared as plain text. The closing slash or dot matters:
// "OpenAlRenderer." covers the .h and .cpp of that name, but not a file called
// OpenAlRendererPool.cpp.
constexpr std::string_view kSdlBackend = "platform/engine/backend/sdl/";
constexpr std::string_view kOsBackend = "platform/engine/backend/os/";
constexpr std::string_view kAudioOutput = "platform/engine/audio/detail/OpenAlRenderer.";
constexpr std::string_view kFont = "platform/engine/ui/Font.";
constexpr std::string_view kGlHeader = "platform/engine/render/detail/GlApi.h";
constexpr std::string_view kEngine = "platform/engine/";
// These must be spelled as the caller names its libraries; the constructor refuses to go on if one
// of them has no folder.
const std::vector<std::string> kPlatformOnly = {"SDL", "GL", "OpenAL", "fontconfig",
                                                "FreeType", "Bullet", "Recast", "stb"};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A file outside the source roots has an empty project path and so is in no layer.
bool inLayer(std::string_view path) { return startsWith(path, "platform/") || startsWith(path, "game/") || startsWith(path, "app/"); }

auto library(std::string name)
{
    return [name = std::move(name)](const Header& h) { return h.library == name; };
}

auto within(std::string_view folder)
{
    // The lambda keeps a view, not a copy, so the folder must be a literal or constant that
    // outlives the rule.
    return [folder](std::string_view source, const Header&) { return startsWith(source, folder); };
}

// The module a detail/ header is private to: the folder that holds the detail/ folder.
std::string_view moduleOf(std::string_view project)
{
    // For "platform/engine/audio/detail/X.h" this gives "platform/engine/audio/". The slash is
    // kept so that a sibling folder "audio2/" does not pass for the same module. The result is a
    // view into the argument.
    const auto at = project.find("/detail/");
    return at == std::string_view::npos ? std::string_view{} : project.substr(0, at + 1);
}

// A kit is any part of the platform beside the engine: its folder or its umbrella header.
bool isKit(std::string_view project)
{
    // The engine's own umbrella header lies outside platform/engine/, so the prefix alone would
    // take it for a kit.
    return startsWith(project, "platform/") && !startsWith(project, kEngine) && project != "platform/engine.h";
}

// Each rule has its text, a test for the headers it is about, and a test for the sources that may
// reach them. The source compiled is what counts here, however many headers lie between.
std::vector<LayerRules::ReachRule> reachRules()
{
    std::vector<LayerRules::ReachRule> rules;
    rules.push_back({"platform/ never reaches game/ or app/",
                     [](const Header& h) { return startsWith(h.project, "game/") || startsWith(h.project, "app/"); },
                     [](std::string_view source, const Header&) { return !startsWith(source, "platform/"); }});
    rules.push_back({"game/ and app/ never reach a library only the platform may use",
                     [](const Header& h) {
                         return std::find(kPlatformOnly.begin(), kPlatformOnly.end(), h.library) != kPlatformOnly.end();
                     },
                     within("platform/")});
    rules.push_back({"SDL only in the SDL backend", library("SDL"), within(kSdlBackend)});
    rules.push_back({"OpenAL only in the audio output", library("OpenAL"), within(kAudioOutput)});
    rules.push_back({"fontconfig only in the OS backend", library("fontconfig"), within(kOsBackend)});
    rules.push_back({"FreeType only in the interface's font", library("FreeType"), within(kFont)});
    rules.push_back({"a detail/ folder only from its own module",
                     [](const Header& h) { return !moduleOf(h.project).empty(); },
                     [](std::string_view source, const Header& h) { return startsWith(source, moduleOf(h.project)); }});
    rules.push_back({"the engine reaches no kit", [](const Header& h) { return isKit(h.project); },
                     [](std::string_view source, const Header&) { return !startsWith(source, kEngine); }});
    return rules;
}

// Unlike the reach rules, these judge the file that wrote the #include. A platform source may thus
// reach GL through the one header, but not include it directly.
std::vector<LayerRules::IncludeRule> includeRules()
{
    return {{"GL only through its one header (" + std::string(kGlHeader) + ")", library("GL"),
             [](std::string_view includer) { return includer == kGlHeader; }}};
}

// The names the rules know libraries by.
std::set<std::string> namedLibraries()
{
    std::set<std::string> names(kPlatformOnly.begin(), kPlatformOnly.end());
    return names;
}

bool under(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Compares whole path components, so "/src/game2/A.h" is not under "/src/game", as a text
    // prefix would have it. Both paths must already be in the same canonical form.
    auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

} // namespace

// One object's headers, and which of our files included which of them.
struct LayerRules::Reached {
    std::vector<const Header*> headers;
    // Our file -> the header it included, where the record has that header.
    std::vector<std::pair<const Header*, const Header*>> edges;
    // How each of our files was first reached from the source: its includer.
    std::unordered_map<const Header*, const Header*> includer;
};

LayerRules::LayerRules(std::vector<std::filesystem::path> sourceRoots, std::vector<Library> libraries)
    : reachRules_(reachRules()), includeRules_(includeRules())
{
    for (auto& root : sourceRoots) {
        // The build record's paths have their links followed, so the roots and library folders
        // must have theirs followed too, or nothing would match.
        roots_.push_back(std::filesystem::weakly_canonical(root));
    }
    // A tree inside another (a scratch tree in the build folder) claims its own files.
    std::sort(roots_.begin(), roots_.end(),
              [](const auto& a, const auto& b) { return a.native().size() > b.native().size(); });
    for (auto& lib : libraries) {
        Library resolved{lib.name, {}};
        for (auto& folder : lib.folders) {
            resolved.folders.push_back(std::filesystem::weakly_canonical(folder));
        }
        libraries_.push_back(std::move(resolved));
    }
    // A library without a folder would never be recognised, and its rules would then pass without
    // testing anything.
    for (const auto& name : namedLibraries()) {
        const bool given = std::any_of(libraries_.begin(), libraries_.end(),
                                       [&](const Library& l) { return l.name == name && !l.folders.empty(); });
        if (!given) {
            throw std::runtime_error("the rules name the library " + name + ", but no folder of it was given");
        }
    }
}

const Header& LayerRules::classify(const std::filesystem::path& path)
{
    // checkObject keeps pointers to these entries and compares files by them, so headers_ must not
    // move its elements as it grows.
    auto [at, added] = headers_.try_emplace(path);
    Header& header = at->second;
    if (!added) {
        return header;
    }
    header.path = path;
    // The roots come before the libraries: a file under both counts as ours. The first matching
    // root wins, which is why they are sorted longest first.
    for (const auto& root : roots_) {
        if (under(path, root)) {
            header.project = path.lexically_relative(root).generic_string();
            return header;
        }
    }
    for (const auto& lib : libraries_) {
        for (const auto& folder : lib.folders) {
            if (under(path, folder)) {
                header.library = lib.name;
                return header;
            }
        }
    }
    return header;
}

std::vector<std::string> LayerRules::check(const BuildRecord& record)
{
    std::unordered_map<std::string, const ObjectRecord*> byOutput;
    for (const auto& object : record.objects()) {
        byOutput[object.output] = &object;
    }
    // The compiler does not list a precompiled header among what an object
    // opened: CMake keeps one per target, beside the target's objects.
    auto precompiledFor = [&](const std::string& output) -> const ObjectRecord* {
        // For "CMakeFiles/app.dir/game/A.cpp.o" the text up to and including ".dir/" is kept,
        // giving "CMakeFiles/app.dir/cmake_pch.hxx.gch". The two names are the endings tried for
        // the precompiled file.
        const auto folder = output.find(".dir/");
        if (folder == std::string::npos) {
            return nullptr;
        }
        for (const char* name : {"cmake_pch.hxx.gch", "cmake_pch.hxx.pch"}) {
            if (auto found = byOutput.find(output.substr(0, folder + 5) + name); found != byOutput.end()) {
                return found->second;
            }
        }
        return nullptr;
    };
    std::vector<std::string> faults;
    for (const auto& object : record.objects()) {
        // The first input is the object's source; it alone decides whether the object is checked.
        if (object.inputs.empty() || !inLayer(classify(object.inputs.front()).project)) {
            continue;
        }
        // A stale entry may no longer match the files, so it is set aside instead of judged.
        // stale_ and checked_ are not reset here: a second check adds to them.
        if (object.stale) {
            stale_.push_back(object.output);
            continue;
        }
        // What the target's precompiled header opened, each of its objects opened.
        std::vector<std::filesystem::path> inputs = object.inputs;
        if (const ObjectRecord* precompiled = precompiledFor(object.output); precompiled && precompiled != &object) {
            inputs.insert(inputs.end(), precompiled->inputs.begin(), precompiled->inputs.end());
        }
        ++checked_;
        checkObject(inputs, faults);
    }
    // A source built into two targets, or a file that includes the same header twice, yields the
    // same text more than once.
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

void LayerRules::checkObject(const std::vector<std::filesystem::path>& inputs, std::vector<std::string>& faults)
{
    Reached reached;
    std::unordered_set<const Header*> opened;
    std::unordered_multimap<std::string, const Header*> byName;
    for (const auto& path : inputs) {
        const Header* h = &classify(path);
        // A header opened by both the source and the precompiled header is kept once, at its first
        // place, so the source stays in front.
        if (opened.insert(h).second) {
            reached.headers.push_back(h);
            byName.emplace(path.filename().string(), h);
        }
    }
    const Header* source = reached.headers.front();

    // Which header of the record an #include line opened.
    auto resolve = [&](const Header& from, const IncludeLines::Line& line) -> const Header* {
        const std::filesystem::path written = std::filesystem::path(line.name).lexically_normal();
        if (line.quoted) {
            const std::filesystem::path beside = (from.path.parent_path() / written).lexically_normal();
            // Only a header this object opened counts: headers_ also holds those of the objects
            // checked before.
            if (auto it = headers_.find(beside); it != headers_.end() && opened.count(&it->second)) {
                return &it->second;
            }
        }
        // The leading slash keeps the match to whole names: "core/Log.h" fits
        // ".../engine/core/Log.h" but not ".../score/Log.h". If several headers fit, the first one
        // found is taken.
        const std::string tail = "/" + written.generic_string();
        auto [first, last] = byName.equal_range(written.filename().string());
        for (auto it = first; it != last; ++it) {
            const std::string full = it->second->path.generic_string();
            if (full.size() >= tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0) {
                return it->second;
            }
        }
        return nullptr;
    };

    // Breadth first from the source, so each includer chain is a shortest one. Only our own files
    // are read further; a library header gets an edge but no place in the queue.
    std::deque<const Header*> queue{source};
    reached.includer[source] = nullptr;
    while (!queue.empty()) {
        const Header* file = queue.front();
        queue.pop_front();
        for (const auto& line : includes_.of(file->path)) {
            const Header* target = resolve(*file, line);
            // No header of the record fits, as with a line under a false #if, or the file names
            // itself.
            if (!target || target == file) {
                continue;
            }
            reached.edges.emplace_back(file, target);
            // includer doubles as the list of files already queued, which ends the walk when
            // headers include each other.
            if (!target->project.empty() && !reached.includer.count(target)) {
                reached.includer[target] = file;
                queue.push_back(target);
            }
        }
    }

    auto shown = [](const Header* h) { return h->project.empty() ? h->path.string() : h->project; };
    auto chain = [&](const Header* last) {
        std::vector<const Header*> steps;
        // Follows the includers back to the source, whose own is null. Call it only with a file
        // from the queue; at() throws for one that has no includer entry.
        for (const Header* at = last; at; at = reached.includer.at(at)) {
            steps.push_back(at);
        }
        std::string text;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            text += shown(*it) + " -> ";
        }
        return text;
    };

    for (const auto& rule : reachRules_) {
        std::vector<const Header*> broken;
        for (const Header* h : reached.headers) {
            if (h != source && rule.about(*h) && !rule.allows(source->project, *h)) {
                broken.push_back(h);
            }
        }
        if (broken.empty()) {
            continue;
        }
        // Only where a forbidden header is first reached from our own files:
        // what it opens in turn is its own business.
        bool named = false;
        for (const auto& [from, to] : reached.edges) {
            // If game/A.cpp includes game/B.h and that includes SDL.h, the edge from B.h is
            // reported. Edges between two headers the rule is about are passed over.
            if (std::find(broken.begin(), broken.end(), to) != broken.end() && !rule.about(*from)) {
                faults.push_back(source->project + ": " + rule.says + ": reaches " + shown(to) + " through " +
                                 chain(from) + shown(to));
                named = true;
            }
        }
        // A header may be opened with no such edge, say through a library's header or the
        // precompiled one. The rule is still broken, so the first such header is reported without
        // a chain.
        if (!named) {
            faults.push_back(source->project + ": " + rule.says + ": reaches " + shown(broken.front()));
        }
    }
    for (const auto& rule : includeRules_) {
        for (const auto& [from, to] : reached.edges) {
            // Every edge is judged by its includer, so a header of ours that breaks the rule is
            // reported even if the source does not.
            if (!from->project.empty() && rule.about(*to) && !rule.allows(from->project)) {
                faults.push_back(from->project + ": " + rule.says + ": includes " + shown(to) + " itself, reached through " +
                                 chain(from) + shown(to));
            }
        }
    }
}

} // namespace layers
