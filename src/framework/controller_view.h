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
//
// A screen whose view is nothing but what it lays out needs no class of its own: its name is a
// fw::ScreenView over its controller and it writes one build function, which the view's
// constructor calls (found by the controller's type) with what the route gives after the
// controller:
//
//   using ManageShiftsView = fw::ScreenView<ManageShiftsController>;
//   void buildScreen(ManageShiftsView& view, std::function<void()> onBack);
//
//   void buildScreen(ManageShiftsView& view, std::function<void()> onBack)
//   {
//       ManageShiftsController* c = view.controller();
//       ...
//   }
//
// A screen opened by a route is named by its route row (its screen name); one built elsewhere (a
// dialog, a page a test makes) names itself with setObjectName.
#pragma once

#include "framework/subscription.h"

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

// `Tag` tells apart two screens over one controller type:
//   using CreateWasteMobView = fw::ScreenView<WasteRecordingController, struct CreateWasteMobScreen>;
template <typename Controller, typename Tag = void>
class ScreenView final : public ControllerView<Controller> {
public:
    // `args` are the build function's: what the route gives after the controller (a Back
    // action, a way to close with a result).
    template <typename... Args>
    explicit ScreenView(std::shared_ptr<Controller> controller, Args&&... args)
        : ControllerView<Controller>(std::move(controller), QString(), nullptr)
    {
        // Called once the view is whole: ScreenView is final and holds nothing of its own.
        buildScreen(*this, std::forward<Args>(args)...);
    }

    Controller* controller() const { return this->m_controller.get(); }
    // For a part that keeps the controller alive beyond the view's own hold.
    const std::shared_ptr<Controller>& sharedController() const { return this->m_controller; }
    // The view's bindings to the controller's observables; they end with the view.
    SubscriptionBag& bindings() { return this->m_bindings; }
};

} // namespace fw
