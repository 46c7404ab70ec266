// The program's one list of ports whose provider comes with a part of the program not built yet,
// each with the name of that part. A lookup of such a port (fw::pending<T>) says once that the
// part is missing instead of skipping quietly, and the start-up check accepts it as not provided.
// A port leaves this list when the feature that provides it is added.
#pragma once

#include "framework/ports.h"

#include <vector>

std::vector<fw::PendingPort> programPendingPorts();
