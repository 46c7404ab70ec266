// The phone's promo screens: the list of promo cards and the promo form screen.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManagePromoCodeController;
class CreateUpdatePromoCodeController;
class SelectProductsForPromoController;

using ManagePromoCodeView = fw::ScreenView<ManagePromoCodeController>;
void buildScreen(ManagePromoCodeView& view);

using CreateUpdatePromoCodeView = fw::ScreenView<CreateUpdatePromoCodeController>;
void buildScreen(CreateUpdatePromoCodeView& view);

// The promo's products picked on a page of their own: the kit's picker over the controller; Select
// closes the page with the choice, back or Cancel with nothing.
class SelectProductsForPromoView : public fw::ControllerView<SelectProductsForPromoController> {
public:
    explicit SelectProductsForPromoView(std::shared_ptr<SelectProductsForPromoController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
