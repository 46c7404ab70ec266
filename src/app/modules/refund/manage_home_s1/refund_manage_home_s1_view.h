// The refund home of the phone: the orders that may still be refunded, by channel and delivery
// type, searched by number; a tap starts the refund wizard.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class RefundManageHomeS1Controller;
namespace fw {
struct RouteContext;
}

class RefundManageHomeS1View : public QWidget {
public:
    explicit RefundManageHomeS1View(std::shared_ptr<RefundManageHomeS1Controller> controller, QWidget* parent = nullptr);
    ~RefundManageHomeS1View() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<RefundManageHomeS1Controller> m_controller;
};
