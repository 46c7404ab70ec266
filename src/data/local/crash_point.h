// Crash points: named steps of the work that must survive the end of the program at any moment
// (a sale's placement, the replay of waiting sales). The program passes each one; when the
// environment names it (MORVESSA_CRASH_AT="<step>:<n>", the n-th time this process reaches the
// step), the process ends right there as if killed, with nothing flushed or cleaned up. This is
// how the crash test stops the real program at a chosen step, deterministically, instead of by
// timing. Without the variable a crash point costs one comparison.
#pragma once

namespace crash_point {

void reach(const char* step);

} // namespace crash_point
