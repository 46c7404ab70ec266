// A screen's view over its controller, the way a page of the program is made: a plain widget that
// holds its controller for as long as it lives (the route's scope may let go of the controller
// before a closing page has stopped reading it) and keeps the bindings it makes to the
// controller's observables, which end with the view. The route row names the page with
// fw::viewPage<View, Controller>(), so the view needs no page factory of its own.
//
//   class TablesView : public fw::ControllerView<TablesController> {
//   public:
//       explicit TablesView(std::shared_ptr<TablesController> controller, QWidget* parent = nullptr);
//   };
//   TablesView::TablesView(std::shared_ptr<TablesController> controller, QWidget* parent)
//       : ControllerView(std::move(controller), QStringLiteral("TablesView"), parent)
//
// The bindings end after the view's own members and before its child widgets; a binding only
// runs when an observable of the controller changes, which nothing does while the view is
// being taken down.
#pragma once

#include "framework/signal.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <utility>

namespace fw {

template <typename Controller>
class ControllerView : public QWidget {
protected:
    // `objectName` is the name tests and the route walk find the page by.
    ControllerView(std::shared_ptr<Controller> controller, const QString& objectName, QWidget* parent)
        : QWidget(parent),
          m_controller(std::move(controller))
    {
        setObjectName(objectName);
    }

    std::shared_ptr<Controller> m_controller;
    SubscriptionBag m_bindings;
};

} // namespace fw
