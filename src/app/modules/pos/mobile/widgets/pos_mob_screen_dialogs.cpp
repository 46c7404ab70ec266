/*
 * Opens the full-screen product page and suspends the caller's coroutine until that page closes;
 * the outcome's value is discarded, so a caller learns only that it ended.
 */
#include "app/modules/pos/mobile/widgets/pos_mob_screen_dialogs.h"

#include "app/modules/pos/mobile/widgets/pos_mob_product_detail_page.h"

QCoro::Task<> PosMobScreenDialogs::showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                                    std::vector<Product> items, std::optional<Product> editItem)
{
    fw::DialogHandle handle = openPhoneProductDetailPage(std::move(catalogue), std::move(items), std::move(editItem));
    auto closed = handle.outcome<bool>();
    co_await std::move(closed);
}
