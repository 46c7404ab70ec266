// The wizard's first step: the refund type, the reason and the notes of the refund.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class RefundWizardController;
namespace fw {
struct RouteContext;
}

class RefundTypeS3View : public QWidget {
public:
    explicit RefundTypeS3View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    ~RefundTypeS3View() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<RefundWizardController> m_controller;
};
