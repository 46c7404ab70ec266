// The reservation rules and time-deal schedule editors: what their fields write into the form's
// records (the records the Save checks and sends), and both on the form's screen with the
// program's date, range and time pickers.
#include "product_editor/product_form_fixture.h"

#include "app/modules/product_editor/shared/controllers/reservation_rules_controller.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/product_editor/shared/controllers/time_deal_schedule_controller.h"
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/clock.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

using namespace producttest;

namespace {

// Drives the controller without a screen. It works on the record through a pointer, so each
// accepted input can be read straight back from the rules.
TEST(ReservationRulesEditor, FieldsWriteTheRulesRecord)
{
    ReservationRules rules;
    // The record is filled before the controller is built, because the fields take their first
    // text from it at construction. The day is stored year first and shown day first. The 20
    // guests expected below are set nowhere here, so they come from the record's own defaults.
    rules.reservationDate = QStringLiteral("2026-03-05");
    rules.childPriceBelow10 = 300;
    ReservationRulesController c(&rules);
    EXPECT_EQ(c.reservationDateField.text.value(), QStringLiteral("05-03-2026"));
    EXPECT_TRUE(c.cbAllowChildren.value()) << "a stored child price turns children on";
    EXPECT_EQ(c.childPriceBelow10Field.text.value(), QStringLiteral("300"));
    EXPECT_EQ(c.maxGuestsField.text.value(), QStringLiteral("20"));

    // Counts and prices are kept as typed. What the readers refuse ("12a", "150.5", "-3") leaves
    // the record as it was and holds the save back with the field's message; they were once
    // stripped to 12, 1505 and 3 and saved.
    const QString whole = QStringLiteral("Enter a whole amount, without decimals");
    const QString wholeCount = QStringLiteral("Enter a whole quantity, without decimals");
    struct Row {
        fw::FormField* field;
        const char* typed;
        // A pointer to member lets one loop check a different number of the record in each row, as
        // rules.*r.member.
        int64_t ReservationRules::*member;
        int64_t stored;
        QString refusal; // empty: read
    };
    // The rows share one controller and one record, so their order matters. The first row stores
    // 12 guests, and the refused rows after it expect that same 12. The adult price starts at 0,
    // becomes 1250 from "1,250", survives "-5", and then becomes 12 from "12.00", since zero
    // decimals still make a whole amount. The 6 expected for advance days is the record's default,
    // left alone by "-3".
    const Row rows[] = {
        {&c.maxGuestsField, "12", &ReservationRules::maxPartySize, 12, {}},
        {&c.maxGuestsField, "12a", &ReservationRules::maxPartySize, 12,
         QStringLiteral("Enter a quantity in digits, such as 2 or 1.5")},
        {&c.maxGuestsField, "2.5", &ReservationRules::maxPartySize, 12, wholeCount},
        {&c.maxGuestsField, "1e3", &ReservationRules::maxPartySize, 12,
         QStringLiteral("Enter a quantity in digits, such as 2 or 1.5")},
        {&c.maxGuestsField, "", &ReservationRules::maxPartySize, 12, {}}, // an emptied box keeps the value
        {&c.maxGuestsField, " ", &ReservationRules::maxPartySize, 12, {}},
        {&c.adultPriceField, "12.50", &ReservationRules::adultPrice, 0, whole},
        {&c.adultPriceField, "150.5", &ReservationRules::adultPrice, 0, whole},
        {&c.adultPriceField, "1,250", &ReservationRules::adultPrice, 1250, {}},
        {&c.adultPriceField, "-5", &ReservationRules::adultPrice, 1250, QStringLiteral("Amount cannot be negative")},
        {&c.adultPriceField, "12.00", &ReservationRules::adultPrice, 12, {}},
        {&c.advanceBookingDaysField, "-3", &ReservationRules::advanceBookingDays, 6,
         QStringLiteral("Quantity cannot be negative")},
        {&c.minAdvanceHoursField, "0", &ReservationRules::minAdvanceBookingHours, 0, {}},
        {&c.childPrice10To18Field, "250", &ReservationRules::childPrice10To18, 250, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        // input() returns the text the box should show. It equals what was typed even when the
        // entry is refused, so nothing is silently corrected under the user's hands.
        EXPECT_EQ(r.field->input(QString::fromLatin1(r.typed)), QString::fromLatin1(r.typed));
        EXPECT_EQ(rules.*r.member, r.stored);
        // refusedEntry() looks over the whole controller. As the other fields are readable at this
        // point, the message it gives can only belong to this row's field, and it must match that
        // field's own error.
        const std::optional<QString> refused = c.refusedEntry();
        EXPECT_EQ(refused.value_or(QString()), r.refusal);
        EXPECT_EQ(r.field->error.value(), r.refusal);
        // Each row leaves its field readable for the next.
        r.field->input(QString::number(rules.*r.member));
    }
    EXPECT_FALSE(c.refusedEntry().has_value());
    // A day and month of one digit are accepted and padded when stored: 7-4-2026 is the seventh of
    // April and becomes 2026-04-07.
    c.reservationDateField.input(QStringLiteral("7-4-2026"));
    EXPECT_EQ(rules.reservationDate, QStringLiteral("2026-04-07"));
    c.setOpeningTime(QTime(9, 5));
    // No time means no change, so the closing time keeps its default of 23:00, as the check below
    // shows.
    c.setClosingTime(std::nullopt); // a dismissed picker
    EXPECT_EQ(rules.openingTime, QStringLiteral("09:05"));
    EXPECT_EQ(rules.closingTime, QStringLiteral("23:00"));
    // Turning children off wipes both prices, the 250 typed above and the 300 the record began
    // with, and empties the box as well. Otherwise a stored price would turn children on again
    // when the rules are next loaded.
    c.setAllowChildren(false);
    EXPECT_EQ(rules.childPrice10To18, 0);
    EXPECT_EQ(rules.childPriceBelow10, 0);
    EXPECT_TRUE(c.childPrice10To18Field.text.value().isEmpty());
}

// An opened product brings its reservation rules only when it is a reservation deal, and its
// schedule only when it is a time deal; the editor works on copies of them. A stored day either
// way round shows as it is; one that reads neither way opens on today.
TEST_F(ProductFormTest, AnOpenedProductBringsTheRulesAndScheduleOfWhatItIs)
{
    // The same day is needed in both forms: year first for the record, day first for the field.
    const QString today = BusinessDateTime::today().toString(QStringLiteral("yyyy-MM-dd"));
    const QString todayShown = BusinessDateTime::today().toString(QStringLiteral("dd-MM-yyyy"));
    // The empty schedule already has its day entries, so the loop only switches the two wanted
    // days on and the others off.
    TimeDealSchedule tuesdayFriday = TimeDealSchedule::empty();
    for (auto& w : tuesdayFriday.days)
        w.enabled = w.day == QLatin1String("friday") || w.day == QLatin1String("tuesday");
    struct Row {
        const char* name;
        bool reservation;
        // Two kinds of absence are told apart here. An empty optional means the product has no
        // rules at all, while an optional holding an empty string means it has rules without a
        // day.
        std::optional<QString> storedDate; // none: the product holds no rules
        int64_t child10To18, childBelow10;
        bool timeDeal;
        bool holdsSchedule;
        QString ruleDate, fieldDate;
        int64_t guests;
        bool children;
        QStringList days;
    };
    // A guest count of 12 marks the rows whose stored rules were taken over, and 0 marks those
    // that got blank rules. Children are expected on as soon as one of the two stored prices is
    // above zero, so 150 below ten or 200 from ten to eighteen is enough. An unreadable day is
    // replaced by today, but the other stored rules still come through.
    const Row rows[] = {
        {"a deal's day written day first", true, QStringLiteral("25-12-2030"), 0, 150, false, false, QStringLiteral("2030-12-25"),
         QStringLiteral("25-12-2030"), 12, true, {}},
        {"a deal's day written year first", true, QStringLiteral("2030-12-25"), 0, 0, false, false, QStringLiteral("2030-12-25"),
         QStringLiteral("25-12-2030"), 12, false, {}},
        {"a deal's day that reads neither way", true, QStringLiteral("next week"), 200, 0, false, false, today, todayShown, 12,
         true, {}},
        {"a deal without a day", true, QString(), 0, 0, false, false, today, todayShown, 12, false, {}},
        {"a deal without rules", true, std::nullopt, 0, 0, false, false, today, todayShown, 0, false, {}},
        {"rules on a product that is no deal", false, QStringLiteral("2030-12-25"), 0, 150, false, false, today, todayShown, 0,
         false, {}},
        {"a time deal's schedule", false, std::nullopt, 0, 0, true, true, today, todayShown, 0, false,
         {QStringLiteral("tuesday"), QStringLiteral("friday")}},
        {"a schedule on a product that is no time deal", false, std::nullopt, 0, 0, false, true, today, todayShown, 0, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Product p = Product::empty();
        p.id = QStringLiteral("p1");
        p.productName = QStringLiteral("Family dinner");
        p.isReservationDeal = row.reservation;
        if (row.storedDate) {
            // The rules are stored whether or not the row is a reservation deal, so the row "rules
            // on a product that is no deal" can show that the flag, and not the presence of rules,
            // decides what is loaded.
            ReservationRules stored;
            stored.reservationDate = *row.storedDate;
            stored.maxPartySize = 12;
            stored.childPrice10To18 = row.child10To18;
            stored.childPriceBelow10 = row.childBelow10;
            p.reservationRules = stored;
        }
        p.isTimeDealProduct = row.timeDeal;
        // The schedule is set apart from the time-deal flag for the same reason: one row holds a
        // schedule with the flag off and expects no enabled days.
        if (row.holdsSchedule)
            p.timeDealSchedule = tuesdayFriday;
        auto c = form(false, p);
        EXPECT_EQ(c->reservationRules.reservationDate, row.ruleDate);
        EXPECT_EQ(c->reservationRulesController->reservationDateField.text.value(), row.fieldDate);
        EXPECT_EQ(c->reservationRules.maxPartySize, row.guests);
        // Blank rules differ from a default-built record: they hold 0 guests, where the default is
        // 20. The field shows that 0 as an empty box, so the user is not offered a number nobody
        // chose.
        if (row.guests == 0) { // a new deal's blank rules: no guests and no hours yet
            EXPECT_TRUE(c->reservationRules.openingTime.isEmpty());
            EXPECT_TRUE(c->reservationRulesController->maxGuestsField.text.value().isEmpty());
        }
        EXPECT_EQ(c->reservationRulesController->cbAllowChildren.value(), row.children);
        EXPECT_EQ(c->timeDealScheduleController->enabledDays.value(), row.days);
        // Changing the copies leaves the product's own rules and schedule as they were.
        c->reservationRulesController->maxGuestsField.input(QStringLiteral("99"));
        // Monday is off in the stored schedule, so switching it on in the editor would be visible
        // in the product if the two shared the record.
        c->timeDealScheduleController->toggleDay(QStringLiteral("monday"), true);
        // Rows without stored rules or schedule have nothing to compare, so the optionals are
        // tested before they are dereferenced.
        if (p.reservationRules) {
            EXPECT_EQ(p.reservationRules->maxPartySize, 12);
        }
        if (p.timeDealSchedule) {
            EXPECT_FALSE(p.timeDealSchedule->dayWindow(QStringLiteral("monday")).enabled);
        }
    }
}

// Follows one schedule from empty to valid and back to invalid. The validator returns a message
// when it refuses and nothing when the schedule is valid.
TEST(TimeDealScheduleEditor, DaysAndWindowsChangeTheScheduleWhole)
{
    TimeDealSchedule schedule = TimeDealSchedule::empty();
    TimeDealScheduleController c(&schedule);
    EXPECT_FALSE(c.hasDateRange());
    // Both the dates and the days are missing here, yet the date message is expected: the
    // validator reports one problem at a time and looks at the dates first.
    EXPECT_EQ(TimeDealScheduleValidator::validate(schedule).value_or(QString()),
              QStringLiteral("Please select a valid start date (YYYY-MM-DD)."));
    // The later day is passed first. The controller sorts the two, so the record gets 1 July as
    // the start and 10 July as the end.
    c.setDateRange(QDate(2026, 7, 10), QDate(2026, 7, 1)); // either way round
    EXPECT_EQ(schedule.startDate, QStringLiteral("2026-07-01"));
    EXPECT_EQ(schedule.endDate, QStringLiteral("2026-07-10"));
    EXPECT_EQ(TimeDealScheduleValidator::validate(schedule).value_or(QString()),
              QStringLiteral("Enable at least one day for the time deal."));
    // Friday is switched on before Monday, but the list comes out in week order and not in click
    // order. The schedule still holds its seven days, since toggling changes a day's flag and adds
    // no entry.
    c.toggleDay(QStringLiteral("friday"), true);
    c.toggleDay(QStringLiteral("monday"), true);
    EXPECT_EQ(c.enabledDays.value(), (QStringList{QStringLiteral("monday"), QStringLiteral("friday")}));
    EXPECT_EQ(schedule.days.size(), 7u);
    c.setDayFromTime(QStringLiteral("friday"), QStringLiteral("21:00"));
    c.setDayToTime(QStringLiteral("friday"), QStringLiteral("01:00"));
    // Friday runs from 21:00 to 01:00. An end earlier than the start is read as the next morning,
    // so only equal times are refused, as Monday's 14:00 to 14:00 shows next.
    EXPECT_FALSE(TimeDealScheduleValidator::validate(schedule)) << "an overnight window is valid";
    c.setDayFromTime(QStringLiteral("monday"), QStringLiteral("14:00"));
    c.setDayToTime(QStringLiteral("monday"), QStringLiteral("14:00"));
    EXPECT_EQ(TimeDealScheduleValidator::validate(schedule).value_or(QString()),
              QStringLiteral("From and to time cannot be the same for Monday."));
    // Off and on again must bring back 21:00 and not the starting window, so toggling may touch
    // the enabled flag alone.
    c.toggleDay(QStringLiteral("friday"), false);
    c.toggleDay(QStringLiteral("friday"), true);
    EXPECT_EQ(schedule.dayWindow(QStringLiteral("friday")).fromTime, QStringLiteral("21:00")) << "a day off keeps its times";
}

// Joins the product form's fixture with the screen fixture, so a test can work the form through
// its widgets' object names and then read the request that the save sent.
class EditorsOnScreen : public ProductFormTest, public testsupport::ScreenFixture {
protected:
    // Takes the widget in the light theme and again in the dark one, then goes back to light so
    // that the rest of the test runs as it began. Each switch is followed by settle(), which lets
    // the new look reach the widgets before the picture is taken.
    void bothThemes(const QString& name, QWidget* widget)
    {
        screenshot(name, widget);
        applyAppTheme(true, true);
        settle();
        screenshot(name + QStringLiteral("_dark"), widget);
        applyAppTheme(true, false);
        settle();
    }
    // Opens the picker by clicking the field, sets both spin boxes and confirms with OK. A failed
    // ASSERT leaves only this helper and not the test that called it, so the caller carries on
    // with the time unset.
    void pickTime(const QString& fieldName, int hour, int minute)
    {
        click(fieldName);
        auto* h = find<QSpinBox>(QStringLiteral("timePickerHour"));
        auto* m = find<QSpinBox>(QStringLiteral("timePickerMinute"));
        ASSERT_TRUE(h && m);
        h->setValue(hour);
        m->setValue(minute);
        click(QStringLiteral("timePickerOk"));
    }
    // Empties the box before typing, so that the new text replaces the old. With "2500" in the box
    // and "150.5" to be typed, the box must end up holding just "150.5".
    void retype(const QString& fieldName, const QString& text)
    {
        auto* line = find<QLineEdit>(fieldName);
        ASSERT_NE(line, nullptr) << fieldName.toStdString();
        line->clear();
        type(fieldName, text);
    }
    // Builds the controller, fills it with setValues() and only then shows its view, so the
    // widgets open on loaded values. The lambda holds its own shared pointer to the controller,
    // and the caller gets another for reaching state that the test does not set by clicking.
    std::shared_ptr<CreateUpdateProductWebController> openForm(bool create = true, Product product = Product::empty())
    {
        auto c = std::make_shared<CreateUpdateProductWebController>(
            env, CreateUpdateProductWebController::Args{create, std::move(product), business});
        c->setValues();
        // EXPECT is used because the function returns a value, and the ASSERT macros compile only
        // in functions that return void.
        EXPECT_NE(showPage([c] { return new CreateUpdateProductWebView(c, false); }), nullptr);
        settle();
        return c;
    }
};

// Fills a reservation deal step by step, with a refused save at each gap, and ends by comparing
// the sent body with what was typed.
TEST_F(EditorsOnScreen, AReservationDealTypedOnTheScreenIsWhatTheSaveSends)
{
    auto c = openForm();
    click(QStringLiteral("modeChip_reservation"));
    ASSERT_TRUE(c->isReservationForm.value());
    // A new deal starts on today with no capacity or hours.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("reservationDateInput"))->text(),
              BusinessDateTime::today().toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("reservationGuestsInput"))->text().isEmpty());
    type(QStringLiteral("productNameFieldInput"), QStringLiteral("Family dinner"));
    // The sub-category and the deal's item are set on the controller, which keeps their pickers
    // out of this test. They are in place before the first save, so the refusals below concern the
    // reservation rules alone.
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Dinners")));
    Product burger = Product::empty();
    burger.id = QStringLiteral("p-burger");
    c->fixedItems.set({burger});
    type(QStringLiteral("reservationGuestsInput"), QStringLiteral("40"));
    // The evening runs from 18:30 to 01:00. Closing before opening is accepted as past midnight,
    // and both times are sent as picked.
    pickTime(QStringLiteral("reservationOpeningInput"), 18, 30);
    pickTime(QStringLiteral("reservationClosingInput"), 1, 0);
    click(QStringLiteral("saveProductButton"));
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Adult price is required")));
    // A price with paisa is refused as typed, not saved as 1250.
    type(QStringLiteral("reservationAdultPriceInput"), QStringLiteral("12.50"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("reservationAdultPriceInput"))->text(), QStringLiteral("12.50"));
    // The first refusal left the same message behind. Without clearing it, the exact comparison
    // below would see the old toast beside the new one.
    toasts.clear();
    click(QStringLiteral("saveProductButton"));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Adult price is required")});
    // There are two messages for one entry: the toast treats an unreadable price as missing, while
    // the box gives the precise reason.
    EXPECT_EQ(c->reservationRulesController->adultPriceField.error.value(), QStringLiteral("Enter a whole amount, without decimals"))
        << "the box itself says why it was not read";
    find<QLineEdit>(QStringLiteral("reservationAdultPriceInput"))->clear();
    type(QStringLiteral("reservationAdultPriceInput"), QStringLiteral("2500"));
    click(QStringLiteral("reservationAllowChildren"));
    // The prices are bare amounts: no currency before the adult's or the children's.
    for (const char* price : {"reservationAdultPrice", "reservationChild10To18", "reservationChildBelow10"}) {
        ASSERT_NE(find<QLineEdit>(QString::fromLatin1(price) + QStringLiteral("Input")), nullptr) << price;
        EXPECT_EQ(window()->findChild<QLabel*>(QString::fromLatin1(price) + QStringLiteral("Prefix")), nullptr) << price;
    }
    // With only one of the two child prices filled in, the save must still be refused. The second
    // price follows after that check.
    type(QStringLiteral("reservationChild10To18Input"), QStringLiteral("1200"));
    click(QStringLiteral("saveProductButton"));
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("When Allow Children is enabled, both child prices are required")));
    type(QStringLiteral("reservationChildBelow10Input"), QStringLiteral("800"));
    // The advanced part is opened before the pictures are taken, so that they show it too.
    click(QStringLiteral("reservationAdvanced"));
    settle();
    bothThemes(QStringLiteral("reservation_rules_editor"), find<QWidget>(QStringLiteral("📅 Reservation")));
    click(QStringLiteral("saveProductButton"));
    // The request does not have to be out when click() returns, so the test waits for it and calls
    // settle() in the condition to let the form's work go on.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !writes().empty();
    }));
    // The refused saves wrote nothing, so the first write is the one from the last click. Its
    // numbers are read as integers, which also checks that they are not sent as text.
    const auto rules = bodyOf(writes().front()).at("reservationRules").as_object();
    EXPECT_EQ(rules.at("maxPartySize").as_int64(), 40);
    EXPECT_EQ(rules.at("openingTime"), "18:30");
    EXPECT_EQ(rules.at("closingTime"), "01:00");
    EXPECT_EQ(rules.at("adultPrice").as_int64(), 2500);
    EXPECT_EQ(rules.at("childPrice10To18").as_int64(), 1200);
    EXPECT_EQ(rules.at("childPriceBelow10").as_int64(), 800);
    // The date was never touched in this test. The form's starting day, today, is sent year first
    // although the box shows it day first.
    EXPECT_EQ(std::string(rules.at("reservationDate").as_string()),
              BusinessDateTime::today().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

// A deal opened again is held to the same day rule as a new one: a stored day in the past is
// refused until a day from today on is picked; a stored day ahead is saved as it is.
TEST_F(EditorsOnScreen, AnOpenedDealsDayMustNotLieInThePast)
{
    const QDate today = BusinessDateTime::today();
    // Days are counted from the business day and not written out, so the rows stay valid whenever
    // the test runs. They cover both sides of the limit: yesterday is refused and today is
    // allowed.
    const struct {
        const char* name;
        QDate stored;
        std::optional<QDate> picked; // a day picked after the refusal; none: saved as stored
        QDate sent;
    } rows[] = {
        {"a day long gone, moved to today", today.addDays(-40), today, today},
        {"yesterday, moved ahead", today.addDays(-1), today.addDays(3), today.addDays(3)},
        {"today, kept", today, std::nullopt, today},
        {"a day ahead, kept", today.addDays(30), std::nullopt, today.addDays(30)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The requests and toasts of the row before are dropped, so that writes().front() and the
        // toast checks speak of this row only. The scripted reply is for a PUT on the deal's own
        // id, because an opened product is updated and not created.
        ProductFormTest::backend.clearRequests();
        ProductFormTest::backend.on("PUT", "/api/v1/products/deal-1",
                                    testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"deal-1"})")));
        toasts.clear();
        Product deal = Product::empty();
        deal.id = QStringLiteral("deal-1");
        deal.productName = QStringLiteral("Family dinner");
        deal.productType = QStringLiteral("G");
        deal.isReservationDeal = true;
        deal.subCategory = namedSubCategory(QStringLiteral("Dinners"));
        Product burger = Product::empty();
        burger.id = QStringLiteral("p-burger");
        deal.fixedItems = {burger};
        // All that a reservation deal needs is filled in, so the day is the only thing left that
        // can hold the save back.
        ReservationRules rules = ReservationRules::empty();
        rules.reservationDate = row.stored.toString(QStringLiteral("yyyy-MM-dd"));
        rules.maxPartySize = 30;
        rules.openingTime = QStringLiteral("18:00");
        rules.closingTime = QStringLiteral("23:00");
        rules.adultPrice = 2500;
        deal.reservationRules = rules;
        auto c = openForm(false, deal);
        ASSERT_TRUE(c->isReservationForm.value());
        EXPECT_EQ(c->reservationRulesController->reservationDateField.text.value(), row.stored.toString(QStringLiteral("dd-MM-yyyy")));
        click(QStringLiteral("saveProductButton"));
        settle();
        // For rows with a picked day the click above must have been refused. For the others that
        // click was the save itself, and the wait below picks up its request.
        if (row.picked) {
            EXPECT_TRUE(writes().empty());
            EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Reservation date cannot be in the past")});
            toasts.clear();
            // Sets the field's text directly instead of going through the date picker. The request
            // checked below shows that the record follows this way of changing it too.
            c->reservationRulesController->reservationDateField.text.set(row.picked->toString(QStringLiteral("dd-MM-yyyy")));
            click(QStringLiteral("saveProductButton"));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !writes().empty();
        })) << errorToasts().join(QStringLiteral("; ")).toStdString();
        // A deal that was saved must leave no error behind. In the picked rows the earlier refusal
        // was cleared, so a toast found here would come from the second click.
        EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QStringLiteral("; ")).toStdString();
        const auto sent = bodyOf(writes().front()).at("reservationRules").as_object();
        EXPECT_EQ(std::string(sent.at("reservationDate").as_string()), row.sent.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        // The 30 guests show that correcting the day leaves the rest of the rules as stored.
        EXPECT_EQ(sent.at("maxPartySize").as_int64(), 30);
    }
}

