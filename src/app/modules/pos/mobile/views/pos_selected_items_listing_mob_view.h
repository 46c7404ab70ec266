// PosSelectedItemsListingMobView: the phone's "Order Summary" of the sale ("/pos/selected-items"):
// the app bar with Empty Cart and the unit count, the search, the lines (picture, name, variation,
// options, notes, edit and delete, minus, quantity, plus and the unit price with options) and the
// bottom bar with the total and Proceed.
//
// Object names: "posMobSelectedItems", "posMobEmptyCart", "posMobLineSearch", "posMobLinesCount",
// "posMobLine_<line id>" with "lineName", "lineEdit", "lineDelete", "lineMinus", "lineQuantity",
// "linePlus", "lineUnitPrice"; "posMobNoLines", "posMobSelectedTotal", "posMobSelectedProceed".
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class PosSelectedItemsListingMobController;
class PosMobEmptyCartButton;
class PosMobProceedButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

class PosSelectedItemsListingMobView : public fw::ControllerView<PosSelectedItemsListingMobController> {
public:
    explicit PosSelectedItemsListingMobView(std::shared_ptr<PosSelectedItemsListingMobController> controller,
                                            QWidget* parent = nullptr);

    static void dependencies(const fw::RouteContext& ctx);
    static QWidget* page(const fw::RouteContext& ctx);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildLines();

    QVBoxLayout* m_lines = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_total = nullptr;
    PosMobEmptyCartButton* m_emptyCart = nullptr;
    PosMobProceedButton* m_proceed = nullptr;
};
