// The phone's stock-in: the products that may receive stock as cards, ten a page, under their
// sub-category tabs, each with the fields the desktop grid shows for the inventory profile
// (quantity, unit or total cost, selling price, batch, expiry), each field captioned so a filled
// one still says what it holds. "Continue" checks the lines and opens the supplier step; a
// delivery saved there closes this screen too.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

class PhoneStockInView : public QWidget {
public:
    static constexpr int kPageSize = 10;

    explicit PhoneStockInView(std::shared_ptr<StockInController> controller, QWidget* parent = nullptr);
    ~PhoneStockInView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* buildProductsStep();
    void rebuildTabs();
    void rebuildCards();
    void goToSupplierStep();

    std::shared_ptr<StockInController> m_controller;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_cards = nullptr;
    QVBoxLayout* m_tabs = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_pages = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    int m_page = 0;
};
