// The large-screen customer screen: the list (or the import) on the left, the form on the right.
#pragma once

#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageCustomersWebController;
class QStackedWidget;

// The customer form on its controller: the large screen's right panel (with Clear), the phone's
// form route (with its back arrow), or the pane beside the customer picker's list (its title and
// Save in a header row at the top, no footer).
enum class CustomerFormPlace { sidePanel, phoneRoute, pickerPane };
QWidget* customerFormPanel(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings,
                           CustomerFormPlace place);

using ManageCustomersWebView = fw::ScreenView<ManageCustomersWebController, struct ManageCustomersWebScreen>;
void buildScreen(ManageCustomersWebView& view);
