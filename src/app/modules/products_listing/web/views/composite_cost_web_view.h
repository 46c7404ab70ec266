// The composite cost page: what the product costs to make from catalogue prices (recipe, fixed
// items, ticked options; per variation), or the recipe's cost over its stock-in history.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class CompositeCostController;
class QVBoxLayout;
namespace fw {
class RouteContext;
}

class CompositeCostWebView : public QWidget {
public:
    explicit CompositeCostWebView(std::shared_ptr<CompositeCostController> controller, QWidget* parent = nullptr);
    ~CompositeCostWebView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void rebuild();
    QWidget* catalogueView();
    QWidget* historyView();

    std::shared_ptr<CompositeCostController> m_controller;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};