// Each missing piece of a reservation deal is named in turn, in the order the section shows them,
// and nothing is sent until all are there.
TEST_F(EditorsOnScreen, AnIncompleteReservationDealNamesWhatIsMissing)
{
    auto c = openForm();
    click(QStringLiteral("modeChip_reservation"));
    ASSERT_TRUE(c->isReservationForm.value());
    type(QStringLiteral("productNameFieldInput"), QStringLiteral("Family dinner"));
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Dinners")));
    Product burger = Product::empty();
    burger.id = QStringLiteral("p-burger");
    c->fixedItems.set({burger});
    // The adult price is valid from the start, so that a later step can replace it with "150.5"
    // and show that the earlier 2500 is not used in its place.
    type(QStringLiteral("reservationAdultPriceInput"), QStringLiteral("2500"));
    const QString today = BusinessDateTime::today().toString(QStringLiteral("dd-MM-yyyy"));
    // The steps build on each other in one form. Each act mends what the step before was refused
    // for, or swaps in another fault, and names the message expected next. Moving or dropping a
    // step changes what the later ones see.
    const struct {
        const char* name;
        std::function<void()> act;
        QString refusal;
    } steps[] = {
        {"no date", [&] { c->reservationRulesController->reservationDateField.text.set({}); },
         QStringLiteral("Reservation date is required")},
        {"yesterday",
         [&] {
             c->reservationRulesController->reservationDateField.text.set(
                 BusinessDateTime::today().addDays(-1).toString(QStringLiteral("dd-MM-yyyy")));
         },
         QStringLiteral("Reservation date cannot be in the past")},
        {"today, no guests", [&] { c->reservationRulesController->reservationDateField.text.set(today); },
         QStringLiteral("Maximum guests (capacity) is required")},
        {"zero guests", [&] { type(QStringLiteral("reservationGuestsInput"), QStringLiteral("0")); },
         QStringLiteral("Maximum guests (capacity) is required")},
        {"guests with a letter", [&] { retype(QStringLiteral("reservationGuestsInput"), QStringLiteral("12a")); },
         QStringLiteral("Maximum guests (capacity) is required")},
        {"guests, no opening", [&] { retype(QStringLiteral("reservationGuestsInput"), QStringLiteral("12")); },
         QStringLiteral("Please select opening time")},
        {"opening, no closing", [&] { pickTime(QStringLiteral("reservationOpeningInput"), 22, 0); },
         QStringLiteral("Please select closing time")},
        // A price that is not a whole number counts as no price, whatever stood before it.
        {"closing, an adult price with decimals",
         [&] {
             // The closing time is mended first, because it is checked before the adult price and
             // its message would come up instead. Opening at 22:00 and closing at 01:00 counts as
             // a valid night.
             pickTime(QStringLiteral("reservationClosingInput"), 1, 0);
             retype(QStringLiteral("reservationAdultPriceInput"), QStringLiteral("150.5"));
         },
         QStringLiteral("Adult price is required")},
        {"a negative adult price", [&] { retype(QStringLiteral("reservationAdultPriceInput"), QStringLiteral("-5")); },
         QStringLiteral("Adult price is required")},
        {"children, one price with decimals",
         [&] {
             // The adult price has to be good again before the child prices are reached. Then 1200
             // is readable and 12.5 is not, and an unreadable child price counts as missing, so
             // the message asks for both.
             retype(QStringLiteral("reservationAdultPriceInput"), QStringLiteral("2500"));
             click(QStringLiteral("reservationAllowChildren"));
             retype(QStringLiteral("reservationChild10To18Input"), QStringLiteral("1200"));
             retype(QStringLiteral("reservationChildBelow10Input"), QStringLiteral("12.5"));
         },
         QStringLiteral("When Allow Children is enabled, both child prices are required")},
        {"children priced, a negative booking limit",
         [&] {
             retype(QStringLiteral("reservationChildBelow10Input"), QStringLiteral("800"));
             // The booking limit is one of the advanced fields, so that part is opened before the
             // box is typed into. The -3 is reported with the field's own message, unlike the
             // prices, whose toasts say that they are required.
             click(QStringLiteral("reservationAdvanced"));
             retype(QStringLiteral("reservationAdvanceDaysInput"), QStringLiteral("-3"));
         },
         QStringLiteral("Quantity cannot be negative")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        // Cleared after the act and before the click, so the list holds what this one save
        // reported. Comparing it with a single entry also proves that the form names one problem
        // at a time.
        toasts.clear();
        click(QStringLiteral("saveProductButton"));
        settle();
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(errorToasts(), QStringList{step.refusal});
    }
    toasts.clear();
    // The last fault is mended here, so the next click is the first in this test that may send
    // anything.
    retype(QStringLiteral("reservationAdvanceDaysInput"), QStringLiteral("9"));
    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !writes().empty();
    })) << errorToasts().join(QLatin1Char('|')).toStdString();
    // Checks that the refused entries left no trace in the body: guests are 12 and not the 0 typed
    // earlier, and the adult price is the 2500 typed after "150.5" and "-5".
    const auto rules = bodyOf(writes().front()).at("reservationRules").as_object();
    EXPECT_EQ(rules.at("maxPartySize").as_int64(), 12);
    EXPECT_EQ(rules.at("adultPrice").as_int64(), 2500);
    EXPECT_EQ(rules.at("childPrice10To18").as_int64(), 1200);
    EXPECT_EQ(rules.at("childPriceBelow10").as_int64(), 800);
    EXPECT_EQ(rules.at("advanceBookingDays").as_int64(), 9);
    EXPECT_EQ(rules.at("openingTime"), "22:00");
    EXPECT_EQ(rules.at("closingTime"), "01:00");
}

