// The business's calendar day for widgets that cannot reach the session: the UI kit's date field
// opens its calendar on it. The shell hands in where the business's hours from UTC come from at
// start-up (setBusinessOffsetSource); until it does, or in a test that sets none, the offset is 0.
// "Now" is the installed clock's, so tests move it on the virtual clock.
#pragma once

#include <QtCore/QDate>

#include <functional>

namespace fw {

// Where the business's whole hours from UTC come from; an empty function restores 0.
void setBusinessOffsetSource(std::function<int()> hoursFromUtc);
int businessOffsetHours();
// Today on the business's wall clock.
QDate businessToday();

} // namespace fw
