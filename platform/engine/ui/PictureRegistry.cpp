/*
 * Keeps the named pictures with the functions that paint them, and turns a name into pixels on
 * request. prepaint starts a worker for each name and stores its future; paint takes that future
 * if there is one and otherwise paints on the calling thread. The mutex guards only the map of
 * futures, not the entries.
 */
#include "platform/engine/ui/PictureRegistry.h"

#include "platform/engine/ui/BasicPictures.h"
#include "platform/engine/ui/PixelPainter.h"

namespace eng {

PictureRegistry& PictureRegistry::instance()
{
    static PictureRegistry registry;
    return registry;
}

// Receives the registry by reference because instance() is still initialising its static here;
// calling instance() from within would re-enter that initialisation.
PictureRegistry::PictureRegistry() { BasicPictures::addTo(*this); }

const PictureRegistry::Entry* PictureRegistry::entry(std::string_view name) const
{
    for (const Entry& e : entries_) {
        if (e.info.name == name) {
            return &e;
        }
    }
    return nullptr;
}

void PictureRegistry::add(PictureInfo info, Paint draw)
{
    for (Entry& e : entries_) {
        if (e.info.name == info.name) {
            // Overwritten in place, so the entry keeps its position in names() and pointers from
            // find now show the new info.
            e = Entry{std::move(info), std::move(draw)};
            return;
        }
    }
    entries_.push_back(Entry{std::move(info), std::move(draw)});
}

const PictureInfo* PictureRegistry::find(std::string_view name) const
{
    const Entry* e = entry(name);
    return e ? &e->info : nullptr;
}

std::vector<std::string> PictureRegistry::names() const
{
    std::vector<std::string> out;
    for (const Entry& e : entries_) {
        out.push_back(e.info.name);
    }
    return out;
}

UiTexture PictureRegistry::paintEntry(const Entry& e)
{
    PixelPainter painter(e.info.width, e.info.height);
    if (e.paint) {
        e.paint(painter);
    }
    return painter.finish();
}

std::future<UiTexture> PictureRegistry::takePrepainted(std::string_view name) const
{
    // The lock covers only taking the future out. The wait for its pixels happens in paint, after
    // the lock is released.
    const std::lock_guard lock(prepaintedMutex_);
    const auto it = prepainted_.find(name);
    if (it == prepainted_.end()) {
        return {};
    }
    std::future<UiTexture> ready = std::move(it->second);
    // Each prepainted result serves one paint; a later call for the same name paints again.
    prepainted_.erase(it);
    return ready;
}

UiTexture PictureRegistry::paint(std::string_view name) const
{
    if (std::future<UiTexture> ready = takePrepainted(name); ready.valid()) {
        // Blocks until the worker is done, and rethrows here whatever its paint function threw.
        return ready.get();
    }
    const Entry* e = entry(name);
    return e ? paintEntry(*e) : UiTexture{};
}

void PictureRegistry::prepaint(const std::vector<std::string>& names)
{
    const std::lock_guard lock(prepaintedMutex_);
    for (const std::string& name : names) {
        const Entry* e = entry(name);
        // A name listed twice, or still waiting to be taken, starts no second worker.
        if (e && !prepainted_.contains(name)) {
            // The entry stays where it is (a deque), so the worker may hold it.
            prepainted_.emplace(name, std::async(std::launch::async, [e] { return paintEntry(*e); }));
        }
    }
}

} // namespace eng
