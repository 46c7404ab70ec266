// The rider's earnings: the four figures and the latest delivery fees.
#pragma once

#include <memory>

class RiderEarningsController;
class QWidget;

QWidget* riderEarningsView(std::shared_ptr<RiderEarningsController> controller, QWidget* parent = nullptr);
