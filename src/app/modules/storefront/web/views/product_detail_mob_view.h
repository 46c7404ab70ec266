// The product page: title, description, the variations, each option group with its rule and its
// state ("Required", "Completed", "Optional"), special instructions, the if-not-available
// choice, the quantity and "Add to cart" with the price of what is chosen.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ProductDetailMobController;
struct OptionGroup;

class ProductDetailMobView : public fw::ControllerView<ProductDetailMobController> {
public:
    ProductDetailMobView(std::shared_ptr<ProductDetailMobController> controller, std::function<void()> close,
                         QWidget* parent = nullptr);
    ~ProductDetailMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);
    // The line under a "multiple" group that needs some: "Select at least 2 items (max 3)";
    // empty for any other group.
    static QString selectionRule(const OptionGroup& g);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
