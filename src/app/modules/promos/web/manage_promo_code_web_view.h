// The desktop promo desk: the list panel (search, tabs, the table with its usage figures and
// pager) beside the form of a new or tapped promo; one panel at a time in a narrow window.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class ManagePromoCodeWebController;

namespace fw {
class RouteContext;
}

class ManagePromoCodeWebView : public QWidget {
public:
    explicit ManagePromoCodeWebView(std::shared_ptr<ManagePromoCodeWebController> controller, QWidget* parent = nullptr);
    ~ManagePromoCodeWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<ManagePromoCodeWebController> m_controller;
};
