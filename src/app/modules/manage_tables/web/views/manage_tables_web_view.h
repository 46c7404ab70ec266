// The desktop table screen: the tables by floor as cards or as the floor plan, with the search
// and the toolbar, beside the form that adds or edits a table.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageTablesWebController;
namespace fw {
struct RouteContext;
}

class ManageTablesWebView : public QWidget {
public:
    explicit ManageTablesWebView(std::shared_ptr<ManageTablesWebController> controller, QWidget* parent = nullptr);
    ~ManageTablesWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<ManageTablesWebController> m_controller;
    fw::SubscriptionBag m_bindings;
};
