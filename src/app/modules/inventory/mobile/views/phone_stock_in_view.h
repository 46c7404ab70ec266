// The phone's stock-in: the products that may receive stock as cards, ten a page, each with its
// received quantity and cost; "Continue" checks the lines and moves on to the supplier and the
// delivery's documents (the invoice number and notes wherever the inventory profile shows them,
// so a profile that requires them can be saved here too), then one save.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QPushButton;

class PhoneStockInView : public QWidget {
public:
    static constexpr int kPageSize = 10;

    explicit PhoneStockInView(std::shared_ptr<StockInController> controller, QWidget* parent = nullptr);
    ~PhoneStockInView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* buildProductsStep();
    QWidget* buildSupplierStep();
    void rebuildCards();
    void rebuildSuppliers();
    void goToSupplierStep();
    void save(bool askForSupplier);

    std::shared_ptr<StockInController> m_controller;
    fw::SubscriptionBag m_bindings;
    QStackedWidget* m_steps = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QVBoxLayout* m_suppliers = nullptr;
    QLabel* m_pages = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QPushButton* m_save = nullptr;
    int m_page = 0;
};
