// PosItemsListingMobView: the catalogue step of a sale on the phone ("/pos/select-items"). The app
// bar (back, "Select products" and its menu: Selected Items, Previous held orders, Refresh), the
// product search with the list/grid switch, the category search and chips, one page of product
// cards with their quantity controls and the page bar, and the bottom bar with the sale's total
// and Proceed. Every gesture goes to PosItemsListingMobController.
//
// Object names: "posMobCatalogue" (the screen), "posMobMenuButton", "posMobProductSearch", "posMobDisplayList",
// "posMobDisplayGrid", "pos_category_search_field_mob", "posMobChips",
// "posMobChip_<id>", "posMobNoCategories", "posMobTotal", "posMobProceed", "posMobProceedBadge".
#pragma once

#include "framework/controller_view.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>

class PosItemsListingMobController;
class PosCatalogueTileModel;
class PosHeldOrdersOverlay;
class QAction;
class QHBoxLayout;
class QLabel;
class PosMobProceedButton;
class QMenu;
class QPushButton;
class QStackedLayout;
class QToolButton;

class PosItemsListingMobView : public fw::ControllerView<PosItemsListingMobController> {
public:
    explicit PosItemsListingMobView(std::shared_ptr<PosItemsListingMobController> controller, QWidget* parent = nullptr);
    ~PosItemsListingMobView() override;

    // The page shown and the cards per page; both start again with the screen.
    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};

    QMenu* menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildSearchRow();
    QWidget* buildBottomBar();
    void rebuildChips();
    void refreshBottomBar();
    void showMode();
    void paintSegments();
    void restyle();

    std::unique_ptr<PosCatalogueTileModel> m_tiles;
    QMenu* m_menu = nullptr;
    QAction* m_selectedAction = nullptr;
    QAction* m_heldAction = nullptr;
    QAction* m_syncAction = nullptr;
    QToolButton* m_menuButton = nullptr;
    QToolButton* m_listSegment = nullptr;
    QToolButton* m_gridSegment = nullptr;
    QWidget* m_chips = nullptr;
    QHBoxLayout* m_chipRow = nullptr;
    QLabel* m_noCategories = nullptr;
    QStackedLayout* m_rows = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_grid = nullptr;
    QWidget* m_bottomBar = nullptr;
    QLabel* m_totalCaption = nullptr;
    QLabel* m_total = nullptr;
    PosMobProceedButton* m_proceed = nullptr;
    PosHeldOrdersOverlay* m_heldOrders = nullptr;
};
