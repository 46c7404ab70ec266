// The product pop-up of the phone's point of sale as a full-screen page over the catalogue or
// the selected items: an app bar with the product's name whose back arrow leaves without adding,
// then the pop-up's pictures, details, variations, option groups and its footer with the quantity
// and the add (or update) button. It closes once the controller asks, after an add or the back.
#pragma once

#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"
#include "app/modules/pos/shared/widgets/product_detail_pos_web_view.h"
#include "framework/navigator.h"

#include <memory>
#include <optional>
#include <vector>

class PosMobProductDetailPage : public PosProductDetailFrame {
public:
    PosMobProductDetailPage(std::shared_ptr<ProductDetailPosMobController> controller, fw::DialogHandle handle,
                            QWidget* parent = nullptr);
    ~PosMobProductDetailPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showContent() override;
};

// Opens the page for the products of a catalogue row (or the line to edit) over the whole window
// of the root navigator; its outcome is true once it closed.
fw::DialogHandle openPhoneProductDetailPage(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                            std::vector<Product> products, std::optional<Product> editItem);
