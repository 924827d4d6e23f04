// The worker thread of one simulated ad network. The network asks for an event at a time on
// the runtime's real-time clock; when that time has come the worker raises it and hands it
// to the main thread through Runtime::post, where it runs in step 1 of the next frame.
//
// Time is an input here as everywhere: once per frame (through a task it keeps posted on the
// runtime's queue) the main thread tells the worker the current real time and waits until
// the worker has handed over everything due by then. So event timing is the same in every
// run, and the worker never touches the runtime while the main thread is elsewhere.
// Destroying this object joins the worker; events not yet delivered are dropped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
class Runtime;
}

namespace platform {

class AdEventThread {
public:
    explicit AdEventThread(eng::Runtime& runtime);
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Main thread. The runtime's real time in seconds.
    double now() const;
    // Main thread. `event` runs on the main thread once `delaySeconds` of real time have
    // passed (in the frame after the one that noticed), in due order, ties in request order.
    void after(double delaySeconds, std::function<void()> event);

    // Main thread: hands over everything due by `realtime` and waits until the worker has.
    // The per-frame task calls it; tests may too.
    void advanceTo(double realtime);

private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> event;
    };
    void postTick();
    void run();

    eng::Runtime& runtime_;
    // Expires with this object, so queued events and the tick become no-ops.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Job> jobs_;
    std::uint64_t nextOrder_ = 0;
    double clock_ = 0.0;
    std::uint64_t requested_ = 0;  // hand-overs asked for
    std::uint64_t finished_ = 0;   // hand-overs done
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace platform
