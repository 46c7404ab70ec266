// The held orders: cards on the phone (a tap opens, a right click or long press selects for
// deleting), rows with Resume and Delete on the desktop. Both over the kit's listing page.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class HeldOrderQuestions;
class HeldOrdersController;

// The program's HeldOrderQuestions: the kit's confirmation dialog.
std::shared_ptr<HeldOrderQuestions> heldOrderDialogs();

class HeldOrdersView : public fw::ControllerView<HeldOrdersController> {
public:
    HeldOrdersView(std::shared_ptr<HeldOrdersController> controller, bool wide, QWidget* parent = nullptr);

    static QWidget* phonePage(const fw::RouteContext& ctx);
    static QWidget* desktopPage(const fw::RouteContext& ctx);

private:
    fw::Rx<int> m_page{0}; // the desktop table's page, as its pager shows it
};
