// The phone's inventory screens: the stock list as cards (stock tab, search, a footer pager),
// whose card opens the item's movements and whose "History" opens every item's; and the
// movements screen (search, date-range filter, pager).
#pragma once

#include "framework/route_context.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class InventoryListingController;
class InventoryMovementsController;

using ManageInventoryView = fw::ScreenView<InventoryListingController>;
void buildScreen(ManageInventoryView& view);

class InventoryMovementsView : public fw::ControllerView<InventoryMovementsController> {
public:
    explicit InventoryMovementsView(std::shared_ptr<InventoryMovementsController> controller, QWidget* parent = nullptr);
    ~InventoryMovementsView() override;
    // The date-range filter pop-up; Confirm refuses a range that ends before it starts.
    void showFilter();
};
