/*
 * Drives the date field as a user and as a form would: by the calendar dialog, by typed dates, by
 * setText and by the form's key. The shown text lives in a form field as day-month-year, while the
 * owner is told of a pick through onChanged and reads UTC times back with getTimeStamp. Most cases
 * use the fixture's show(), which fixes the business at UTC+5 and records the changes, and then
 * settle() to let the form's delayed re-check run. Some state is global, namely translations,
 * theme, the form field registry and Qt's message handler, so tests put it back or use names of
 * their own.
 */
#include "app/core/constants/form_field_constants.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// The owning business runs at UTC+5; every expected UTC time below uses it.
constexpr int kBusinessOffsetHours = 5;

// Shows date fields on a page with a known business offset and keeps what they report. KeptFields
// supplies the form fields that the widgets refer to.
class DateFieldView : protected kittest::KeptFields, public testsupport::ScreenTest {
public:
    // The expected labels and error texts are the English ones, so the translations must be in
    // place before a field is built.
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }

    // Sets navigator, business offset and onChanged over whatever the caller passed. A test that
    // needs its own onChanged has to build its page itself.
    kit::CustomDatePicker* show(fw::FormField& field, kit::DatePickerOptions options)
    {
        options.navigator = &navigator();
        options.businessOffsetHours = kBusinessOffsetHours;
        options.onChanged = [this](const QString& iso) { changes.push_back(iso); };
        kit::CustomDatePicker* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            made = new kit::CustomDatePicker(field, std::move(options), page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }

    // Opens the dialog with a tap on the box, picks `day` and confirms.
    void pickInDialog(const QString& name, QDate day)
    {
        click(name + "Input");
        auto* calendar = find<QCalendarWidget>("datePickerCalendar");
        // A failed ASSERT leaves just this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_NE(calendar, nullptr);
        calendar->setSelectedDate(day);
        click("datePickerOk");
    }

    // The ISO texts given to onChanged, in order, for the fields shown in one test.
    std::vector<QString> changes;
};

TEST_F(DateFieldView, ARequiredEmptyFieldFailsUntilADateIsPicked)
{
    fw::FormField& expiry = keepField();
    auto* field = show(expiry, {.name = "expiry", .label = "Expiry Date"});
    EXPECT_EQ(find<QLabel>("expiryLabel")->text(), "Expiry Date");
    EXPECT_EQ(find<QLineEdit>("expiryInput")->placeholderText(), "Select Expiry Date");

    // Nothing is shown as an error until the field is validated; a required field without a date
    // then fails and turns its border red.
    EXPECT_FALSE(field->validate());
    settle();
    EXPECT_EQ(find<QLabel>("expiryError")->text(), "This field is required");
    EXPECT_EQ(field->currentBorder().color, QColor(0xF4, 0x43, 0x36)) << "red border";

    pickInDialog("expiry", QDate(2025, 3, 5));
    EXPECT_EQ(expiry.text.value(), "05-03-2025");
    EXPECT_EQ(find<QLineEdit>("expiryInput")->text(), "05-03-2025");
    EXPECT_EQ(find<QLabel>("expiryError")->text(), "") << "cleared at once by the pick";
    EXPECT_NE(field->currentBorder().color, QColor(0xF4, 0x43, 0x36));
    // The owner gets midnight of the picked day as ISO text without a zone, so no business offset
    // is applied: 5 March stays 5 March, although the box reads 05-03-2025.
    EXPECT_EQ(changes, (std::vector<QString>{"2025-03-05T00:00:00.000"}));
    // The pick clears the error at once, and the form checks again with the next frame. Looking
    // after that frame shows that the error is not put back.
    settle();
    EXPECT_EQ(find<QLabel>("expiryError")->text(), "") << "the form's re-check keeps it valid";
    EXPECT_EQ(field->selectedDate(), QDate(2025, 3, 5));

    fw::FormField& optional = keepField();
    auto* notRequired = show(optional, {.name = "optional", .label = "Note date", .isRequired = false});
    EXPECT_TRUE(notRequired->validate(QString()));
}

