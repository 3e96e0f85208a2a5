#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web toolchain's standard library still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
#include <exception>
#include <utility>

namespace eng {

// A timed routine: a C++20 coroutine that a component starts and the scene's
// scheduler resumes. It runs synchronously up to its first wait.
//
//     eng::Routine waitForSplash() { co_await eng::seconds(3.0f); splash->setActive(false); }
//     startRoutine("waitForSplash", waitForSplash());
class Routine {
public:
    struct promise_type {
        // The wait the routine is suspended on, read by the scheduler.
        float waitSeconds = 0.0f;
        bool waitScaled = true;
        std::exception_ptr error;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset()
    {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Waits a number of seconds of game time (scaled: it stands still at time
// scale 0), or of real time when `scaled` is false. Even a wait of 0 lasts
// until a later frame.
struct WaitSeconds {
    float seconds;
    bool scaled = true;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = seconds;
        h.promise().waitScaled = scaled;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) { return {s, true}; }
inline WaitSeconds realSeconds(float s) { return {s, false}; }
// Resumes in the next frame's routine pass.
inline WaitSeconds nextFrame() { return {0.0f, true}; }

} // namespace eng
