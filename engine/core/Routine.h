#pragma once
// Timed routines as C++20 coroutines. A function returning Routine may co_await:
//   WaitSeconds{s}      s seconds of scaled game time (frozen while the time scale is 0)
//   WaitRealSeconds{s}  s seconds of real time
//   WaitFixedStep{}     the next physics step, before the simulation runs
//   WaitEndOfFrame{}    the end of this frame, after drawing
//   NextFrame{}         the next frame
// Start one with Component::StartCoroutine; it runs at once up to its first wait and belongs to
// that component: it stops when the component is destroyed or its object is deactivated.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/RecycledBlocks.h"
#include "engine/core/port/Coroutine.h"

namespace lf {

class Scene;

enum class WaitKind : uint8_t { None, GameTime, RealTime, FixedStep, EndOfFrame, NextFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // for GameTime / RealTime: the clock value at which to resume
    double seconds = 0.0;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(port::CoroutineHandle<promise_type>::from_promise(*this));
        }
        port::SuspendAlways initial_suspend() noexcept { return {}; }
        port::SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames are recycled: routines start and end all through play.
        static void* operator new(std::size_t size) { return TakeBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { GiveBackBlock(frame, size); }
    };
    using Handle = port::CoroutineHandle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

namespace detail {
template <WaitKind K>
struct Awaiter {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait.kind = K;
        h.promise().wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds : detail::Awaiter<WaitKind::GameTime> {
    explicit WaitSeconds(double s) { seconds = s; }
};
struct WaitRealSeconds : detail::Awaiter<WaitKind::RealTime> {
    explicit WaitRealSeconds(double s) { seconds = s; }
};
struct WaitFixedStep : detail::Awaiter<WaitKind::FixedStep> {};
struct WaitEndOfFrame : detail::Awaiter<WaitKind::EndOfFrame> {};
struct NextFrame : detail::Awaiter<WaitKind::NextFrame> {};

// A handle to a started routine; copyable. Stop() ends it (its frame is freed at a safe point).
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Scene* scene, uint64_t id) : scene_(scene), id_(id) {}
    bool Running() const;
    void Stop();
    uint64_t id() const { return id_; }

private:
    Scene* scene_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace lf
