// The application's notion of "now": the device clock corrected by the offset to the back
// end's time that the world-time fetch measured. Opening hours and other business rules that
// must not trust a wrong device clock read time here.
#pragma once

#include <QtCore/QDateTime>

#include <chrono>

namespace server_time {

// Server time minus device time; zero until a fetch succeeds (and after one fails).
void setOffset(std::chrono::milliseconds offset);
std::chrono::milliseconds offset();
// fw::Clock's now plus the offset, in UTC.
QDateTime now();

} // namespace server_time
