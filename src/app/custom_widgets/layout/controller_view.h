// A screen's widget that keeps its controller for as long as it lives (its parts point into the
// controller, and the route may let go of it first), the bindings that tie its parts to the
// controller's observables (they end with the widget, before the controller is let go), and the
// object name it is found by.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <utility>

namespace kit {

template <typename Controller>
class ControllerView : public QWidget {
protected:
    ControllerView(std::shared_ptr<Controller> controller, const QString& objectName, QWidget* parent)
        : QWidget(parent),
          m_controller(std::move(controller))
    {
        setObjectName(objectName);
    }

    std::shared_ptr<Controller> m_controller;
    fw::SubscriptionBag m_bindings;
};

} // namespace kit
