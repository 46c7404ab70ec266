// The process-wide answer to "is a network connection available", written only by the
// connectivity service; true until its first reading. Readers here: the call invoker, the
// legacy request path and the document operations.
#pragma once

#include "framework/rx.h"

#include <functional>

#include <qcoro/qcorotask.h>

fw::Rx<bool>& isConnectionAvailable();

// Re-reads the operating system's connection state and returns the flag afterwards. The
// connectivity service installs the real reading; until then it answers the flag as it is.
using ConnectivityRecheck = std::function<QCoro::Task<bool>()>;
void setConnectivityRecheck(ConnectivityRecheck recheck);
QCoro::Task<bool> checkConnectionNow();
