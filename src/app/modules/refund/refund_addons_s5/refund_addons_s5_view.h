// The wizard's add-ons step, for a refund with add-on items: the items the customer takes besides
// the refund, each with its steppers, "Add Item" to pick more from the catalogue, and the add-on
// amount over Continue.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;
class RefundWizardController;
namespace fw {
struct RouteContext;
}

class RefundAddonsS5View : public QWidget {
public:
    explicit RefundAddonsS5View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    ~RefundAddonsS5View() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void lineCard(int index, QVBoxLayout* into, QWidget* holder);

    std::shared_ptr<RefundWizardController> m_controller;
};
