/*
 * Builds the leave request form as a page and runs its save. The constructor takes the page frame
 * from the kit, lets the shared leave management code fill in the rows, then adds Save and a
 * subscription on the leave type. Pressing Save starts the coroutine, which submits, waits for the
 * success dialog to close and only then reports back through the callback.
 */
#include "app/modules/hr/leave_request/mobile/views/add_update_leave_request_view.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/modules/hr/leave_management/web/views/leave_management_web_view.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>

QCoro::Task<void> AddUpdateLeaveRequestView::save(std::shared_ptr<LeaveRequestFormController> controller,
                                                  std::function<void()> onSaved)
{
    auto sending = controller->submit();
    const std::optional<LeaveRequest> saved = co_await std::move(sending);
    // An empty result ends the save here: no dialog opens and onSaved is not called.
    if (!saved)
        co_return;
    const fw::DialogHandle handle = PopDialog::successDialog(controller->savedMessage(), {}, QStringLiteral("Continue"));
    auto closing = handle.outcome<DialogChoice>();
    co_await std::move(closing);
    if (onSaved)
        onSaved();
}

AddUpdateLeaveRequestView::AddUpdateLeaveRequestView(std::shared_ptr<LeaveRequestFormController> controller,
                                                     std::function<void()> onBack, std::function<void()> onSaved, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("AddUpdateLeaveRequestView"), parent)
{
    // The constructor's parameter was moved into the base, so the body reaches the controller
    // through m_controller.
    LeaveRequestFormController* c = m_controller.get();
    kit::FormSetup setup = kit::pageForm(QStringLiteral("leaveForm"), QStringLiteral("Add/Update Leave"), std::move(onBack));
    fillLeaveRequestForm(setup, m_controller);
    kit::FormAction saveAction;
    saveAction.text = QStringLiteral("Save");
    saveAction.name = QStringLiteral("leaveFormSave");
    // This pointer aims at the form's saving flag but shares ownership of the whole controller, so
    // the flag can't outlive its owner.
    saveAction.busy = std::shared_ptr<fw::Rx<bool>>(m_controller, &c->form.saving);
    std::shared_ptr<LeaveRequestFormController> kept = m_controller;
    // The coroutine is static and holds its own share of the controller, so a save under way
    // doesn't depend on the page still existing.
    saveAction.run = [kept, onSaved = std::move(onSaved)] { fw::spawn(save(kept, onSaved), QStringLiteral("leave_form.save")); };
    setup.primary = std::move(saveAction);
    // Each leave type picked says what is left of it.
    m_watch += c->leaveType.text.subscribe([c](const QString& type) {
        if (!type.trimmed().isEmpty())
            c->announceAvailable();
    });
    kit::fillPage(this, kit::form(std::move(setup), this));
}
