// The account deletion screen, without an app bar: one scrolling column with the picture, the
// title, the description and "Continue" in the left half of its row, which asks for confirmation
// through the controller (confirmAccountDelete); the loader shows while the request runs.
#pragma once

#include "framework/page_fwd.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class DeleteUserAccountController;

class DeleteUserAccountView final : public fw::ControllerView<DeleteUserAccountController> {
public:
    explicit DeleteUserAccountView(std::shared_ptr<DeleteUserAccountController> controller, QWidget* parent = nullptr);
    ~DeleteUserAccountView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void applyTheme();
};
