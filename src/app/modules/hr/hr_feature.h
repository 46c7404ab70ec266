#pragma once

#include "app/modules/hr/check_in_check_out/shared/check_in_result.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;

// The staff administration of a business: checking in and out of the working day, leave
// requests and their decisions, and monthly payroll with its payslips.
Feature hrFeature();

// The check-in and check-out sheet for the signed-in staff member, over whatever is shown; its
// result, or nothing when it was closed without an action.
QCoro::Task<std::optional<CheckInResult>> showCheckInCheckOut();
// The phone's check-in and check-out screen, opened over `navigator`'s top: its result, or
// nothing when it was left by its back control.
QCoro::Task<std::optional<CheckInResult>> openCheckInCheckOutScreen(fw::Navigator* navigator);
// The map the phone's screen closes with after an action ({"result": true, "isCheckedIn", and
// "checkInTime" or "checkOutTime"}), and its reading; anything without "result" true reads as none.
fw::ArgMap checkInResultMap(const CheckInResult& result);
std::optional<CheckInResult> checkInResultFromMap(const std::any& closedWith);
// What an opener does with that: a result sets its flag and time text, nothing reloads them.
QCoro::Task<void> applyCheckInResult(fw::Rx<QString>& checkInTime, fw::Rx<bool>& isCheckedIn,
                                     std::function<QCoro::Task<void>()> reload, std::optional<CheckInResult> result);
// A check-in moment as the dashboards show it ("09:05 AM" on the business's clock).
QString checkInClockText(const QDateTime& moment);
