// A page built by a function rather than a class of its own, which keeps its controller and its
// bindings for as long as it is shown (its parts point into the controller, and the route may
// let go of it first).
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <utility>

namespace kit {

template <typename Controller>
class HeldPage final : public QWidget {
public:
    explicit HeldPage(std::shared_ptr<Controller> controller) : controller(std::move(controller)) {}
    // The page found by `objectName`.
    HeldPage(std::shared_ptr<Controller> controller, const QString& objectName) : HeldPage(std::move(controller))
    {
        setObjectName(objectName);
    }
    std::shared_ptr<Controller> controller;
    fw::SubscriptionBag bindings;
};

} // namespace kit
