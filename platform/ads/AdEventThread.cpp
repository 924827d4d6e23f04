// The worker thread of a simulated ad network and its per-frame hand-over (see the header).
#include "platform/ads/AdEventThread.hpp"

#include <algorithm>

#include "engine/runtime/Runtime.hpp"

namespace platform {

AdEventThread::AdEventThread(eng::Runtime& runtime) : runtime_(runtime) {
    worker_ = std::thread([this] { run(); });
    postTick();
}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

double AdEventThread::now() const { return runtime_.time().realtimeSinceStartup(); }

void AdEventThread::after(double delaySeconds, std::function<void()> event) {
    // Wrapped here, on the main thread, so the worker only moves it along.
    auto guarded = [alive = std::weak_ptr<int>(alive_), event = std::move(event)] {
        if (!alive.expired()) event();
    };
    std::lock_guard lock(mutex_);
    jobs_.push_back({now() + std::max(0.0, delaySeconds), nextOrder_++, std::move(guarded)});
}

void AdEventThread::postTick() {
    runtime_.post([alive = std::weak_ptr<int>(alive_), this] {
        if (alive.expired()) return;
        advanceTo(now());
        postTick();
    });
}

void AdEventThread::advanceTo(double realtime) {
    std::unique_lock lock(mutex_);
    clock_ = std::max(clock_, realtime);
    const bool anyDue = std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due <= clock_; });
    if (!anyDue) return;  // nothing to hand over: no need to wake the worker
    ++requested_;
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_ >= requested_; });
}

void AdEventThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || finished_ < requested_; });
        if (stop_) return;
        const std::uint64_t target = requested_;
        std::vector<Job> due;
        auto split = std::stable_partition(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due > clock_; });
        std::move(split, jobs_.end(), std::back_inserter(due));
        jobs_.erase(split, jobs_.end());
        std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        lock.unlock();
        // The main thread waits in advanceTo meanwhile, so the runtime is alive and busy.
        for (Job& j : due) runtime_.post(std::move(j.event));
        due.clear();
        lock.lock();
        finished_ = target;
        done_.notify_all();
    }
}

}  // namespace platform
