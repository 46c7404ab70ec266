// The desktop credit book: the customers who owe money beside one customer's balance, its
// settlements and its part-paid orders, with Record Payment and Export PDF.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class CreditBookController;

class CreditBookView : public fw::ControllerView<CreditBookController> {
public:
    explicit CreditBookView(std::shared_ptr<CreditBookController> controller, QWidget* parent = nullptr);
    ~CreditBookView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* buildList();
    QWidget* buildDetail();
};
