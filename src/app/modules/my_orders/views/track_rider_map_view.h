// The customer's "Track Rider" page: while preparing a spinner, then this build's note over the
// delivery card ("Rider is on the way" or "Waiting for rider location...", the rider's name and
// the delivery address).
#pragma once

#include <memory>

class TrackRiderMapController;
class QWidget;

QWidget* trackRiderMapView(std::shared_ptr<TrackRiderMapController> controller, QWidget* parent = nullptr);
