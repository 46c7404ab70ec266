// The catalogue side of the point-of-sale screen: the category card (its search and categories)
// and, beside it, the product card with the product search, the display-mode toggle and the
// catalogue itself, as a grid of tiles or as the product table. Grid and table share one tile
// model and one paging (a new search, category or page size returns to the first page).
//
// Object names: "posCategoryCard", "posProductCard", "posProductSearch" (the search box),
// "posViewList" and "posViewGrid" (the toggle's segments), "posCatalogueGrid",
// "posProductTableArea".
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PointOfSaleSelectItemsListingBaseController;
class PosCatalogueTileModel;
class PosCatalogDragDrop;
class PosCatalogueGrid;
class PosProductTable;
class PosCategorySidePanel;
class QAbstractButton;
class QStackedLayout;
namespace kit {
class CustomSearchField;
}

class PosCatalogueBody final : public QWidget {
public:
    struct Wiring {
        std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller;
        // "GRID" or "LIST", and what switches it (stores the choice for the user).
        const fw::Rx<QString>* displayMode = nullptr;
        std::function<void()> changeDisplayMode;
        // Selects a category by its id.
        std::function<void(const QString&)> categoryClick;
        pos_catalogue::Actions actions;
        PosCatalogDragDrop* dragDrop = nullptr; // null: tiles cannot be dragged
    };

    explicit PosCatalogueBody(Wiring wiring, QWidget* parent = nullptr);
    ~PosCatalogueBody() override;

    pos_catalogue::Paging& paging() { return m_paging; }
    PosCatalogueGrid* grid() const { return m_grid; }
    PosProductTable* table() const { return m_table; }
    PosCategorySidePanel* categories() const { return m_categories; }

    // A category chosen by its index in the filtered categories: an index outside them is
    // ignored; otherwise the category is selected and the catalogue returns to its first page.
    void chooseCategoryAt(int index);

private:
    QWidget* buildToggle();
    void showMode();

    Wiring m_wiring;
    pos_catalogue::Paging m_paging;
    std::unique_ptr<PosCatalogueTileModel> m_tiles;
    PosCategorySidePanel* m_categories = nullptr;
    kit::CustomSearchField* m_search = nullptr;
    PosCatalogueGrid* m_grid = nullptr;
    PosProductTable* m_table = nullptr;
    QStackedLayout* m_content = nullptr;
    QAbstractButton* m_listSegment = nullptr;
    QAbstractButton* m_gridSegment = nullptr;
    fw::SubscriptionBag m_bindings;
};
