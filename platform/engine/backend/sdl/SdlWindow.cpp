#include "platform/engine/backend/sdl/SdlWindow.h"

#include <csignal>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/PngWriter.h"

namespace eng {

namespace {

void requestContext(bool gles)
{
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames on a screen are drawn straight into the window, depth and all.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The video system and the GL library stay loaded for the life of the
// process once a window has opened: unloading Mesa's driver leaves memory
// behind in a library that is gone by the time the leak checker looks, and
// a second window (tests, a renderer restart) opens faster.
void keepVideoResident()
{
    static const bool resident = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)resident;
}

volatile std::sig_atomic_t stopSignalSeen = 0;

void noteStopSignal(int signal) { stopSignalSeen = signal; }

// SDL would turn SIGINT and SIGTERM into a quit, like the window's close
// button, and the run would end as if asked to. The game catches them itself,
// so a caller that stopped it learns so from its exit status.
void catchStopSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) {
        ::sigaction(signal, &action, nullptr);
    }
}

bool isFullscreenKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat) {
        return false;
    }
    return key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT));
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options)
{
    // On a phone the game turns with the device but stays landscape; it must
    // be said before the window exists. Desktop drivers ignore it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    catchStopSignals();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(fmt::format("No window: the video system did not start ({})", SDL_GetError()));
        return nullptr;
    }
    requestContext(options.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        Log::error(fmt::format("No window: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::error(fmt::format("No window: no {} context ({})", options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3",
                               SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    keepVideoResident();
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::info("Vertical sync is not available; frames are not paced by the display");
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow(window, context, options.gles));
    result->fullscreen_ = options.fullscreen;
    // Nobody sees the offscreen driver's window: its frames stay in the target, never copied.
    result->offscreen_ = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    result->keepFrames_ = options.keepFrames || result->offscreen_;
    return result;
}

SdlWindow::SdlWindow(void* window, void* context, bool gles)
    : window_(window), context_(context), gles_(gles), target_(std::make_unique<FrameTarget>())
{
    // Controllers are welcome but not needed: a failure here leaves keyboard and mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::info(fmt::format("No game controllers: {}", SDL_GetError()));
    }
    input_ = std::make_unique<SdlInput>();
}

SdlWindow::~SdlWindow()
{
    input_.reset();
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
    target_.reset();
    inFlight_.release();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::size() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::setFullscreen(bool on)
{
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(fmt::format("Could not change to {}: {}", on ? "fullscreen" : "a window", SDL_GetError()));
        return;
    }
    fullscreen_ = on;
}

void SdlWindow::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        input_->releaseAll();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        input_->releaseAll();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimized_ = false;
        redrawAsked_ = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        redrawAsked_ = true;
        break;
    default:
        break;
    }
}

void SdlWindow::applyCursorLock(bool locked)
{
    cursorLocked_ = locked;
    input_->setPointerCaptured(locked);
    // Some drivers (the offscreen one among them) have no relative mode; the
    // mouse's movement still arrives, only the cursor stays visible.
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
        SDL_ShowCursor(locked ? SDL_DISABLE : SDL_ENABLE);
    }
}

// The game's wish of the last frame counts for the events that follow it,
// and a change of focus among them counts at once.
void SdlWindow::updateCapture(const Input& input)
{
    // The pointer is the desktop's again while another window has the focus.
    const bool capture = input.cursorLocked() && focused();
    if (capture != cursorLocked_) {
        applyCursorLock(capture);
    }
}

int SdlWindow::stopSignal() { return stopSignalSeen; }

bool SdlWindow::pumpEvents(Input& input, float dt)
{
    bool open = stopSignalSeen == 0;
    const Vec2 windowSize = size();
    updateCapture(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            open = open && event.window.event != SDL_WINDOWEVENT_CLOSE;
            handleWindowEvent(event);
        } else if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key)) {
            setFullscreen(!fullscreen_);
        } else {
            input_->handle(event, windowSize);
        }
    }
    updateCapture(input);
    input_->publish(input, dt);
    return open;
}

void SdlWindow::beginDrawing()
{
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
    const Vec2 s = size();
    drawingToTarget_ = target_->bindFrame(static_cast<int>(s.x), static_cast<int>(s.y), keepFrames_ || keepNext_);
}

void SdlWindow::present()
{
    if (drawingToTarget_ && !offscreen_) {
        const Vec2 s = size();
        target_->blitToWindow(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    inFlight_.frameSubmitted();
    keepNext_ = false;
}

bool SdlWindow::vsynced() const { return SDL_GL_GetSwapInterval() != 0; }

void SdlWindow::finish() const { FrameTarget::finishWork(); }

bool SdlWindow::saveScreenshot(const std::filesystem::path& file) const
{
    if (!PngWriter::write(file, target_->width(), target_->height(), target_->readPixels())) {
        return false;
    }
    Log::info(fmt::format("Screenshot written to {}", file.string()));
    return true;
}

} // namespace eng
