/*
 * Fills an expense form from m_working, reacts to edits, and on Save writes the checked fields
 * back into that record and sends a copy of it. A caller hands the record to setWorkingExpense and
 * then calls expenseFormSetValues, as the first leaves the fields untouched. Status changes run
 * through one subscription that drives isPaidSelected and with it the paid date's visibility. The
 * record holds full moments while the fields show only days, so expenseOnDay joins the two again
 * on saving. Uploads, questions and the save request are tied to the host's life token, since they
 * can outlast the form.
 */
#include "app/modules/expense/shared/expense_form_mixin.h"
#include "app/base/date_pattern.h"
#include "app/base/typed_value.h"

#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/ui/image_storage_utils.h"
#include "app/core/utils/drop_down_data.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/core/utils/report_period.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/expense/shared/expense_manage_core.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <QtCore/QUrl>

namespace {

const QString kFormRequired = QStringLiteral("This field is required");
const QString kFormStatusPaid = QStringLiteral("paid");
const QString kFormStatusPending = QStringLiteral("pending");
constexpr qint64 kFormMaxAmount = 112233445555;

// One rule for both the amount field and expenseFormValidate, so the number read on saving is
// judged by the same limit as the typed text.
typed::AmountRule expenseAmountRule()
{
    return {.most = kFormMaxAmount};
}

// The day depends on the zone: 20:30 UTC on 4 March 2025 reads "05-03-2025" at UTC+5. An invalid
// moment gives empty text.
QString expenseDayText(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.isValid() ? date_pattern::qt(report_period::dateIn(moment, zone), QStringLiteral("dd-MM-yyyy"))
                            : QString();
}

// The picked day of the business at the time of day `keep` has there, so an expense keeps the
// moment it was posted when only its day changes.
QDateTime expenseOnDay(const QString& day, const QDateTime& keep, const QTimeZone& zone)
{
    // Text that does not read as a date gives `keep` back unchanged.
    const typed::Reading<QDate> read = typed::readDate(day);
    if (!read)
        return keep;
    const QDate date = *read.value;
    // The time is taken in the business's zone, not in UTC. At UTC+5 a `keep` of 4 March 20:30 UTC
    // is 01:30 on 5 March; picking "07-03-2025" gives 7 March 01:30 there, stored as 6 March 20:30
    // UTC. Without a valid `keep` the time is noon.
    const QTime time = keep.isValid() ? keep.toTimeZone(zone).time() : QTime(12, 0);
    return QDateTime(date, time, zone).toUTC();
}

} // namespace

// The fields get their rules first, then join the group, then the status is watched, and only then
// are values filled in. The lambdas hold `this`, so the object must stay where it was built.
// m_formWatch is the last member and is therefore destroyed before the fields it watches.
ExpenseFormMixin::ExpenseFormMixin(BaseController& host, std::shared_ptr<ControllerDialogs> dialogs, bool chooserOnRight)
    : m_dialogs(std::move(dialogs)),
      m_host(host),
      m_chooserOnRight(chooserOnRight),
      m_working(Expense::empty())
{
    formCategories = DropDownData::getExpenseCategoriesDropDown();
    std::vector<fw::FormField::Choice> categoryChoices;
    for (const DropDown& c : formCategories)
        categoryChoices.push_back({c.id, c.label});
    category.setChoices(std::move(categoryChoices), kFormRequired);
    category.setRequired(true, kFormRequired);
    description.setRequired(true, kFormRequired);
    description.addFormatter(fw::formatters::maxLength(1000));
    amount.setRequired(true, kFormRequired);
    // Whole rupees typed as they stand: "12.50" is refused under the field, never kept as 1250.
    typed::makeAmountField(amount, expenseAmountRule());
    typed::makeDateField(postedDate, false); // a typed day that cannot be read is refused
    postedDate.setRequired(true, kFormRequired);
    status.setChoices({{kFormStatusPending, QStringLiteral("Pending")}, {kFormStatusPaid, QStringLiteral("Paid")}}, kFormRequired);
    status.setRequired(true, kFormRequired);
    typed::makeDateField(paidDate, false);
    paidDate.setRequired(true, kFormRequired);
    notes.addFormatter(fw::formatters::maxLength(250));
    for (fw::FormField* f : {&category, &description, &amount, &postedDate, &status, &paidDate, &notes})
        form.add(*f);
    // The paid date is asked, and judged, only for a paid expense.
    form.showWhen(paidDate, [this] { return isPaidSelected.value(); });
    // Also reached when expenseFormSetValues sets the status, so it must suit a loaded expense as
    // well as a user's choice.
    m_formWatch += status.text.subscribe([this](const QString& chosen) {
        const bool paid = chosen == kFormStatusPaid;
        if (paid) {
            // "Paid" chosen: paid when the expense says, else now. A day picked before the
            // status went back to pending is not kept.
            m_paidChosenAt = m_working.paidDate ? *m_working.paidDate : fw::Clock::instance().now().toUTC();
            paidDate.text.set(expenseDayText(m_paidChosenAt, ExpenseManageCore::zone()));
        }
        // Set before updateVisibility, because the paid date's visibility rule reads this value.
        isPaidSelected.set(paid);
        form.updateVisibility();
    });
    expenseFormSetValues();
}

