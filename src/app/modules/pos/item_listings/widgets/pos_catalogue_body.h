// The catalogue in the point-of-sale screen's catalogue slot: the category card (its search and
// categories) and, beside it, the product card holding the catalogue as a grid of tiles or as the
// product table, by the display mode. Grid and table share one tile model and the view's paging.
//
// Object names: "posCatalogueBody", "posCategoryCard", "posCatalogueGrid", "posProductTableArea".
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PointOfSaleSelectItemsListingBaseController;
class PosCatalogueTileModel;
class PosCatalogDragDrop;
class PosCatalogueGrid;
class PosProductTable;
class PosCategorySidePanel;
class QStackedLayout;

class PosCatalogueBody final : public QWidget {
public:
    struct Wiring {
        std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller;
        const fw::Rx<QString>* displayMode = nullptr; // "GRID" or "LIST"
        // Selects a category by its id.
        std::function<void(const QString&)> categoryClick;
        pos_catalogue::Actions actions;
        PosCatalogDragDrop* dragDrop = nullptr; // null: tiles cannot be dragged
        // Wraps the grid or table in the product card that stands beside the category card (its
        // header, search field and mode switch belong to the screen); null: the catalogue bare.
        std::function<QWidget*(QWidget* catalogue, QWidget* parent)> productCard;
    };

    PosCatalogueBody(Wiring wiring, pos_catalogue::Paging paging, QWidget* parent = nullptr);
    ~PosCatalogueBody() override;

    PosCatalogueGrid* grid() const { return m_grid; }
    PosProductTable* table() const { return m_table; }
    PosCategorySidePanel* categories() const { return m_categories; }

    // A category chosen by its index in the filtered categories: an index outside them is
    // ignored; otherwise the category is selected and the catalogue returns to its first page.
    void chooseCategoryAt(int index);

private:
    void showMode();

    Wiring m_wiring;
    pos_catalogue::Paging m_paging;
    std::unique_ptr<PosCatalogueTileModel> m_tiles;
    PosCategorySidePanel* m_categories = nullptr;
    PosCatalogueGrid* m_grid = nullptr;
    PosProductTable* m_table = nullptr;
    QStackedLayout* m_content = nullptr;
    fw::SubscriptionBag m_bindings;
};
