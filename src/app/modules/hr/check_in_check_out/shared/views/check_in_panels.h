// The cards both check-in screens show: who is checking in and today's date, whether they are on
// duty, and today's session with its times. The phone's screen and the desktop's sheet word them
// each in their own way.
#pragma once

class CheckInCheckOutController;
class QVBoxLayout;
class QWidget;

namespace check_in_panels {

enum class Layout { phone, desktop };

// The cards for the controller's values as they are now, into `into`.
void build(CheckInCheckOutController* c, QVBoxLayout* into, QWidget* holder, Layout layout);

} // namespace check_in_panels
