/*
 * Holds the logic behind the shift list and the shift form. A load fills allShifts and shiftList,
 * while a search refills only shiftList. Opening the form awaits a callback that answers whether a
 * shift was saved, and only a save leads to another load. In the form the field texts are what
 * counts: validate() copies them into m_shift, and checkFromCollection() sends that record. Loads,
 * pickers, requests and dialogs are awaited through fw::guarded with the controller's lifeToken().
 */
#include "app/modules/hr/shifts/shared/controllers/shift_controllers.h"
#include "app/base/date_pattern.h"
#include "app/base/named_like.h"
#include "app/core/utils/business_date_time.h"
#include "app/base/typed_value.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/shifts/shift_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <QtCore/QRegularExpression>

namespace {

const QString kNotAllowed = QStringLiteral("Operation not allowed");

// Minutes since midnight of an "HH:mm" text, or none.
std::optional<int> minutesOf(const QString& text)
{
    // Both parts need two digits, so "09:30" matches while "9:30" and "24:00" do not. Being
    // static, the pattern is built once.
    static const QRegularExpression hhmm(QStringLiteral("^([01]\\d|2[0-3]):([0-5]\\d)$"));
    const auto m = hhmm.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // "17:30" gives 17 * 60 + 30 = 1050.
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

} // namespace

// ---- the list ---------------------------------------------------------------------------------

ManageShiftsController::ManageShiftsController(Business business, Load load, OpenForm openForm)
    : m_business(std::move(business)),
      m_load(std::move(load)),
      m_openForm(std::move(openForm))
{
    // The callback captures this, so the subscription is kept in a member bag that goes away with
    // the controller.
    m_bindings += search.text.subscribe([this](const QString& text) { filterList(text); });
}

void ManageShiftsController::onReady()
{
    fw::spawn(fetchDataFromServer(), QStringLiteral("shifts.load"));
}

QCoro::Task<void> ManageShiftsController::fetchDataFromServer()
{
    // Loads can overlap. One that finds its ticket outdated leaves without touching the lists or
    // isLoading, which by then belong to the newer load.
    auto ticket = m_guard.next();
    isLoading.set(true);
    auto loading = m_load();
    std::vector<Shift> shifts = co_await fw::guarded(lifeToken(), std::move(loading));
    if (!ticket.isCurrent())
        co_return;
    // The copy has to come first, as the next call moves the vector away.
    allShifts.set(shifts);
    shiftList.set(std::move(shifts));
    isLoading.set(false);
}

std::vector<Shift> ManageShiftsController::filtered(const std::vector<Shift>& all, const QString& text)
{
    return named_like::kept(all, text);
}

void ManageShiftsController::filterList(const QString& text)
{
    // Filtering starts from allShifts, not from what is shown, so deleting letters brings shifts
    // back.
    shiftList.set(filtered(allShifts.value(), text));
}

QCoro::Task<void> ManageShiftsController::updateShift(Shift shift)
{
    // Opening a shift asks for no menu allocation; saving it does, in checkFromCollection().
    co_await openAndReload(std::move(shift));
}

QCoro::Task<void> ManageShiftsController::addNewShift()
{
    // Refused before the form opens, so nobody fills in a shift they cannot save. The save makes
    // the same check again.
    if (!RoleBasedPermissions::hasMenuAllocation(shifts::kAttendanceMenu, m_business)) {
        fw::toastError(kNotAllowed);
        co_return;
    }
    co_await openAndReload(std::nullopt);
}

QCoro::Task<void> ManageShiftsController::openAndReload(std::optional<Shift> shift)
{
    if (!m_openForm)
        co_return;
    auto opened = m_openForm(std::move(shift));
    const bool saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return; // left by its back arrow: nothing changed
    auto reload = fetchDataFromServer();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

// ---- the form ---------------------------------------------------------------------------------

QString CreateUpdateShiftController::keptGrace(const QString& held, const QString& typed)
{
    // The plain range '0' to '9' also refuses digits of other scripts, which QChar::isDigit()
    // would let through.
    for (QChar c : typed)
        if (c < u'0' || c > u'9')
            return held;
    bool ok = false;
    // An empty text is kept so that the box can be cleared. A number too long for 64 bits leaves
    // ok false and is refused like one above the limit: "180" is kept, "181" gives back the held
    // text.
    const qint64 minutes = typed.isEmpty() ? 0 : typed.toLongLong(&ok);
    if (!typed.isEmpty() && (!ok || minutes > kMaxGraceMinutes))
        return held;
    return typed;
}

namespace {
// The input field's own message for a required field left empty.
const QString kRequired = QStringLiteral("This field is required");
} // namespace

CreateUpdateShiftController::CreateUpdateShiftController(Business business, std::optional<Shift> shift,
                                                         std::shared_ptr<ControllerDialogs> dialogs, PickTime pickTime,
                                                         std::function<void()> close)
    : isCreate(!shift.has_value()),
      m_business(std::move(business)),
      m_shift(shift.value_or(Shift::empty())),
      m_dialogs(std::move(dialogs)),
      m_pickTime(std::move(pickTime)),
      m_close(std::move(close))
{
    nameField.setRequired(true, kRequired);
    nameField.addFormatter(fw::formatters::maxLength(kMaxNameLength));
    // Typed or picked; a typed time is read by the one time reader and kept as "HH:mm".
    typed::makeTimeField(startTimeField, false);
    typed::makeTimeField(endTimeField, false);
    startTimeField.setRequired(true, kRequired);
    endTimeField.setRequired(true, kRequired);
    // Digits only, and never more than the most minutes: an edit past either is not taken.
    gracePeriodField.addFormatter([this](const QString& typed) { return keptGrace(gracePeriodField.text.value(), typed); });
    // validate() checks the fields through this group, so a new field has to be added here as well
    // as bound to a row.
    form.add(nameField);
    form.add(startTimeField);
    form.add(endTimeField);
    form.add(gracePeriodField);
    // The form opens with the shift's own values.
    nameField.text.set(m_shift.name);
    startTimeField.text.set(m_shift.startTime);
    endTimeField.text.set(m_shift.endTime);
    gracePeriodField.text.set(QString::number(m_shift.gracePeriod));
}

QCoro::Task<void> CreateUpdateShiftController::selectTime(bool start)
{
    if (!m_pickTime)
        co_return;
    // The picker opens at the business's current time, whatever zone the device keeps.
    const QTime now = BusinessDateTime::currentTime();
    // Only hour and minute are passed on, which drops the seconds of the current time.
    auto picking = m_pickTime(QTime(now.hour(), now.minute()));
    const std::optional<QTime> picked = co_await fw::guarded(lifeToken(), std::move(picking));
    // A dismissed picker leaves both the record and the field as they were.
    if (!picked || !picked->isValid())
        co_return;
    const QString text = date_pattern::qt(*picked, QStringLiteral("HH:mm"));
    (start ? m_shift.startTime : m_shift.endTime) = text;
    // The field matters as well as the record, because validate() reads the time back from it.
    // Clearing the error removes a "required" message left by an earlier failed save.
    fw::FormField& field = start ? startTimeField : endTimeField;
    field.text.set(text);
    field.clearError();
}

int64_t CreateUpdateShiftController::calculateHours(const QString& start, const QString& end)
{
    const auto a = minutesOf(start);
    const auto b = minutesOf(end);
    if (!a || !b)
        return 0;
    // Adding a day before the remainder keeps it from going negative: "22:00" to "06:00" is 360 -
    // 1320 + 1440 = 480 minutes, which is 8 hours.
    const int span = (*b - *a + 24 * 60) % (24 * 60);
    // Adding 59 rounds a part hour up: "09:00" to "17:30" is 510 minutes, and 569 / 60 gives 9.
    return (span + 59) / 60;
}

bool CreateUpdateShiftController::validate()
{
    // Checked before anything is copied, so a form that fails here does not change m_shift.
    if (!form.validateAll())
        return false;
    m_shift.name = nameField.text.value().trimmed();
    m_shift.startTime = startTimeField.text.value();
    m_shift.endTime = endTimeField.text.value();
    // The field holds digits only; an empty grace period is none.
    m_shift.gracePeriod = gracePeriodField.text.value().trimmed().toLongLong();
    // Worked out after both times are copied, so the length matches the times sent with it.
    m_shift.shiftHours = calculateHours(m_shift.startTime, m_shift.endTime);
    return true;
}

QCoro::Task<void> CreateUpdateShiftController::checkFromCollection()
{
    if (!isSaveEnabled->value())
        co_return; // one save at a time
    if (!validate()) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        co_return;
    }
    if (!RoleBasedPermissions::hasMenuAllocation(shifts::kAttendanceMenu, m_business)) {
        fw::toastError(kNotAllowed);
        co_return;
    }
    // Only a new shift gets these values; an edited one keeps the id, creation date and business
    // it was opened with.
    if (isCreate) {
        m_shift.id.clear();
        m_shift.createdDate = fw::Clock::instance().now();
        m_shift.businessId = m_business.id;
    }
    // Lowered only after the checks, so a refused attempt leaves Save usable. Nothing is awaited
    // between the test at the top and this line, so a second press cannot slip in between.
    isSaveEnabled->set(false);
    auto request = isCreate ? ShiftApi::create(m_shift, m_business.id) : ShiftApi::update(m_shift.id, m_shift, m_business.id);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Raised before the reply is looked at, so a failed request leaves the form ready for another
    // try.
    isSaveEnabled->set(true);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    if (m_dialogs) {
        auto told = m_dialogs->success(QStringLiteral("Success"),
                                       isCreate ? QStringLiteral("Shift has been created successfully")
                                                : QStringLiteral("Shift has been updated successfully"),
                                       QStringLiteral("Continue"));
        co_await fw::guarded(lifeToken(), std::move(told));
    }
    // This comes last because leaving the form may end the controller; no member is read after it.
    if (m_close)
        m_close();
}
