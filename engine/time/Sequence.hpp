// Timed sequences as C++20 coroutines:
//
//   eng::Sequence Delay() {
//       co_await eng::wait(2.0f);        // scaled time; frozen while timeScale is 0
//       co_await eng::nextFrame();
//       co_await eng::waitRealtime(1.0);  // real time; runs while timeScale is 0
//   }
//   startSequence("Delay", Delay());
//
// A sequence runs at once until its first wait; the SequenceRunner resumes it in step 6 of
// a later frame. It never resumes in the frame it suspended in.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

struct WaitRequest {
    enum class Kind { None, Scaled, NextFrame, Realtime };
    Kind kind = Kind::None;
    double seconds = 0.0;
};

class Sequence {
public:
    struct promise_type {
        WaitRequest request;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs until the next wait or the end; rethrows what the body threw.
    void resume() {
        if (done()) return;
        handle_.promise().request = {};
        handle_.resume();
        if (auto e = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(e);
    }
    const WaitRequest& request() const { return handle_.promise().request; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().request = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {{WaitRequest::Kind::Scaled, seconds}}; }
inline WaitAwaiter nextFrame() { return {{WaitRequest::Kind::NextFrame, 0.0}}; }
inline WaitAwaiter waitRealtime(double seconds) { return {{WaitRequest::Kind::Realtime, seconds}}; }

}  // namespace eng