TEST_F(DateFieldView, TheDialogOpensOnTheShownDateWithinItsBoundsAndCancelChangesNothing)
{
    fw::FormField& start = keepField(QStringLiteral("17-08-2026"));
    show(start, {.name = "start", .label = "Start Date"});
    click("startInput");
    auto* calendar = find<QCalendarWidget>("datePickerCalendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 8, 17));
    // No bounds were passed, so these are the field's defaults.
    EXPECT_EQ(calendar->minimumDate(), QDate(1970, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2030, 1, 1));
    screenshot("ui_kit_date_picker_dialog");
    // Moves the selection first, so that Cancel has something to throw away: the text stays on the
    // 17th and onChanged is not called.
    calendar->setSelectedDate(QDate(2026, 8, 20));
    click("datePickerCancel");
    EXPECT_EQ(start.text.value(), "17-08-2026");
    EXPECT_TRUE(changes.empty());

    // An empty field opens on today's month of the business (virtual clock: 1 Jan 2026 09:00 UTC).
    fw::FormField& empty = keepField();
    show(empty, {.name = "empty", .label = "Date"});
    // Opens the dialog with the keyboard, the other way in besides a tap on the box.
    press(Qt::Key_Space, "emptyInput");
    calendar = find<QCalendarWidget>("datePickerCalendar");
    ASSERT_NE(calendar, nullptr);
    // 09:00 UTC is 14:00 at UTC+5, so the business is on 1 January as well.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 1, 1));
    click("datePickerCancel");
}

TEST_F(DateFieldView, ADateMayBeTypedAndOKRefusesWhatIsNoDateWithinTheBounds)
{
    struct Row {
        const char* typed;
        const char* error; // empty: accepted
        const char* shown;
    };
    // 31-02-2026 has the right shape but is no calendar day, 2026-12-24 is a real day in the wrong
    // order, and 01-01-2031 lies past the last allowed day, 1 January 2030. A refused entry leaves
    // the field on its earlier date.
    const Row rows[] = {{"24-12-2026", "", "24-12-2026"},
                        {"31-02-2026", "Invalid format.", "17-08-2026"},
                        {"2026-12-24", "Invalid format.", "17-08-2026"},
                        {"01-01-2031", "Out of range.", "17-08-2026"}};
    for (const Row& row : rows) {
        fw::FormField& day = keepField(QStringLiteral("17-08-2026"));
        show(day, {.name = "typed", .label = "Day"});
        click("typedInput");
        // Switches the dialog from the calendar to the typing box.
        click("datePickerMode");
        auto* entry = find<QLineEdit>("datePickerEntry");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), "17-08-2026") << "starts from the chosen day";
        // The entry starts filled with the chosen day, so it is emptied first; otherwise the typed
        // date would be added to the old one.
        entry->clear();
        type("datePickerEntry", QString::fromUtf8(row.typed));
        click("datePickerOk");
        EXPECT_EQ(day.text.value(), QString::fromUtf8(row.shown)) << row.typed;
        const bool refused = *row.error != 0;
        // A refused date keeps the dialog open, an accepted one closes it.
        EXPECT_EQ(navigator().top()->isPopup(), refused) << row.typed;
        if (refused) {
            EXPECT_EQ(find<QLabel>("datePickerEntryError")->text(), QString::fromUtf8(row.error)) << row.typed;
            screenshot("ui_kit_date_picker_typing_refused");
            // Closes the dialog still open after a refusal, so the next row starts from the page.
            click("datePickerCancel");
        }
    }
}