ExpenseFormMixin::~ExpenseFormMixin() = default;

// Forgets the moment "Paid" was chosen for the previous expense, which would otherwise be saved
// with this one. An id of spaces counts as blank and means create mode.
void ExpenseFormMixin::setWorkingExpense(Expense expense)
{
    m_working = std::move(expense);
    m_paidChosenAt = {};
    isCreateMode.set(m_working.id.trimmed().isEmpty());
}

void ExpenseFormMixin::expenseFormSetValues()
{
    const QTimeZone zone = ExpenseManageCore::zone();
    const bool paid = m_working.status == kFormStatusPaid;
    form.clearErrors();
    // The paid date first: a status of "Paid" set below keeps the expense's own.
    // A paid expense stored without its paid date shows today's.
    paidDate.text.set(paid ? expenseDayText(m_working.paidDate.value_or(fw::Clock::instance().now()), zone) : QString());
    category.text.set(m_working.categoryCode);
    description.text.set(m_working.name);
    notes.text.set(m_working.notes);
    // A record without an amount shows an empty field rather than "0", so the required check still
    // asks for one.
    amount.text.set(m_working.hasAmount() ? QString::number(m_working.amount) : QString());
    // An expense with no valid posted date opens on today's business day.
    postedDate.text.set(expenseDayText(m_working.postedDate.isValid() ? m_working.postedDate : fw::Clock::instance().now(), zone));
    // A status other than the two offered is shown as no choice, and the required rule makes the
    // user pick one.
    status.text.set(m_working.status == kFormStatusPaid || m_working.status == kFormStatusPending ? m_working.status : QString());
    QStringList images;
    for (const QString& url : m_working.imageUrls)
        if (images.size() < kMaxImages)
            images << url;
    expenseImageUrls.set(images);
    // The shown key is written straight back into the record, so an unknown stored method, shown
    // as "CASH", also becomes "CASH" in m_working.
    paymentMethodKey.set(ExpenseManageCore::paymentUiKeyFromExpense(m_working));
    ExpenseManageCore::applyPaymentMethodFromUiKey(m_working, paymentMethodKey());
    // A paid expense is settled: shown whole, changed nowhere.
    isFormEditable->set(!paid);
    for (fw::FormField* f : {&category, &description, &amount, &postedDate, &status, &paidDate, &notes})
        f->enabled.set(!paid);
    // Set here as well, so the result does not depend on the status subscription having run during
    // the fill.
    isPaidSelected.set(paid);
    form.updateVisibility();
    // Cleared a second time after the fills and the visibility change, so a form just opened
    // starts without errors.
    form.clearErrors();
}

void ExpenseFormMixin::onPaymentMethodChosen(const QString& key)
{
    if (!isFormEditable->value())
        return;
    paymentMethodKey.set(key);
    ExpenseManageCore::applyPaymentMethodFromUiKey(m_working, key);
}

bool ExpenseFormMixin::canAddImage() const
{
    return isFormEditable->value() && expenseImageUrls().size() < kMaxImages;
}

void ExpenseFormMixin::addImageUrl(const QString& url)
{
    // Only an address the image views may fetch joins the record, and never a fourth.
    if (!ImageStorageUtils::isFetchableAddress(QUrl(url.trimmed())) || expenseImageUrls().size() >= kMaxImages)
        return;
    expenseImageUrls.update([&](QStringList& list) { list << url.trimmed(); });
}

void ExpenseFormMixin::expenseFormHandleImageCapture()
{
    if (!isFormEditable->value())
        return;
    // Checked when the picker opens and again in addImageUrl when the address arrives: with two
    // pictures present, two picks can both pass here, but only the first to finish uploading is
    // added.
    if (expenseImageUrls().size() >= kMaxImages) {
        fw::toastError(fw::text("textImageCannotBeMoreThanThree"));
        return;
    }
    // Without a business the folder would be the shared "/expenseImages": nothing is uploaded.
    const std::optional<QString> folder = ObjectStoragePaths::expenseImages();
    if (!folder || folder->startsWith(u'/')) {
        fw::toastError(fw::text("textOperationNotAllowed"));
        return;
    }
    // The callback takes its own copy of the token and asks it before using `this`, as an upload
    // may end after the host is gone.
    fw::LifeToken life = m_host.lifeToken();
    m_host.showImagePickerBottomSheet(
        *folder,
        [this, life](const QString& address) {
            if (life.alive())
                addImageUrl(address);
        },
        {}, m_chooserOnRight);
}

