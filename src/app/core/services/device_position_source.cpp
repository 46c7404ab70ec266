/*
 * Creates Qt's default position source and hands its ownership to the caller, or null when it
 * offers no positioning method, so callers must check.
 */
#include "app/core/services/device_position_source.h"

#include <QtPositioning/QGeoPositionInfoSource>

std::unique_ptr<QGeoPositionInfoSource> makeDevicePositionSource()
{
    std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
    if (source && source->supportedPositioningMethods() == QGeoPositionInfoSource::NoPositioningMethods)
        source.reset();
    if (source)
        source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    return source;
}
