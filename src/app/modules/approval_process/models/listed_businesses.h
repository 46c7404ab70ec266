// The platform's businesses as the approval lists load them first: the businesses list and the
// products list both start from every business there is.
#pragma once

#include "app/models/business.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace approval {

// Sets `isLoading` and asks for every business under `ticket`. Nothing comes back when a newer
// load (or the closed screen) took the ticket's place, or when the request failed: a cancelled
// one quietly, any other with its message (or "Error fetching businesses") in a toast, and
// `isLoading` set off; the rows shown stay as they were. `isLoading` stays on after a success,
// for the rest of the caller's load.
QCoro::Task<std::optional<QList<Business>>> listedBusinesses(fw::RequestGuard::Ticket ticket, fw::Rx<bool>& isLoading);

} // namespace approval
