// WorldTimeService: the current time as the server sees it (GET of the REST root followed by
// "/health", read for "timestamp"), falling back to the device clock on any failure.
#pragma once

#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <qcoro/qcorotask.h>

class WorldTimeService {
public:
    // The last known current time, local; the device time until a fetch succeeded.
    static fw::Rx<QDateTime>& appCurrentDateTime();

    static QCoro::Task<QDateTime> fetchCurrentTimeFromBackend(bool showLoading = false);
    static QCoro::Task<QDateTime> fetchCurrentTimeFromFirebase() { return fetchCurrentTimeFromBackend(true); }
};
