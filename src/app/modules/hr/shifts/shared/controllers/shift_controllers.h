// The business's work shifts: the list with its name search, and the form that creates or edits
// one. The list reads the shifts afresh each time it loads (the same stored list check-in copies a
// shift from); the form works out the shift's length and sends it, and only those allowed to keep
// attendance may save one (the back end asks the same).
#pragma once

#include "app/base/typed_value.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

namespace shifts {
// The menu whose holders keep the business's shifts and attendance.
inline const QString kAttendanceMenu = QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT");
} // namespace shifts

class ManageShiftsController : public fw::Controller {
public:
    // Every shift of the business, newest first; a failed read answers what was stored before.
    using Load = std::function<QCoro::Task<std::vector<Shift>>()>;
    // The form for a new shift (none) or for this one; true when it saved.
    using OpenForm = std::function<QCoro::Task<bool>(std::optional<Shift>)>;

    ManageShiftsController(Business business, Load load, OpenForm openForm);

    fw::RxList<Shift> shiftList; // what the search lets through
    fw::RxList<Shift> allShifts;
    fw::FormField search;
    fw::Rx<bool> isLoading{false};

    QCoro::Task<void> fetchDataFromServer();
    void filterList(const QString& text);
    // A tapped card: the form over that shift; a save loads the list again.
    QCoro::Task<void> updateShift(Shift shift);
    // "Add New Shift": refused without the attendance menu, else the empty form.
    QCoro::Task<void> addNewShift();

    // The shifts whose name holds the text, any case, in their order.
    static std::vector<Shift> filtered(const std::vector<Shift>& all, const QString& text);

protected:
    void onReady() override;

private:
    QCoro::Task<void> openAndReload(std::optional<Shift> shift);

    Business m_business;
    Load m_load;
    OpenForm m_openForm;
    fw::RequestGuard m_guard{this};
    fw::SubscriptionBag m_bindings;
};

class CreateUpdateShiftController : public fw::Controller {
public:
    // A time of day chosen from the picker, started at `initial`; none when it was dismissed.
    using PickTime = std::function<QCoro::Task<std::optional<QTime>>(QTime initial)>;

    static constexpr int kMaxNameLength = 20;
    static constexpr int kMaxGraceMinutes = 180;
    // What the grace period's box keeps when `typed` replaces `held`: digits of at most
    // kMaxGraceMinutes, else `held` (the edit is refused).
    static QString keptGrace(const QString& held, const QString& typed);

    // `shift` none: create mode with a blank shift. `close` leaves the form after a save.
    CreateUpdateShiftController(Business business, std::optional<Shift> shift, std::shared_ptr<ControllerDialogs> dialogs,
                                PickTime pickTime, std::function<void()> close);

    const bool isCreate;
    fw::FormField nameField;
    fw::FormField startTimeField;
    fw::FormField endTimeField;
    fw::FormField gracePeriodField;
    fw::FormGroup form;
    // Save takes presses only while no save runs.
    const std::shared_ptr<fw::Rx<bool>> isSaveEnabled = std::make_shared<fw::Rx<bool>>(true);

    // The shift as the form would send it now.
    const Shift& shift() const { return m_shift; }

    // The picker for the start (true) or end time; a chosen time fills its field.
    QCoro::Task<void> selectTime(bool start);
    // The required fields pass; the form's texts are copied into the shift with its hours.
    bool validate();
    // "Save".
    QCoro::Task<void> checkFromCollection();

    // Whole hours from start to end ("HH:mm"), a part hour counted whole; an end before the start
    // is on the next day. Equal times, or a time that is none, give 0.
    static int64_t calculateHours(const QString& start, const QString& end);

private:
    Business m_business;
    Shift m_shift; // a copy: the list's own record changes only by its reload after a save
    std::shared_ptr<ControllerDialogs> m_dialogs;
    PickTime m_pickTime;
    std::function<void()> m_close;
};
