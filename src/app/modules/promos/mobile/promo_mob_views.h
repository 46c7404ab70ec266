// The phone's promo screens: the list of promo cards and the promo form screen.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManagePromoCodeController;
class CreateUpdatePromoCodeController;
class SelectProductsForPromoController;

class ManagePromoCodeView : public fw::ControllerView<ManagePromoCodeController> {
public:
    explicit ManagePromoCodeView(std::shared_ptr<ManagePromoCodeController> controller, QWidget* parent = nullptr);
};

class CreateUpdatePromoCodeView : public fw::ControllerView<CreateUpdatePromoCodeController> {
public:
    explicit CreateUpdatePromoCodeView(std::shared_ptr<CreateUpdatePromoCodeController> controller, QWidget* parent = nullptr);
};

// The promo's products picked on a page of their own: the kit's picker over the controller; Select
// closes the page with the choice, back or Cancel with nothing.
class SelectProductsForPromoView : public fw::ControllerView<SelectProductsForPromoController> {
public:
    explicit SelectProductsForPromoView(std::shared_ptr<SelectProductsForPromoController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
