// SIGINT and SIGTERM end the game cleanly: the handler only raises a flag, which the game
// loop reads each frame and then leaves as if the window had been closed.
#pragma once

namespace frontend {

void installShutdownSignals();
bool shutdownRequested();

}  // namespace frontend
