// The restaurant's menu: the restaurant's name, delivery area and heart, a search field, the
// tabs, the titled groups of products (one virtualised list, painted rows) and the cart bar.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class VkSfrRestaurantsItemsListingMobController;

class VkSfrRestaurantsItemsListingMobView : public fw::ControllerView<VkSfrRestaurantsItemsListingMobController> {
public:
    VkSfrRestaurantsItemsListingMobView(std::shared_ptr<VkSfrRestaurantsItemsListingMobController> controller,
                                        QWidget* parent = nullptr);
    ~VkSfrRestaurantsItemsListingMobView() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
