// Holds every running timed sequence with its owner script and name, and resumes those whose
// wait is over (Runtime, step 6, after scheduled calls). Sequences die when stopped by name,
// when their object stops being shown or is removed, and when the scene unloads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/time/OwnerLists.hpp"
#include "engine/time/Sequence.hpp"

namespace eng {

class Component;
class SceneHost;

class SequenceRunner {
public:
    explicit SequenceRunner(SceneHost& host) : host_(host) {}
    // Runs the sequence until its first wait (errors go to the caller), then keeps it.
    void start(Component& owner, std::string_view name, Sequence sequence);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    void clear();
    // Resumes the sequences that are due; each resume runs inside the runtime's guard.
    void runDue();
    std::size_t running() const;
    // An owner's running sequences in start order and what each waits for, for tools that
    // show them (the explorer).
    struct Waiting {
        std::string name;
        WaitRequest::Kind kind;
        double due;  // scaled time for Scaled, real time for Realtime, else 0
    };
    std::vector<Waiting> runningFor(const Component& owner) const;

private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerPtr = nullptr;
        std::string name;
        Sequence sequence;
        WaitRequest::Kind kind = WaitRequest::Kind::None;
        double due = 0.0;
        std::int64_t suspendedFrame = 0;
        bool stopped = false;
        bool running = false;
        bool swept = false;     // queued for destruction
        std::size_t slot = 0;   // place in entries_
        Entry* prevOfOwner = nullptr;
        Entry* nextOfOwner = nullptr;
    };
    void arm(Entry& e);
    void markStopped(Entry& e);
    void sweep();
    SceneHost& host_;
    // In start order (the order they resume in); nullptr = a destroyed one, closed up once
    // holes are half the list.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t holes_ = 0;
    std::size_t live_ = 0;
    // Each owner's sequences, so stopping and asking cost what the owner has.
    OwnerLists<Entry> byOwner_;
    std::vector<Entry*> stoppedQueue_;
    int processing_ = 0;
};

}  // namespace eng
