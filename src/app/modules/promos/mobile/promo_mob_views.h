// The phone's promo screens: the list of promo cards and the promo form screen.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class ManagePromoCodeController;
class CreateUpdatePromoCodeController;
class SelectProductsForPromoController;

namespace fw {
class RouteContext;
}

class ManagePromoCodeView : public QWidget {
public:
    explicit ManagePromoCodeView(std::shared_ptr<ManagePromoCodeController> controller, QWidget* parent = nullptr);
    ~ManagePromoCodeView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<ManagePromoCodeController> m_controller;
};

class CreateUpdatePromoCodeView : public QWidget {
public:
    explicit CreateUpdatePromoCodeView(std::shared_ptr<CreateUpdatePromoCodeController> controller, QWidget* parent = nullptr);
    ~CreateUpdatePromoCodeView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<CreateUpdatePromoCodeController> m_controller;
};

// The promo's products picked on a page of their own: the kit's picker over the controller; Select
// closes the page with the choice, back or Cancel with nothing.
class SelectProductsForPromoView : public QWidget {
public:
    explicit SelectProductsForPromoView(std::shared_ptr<SelectProductsForPromoController> controller, QWidget* parent = nullptr);
    ~SelectProductsForPromoView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<SelectProductsForPromoController> m_controller;
};
