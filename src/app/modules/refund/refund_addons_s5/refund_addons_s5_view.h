// The wizard's add-ons step, for a refund with add-on items: the items the customer takes besides
// the refund, each with its steppers, "Add Item" to pick more from the catalogue, and the add-on
// amount over Continue.
#pragma once

#include "app/modules/refund/shared/widgets/refund_step_page.h"

class QVBoxLayout;

class RefundAddonsS5View final : public RefundStepView {
public:
    explicit RefundAddonsS5View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void lineCard(int index, QVBoxLayout* into, QWidget* holder);
};
