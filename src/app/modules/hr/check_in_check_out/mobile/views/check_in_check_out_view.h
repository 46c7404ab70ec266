// The phone's check-in and check-out: who is checking in, whether they are on duty, today's
// session, and the one button that starts or ends the day. A finished action closes the screen
// with its result; the back control closes it with none.
#pragma once

#include "app/modules/hr/check_in_check_out/shared/check_in_result.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CheckInCheckOutController;

using CheckInCheckOutView = fw::ScreenView<CheckInCheckOutController>;
void buildScreen(CheckInCheckOutView& view, std::function<void()> onBack, std::function<void(CheckInResult)> onDone);
