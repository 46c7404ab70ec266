// An optional date field that may be emptied again: "Clear" shows while a date is in the box,
// empties it and tells the owner; a required field offers no Clear.
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"
#include "ui_kit/kept_fields.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace date_field_clear_test {

// Shows date fields whose changes are recorded, and looks for their Clear button by object name.
class DateFieldClear : protected kittest::KeptFields, public testsupport::ScreenTest {
public:
    // Translations are global, so they are installed for a test and cleared after it.
    void SetUp() override { l10n::installTranslations(); }
    void TearDown() override { fw::Translations::instance().clear(); }

    // Overwrites the caller's navigator and onChanged: the dialog has to open on the fixture's
    // navigator, and the changes are to be recorded here.
    kit::CustomDatePicker* show(fw::FormField& field, kit::DatePickerOptions options)
    {
        options.navigator = &navigator();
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
    // Goes by the name the field gives its button, "expiry" leading to "expiryClear". A hidden
    // button and one that was not built both count as not shown.
    bool clearShown(const QString& name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name + QStringLiteral("Clear") && w->isVisible())
                return true;
        return false;
    }

    // What onChanged handed over, oldest first, for the fields shown in one test. An emptied field
    // adds an empty string.
    std::vector<QString> changes;
};

TEST_F(DateFieldClear, AnOptionalDateIsEmptiedAgainAndARequiredOneOffersNoClear)
{
    fw::FormField& expiry = keepField();
    auto* field = show(expiry, {.name = "expiry", .label = "Expiry Date", .isRequired = false, .clearable = true});
    EXPECT_FALSE(clearShown("expiry")) << "nothing to clear yet";

    click("expiryInput");
    auto* calendar = find<QCalendarWidget>("datePickerCalendar");
    ASSERT_NE(calendar, nullptr);
    // Selecting a day in the calendar does not fill the box yet; the OK click below takes it over.
    calendar->setSelectedDate(QDate(2026, 5, 1));
    click("datePickerOk");
    EXPECT_EQ(find<QLineEdit>("expiryInput")->text(), "01-05-2026");
    ASSERT_TRUE(clearShown("expiry"));
    screenshot("date_field_clear_filled");

    click("expiryClear");
    EXPECT_TRUE(find<QLineEdit>("expiryInput")->text().isEmpty());
    EXPECT_TRUE(expiry.text.value().isEmpty());
    EXPECT_FALSE(field->selectedDate().has_value()) << "the earlier pick is forgotten";
    ASSERT_FALSE(changes.empty());
    // The pick was recorded before, so the last entry has to be the one from clearing.
    EXPECT_EQ(changes.back(), QString());
    EXPECT_FALSE(clearShown("expiry"));
    EXPECT_TRUE(field->validate()) << "an optional field is valid empty";

    // A stored date shown by the form can be cleared too.
    field->setText(QDateTime(QDate(2026, 7, 9), QTime(12, 0), Qt::UTC));
    settle();
    EXPECT_TRUE(clearShown("expiry"));

    fw::FormField& due = keepField();
    show(due, {.name = "due", .label = "Due", .isRequired = true, .clearable = true});
    // The box needs a date here: an empty field shows no Clear anyway, so the check would say
    // nothing about required ones.
    due.text.set(QStringLiteral("09-07-2026"));
    settle();
    EXPECT_FALSE(clearShown("due")) << "a required date is changed, never emptied";
}

} // namespace date_field_clear_test
