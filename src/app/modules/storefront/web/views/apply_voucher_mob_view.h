// The voucher screen: a typed code, and the restaurant's public vouchers as cards.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class ApplyVoucherMobController;

namespace fw {
class RouteContext;
}

class ApplyVoucherMobView : public QWidget {
public:
    explicit ApplyVoucherMobView(std::shared_ptr<ApplyVoucherMobController> controller, QWidget* parent = nullptr);
    ~ApplyVoucherMobView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
