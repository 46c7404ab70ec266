// The typed fields: what each kind reads from what people type, or the refusal it shows (never a
// changed value), and the date and time fields as a person uses them.
#include "app/base/typed_value.h"
#include "app/custom_widgets/fields/typed_fields.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/windows/popup_windows.h"
#include "framework/business_day.h"
#include "framework/clock.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"
#include "support/virtual_clock.h"

#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A reading as one text: "=<value>" for a value, the refusal's text, or "" for nothing typed.
template <typename T, typename Show>
QString said(const typed::Reading<T>& r, Show show)
{
    // The "=" keeps a value apart from a refusal, so one string comparison tells which came back:
    // an amount of 0 reads "=0", while nothing typed has neither value nor error and reads "".
    if (r.value)
        return QStringLiteral("=") + show(*r.value);
    return r.error;
}

// Reads with the given number of places and shows the integer in minor units: "12.50" at 2 places
// gives "=1250", the same text that "1250" gives at 0 places.
QString amountSaid(const QString& typedText, int decimals)
{
    typed::AmountRule rule;
    rule.decimals = decimals;
    return said(typed::readAmount(typedText, rule), [](int64_t v) { return QString::number(v); });
}

// The refusals several rows share, compared word for word with what the readers return, so a
// change of wording there has to be made here as well.
const char* const kNotANumber = "Enter a number in digits, such as 1250";
const char* const kComma = "Use a point for decimals; commas only between thousands, such as 1,250";
const char* const kPercentDigits = "Enter a percentage in digits, such as 10 or 12.5";
const char* const kQuantityDigits = "Enter a quantity in digits, such as 2 or 1.5";
const char* const kBadDate = "Invalid date format";
const char* const kBadTime = "Invalid time format";

// What people type, and what each kind of field makes of it.
struct TypedRow {
    const char* typed;
    const char* wholeAmount; // whole currency units (a payment in rupees)
    const char* centAmount;  // an amount with 2 places, in minor units
    const char* percent;     // at most 100, 2 places
    const char* quantity;    // 3 places
    const char* date;
    const char* time;
};

// One text can be right for one kind and wrong for another: "1250" is 1250 whole units, 125000
// minor units, too much for a percentage, and ten to one as a time. "12,50" is refused by all
// number kinds, not guessed to be 12.5 or 1250. Empty and blank texts are neither value nor
// refusal.
const TypedRow kRows[] = {
    {"1250", "=1250", "=125000", "Enter a percentage of at most 100%", "=1250", kBadDate, "=12:50"},
    {"12.50", "Enter a whole amount, without decimals", "=1250", "=12.5", "=12.5", kBadDate, kBadTime},
    {"12,50", kComma, kComma, kPercentDigits, kComma, kBadDate, kBadTime},
    {"1e3", kNotANumber, kNotANumber, kPercentDigits, kQuantityDigits, kBadDate, kBadTime},
    {"-5", "Amount cannot be negative", "Amount cannot be negative", "A percentage cannot be negative",
     "Quantity cannot be negative", kBadDate, kBadTime},
    {"0", "=0", "=0", "=0", "=0", kBadDate, kBadTime},
    {"150 %", kNotANumber, kNotANumber, "Enter a percentage of at most 100%", kQuantityDigits, kBadDate, kBadTime},
    {"2026-12-29", kNotANumber, kNotANumber, kPercentDigits, kQuantityDigits, "=2026-12-29", kBadTime},
    {"29/12/2026", kNotANumber, kNotANumber, kPercentDigits, kQuantityDigits, "=2026-12-29", kBadTime},
    {"29 Dec 2026", kNotANumber, kNotANumber, kPercentDigits, kQuantityDigits, "=2026-12-29", kBadTime},
    {"", "", "", "", "", "", ""},
    {"   ", "", "", "", "", "", ""},
    {"  1250  ", "=1250", "=125000", "Enter a percentage of at most 100%", "=1250", kBadDate, "=12:50"},
};