// True asks for the start of the business day and false for its last millisecond. At UTC+5, 5
// March runs from 19:00 UTC on the 4th to 18:59:59.999 UTC on the 5th. Without a date both answers
// are the clock's present time.
TEST_F(DateFieldView, TimestampsReadTheBusinessDayOfThePickOrElseOfTheShownText)
{
    struct Row {
        const char* name;
        std::function<void(DateFieldView&, kit::CustomDatePicker&)> fill;
        // Left invalid in the row for an empty field, where the expected value is not known until
        // the clock is read.
        QDateTime start, end; // invalid: the clock's "now" when read
    };
    const Row rows[] = {
        {"picked", [](DateFieldView& t, kit::CustomDatePicker&) { t.pickInDialog("day", QDate(2025, 3, 5)); },
         QDateTime(QDate(2025, 3, 4), QTime(19, 0), Qt::UTC), QDateTime(QDate(2025, 3, 5), QTime(18, 59, 59, 999), Qt::UTC)},
        // 20:00 UTC on 4 March is already 5 March for the business.
        {"set, never picked",
         [](DateFieldView&, kit::CustomDatePicker& f) { f.setText(QDateTime(QDate(2025, 3, 4), QTime(20, 0), Qt::UTC)); },
         QDateTime(QDate(2025, 3, 4), QTime(19, 0), Qt::UTC), QDateTime(QDate(2025, 3, 5), QTime(18, 59, 59, 999), Qt::UTC)},
        {"empty", [](DateFieldView&, kit::CustomDatePicker&) {}, {}, {}},
    };
    for (const Row& row : rows) {
        fw::FormField& day = keepField();
        auto* field = show(day, {.name = "day", .label = "Day"});
        row.fill(*this, *field);
        // Read once and compared for equality with both calls, which works as long as the
        // fixture's clock stands still between them.
        const QDateTime now = clock().now();
        EXPECT_EQ(field->getTimeStamp(true), row.start.isValid() ? row.start : now) << row.name;
        EXPECT_EQ(field->getTimeStamp(false), row.end.isValid() ? row.end : now) << row.name;
    }
}