TEST_F(EditorsOnScreen, ATimeDealScheduleSetOnTheScreenIsWhatTheSaveSends)
{
    auto c = filledForm();
    c = openForm();
    type(QStringLiteral("productNameFieldInput"), QStringLiteral("Happy hour tea"));
    c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Drinks")));
    type(QStringLiteral("productPriceFieldInput"), QStringLiteral("90"));
    // Turning the time deal on makes the schedule view appear, and settle() gives it time to show
    // before its visibility is checked.
    c->cbIsTimeDealProduct.set(true);
    settle();
    ASSERT_TRUE(find<QWidget>(QStringLiteral("timeDealScheduleView"))->isVisible());
    // Friday is clicked before Tuesday on purpose: the body checked at the end lists them in week
    // order.
    click(QStringLiteral("timeDealDay_friday"));
    click(QStringLiteral("timeDealDay_tuesday"));
    ASSERT_NE(find<QWidget>(QStringLiteral("timeDealCard_tuesday")), nullptr);
    // The button shows the time on a twelve-hour clock, while the record and the request use 24
    // hours: 10:00 AM here is sent as 10:00, and 01:30 AM as 01:30.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("timeDealFrom_tuesday"))->text(), QStringLiteral("🕒  From\n10:00 AM"));
    pickTime(QStringLiteral("timeDealFrom_friday"), 21, 0);
    pickTime(QStringLiteral("timeDealTo_friday"), 1, 30);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("timeDealTo_friday"))->text(), QStringLiteral("🕒  To\n01:30 AM"));
    click(QStringLiteral("saveProductButton"));
    // The days and their hours are complete, but no dates have been chosen, so the save stops at
    // the start date and sends nothing.
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Please select a valid start date (YYYY-MM-DD).")));
    const QDate today = BusinessDateTime::today();
    // The range is set through the controller and not through the range picker. Both ends are
    // counted from today, which keeps the start valid on the day of the run.
    c->timeDealScheduleController->setDateRange(today, today.addDays(30));
    settle();
    bothThemes(QStringLiteral("time_deal_schedule_editor"), find<QWidget>(QStringLiteral("timeDealScheduleView")));
    click(QStringLiteral("saveProductButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !writes().empty();
    }));
    const auto schedule = bodyOf(writes().front()).at("timeDealSchedule").as_object();
    EXPECT_EQ(std::string(schedule.at("startDate").as_string()), today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    QStringList enabled;
    // Only the days sent as enabled are collected, each as one string of day, start and end, so
    // the comparison below covers order and hours at once.
    for (const auto& d : schedule.at("days").as_array())
        if (d.as_object().at("enabled").as_bool())
            enabled << QString::fromStdString(std::string(d.as_object().at("day").as_string())) + QStringLiteral(" ")
                    + QString::fromStdString(std::string(d.as_object().at("fromTime").as_string())) + QStringLiteral("-")
                    + QString::fromStdString(std::string(d.as_object().at("toTime").as_string()));
    // Tuesday was switched on but never edited, so it is sent with the starting window of 10:00 to
    // 18:00. Friday carries the picked hours, ending after midnight.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("tuesday 10:00-18:00"), QStringLiteral("friday 21:00-01:30")}));
}

} // namespace
