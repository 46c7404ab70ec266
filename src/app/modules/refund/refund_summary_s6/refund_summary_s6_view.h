// The wizard's last step: what the refund sends (type, reason, notes, the lines refunded and
// replaced) and the money that results; Confirm refund submits it.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class RefundWizardController;
namespace fw {
struct RouteContext;
}

class RefundSummaryS6View : public QWidget {
public:
    explicit RefundSummaryS6View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    ~RefundSummaryS6View() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<RefundWizardController> m_controller;
};