// Carries one table row per test, so a failure names the typed text and the remaining rows still
// run.
class TypedValues : public testing::TestWithParam<TypedRow> {};

TEST_P(TypedValues, EachKindReadsTheTextOrSaysWhyNot)
{
    const TypedRow& row = GetParam();
    const QString t = QString::fromUtf8(row.typed);
    EXPECT_EQ(amountSaid(t, 0), QString::fromUtf8(row.wholeAmount)) << "whole amount";
    EXPECT_EQ(amountSaid(t, 2), QString::fromUtf8(row.centAmount)) << "amount with places";
    EXPECT_EQ(said(typed::readPercent(t), [](Decimal d) { return d.toString(); }), QString::fromUtf8(row.percent))
        << "percentage";
    EXPECT_EQ(said(typed::readQuantity(t), [](Decimal d) { return d.toString(); }), QString::fromUtf8(row.quantity))
        << "quantity";
    // Shown in ISO form whatever way the date was typed, so the three spellings of 29 December
    // 2026 share one expected text.
    EXPECT_EQ(said(typed::readDate(t), [](QDate d) { return d.toString(Qt::ISODate); }), QString::fromUtf8(row.date)) << "date";
    EXPECT_EQ(said(typed::readTime(t), [](QTime at) { return at.toString(QStringLiteral("HH:mm")); }),
              QString::fromUtf8(row.time))
        << "time";
}

// Test names must be unique and may hold only letters, digits and underscores. "12.50" and "12,50"
// both turn into 12_50, so the index tells them apart as row1_12_50 and row2_12_50; it also gives
// the empty text a name, row10_.
INSTANTIATE_TEST_SUITE_P(WhatPeopleType, TypedValues, testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    for (char c : std::string(info.param.typed))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return "row" + std::to_string(info.index) + "_" + name;
});

