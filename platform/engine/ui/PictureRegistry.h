#pragma once

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/PictureInfo.h"

namespace eng {

class PixelPainter;

// Every picture an image or widget can name, painted in code the first time
// it is drawn. The engine's own plain shapes are there from the start; the
// game adds its pictures when the program starts (see PictureRegistration),
// so they are known before any scene names one.
class PictureRegistry {
public:
    using Paint = std::function<void(PixelPainter&)>;

    static PictureRegistry& instance();

    // Adds a picture, or replaces the one of the same name; a painter that has
    // already drawn the old one keeps its pixels.
    void add(PictureInfo info, Paint draw);
    // Null for a name never added. The pointer stays valid for good.
    const PictureInfo* find(std::string_view name) const;
    // In the order they were first added.
    std::vector<std::string> names() const;
    // The picture's pixels at its size; an unknown name gives an empty texture.
    UiTexture paint(std::string_view name) const;
    // Starts painting these pictures on worker threads, so that the next
    // `paint` of each takes its pixels ready (waiting for them if need be):
    // a start paints what its first screen shows while the window opens.
    // Unknown names are skipped. Only pictures added before this call.
    void prepaint(const std::vector<std::string>& names);

private:
    PictureRegistry();

    struct Entry {
        PictureInfo info;
        Paint paint;
    };
    const Entry* entry(std::string_view name) const;
    static UiTexture paintEntry(const Entry& e);
    std::future<UiTexture> takePrepainted(std::string_view name) const;

    // A deque, so an entry never moves and `find` can hand out pointers.
    std::deque<Entry> entries_;
    mutable std::mutex prepaintedMutex_;
    mutable std::map<std::string, std::future<UiTexture>, std::less<>> prepainted_;
};

} // namespace eng
