// The shutdown flag behind SIGINT and SIGTERM (see the header).
#include "frontend/desktop/ShutdownSignal.hpp"

#include <csignal>

namespace frontend {
namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void onShutdownSignal(int) { requested = 1; }

}  // namespace

void installShutdownSignals() {
    std::signal(SIGINT, onShutdownSignal);
    std::signal(SIGTERM, onShutdownSignal);
}

bool shutdownRequested() { return requested != 0; }

}  // namespace frontend
