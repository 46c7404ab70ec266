// The point of sale's dialogs on the phone layout: those of the till, but the product pop-up is a
// full-screen page and the status dialog of checkout rises from the bottom edge across the
// phone's width, as the phone's side pop-ups do.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"

#include <memory>

class PosMobScreenDialogs final : public PosScreenDialogsOnScreen {
public:
    PosMobScreenDialogs() : PosScreenDialogsOnScreen(StatusDialogPlace::Phone) {}

    QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                   std::vector<Product> items, std::optional<Product> editItem) override;
};
