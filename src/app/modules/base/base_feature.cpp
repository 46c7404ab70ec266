#include "app/modules/base/base_feature.h"

#include "app/core/services/order_realtime_port.h"
#include "app/modules/base/base_controller.h"

using AppPages::Access;
using AppPages::PageRow;
using AppPages::Wrap;

Feature baseFeature()
{
    Feature feature;
    feature.name = QStringLiteral("screen base");
    feature.ports = {fw::Port::of<OrderRealtimeListenerPort>()};
    return feature;
}
