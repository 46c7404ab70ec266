// The large-screen customer screen: the list (or the import) on the left, the form on the right.
#pragma once

#include "framework/signal.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageCustomersWebController;
class QStackedWidget;

// The customer form on its controller: the large screen's right panel (with Clear), or the phone's
// form route (with its back arrow).
enum class CustomerFormPlace { sidePanel, phoneRoute };
QWidget* customerFormPanel(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings,
                           CustomerFormPlace place);

class ManageCustomersWebView : public fw::ControllerView<ManageCustomersWebController> {
public:
    explicit ManageCustomersWebView(std::shared_ptr<ManageCustomersWebController> controller, QWidget* parent = nullptr);
    ~ManageCustomersWebView() override;

private:
    QStackedWidget* m_left = nullptr;
};
