// The device's own position source, as the location services use it.
#pragma once

#include <memory>

class QGeoPositionInfoSource;

// The platform's default source, asked for every positioning method; none when there is no
// plug-in or the plug-in has nothing behind it (the desktop's location plug-in without its
// location service offers no method and has failed already): that device has no positioning, so
// a caller goes on without a position instead of waiting for a fix that never comes.
std::unique_ptr<QGeoPositionInfoSource> makeDevicePositionSource();
