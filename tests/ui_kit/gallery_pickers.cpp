/*
 * Builds four gallery sections for the picker widgets: search fields, an option sheet, date fields
 * with a range tile, and the two calendar dialogs. The form fields are stored with the section's
 * box through keep, because the widgets go on using them after the building function has returned.
 * Dates are fixed values, so the pictures do not depend on the day of the run.
 */
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "ui_kit/gallery/gallery.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

KIT_GALLERY_SECTION(pickers_search, "Search fields")
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto& empty = kitgallery::keep<fw::FormField>(box);
    auto& typed = kitgallery::keep<fw::FormField>(box, QStringLiteral("Margherita"));
    auto& busy = kitgallery::keep<fw::FormField>(box, QStringLiteral("Chicken"));
    column->addWidget(new kit::CustomSearchField(&empty, {.name = "searchEmpty", .hintText = "Search orders"}, box));
    column->addWidget(new kit::CustomSearchField(&typed, {.name = "searchTyped", .hintText = "Search products"}, box));
    column->addWidget(
        new kit::CustomSearchField(&busy, {.name = "searchBusy", .hintText = "Search customers", .isLoading = true}, box));
    // Built with no form field at all, to show that the widget can be drawn after its field is
    // gone.
    column->addWidget(new kit::CustomSearchField(nullptr, {.name = "searchReleased", .hintText = "Released"}, box));
    return box;
}

KIT_GALLERY_SECTION(pickers_option_sheet, "Option sheet")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    // The sheet's content as it shows over a page, in a frame as wide as a phone window.
    auto* frame = new QWidget(box);
    frame->setFixedSize(440, 380);
    auto* panel =
        new kit::OptionSheetPanel({DropDown("dine", "Dine in"), DropDown("take", "Takeaway"),
                                   DropDown("delivery", "Delivery by our own riders, within five kilometres of the restaurant")},
                                  {}, {}, false, false, frame);
    // The panel sits on the frame's bottom edge at its own preferred height: a hint of 300 puts
    // its top at 80 and its bottom at 380. A hint above 380 would give a negative top, and the
    // frame would cut the panel there.
    const int height = panel->sizeHint().height();
    panel->setGeometry(0, 380 - height, 440, height);
    row->addWidget(frame);
    row->addStretch(1);
    return box;
}

KIT_GALLERY_SECTION(pickers_dates, "Date fields and range tile")
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto& empty = kitgallery::keep<fw::FormField>(box);
    auto& filled = kitgallery::keep<fw::FormField>(box, QStringLiteral("05-03-2025"));
    // Kept apart from `empty`, so that validating this field leaves the first picker in its
    // untouched state.
    auto& missing = kitgallery::keep<fw::FormField>(box);
    column->addWidget(new kit::CustomDatePicker(empty, {.name = "galleryStart", .label = "Start Date"}, box));
    column->addWidget(
        new kit::CustomDatePicker(filled, {.name = "galleryExpiry", .label = "Expiry date", .isRequired = false}, box));
    auto* inError = new kit::CustomDatePicker(missing, {.name = "galleryPayroll", .label = "Salary month"}, box);
    column->addWidget(inError);
    // Validating the still empty field at once brings up the error look without any user input.
    inError->validate();
    // Both day starts are computed with the same 5 that the tile receives, so the three values
    // have to change together.
    column->addWidget(new kit::DateRangeListFilterPickTile(
        kit::businessDayStartUtc(QDate(2025, 1, 1), 5), kit::businessDayStartUtc(QDate(2025, 1, 31), 5), 5, [] {}, box));
    return box;
}

KIT_GALLERY_SECTION(pickers_calendars, "Date and range dialogs")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    auto* single =
        new kit::DatePickerDialog({}, QDate(1970, 1, 1), QDate(2030, 1, 1), QDate(2025, 3, 5), QDate(2025, 3, 12), {}, box);
    single->setFixedSize(360, 470);
    row->addWidget(single);
    // The chosen range, 10 to 18 March, lies inside the allowed year, and the last date, 25 March,
    // falls outside the range.
    auto* range = new kit::DateRangePickerDialog({}, QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 3, 10),
                                                 QDate(2025, 3, 18), kit::kDateRangeDefaultTitle, QDate(2025, 3, 25), box);
    range->setFixedSize(400, 470);
    row->addWidget(range);
    row->addStretch(1);
    return box;
}
