// The inventory report page: the scope and period, the stock cards, the period's movement cards
// and the latest stock history.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class InventoryReportController;
class QLabel;
class QVBoxLayout;
namespace fw {
class RouteContext;
}

class InventoryReportWebView : public QWidget {
public:
    explicit InventoryReportWebView(std::shared_ptr<InventoryReportController> controller, QWidget* parent = nullptr);
    ~InventoryReportWebView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void rebuild();

    std::shared_ptr<InventoryReportController> m_controller;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_status = nullptr;
};
