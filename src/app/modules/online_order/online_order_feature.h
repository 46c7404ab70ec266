#pragma once

#include "app/modules/online_order/shared/controllers/order_workflow_base_controller.h"
#include "app/modules/online_order/shared/controllers/order_workflow_screen_port.h"
#include "app/shell/feature.h"

// The order board: the desktop board with its status side panel, orders table and options, the
// status tab settings, and the payment step of a delivery.
// The workflow base controller and its screen port are what every order screen of another feature
// (the order detail) builds on.
Feature onlineOrderFeature();
