#pragma once

#include "app/modules/hr/check_in_check_out/shared/check_in_result.h"
#include "app/shell/feature.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

// The staff administration of a business: checking in and out of the working day, leave
// requests and their decisions, and monthly payroll with its payslips.
Feature hrFeature();

// The check-in and check-out sheet for the signed-in staff member, over whatever is shown; its
// result, or nothing when it was closed without an action.
QCoro::Task<std::optional<CheckInResult>> showCheckInCheckOut();
// What an opener does with that: a result sets its flag and time text, nothing reloads them.
QCoro::Task<void> applyCheckInResult(fw::Rx<QString>& checkInTime, fw::Rx<bool>& isCheckedIn,
                                     std::function<QCoro::Task<void>()> reload, std::optional<CheckInResult> result);
// A check-in moment as the dashboards show it ("09:05 AM" on the business's clock).
QString checkInClockText(const QDateTime& moment);
