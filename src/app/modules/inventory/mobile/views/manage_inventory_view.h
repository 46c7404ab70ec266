// The phone's inventory screens: the stock list as cards (stock tab, search, a footer pager),
// whose card opens the item's movements and whose "History" opens every item's; and the
// movements screen (search, date-range filter, pager).
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class InventoryListingController;
class InventoryMovementsController;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class ManageInventoryView : public QWidget {
public:
    explicit ManageInventoryView(std::shared_ptr<InventoryListingController> controller, QWidget* parent = nullptr);
    ~ManageInventoryView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void rebuildTabs();
    void rebuildCards();
    void refreshFooter();

    std::shared_ptr<InventoryListingController> m_controller;
    fw::SubscriptionBag m_bindings;
    QHBoxLayout* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_footer = nullptr;
    QLabel* m_range = nullptr;
    QLabel* m_pages = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
};

class InventoryMovementsView : public QWidget {
public:
    explicit InventoryMovementsView(std::shared_ptr<InventoryMovementsController> controller, QWidget* parent = nullptr);
    ~InventoryMovementsView() override;
    static QWidget* page(const fw::RouteContext& ctx);
    // The date-range filter pop-up; Confirm refuses a range that ends before it starts.
    void showFilter();

private:
    void rebuild();

    std::shared_ptr<InventoryMovementsController> m_controller;
    fw::SubscriptionBag m_bindings;
    QStackedWidget* m_stack = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_footer = nullptr;
    QLabel* m_pages = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
};