// The other forms each kind takes, and where it stops.
TEST(TypedValueForms, AmountsGroupAsShownAndKeepTheirPlaces)
{
    // Zeros after the point may go because the amount stays the same: "12.500" at 2 places is
    // 1250. "12.505" is refused, not rounded. Commas pass in thousands or lakh groups, but the
    // last group needs three digits, so "1,2345" fails.
    const struct {
        const char* typed;
        int decimals;
        const char* said;
    } rows[] = {
        {"1,250", 0, "=1250"},
        {"1,25,000", 0, "=125000"}, // lakh grouping, as amounts are shown here
        {"12,345,678", 0, "=12345678"},
        {"1,2345", 0, kComma},
        {",250", 0, kComma},
        {"12.00", 0, "=12"}, // the same whole amount, not a changed one
        {"12.", 0, kNotANumber},
        {"12.505", 2, "Enter at most 2 decimals"},
        {"12.500", 2, "=1250"},
        {"+5", 0, kNotANumber},
        {"1 250", 0, kNotANumber},
        {"99999999999999999999", 0, "Amount is too large"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(amountSaid(QString::fromUtf8(r.typed), r.decimals), QString::fromUtf8(r.said)) << r.typed;

    // A rule with its own message answers every refusal with that one text, whether the input is
    // zero, has decimals, is negative or is no number at all.
    typed::AmountRule payment;
    payment.allowZero = false;
    payment.message = QStringLiteral("Enter a valid payment amount.");
    for (const char* refused : {"0", "12.50", "-5", "abc"})
        EXPECT_EQ(typed::readAmount(QString::fromUtf8(refused), payment).error, payment.message) << refused;
    EXPECT_EQ(typed::readAmount(QStringLiteral("1250"), payment).value, 1250);
}

// A count (seats, minutes, pieces) is a whole number of 0 or more, up to its limit when it has one.
TEST(TypedValueForms, CountsAreWholeNeverNegativeAndRefusedAboveTheirLimit)
{
    typed::CountRule upTo180;
    upTo180.most = 180;
    // Copied after the limit is set, so it refuses above 180 as well and differs only in the words
    // it uses.
    typed::CountRule worded = upTo180;
    worded.aboveMessage = QStringLiteral("At most 180 minutes");
    typed::CountRule atLeastOne;
    atLeastOne.allowZero = false;
    // Reads one text under the given rule and gives it in the same "=value or refusal" form as the
    // amounts.
    const auto count = [](const char* t, const typed::CountRule& rule) {
        return said(typed::readCount(QString::fromUtf8(t), rule), [](int64_t v) { return QString::number(v); });
    };
    // Each text is read twice, so the limit is seen to change only what is above it: "181" passes
    // without one and is refused with one, "180" passes both ways. "12.0" counts as whole, "12.50"
    // does not.
    const struct {
        const char* typed;
        const char* plain;   // no limit
        const char* limited; // at most 180
    } rows[] = {
        {"12", "=12", "=12"},
        {" 12 ", "=12", "=12"},
        {"12.0", "=12", "=12"},
        {"12.50", "Enter a whole quantity, without decimals", "Enter a whole quantity, without decimals"},
        {"2.5", "Enter a whole quantity, without decimals", "Enter a whole quantity, without decimals"},
        {"-5", "Quantity cannot be negative", "Quantity cannot be negative"},
        {"1e3", kQuantityDigits, kQuantityDigits},
        {"1,250", "=1250", "Enter at most 180"},
        {"12,50", kComma, kComma},
        {"181", "=181", "Enter at most 180"},
        {"180", "=180", "=180"},
        {"0", "=0", "=0"},
        {"99999999999999999999", "Quantity is too large", "Quantity is too large"},
        {" ", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // The empty braces make a default rule, which has no upper limit and lets 0 through.
        EXPECT_EQ(count(r.typed, {}), QString::fromUtf8(r.plain));
        EXPECT_EQ(count(r.typed, upTo180), QString::fromUtf8(r.limited));
    }
    EXPECT_EQ(count("240", worded), QStringLiteral("At most 180 minutes"));
    EXPECT_EQ(count("0", atLeastOne), QStringLiteral("Quantity must be more than 0"));

    fw::FormField field;
    // Ties the rule to a form field. The field keeps the typed "2.5" unchanged, and it is
    // validate() that refuses it.
    typed::makeCountField(field, upTo180);
    EXPECT_EQ(field.input(QStringLiteral("2.5")), QStringLiteral("2.5")) << "kept as typed";
    EXPECT_FALSE(field.validate());
    field.input(QStringLiteral("25"));
    EXPECT_TRUE(field.validate());
}

TEST(TypedValueForms, DatesAreDayFirstAndTimesTakeBothClocks)
{
    // An empty second text marks a refusal. "1/2/2026" is 1 February because the day comes first,
    // and "12/29/2026" is refused because there is no month 29; the parts are not swapped to make
    // it fit. Two-digit years and mixed separators are refused too.
    const struct {
        const char* typed;
        const char* date;
    } dates[] = {
        {"29-12-2026", "2026-12-29"},
        {"29.12.2026", "2026-12-29"},
        {"1/2/2026", "2026-02-01"},
        {"29 December 2026", "2026-12-29"},
        {"29 dec 2026", "2026-12-29"},
        {"Dec 29, 2026", "2026-12-29"},
        {"31/02/2026", ""},
        {"12/29/2026", ""},
        {"29/12/26", ""},
        {"29/12-2026", ""},
        {"29 Foo 2026", ""},
    };
    for (const auto& r : dates) {
        const typed::Reading<QDate> day = typed::readDate(QString::fromUtf8(r.typed));
        // Looks at the first character, which is the terminating zero for an empty text, so this
        // separates the expected dates from the expected refusals.
        if (*r.date) {
            EXPECT_EQ(day.value, QDate::fromString(QString::fromUtf8(r.date), Qt::ISODate)) << r.typed;
        } else {
            EXPECT_FALSE(day.value) << r.typed;
            EXPECT_EQ(day.error, QString::fromUtf8(kBadDate)) << r.typed;
        }
    }
    // A month is held as its first day, so both spellings give 1 December 2026.
    EXPECT_EQ(typed::readMonth(QStringLiteral("December 2026")).value, QDate(2026, 12, 1));
    EXPECT_EQ(typed::readMonth(QStringLiteral("12/2026")).value, QDate(2026, 12, 1));

    // Four digits are read as hours and minutes, so "1800" is 18:00, but "630" and a bare "6" are
    // refused. 12 am is midnight and 12:15 pm stays 12:15. Seconds are accepted, though the
    // comparison only covers hours and minutes.
    const struct {
        const char* typed;
        const char* time;
    } times[] = {
        {"18:00", "18:00"}, {"6:00 PM", "18:00"},  {"6 pm", "18:00"}, {"6:30am", "06:30"},
        {"12 am", "00:00"}, {"12:15 pm", "12:15"}, {"1800", "18:00"}, {"09:05:30", "09:05"},
        {"24:00", ""},      {"13 pm", ""},         {"630", ""},       {"6", ""},
    };
    for (const auto& r : times) {
        const typed::Reading<QTime> at = typed::readTime(QString::fromUtf8(r.typed));
        if (*r.time) {
            // Fatal, because the next line dereferences the value.
            ASSERT_TRUE(at.value) << r.typed;
            EXPECT_EQ(at.value->toString(QStringLiteral("HH:mm")), QString::fromUtf8(r.time)) << r.typed;
        } else {
            EXPECT_EQ(at.error, QString::fromUtf8(kBadTime)) << r.typed;
        }
    }
}

TEST(TypedValueForms, AFieldKeepsWhatWasTypedAndItsRuleRefusesIt)
{
    fw::FormField amount;
    typed::makeAmountField(amount);
    // input() gives back the text the field kept: the decimals are still there, and only
    // validate() reports them.
    EXPECT_EQ(amount.input(QStringLiteral("12.50")), QStringLiteral("12.50"));
    EXPECT_FALSE(amount.validate());
    EXPECT_EQ(amount.error.value(), QStringLiteral("Enter a whole amount, without decimals"));
    amount.input(QString());
    EXPECT_TRUE(amount.validate()); // not required: nothing typed is no refusal

    fw::FormField date;
    // Without a second argument the date is required, so an untouched field already fails, with a
    // message of its own that differs from the one for a bad format.
    typed::makeDateField(date);
    EXPECT_FALSE(date.validate());
    EXPECT_EQ(date.error.value(), QStringLiteral("Date is required"));
    date.input(QStringLiteral("31/31/2026"));
    EXPECT_FALSE(date.validate());
    EXPECT_EQ(date.error.value(), QStringLiteral("Invalid date format"));
}

// ---- the widgets --------------------------------------------------------------------------------

class TypedFieldWidgets : protected kittest::KeptFields, public testsupport::ScreenTest {
public:
    // The offset source is global to the process. An empty function removes the one a test
    // installed, so later tests do not run at UTC+5.
    void TearDown() override { fw::setBusinessOffsetSource({}); }

    template <typename Build>
    void showOne(Build build)
    {
        // Puts the widget at the top of a page with a stretch below it, so the field is not pulled
        // to the page's height. The builder receives the page as parent, which ties the widget's
        // lifetime to it.
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(build(page));
            column->addStretch(1);
            return page;
        });
        settle();
    }

    // Types as a person does, through key events: focus, select everything, delete it, then one
    // key at a time. A field therefore sees the empty text and every partial text before the final
    // one.
    void typeInto(const QString& name, const QString& text)
    {
        auto* edit = find<QLineEdit>(name);
        // A fatal check in a helper leaves only the helper; the calling test goes on with its own
        // checks.
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(TypedFieldWidgets, AnEmptyDateOpensOnTheBusinessTodayAndATypedDateIsTaken)
{
    // 21:30 UTC on 28 December is already 29 December at UTC+5.
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 12, 28), QTime(21, 30), Qt::UTC));
    fw::setBusinessOffsetSource([] { return 5; });
    // The field lives in the KeptFields base. That base is listed before ScreenTest, so it is
    // destroyed after it, and the field is still there when the screen fixture goes away.
    fw::FormField& expiry = keepField();
    typed::makeDateField(expiry, false);
    showOne([&](QWidget* page) { return new kit::TypedDateField(expiry, {.name = "expiry", .label = "Expiry"}, page); });

    // The widgets' object names are the field's name plus a suffix: CalendarButton, Calendar,
    // Input and Error.
    click("expiryCalendarButton");
    auto* calendar = find<QCalendarWidget>("expiryCalendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 29));
    EXPECT_EQ(calendar->monthShown(), 12);
    EXPECT_EQ(expiry.text.value(), QString()); // opening picks nothing
    // The calendar sits in a window of its own, which has to be closed before the test goes on to
    // type into the input.
    calendar->window()->close();
    settle();

    // Typed day first, it is taken as typed and the field holds the day.
    typeInto("expiryInput", "29/12/2026");
    // The box and the field hold different texts: the box keeps what was typed, while the field
    // gets the ISO date read from it.
    EXPECT_EQ(find<QLineEdit>("expiryInput")->text(), "29/12/2026");
    EXPECT_EQ(expiry.text.value(), "2026-12-29");
    EXPECT_TRUE(expiry.validate());

    // A text that is no date stays and is refused, never dropped.
    typeInto("expiryInput", "31/31/2026");
    EXPECT_EQ(find<QLineEdit>("expiryInput")->text(), "31/31/2026");
    EXPECT_FALSE(expiry.validate());
    EXPECT_EQ(find<QLabel>("expiryError")->text(), "Invalid date format");

    // Mended, the refusal goes at once; the calendar then opens on the typed day.
    typeInto("expiryInput", "2 Jan 2027");
    // No validate() is called between this typing and the look at the error label, so the typing
    // alone has to clear the refusal.
    EXPECT_EQ(expiry.text.value(), "2027-01-02");
    EXPECT_EQ(find<QLabel>("expiryError")->text(), QString());
    click("expiryCalendarButton");
    ASSERT_NE(find<QCalendarWidget>("expiryCalendar"), nullptr);
    EXPECT_EQ(find<QCalendarWidget>("expiryCalendar")->selectedDate(), QDate(2027, 1, 2));
    find<QCalendarWidget>("expiryCalendar")->window()->close();
    settle();

    // A day set by the controller shows in the display format.
    expiry.text.set(QStringLiteral("2026-03-05"));
    EXPECT_EQ(find<QLineEdit>("expiryInput")->text(), "05 Mar 2026");
}

TEST(PopupPlacement, APopupOpensUnderItsBoxAndStaysWhollyOnTheScreen)
{
    // A screen of 800x600 whose free part starts below a 30-pixel bar; a calendar of 290x160.
    const QRect room(0, 30, 800, 570);
    const QSize calendar(290, 160);
    // Under the box means y plus height: 200 + 40 = 240. At the right the left edge may be at most
    // 800 - 290 = 510. A box ending at 540 would need 540 + 160 = 700, past 600, so the popup goes
    // above at 500 - 160 = 340; one ending at 440 needs exactly 600 and stays under. With the box
    // from 150 to 550 neither side fits, as 150 - 160 is negative, and under wins.
    const struct {
        const char* name;
        QRect box;
        QPoint at;
    } rows[] = {
        {"room under the box: under it, left edges aligned", QRect(100, 200, 180, 40), QPoint(100, 240)},
        {"at the right edge: moved left until it fits", QRect(600, 200, 180, 40), QPoint(510, 240)},
        {"just fitting at the right: not moved", QRect(510, 200, 180, 40), QPoint(510, 240)},
        {"no room under the box: above it", QRect(100, 500, 180, 40), QPoint(100, 340)},
        {"exactly room under the box: under it", QRect(100, 400, 180, 40), QPoint(100, 440)},
        {"no room under nor above: under it", QRect(100, 150, 180, 400), QPoint(100, 550)},
        {"at the bottom right: above it and moved left", QRect(650, 540, 150, 40), QPoint(510, 380)},
        {"left of the screen: moved right onto it", QRect(-50, 200, 180, 40), QPoint(0, 240)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(kit::popupPlaceUnder(row.box, calendar, room), row.at) << row.name;
}

TEST_F(TypedFieldWidgets, TheKitFormsDateAndTimeRowsTakeWhatIsTyped)
{
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 12, 28), QTime(21, 30), Qt::UTC));
    fw::setBusinessOffsetSource([] { return 5; });
    fw::FormField& start = keepField();
    fw::FormField& at = keepField();
    typed::makeDateField(start);
    typed::makeTimeField(at);
    showOne([&](QWidget* page) {
        // The same typed fields, now reached through the kit form's rows, so the form's wiring is
        // covered as well as the single widget's.
        kit::FormSetup setup;
        setup.names = "typed";
        setup.look = kit::FormLook::SheetBody;
        kit::FormSection section;
        section.rows = {kit::dateRow(start, "startDate", "Start Date"), kit::timeRow(at, "startTime", "Start Time")};
        setup.sections = {section};
        return kit::form(std::move(setup), page);
    });
    click("startDateCalendarButton");
    ASSERT_NE(find<QCalendarWidget>("startDateCalendar"), nullptr);
    // 1752 is the year of the earliest date QCalendarWidget allows by default; an empty field has
    // to open on the business day instead.
    EXPECT_EQ(find<QCalendarWidget>("startDateCalendar")->selectedDate(), QDate(2026, 12, 29)); // never 1752
    find<QCalendarWidget>("startDateCalendar")->window()->close();
    settle();

    typeInto("startTimeInput", "6 pm");
    EXPECT_EQ(at.text.value(), "18:00");
    EXPECT_EQ(find<QLineEdit>("startTimeInput")->text(), "6 pm");
    // Typing the stored form directly must give the same value as "6 pm" did, so the field's own
    // format is also valid input.
    typeInto("startTimeInput", "18:00");
    EXPECT_EQ(at.text.value(), "18:00");
    typeInto("startTimeInput", "25:00");
    // There is no hour 25, so the field refuses it, and the message shows in the label named after
    // the row.
    EXPECT_FALSE(at.validate());
    EXPECT_EQ(find<QLabel>("startTimeError")->text(), "Invalid time format");

    typeInto("startDateInput", "29 Dec 2026");
    EXPECT_EQ(start.text.value(), "2026-12-29");
}

