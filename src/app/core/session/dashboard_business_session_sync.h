// The business a dashboard shows. A dashboard opened before a default business is known (an
// administrator working for one of several businesses, a session whose stored business was made
// inactive) would otherwise ask for figures of no business and stay empty: this finds a usable
// business first, makes it the default profile, and copies the few settings the dashboards show.
#pragma once

#include "app/models/business.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class DashboardBusinessSessionSync {
public:
    // The business to show, stored as the default profile; nothing when none can be found (the
    // dashboard then shows its own empty state). A failed read gives nothing, never an error.
    static QCoro::Task<std::optional<Business>> ensureDefaultBusiness();

    static void applyReactiveFlags(const Business& business, fw::Rx<bool>& isTemporarilyClosed,
                                   fw::Rx<bool>* useCopiedOrdersMode = nullptr, fw::Rx<QString>* businessName = nullptr,
                                   fw::Rx<QString>* businessAddress = nullptr);

private:
    static Business resolveFromSession();
    static void persistDefaultBusiness(const Business& business);
};
