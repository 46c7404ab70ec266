// The large-screen customer screen: the list (or the import) on the left, the form on the right.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageCustomersWebController;
class QStackedWidget;

// The customer form on its controller: the large screen's right panel (with Clear), or the phone's
// form route (with its back arrow).
enum class CustomerFormPlace { sidePanel, phoneRoute };
QWidget* customerFormPanel(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings,
                           CustomerFormPlace place);

class ManageCustomersWebView : public QWidget {
public:
    explicit ManageCustomersWebView(std::shared_ptr<ManageCustomersWebController> controller, QWidget* parent = nullptr);
    ~ManageCustomersWebView() override;

private:
    std::shared_ptr<ManageCustomersWebController> m_controller;
    QStackedWidget* m_left = nullptr;
    fw::SubscriptionBag m_bindings;
};