// The form's check of a date field, through its form-field key: what the box shows, what the key
// answers, what the field's own rules say, and what becomes of the pick.
TEST_F(DateFieldView, TheFormsCheckRefusesAnEmptyOrUnreadableDateWithItsOwnTexts)
{
    struct Row {
        const char* name;
        bool required;
        const char* text; // the field's text when the form checks it
        const char* message; // what the key answers and the box shows; "" when it passes
        std::optional<QDate> selected;
    };
    // Being optional excuses an empty text and nothing else: "05-03-25" is refused in an optional
    // field too. Blanks count as empty, so "   " gets the required message and not the format one.
    const Row rows[] = {
        {"EmptyRequired", true, "", "Date is required", std::nullopt},
        {"BlankRequired", true, "   ", "Date is required", std::nullopt},
        {"EmptyOptional", false, "", "", std::nullopt},
        {"NoCalendarDay", true, "31-02-2025", "Invalid date format", std::nullopt},
        {"Words", true, "next friday", "Invalid date format", std::nullopt},
        {"TwoDigitYear", false, "05-03-25", "Invalid date format", std::nullopt},
        {"Shown", true, "05-03-2025", "", QDate(2025, 3, 5)},
        {"ShownOptional", false, "29-12-2026", "", QDate(2026, 12, 29)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::FormField& day = keepField();
        // The key is looked up by name in a shared registry. Each row uses a name of its own, so
        // it does not meet a key that an earlier row's field was attached to.
        auto key = FormFieldConstants::instance().getFormKey(QString::fromLatin1(row.name));
        kit::DatePickerOptions o{.name = "checked", .label = "Leave Date", .isRequired = row.required};
        o.formKey = key;
        auto* field = show(day, std::move(o));
        // Building the field with the key in its options attaches it; an unattached key would have
        // no field to ask.
        ASSERT_TRUE(key->isAttached());
        // Sets the text directly, past the dialog and setText, so the check has to read whatever
        // stands in the box.
        day.text.set(QString::fromUtf8(row.text));
        EXPECT_EQ(key->validate(), QString::fromUtf8(row.message));
        // Read before settle(), so the message has to be put there by the check itself and not by
        // a later frame.
        EXPECT_EQ(find<QLabel>("checkedError")->text(), QString::fromUtf8(row.message)) << "shown under the box at once";
        // No day was picked in these rows, so the date can come from the text alone: "05-03-2025"
        // gives 5 March 2025, while an empty or refused text leaves none.
        EXPECT_EQ(field->selectedDate(), row.selected);
        EXPECT_EQ(day.check(), QString::fromUtf8(row.message)) << "the field's own rules (a form group) say the same";
        settle();
        EXPECT_EQ(find<QLabel>("checkedError")->text(), QString::fromUtf8(row.message)) << "and it stays after the frame";
    }
}

// Two sources can give an error for an empty box: the field's own validate() says "This field is
// required", the form's check says "Date is required". While the first stands, the key answers
// with it; a pick removes either.
TEST_F(DateFieldView, TheKitsOwnRequiredErrorTakesPrecedenceAndAPickClearsTheFormsMessage)
{
    fw::FormField& day = keepField();
    auto key = FormFieldConstants::instance().getFormKey(QStringLiteral("precedence"));
    kit::DatePickerOptions o{.name = "day", .label = "Day"};
    o.formKey = key;
    auto* field = show(day, std::move(o));
    EXPECT_FALSE(field->validate());
    settle();
    EXPECT_EQ(key->validate(), QStringLiteral("This field is required")) << "the field's own error text comes first";
    EXPECT_EQ(find<QLabel>("dayError")->text(), QStringLiteral("This field is required"));

    pickInDialog("day", QDate(2025, 3, 5));
    EXPECT_EQ(find<QLabel>("dayError")->text(), QString());
    EXPECT_EQ(key->validate(), QString());
    day.text.set(QString());
    // The pick before has cleared the field's own error, so emptying the text now brings the
    // form's message to light.
    EXPECT_EQ(key->validate(), QStringLiteral("Date is required"));
    pickInDialog("day", QDate(2025, 3, 6));
    EXPECT_EQ(find<QLabel>("dayError")->text(), QString()) << "a pick clears the form's message as well";

    // The field goes; its key stays registered and answers nothing for it any more.
    delete field;
    // The registry's key outlives the widget. The field detaches as it is destroyed, so validating
    // the key afterwards does not reach a deleted widget and gives an empty answer.
    EXPECT_FALSE(key->isAttached());
    EXPECT_EQ(key->validate(), QString());
}

// A filter's date field over a registered entry: the day picked in it is the registry's text, so
// the field built again (the page rebuilt, the screen opened again) shows it; its day goes to the
// owner as a calendar day.
TEST_F(DateFieldView, ARegisteredFilterFieldShowsTheDayLastPickedWhenBuiltAgain)
{
    std::vector<QDate> days;
    // Run twice to play a screen that is opened again: each run makes a new widget, so a day seen
    // the second time can come from the registry alone.
    auto build = [&] {
        kit::CustomDatePicker* made = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            // The first name is the registry entry that holds the text, the second is the prefix
            // of the widget's object names; they differ by one letter.
            made = kit::registeredFilterDateField(QStringLiteral("leaveStartDate"), QStringLiteral("leavesStartDate"),
                                                  QStringLiteral("Start Date"), kBusinessOffsetHours,
                                                  [&days](QDate day) { days.push_back(day); }, page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    };
    kit::CustomDatePicker* first = build();
    EXPECT_EQ(find<QLineEdit>("leavesStartDateInput")->text(), QString()) << "empty the first time";
    EXPECT_EQ(first->effectiveHintText(), QStringLiteral("Select Start Date"));
    auto* caption = first->findChild<QLabel*>(QStringLiteral("leavesStartDateLabel"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible()) << "a date field shows its label, in a filter row too";
    EXPECT_EQ(caption->text(), QStringLiteral("Start Date"));
    // Picks without the dialog. The owner gets a QDate here, not the ISO text that onChanged
    // carries.
    first->pick(QDate(2026, 12, 29));
    EXPECT_EQ(days, (std::vector<QDate>{QDate(2026, 12, 29)}));
    EXPECT_EQ(FormFieldConstants::instance().getController(QStringLiteral("leaveStartDate"))->text(), QStringLiteral("29-12-2026"));
    EXPECT_TRUE(first->validate(QString())) << "optional";

    build();
    EXPECT_EQ(find<QLineEdit>("leavesStartDateInput")->text(), QStringLiteral("29-12-2026")) << "built again, it shows the day";
    // Showing the stored text is not a pick. If a rebuild reported it, a screen would react to its
    // own filter each time it opened.
    EXPECT_EQ(days.size(), 1u) << "a rebuild hands no day on";
}

// Keeps the messages in a static list, because Qt's message handler is a plain function pointer
// and cannot carry a test's own list. The list lasts for the whole run and must be cleared before
// use.
QStringList& dateFieldLog()
{
    static QStringList lines;
    return lines;
}

// Takes the place of Qt's handler while installed, so messages go to the list and are not printed.
void captureDateFieldLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    dateFieldLog().append(message);
}

TEST_F(DateFieldView, AnOnChangedThatThrowsIsLoggedAndThePickForgotten)
{
    fw::FormField& day = keepField();
    kit::CustomDatePicker* field = nullptr;
    int calls = 0;
    // Builds the page by hand, because show() would replace the throwing onChanged with the
    // recording one.
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        kit::DatePickerOptions o{.name = "day", .label = "Day", .navigator = &navigator()};
        o.onChanged = [&calls](const QString&) {
            ++calls;
            throw std::runtime_error("no such leave day");
        };
        field = new kit::CustomDatePicker(day, std::move(o), page);
        column->addWidget(field);
        return page;
    });
    settle();
    dateFieldLog().clear();
    // Installed around the pick alone and put back right after it, before the checks, so a failing
    // check cannot leave the capture in place.
    const auto previous = qInstallMessageHandler(captureDateFieldLog);
    field->pick(QDate(2025, 3, 5));
    qInstallMessageHandler(previous);
    // The exception must not leave pick(). The callback is not tried again, and its text ends up
    // in the log.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dateFieldLog().contains(QStringLiteral("Error in onChanged: no such leave day"))) << dateFieldLog().join('\n').toStdString();
    EXPECT_FALSE(field->selectedDate()) << "the pick is forgotten";
    EXPECT_EQ(day.text.value(), QStringLiteral("05-03-2025")) << "the box still shows the day";
    // The options give no business offset, so the day starts at 00:00 UTC. With the pick
    // forgotten, the shown 05-03-2025 still supplies the day.
    EXPECT_EQ(field->getTimeStamp(true), kit::businessDayStartUtc(QDate(2025, 3, 5), 0)) << "read from the shown text";
}

