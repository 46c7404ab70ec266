// The voucher screen: a typed code, and the restaurant's public vouchers as cards.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class ApplyVoucherMobController;
struct PromoCode;

class ApplyVoucherMobView : public fw::ControllerView<ApplyVoucherMobController> {
public:
    // `closeWith` closes the screen with the chosen voucher: the route's page goes back with it, the
    // sheet over the checkout closes with it.
    ApplyVoucherMobView(std::shared_ptr<ApplyVoucherMobController> controller, std::function<void(const PromoCode&)> closeWith,
                        QWidget* parent = nullptr);
    ~ApplyVoucherMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
