// The phone's credit book: the home of open balances and the history of settled ones (one list
// view, told apart by its controller's screen), and the screen of one customer's summary with
// its settlements, its part-paid orders and Settlements.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class CreditBookController;

class CreditBookPhoneListView : public QWidget {
public:
    explicit CreditBookPhoneListView(std::shared_ptr<CreditBookController> controller, QWidget* parent = nullptr);
    ~CreditBookPhoneListView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<CreditBookController> m_controller;
};

using CreditBookClientOrdersView = fw::ScreenView<CreditBookController>;
void buildScreen(CreditBookClientOrdersView& view);