// A time row that only picks: typing changes nothing, and a tap on the box opens the picker,
// as its clock button does.
TEST_F(TypedFieldWidgets, APickOnlyTimeRowTakesNoTypingAndATapOnTheBoxPicks)
{
    fw::FormField& at = keepField();
    typed::makeTimeField(at);
    int picks = 0;
    showOne([&](QWidget* page) {
        kit::FormSetup setup;
        setup.names = "picked";
        setup.look = kit::FormLook::SheetBody;
        kit::FormSection section;
        // The callback stands in for opening the picker. Counting its calls shows how often a tap
        // asked for one without any picker window appearing.
        kit::FormRow row = kit::timeRow(at, "shiftStart", "Start Time", [&picks] { ++picks; });
        row.timePickOnly = true;
        section.rows = {row};
        setup.sections = {section};
        return kit::form(std::move(setup), page);
    });
    auto* box = find<QLineEdit>("shiftStartInput");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isReadOnly());
    // The keys are really sent; the read-only box ignores them, so the field must still be empty
    // afterwards.
    typeInto("shiftStartInput", "18:00");
    EXPECT_EQ(at.text.value(), QString()) << "nothing typed is taken";
    // typeInto also focuses the box, so the count is read again here instead of being taken as 0.
    // From this point each click must add exactly one: the box first, then the clock button.
    const int afterTyping = picks;
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(picks, afterTyping + 1);
    click("shiftStartPickButton");
    EXPECT_EQ(picks, afterTyping + 2);
}

} // namespace
