// The owner, in the phone layout, opens the HR options (over the HR dashboard the menu's Employee
// Management entry opens) and opens the shift list from its tile, adds a night shift through the form and its time
// pickers, then edits it from its card: the back end must hold one shift of
// the business with the times picked, 8 hours across midnight and the grace period typed, and the
// edit must change that same record.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace shifts_journey {

using namespace std::chrono_literals;

// Drives the shift screens by taps and typing while a separate signed-in session reads the shifts
// straight from the back end, so each save is judged by the stored record as well as by the
// screen. The helpers act on widgets found by object name and wait for the resulting screen before
// returning. They run in the order the form needs: fill the fields, save, dismiss the message,
// then wait for the list. The created record's id links the two halves, naming the card to tap and
// the record the edit must change.
class ShiftsJourney : public journey::CustomersJourney {
protected:
    // Assigned in the body because an inherited member can't be set in this initializer list; it
    // is in place before the test calls openDay().
    ShiftsJourney() { m_phoneLayout = true; }

    // The first picture takes whatever look is current, so the light look must be on at entry; it
    // is set again at the end for the next call.
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
    }
    QString labelText(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // A tap on a read-only time field, then the picker set to the time and "OK".
    void pickTime(const QString& fieldName, int hour, int minute)
    {
        // The box takes no typing; a tap on it opens the picker.
        QWidget* field = shown(fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        // The name may belong to the line edit itself or to a widget around it; findChild searches
        // only descendants, so the cast is tried first.
        auto* box = qobject_cast<QLineEdit*>(field);
        if (!box)
            box = field->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr) << fieldName.toStdString();
        EXPECT_TRUE(box->isReadOnly()) << fieldName.toStdString();
        clickThroughWindow(box);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("timePicker")) != nullptr; })) << fieldName.toStdString();
        // setValue clamps to the spin box's range, so an hour or minute outside it would silently
        // pick a different time.
        shown<QSpinBox>(QStringLiteral("timePickerHour"))->setValue(hour);
        shown<QSpinBox>(QStringLiteral("timePickerMinute"))->setValue(minute);
        click(QStringLiteral("timePickerOk"));
        // Without this wait, a following pickTime could find the closing picker and set its values
        // there.
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("timePicker")) == nullptr; }));
    }
    void typeInto(const QString& fieldName, const QString& text)
    {
        QWidget* field = shown(fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        auto* input = qobject_cast<QLineEdit*>(field);
        if (!input)
            input = field->findChild<QLineEdit*>();
        ASSERT_NE(input, nullptr) << fieldName.toStdString();
        input->setFocus(Qt::OtherFocusReason);
        // Selecting everything makes the keystrokes replace a value already in the field rather
        // than add to it.
        input->selectAll();
        QTest::keyClicks(input, text);
        settle();
    }
    QString dialogMessage()
    {
        auto* message = shown<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
        return message ? message->text() : QStringLiteral("<none>");
    }
    // Save, the success dialog's "Continue", and the list again.
    void saveAndContinue(const QString& message)
    {
        click(QStringLiteral("shiftFormSave"));
        // The result is kept so that a failed save can be pictured before the assertion leaves the
        // function.
        const bool told = settleUntil([&] { return dialogMessage() == message; });
        if (!told)
            screenshot(QStringLiteral("shift_form_not_saved"));
        ASSERT_TRUE(told) << toastText().toStdString() << " / " << dialogMessage().toStdString();
        click(QStringLiteral("dialogPrimaryButton"));
        // Both conditions matter: the list may count as shown while the form is still up.
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("ManageShiftsView")) != nullptr
                                             && shown(QStringLiteral("CreateUpdateShiftView")) == nullptr; }));
    }
    // A failed read is reported and yields an empty array. EXPECT is used because a gtest ASSERT
    // can't return from a function with a result. Counts compare properly only while the
    // business's shifts fit within the limit of 100.
    static boost::json::array shiftsHeld(e2e::SecondTill& till)
    {
        const auto [status, reply] = till.call("GET", QStringLiteral("shifts?businessId=biz-demo-001&limit=100"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        return data && data->is_array() ? data->as_array() : boost::json::array{};
    }
};

TEST_F(ShiftsJourney, ANightShiftIsAddedWithItsHoursAndEditedInPlace)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // Later counts are relative to this one, so shifts already held don't disturb the test.
    const size_t before = shiftsHeld(owner).size();

    // An ASSERT inside a helper leaves only that helper; this wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openHrOptionsFromThePhone(QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT")));
    clickThroughWindow(shown(QStringLiteral("hrOption_01")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("ManageShiftsView")) != nullptr; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("shiftsAddNew")) != nullptr; }));
    bothThemes(QStringLiteral("shifts_list_before"));
    click(QStringLiteral("shiftsAddNew"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("CreateUpdateShiftView")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("shiftNameField"), QStringLiteral("Night")));
    ASSERT_NO_FATAL_FAILURE(pickTime(QStringLiteral("shiftStartField"), 22, 0));
    ASSERT_NO_FATAL_FAILURE(pickTime(QStringLiteral("shiftEndField"), 6, 0));
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("shiftGraceField"), QStringLiteral("15")));
    bothThemes(QStringLiteral("shift_form_filled"));
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(QStringLiteral("Shift has been created successfully")));

    boost::json::array held = shiftsHeld(owner);
    ASSERT_EQ(held.size(), before + 1) << boost::json::serialize(held);
    // Stays empty if no shift is named "Night", which the check after the loop catches; with
    // several, the last one wins.
    boost::json::object made;
    for (const auto& v : held)
        if (v.as_object().at("name") == "Night")
            made = v.as_object();
    ASSERT_FALSE(made.empty()) << boost::json::serialize(held);
    EXPECT_EQ(made.at("startTime"), "22:00");
    EXPECT_EQ(made.at("endTime"), "06:00");
    // The end is earlier than the start, so it falls on the next day: 2 hours to midnight plus 6
    // after it.
    EXPECT_EQ(made.at("shiftHours").to_number<int64_t>(), 8) << "across midnight";
    EXPECT_EQ(made.at("gracePeriod").to_number<int64_t>(), 15);
    EXPECT_EQ(made.at("businessId"), "biz-demo-001");
    const QString id = QString::fromStdString(std::string(made.at("id").as_string()));
    // Card names carry the id with each character outside letters, digits, "_" and "-" turned into
    // "_", so "a:b.1" would become "a_b_1". A copy is changed because replace works in place and
    // the plain id is const.
    const QString key = QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));

    // The list read again shows it; the card opens it in the form.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("shift_") + key) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("shiftHours_") + key), QStringLiteral("22:00 - 06:00"));
    bothThemes(QStringLiteral("shifts_list_after"));
    clickThroughWindow(shown(QStringLiteral("shift_") + key));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("CreateUpdateShiftView")) != nullptr; }));
    // The form must open filled from the stored record, or saving could overwrite the grace
    // period.
    EXPECT_EQ(shown(QStringLiteral("shiftGraceField"))->findChild<QLineEdit*>()->text(), QStringLiteral("15"));
    ASSERT_NO_FATAL_FAILURE(pickTime(QStringLiteral("shiftEndField"), 7, 30));
    ASSERT_NO_FATAL_FAILURE(saveAndContinue(QStringLiteral("Shift has been updated successfully")));

    held = shiftsHeld(owner);
    ASSERT_EQ(held.size(), before + 1) << "the edit changed the record, it made no second one";
    boost::json::object edited;
    // Matched by id rather than name, proving the same record was changed.
    for (const auto& v : held)
        if (v.as_object().at("id") == made.at("id"))
            edited = v.as_object();
    ASSERT_FALSE(edited.empty());
    EXPECT_EQ(edited.at("endTime"), "07:30");
    // 22:00 to 07:30 is 9 hours 30 minutes, held as 10.
    EXPECT_EQ(edited.at("shiftHours").to_number<int64_t>(), 10) << "a part hour counted whole";
    EXPECT_EQ(edited.at("gracePeriod").to_number<int64_t>(), 15) << "kept when not touched";
    // Polled because the list can be visible before its card shows the new times.
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("shiftHours_") + key) == QStringLiteral("22:00 - 07:30"); }));
}

} // namespace shifts_journey
