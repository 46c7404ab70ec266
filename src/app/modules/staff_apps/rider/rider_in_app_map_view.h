// The rider's navigation screen: "Navigation" with Back; while loading a spinner, without a
// destination the error with the outside link, otherwise this build's note and the destination
// card (title, address, time and distance, "Open in Google Maps").
#pragma once

#include <memory>

class RiderInAppMapController;
class QWidget;

QWidget* riderInAppMapView(std::shared_ptr<RiderInAppMapController> controller, QWidget* parent = nullptr);
