#pragma once

#include "framework/controller_view.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class AttendanceManagementWebController;

// The bulk mark's sheet: the day to mark ("Attendance Date"), or nothing when it was closed.
QCoro::Task<std::optional<QDate>> askBulkAttendanceDate(QDate suggested);

// The attendance calendar of this month over the records the filters show.
QCoro::Task<void> openAttendanceCalendar(std::shared_ptr<AttendanceManagementWebController> controller);

using AttendanceManagementWebView = fw::ScreenView<AttendanceManagementWebController>;
void buildScreen(AttendanceManagementWebView& view, std::function<void()> onBack);
