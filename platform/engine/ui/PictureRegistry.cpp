/*
 * Keeps each picture's description beside the function that paints it, in one list searched by
 * name. Painting runs that function on a new canvas each time; no pixels are stored here.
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

// Runs inside the initialisation of the static in instance(), so the built-in pictures must be
// added through this reference, not through instance().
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
            // Assigned in place, so pointers already handed out stay valid but now show the new
            // description.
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

UiTexture PictureRegistry::paint(std::string_view name) const
{
    const Entry* e = entry(name);
    if (!e) {
        return {};
    }
    PixelPainter painter(e->info.width, e->info.height);
    if (e->paint) {
        e->paint(painter);
    }
    return painter.finish();
}

} // namespace eng
