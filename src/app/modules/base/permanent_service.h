// A feature's service that lives as long as the program and is made with nothing: the port's
// implementation, provided once when the feature's services are wired.
//
//   return {.name = QStringLiteral("my orders"), .services = providePermanent<MyOrdersSource, RestMyOrdersSource>, …};
#pragma once

#include "framework/registry.h"

#include <memory>

template <typename Port, typename Made = Port>
void providePermanent()
{
    fw::Registry::instance().provide<Port>([] { return std::make_shared<Made>(); }, {.permanent = true});
}
