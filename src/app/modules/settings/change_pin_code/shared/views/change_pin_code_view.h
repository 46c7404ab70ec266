// The PIN change screen: the old PIN, a new PIN and its confirmation, then "Save".
#pragma once

#include "app/modules/settings/shared/views/pin_code_screen_view.h"
#include "framework/page_fwd.h"

class ChangePinCodeController;

class ChangePinCodeView final : public PinCodeScreenView {
public:
    explicit ChangePinCodeView(std::shared_ptr<ChangePinCodeController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
