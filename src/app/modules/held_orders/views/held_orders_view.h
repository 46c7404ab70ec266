// The held orders: cards on the phone (a tap opens, a right click or long press selects for
// deleting), rows with Resume and Delete on the desktop. Both over the kit's listing page.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class HeldOrderQuestions;
class HeldOrdersController;

// The program's HeldOrderQuestions: the kit's confirmation dialog.
std::shared_ptr<HeldOrderQuestions> heldOrderDialogs();

namespace fw {
class RouteContext;
}

class HeldOrdersView : public QWidget {
public:
    HeldOrdersView(std::shared_ptr<HeldOrdersController> controller, bool wide, QWidget* parent = nullptr);
    ~HeldOrdersView() override;

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);

private:
    std::shared_ptr<HeldOrdersController> m_controller;
    fw::SubscriptionBag m_bindings;
};