TEST_F(DateFieldView, SetTextShowsTheBusinessDayAndLeavesTheFieldValid)
{
    fw::FormField& day = keepField();
    auto* field = show(day, {.name = "day", .label = "Day"});
    // Puts the required error up first, so that setText has one to clear.
    field->validate();
    settle();
    ASSERT_EQ(find<QLabel>("dayError")->text(), "This field is required");
    // 19:30 UTC on 31 December is 00:30 on 1 January at UTC+5, so day, month and year all move on.
    field->setText(QDateTime(QDate(2025, 12, 31), QTime(19, 30), Qt::UTC));
    EXPECT_EQ(day.text.value(), "01-01-2026");
    EXPECT_EQ(find<QLabel>("dayError")->text(), "");
    // Setting no date empties the box without an error, even though the field is required, and the
    // frame after it does not bring one up.
    field->setText(std::nullopt);
    EXPECT_EQ(day.text.value(), "");
    settle();
    EXPECT_EQ(find<QLabel>("dayError")->text(), "");
    EXPECT_FALSE(field->selectedDate()) << "setting text is no pick";
}

// The calendar dims the page with its own scrim: black at 10 % over a light page, 50 % over a dark.
TEST_F(DateFieldView, TheCalendarsScrimFollowsTheLook)
{
    fw::FormField& day = keepField(QStringLiteral("05-03-2025"));
    show(day, {.name = "day", .label = "Day"});
    // Opacity as alpha out of 255, rounded: 10 % is 25.5, so 26, and 50 % is 127.5, so 128.
    for (const auto& [mode, alpha] : {std::pair{ThemeMode::Light, 26}, std::pair{ThemeMode::Dark, 128}}) {
        ThemeState::instance().setMode(mode);
        click("dayInput");
        ASSERT_NE(find<QCalendarWidget>("datePickerCalendar"), nullptr);
        const auto top = navigator().top();
        ASSERT_TRUE(top);
        // The scrim colour is read from the options of the popup on top, so the dialog has to be
        // open at this point.
        const fw::PopupOptions* options = navigator().popupOptions(top->id);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->barrierColor, QColor(0, 0, 0, alpha)) << int(mode);
        // Closes the dialog, so the next look opens a new one with its own scrim.
        click("datePickerCancel");
    }
    ThemeState::instance().setMode(ThemeMode::Light);
}

