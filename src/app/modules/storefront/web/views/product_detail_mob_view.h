// The product page: the pictures' carousel, title, description and price, the variations, the
// option groups under "Customize Your Order" with each group's rule and state ("Required",
// "Completed", "Optional") and the boxed total, special instructions and the if-not-available
// choice once there is something to order, the quantity and "Add to cart" (or "Update cart").
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ProductDetailMobController;
struct OptionGroup;
struct OptionItem;

class ProductDetailMobView : public fw::ControllerView<ProductDetailMobController> {
public:
    ProductDetailMobView(std::shared_ptr<ProductDetailMobController> controller, std::function<void()> close,
                         QWidget* parent = nullptr);
    ~ProductDetailMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);
    // The line under a "multiple" group that needs some: "Select at least 2 items (max 3)";
    // empty for any other group.
    static QString selectionRule(const OptionGroup& g);
    // An option's label ("2 Garlic sauce" for a quantity of 2) and its price ("Free", "+Rs. 50",
    // nothing for a price of 0).
    static QString optionLabel(const OptionItem& o);
    static QString optionPrice(const OptionItem& o);
    // The if-not-available box's label for a stored value; an empty or unknown one reads as removal.
    static QString ifNotAvailableLabel(const QString& value);
    // The desktop build's large screen: the carousel is lower and its pictures do not open.
    static bool isLargeScreen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    QWidget* m_carousel = nullptr;
};