QCoro::Task<void> ExpenseFormMixin::expenseFormDeleteImage(int index)
{
    if (!isFormEditable->value() || index < 0 || index >= expenseImageUrls().size())
        co_return;
    // The address is copied before the question, because positions can shift while it is open.
    // With a, b, c and index 1, b is asked about; if a left meanwhile, index 1 would be c.
    const QString url = expenseImageUrls().at(index);
    auto asking = m_dialogs->confirm(fw::text("textConfirmation"), fw::text("textDeleteImageConfirmation"), fw::text("textYesDelete"));
    const bool yes = co_await fw::guarded(m_host.lifeToken(), std::move(asking));
    // The list may have changed while the question was open: the picture asked about goes.
    if (yes)
        expenseImageUrls.update([&](QStringList& list) { list.removeOne(url); });
}

// The record is written only after the whole group passes, so refused input leaves m_working as it
// was. expenseFormSave relies on this running first: the rights check and the request both read
// m_working.
bool ExpenseFormMixin::expenseFormValidate()
{
    if (!form.validateAll())
        return false;
    const QTimeZone zone = ExpenseManageCore::zone();
    m_working.name = description.text();
    m_working.notes = notes.text();
    m_working.amount = typed::readAmount(amount.text(), expenseAmountRule()).value.value_or(0);
    m_working.categoryCode = category.text();
    // Only the day comes from the field; the time of day is that of the stored moment, or of now
    // for an expense without one.
    m_working.postedDate = expenseOnDay(postedDate.text(), m_working.postedDate.isValid() ? m_working.postedDate
                                                                                   : fw::Clock::instance().now(), zone);
    m_working.status = status.text();
    if (isPaidSelected()) {
        // The time of day comes from the first moment known: the record's own paid date, then the
        // moment "Paid" was chosen, then now.
        const QDateTime keep = m_working.paidDate ? *m_working.paidDate
                               : m_paidChosenAt.isValid() ? m_paidChosenAt
                                                          : fw::Clock::instance().now();
        m_working.paidDate = expenseOnDay(paidDate.text(), keep, zone);
    } else {
        // A pending expense carries no paid date, even if it had one before.
        m_working.paidDate.reset();
    }
    m_working.imageUrls = expenseImageUrls();
    ExpenseManageCore::applyPaymentMethodFromUiKey(m_working, paymentMethodKey());
    return true;
}

QCoro::Task<bool> ExpenseFormMixin::expenseFormShowSaved(bool created)
{
    return m_dialogs->success(fw::text("textSuccess"), created ? fw::text("textNewExpenseAdded") : fw::text("textExpenseUpdated"),
                              fw::text("textContinue"));
}

// Runs in a fixed order: editable and idle, valid, permitted, sent, dashboards told, host's hook.
// Each refusal before sending ends it with isSaving still false.
QCoro::Task<void> ExpenseFormMixin::expenseFormSave()
{
    // A paid expense is read-only: nothing to send.
    if (!isFormEditable->value() || isSaving->value())
        co_return;
    if (!expenseFormValidate()) {
        fw::toastError(fw::text("input_and_then_proceed"));
        co_return;
    }
    // Read once, so the rights check, the request and the success hook agree on the mode even if
    // it changes during the wait.
    const bool create = isCreateMode();
    // Judged on the status just taken from the form, so switching a pending expense to "Paid" also
    // needs the right to mark as paid.
    if (const auto refused = ExpenseManageCore::savePermissionError(create, m_working.status)) {
        fw::toastError(*refused);
        co_return;
    }
    if (create)
        m_working.createdDate = fw::Clock::instance().now().toUTC();
    // Raised before the request starts, so a second Save during the wait returns at the top.
    isSaving->set(true);
    // saveExpense takes the expense by value, so edits to m_working during the wait do not reach
    // this request.
    auto request = ExpenseManageCore::saveExpense(m_working, create);
    const remote::ApiResult<Expense> reply = co_await fw::guarded(m_host.lifeToken(), std::move(request));
    // Lowered before the reply is judged, so Save is free again after a failure too.
    isSaving->set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    // Takes over the id given to a new expense when the reply carries one; without it the id stays
    // as it was.
    if (create && reply.data() && !reply.data()->id.isEmpty())
        m_working.id = reply.data()->id;
    DashboardRefreshBus::emit(DashboardRefreshEvent::expense);
    auto done = expenseFormOnSaveSuccess(create);
    co_await fw::guarded(m_host.lifeToken(), std::move(done));
}