TEST_F(DateFieldView, AFieldBuiltInLightTakesDarkColoursAfterTheSwitch)
{
    fw::FormField& day = keepField(QStringLiteral("05-03-2025"));
    auto* field = show(day, {.name = "day", .label = "Day"});
    // Inside the box, right of the date and below the text line.
    const QPoint inside = field->input()->mapTo(field, QPoint(field->input()->width() / 2, field->input()->height() - 1));
    // The same point is read before and after the switch on the same widget, so a background fixed
    // when the field was built would show up here.
    EXPECT_EQ(field->grab().toImage().pixelColor(inside), QColor(0xFFFFFF));
    ThemeState::instance().setMode(ThemeMode::Dark);
    EXPECT_EQ(field->grab().toImage().pixelColor(inside), QColor(0x1E293B));
    // This fixture's TearDown clears just the translations, so the look is put back by hand;
    // otherwise the next test would start in dark.
    ThemeState::instance().setMode(ThemeMode::Light);
}

TEST_F(DateFieldView, TheBoxIsAsHighAsItsPaddedTextAndTheIconKeepsItsOwnGapToTheBorder)
{
    fw::FormField& day = keepField(QStringLiteral("05-03-2025"));
    auto* field = show(day, {.name = "day", .label = "Day"});
    // The bordered box is the input's direct parent; the height and the icon's place are measured
    // against it.
    QWidget* box = field->input()->parentWidget();
    auto* icon = field->findChild<QWidget*>(QStringLiteral("outlinedSuffixIcon"));
    ASSERT_NE(icon, nullptr);
    // Scales a design size to the screen and rounds it to a whole pixel, so the expected sizes
    // hold at other scales too.
    const auto px = [](qreal design) { return int(std::lround(customSizeScaler(design))); };
    // 16 above and below the date's line, not the 56 of a text field.
    EXPECT_EQ(box->height(), 2 * px(16) + field->input()->sizeHint().height());
    EXPECT_LT(box->height(), px(56));
    // The icon's area (30 + its gap of 8) ends at the trailing border: the glyph's centre stands
    // 8 + 15 in from it, with no inset of the box's own added.
    EXPECT_GE(icon->width(), px(38));
    // QRect::right() is the last pixel inside the rectangle, so an icon that touches the edge ends
    // at width - 1.
    EXPECT_EQ(icon->geometry().right(), box->width() - 1);
    EXPECT_EQ(icon->contentsMargins().right(), px(8));
    // 23 is the gap of 8 plus half of the 30 wide icon. The 0.5 moves from the pixel's left edge
    // to its middle, and the tolerance of 1 takes up rounding.
    EXPECT_NEAR(box->width() - (icon->x() + icon->contentsRect().center().x() + 0.5), customSizeScaler(23), 1.0);
    screenshot(QStringLiteral("date_field_box"));
}

TEST_F(DateFieldView, HintFollowsTheLabel)
{
    // A label gets "Select " put in front unless it already starts with that word, in capitals or
    // not; an empty label gives "Select date".
    const std::pair<const char*, const char*> rows[] = {{"", "Select date"},
                                                        {"Select date", "Select date"},
                                                        {"select branch day", "select branch day"},
                                                        {"Start Date", "Select Start Date"}};
    for (const auto& [label, hint] : rows) {
        fw::FormField& f = keepField();
        auto* field = show(f, {.name = "hinted", .label = QString::fromUtf8(label)});
        EXPECT_EQ(field->effectiveHintText(), QString::fromUtf8(hint)) << label;
        // The computed hint must also reach the input, where it appears while the box is empty.
        EXPECT_EQ(field->input()->placeholderText(), QString::fromUtf8(hint)) << label;
    }
}

} // namespace
