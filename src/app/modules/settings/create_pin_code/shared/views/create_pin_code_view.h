// The PIN create screen: a new PIN and its confirmation, then "Save".
#pragma once

#include "app/modules/settings/shared/views/pin_code_screen_view.h"
#include "framework/page_fwd.h"

class CreatePinCodeController;

class CreatePinCodeView final : public PinCodeScreenView {
public:
    explicit CreatePinCodeView(std::shared_ptr<CreatePinCodeController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
