// The phone's stock-in: the products that may receive stock as cards, ten a page, under their
// sub-category tabs, each with the fields the desktop grid shows for the inventory profile
// (quantity, unit or total cost, selling price, batch, expiry), each field captioned so a filled
// one still says what it holds. "Continue" checks the lines and opens the supplier step; a
// delivery saved there closes this screen too.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class QWidget;
class QVBoxLayout;

class PhoneStockInView : public fw::ControllerView<StockInController> {
public:
    static constexpr int kPageSize = 10;

    explicit PhoneStockInView(std::shared_ptr<StockInController> controller, QWidget* parent = nullptr);
    ~PhoneStockInView() override;

private:
    void fillCards(QVBoxLayout* into, QWidget* holder);
    void goToSupplierStep();

    fw::Rx<int> m_page{0};
    fw::Rx<int> m_lists{0}; // counts the new lists of products, each redraws the cards
};
