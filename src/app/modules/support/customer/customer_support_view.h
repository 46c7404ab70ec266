// The customer support page: how to reach the support team (the ways this installation names),
// in a contact card and a row of social pages, under a short introduction.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class CustomerSupportController;

class CustomerSupportView final : public fw::ControllerView<CustomerSupportController> {
public:
    explicit CustomerSupportView(std::shared_ptr<CustomerSupportController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
