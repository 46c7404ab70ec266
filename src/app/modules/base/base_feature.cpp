#include "app/modules/base/base_feature.h"

#include "app/core/services/order_realtime_port.h"
#include "app/modules/base/base_controller.h"
#include "app/shell/feature.h"

Feature baseFeature()
{
    return {.name = QStringLiteral("screen base"), .ports = {fw::Port::of<OrderRealtimeListenerPort>()}};
}
