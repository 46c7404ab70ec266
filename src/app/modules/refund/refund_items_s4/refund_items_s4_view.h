// The wizard's second step: each line of the order as a card, with how much of it comes back,
// whether it is refunded or replaced, and where its goods go; the refund amount under the list.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;
class RefundWizardController;
namespace fw {
struct RouteContext;
}

class RefundItemsS4View : public QWidget {
public:
    explicit RefundItemsS4View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    ~RefundItemsS4View() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void lineCard(int index, QVBoxLayout* into, QWidget* holder);

    std::shared_ptr<RefundWizardController> m_controller;
    fw::SubscriptionBag m_bindings;
};
