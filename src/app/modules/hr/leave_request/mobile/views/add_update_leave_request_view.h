#pragma once

#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class LeaveRequestFormController;

// The leave request form as a page of its own, for one employee: the balances over the request,
// and Save in the footer; a request being changed shows its state too. A saved request says so
// in a dialog, whose Continue closes the page with {"result": true}.
class AddUpdateLeaveRequestView : public fw::ControllerView<LeaveRequestFormController> {
public:
    AddUpdateLeaveRequestView(std::shared_ptr<LeaveRequestFormController> controller, std::function<void()> onBack,
                              std::function<void()> onSaved, QWidget* parent = nullptr);

    // Save: the request checked and sent; on success the dialog, then `onSaved`.
    static QCoro::Task<void> save(std::shared_ptr<LeaveRequestFormController> controller, std::function<void()> onSaved);

private:
    fw::SubscriptionBag m_watch;
};
