/*
 * Turns the two shift controllers into phone pages by filling in option structs that the kit lays
 * out. The list page reads the controller's loading flag and shift list through small functions,
 * and the form page binds its rows straight to the controller's fields. Taps go the other way:
 * each starts a controller coroutine through fw::spawn under its own label. The pages keep no
 * shift state, but their handlers hold the raw controller pointer taken from the view, so the
 * controller has to outlive them.
 */
#include "app/modules/hr/shifts/mobile/views/shift_views.h"

#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/well_row.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/modules/hr/shared/hr_row_shimmers.h"
#include "app/theme/material_icon.h"
#include "app/modules/hr/shifts/shared/controllers/shift_controllers.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// One shift: its name, its hours ("09:00 - 17:00") and the arrow; a tap opens it in the form.
QWidget* shiftCard(ManageShiftsController* c, const Shift& shift, QWidget* holder)
{
    // The shift's id ends the object names of the card and of both labels, so two shifts with the
    // same name and hours can still be told apart.
    QPushButton* box = card::tappable(QStringLiteral("shift_") + card::nameKey(shift.id), holder);
    const auto [h, texts] = card::wellRow(box, QStringLiteral("🕒"));
    QLabel* name = card::text(shift.name, TextRole::BodyStrong, box);
    name->setObjectName(QStringLiteral("shiftName_") + card::nameKey(shift.id));
    // With an ignored width hint a long name cannot widen the card; the label takes the width the
    // row has left.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    QLabel* hours = card::muted(shift.startTime + QStringLiteral(" - ") + shift.endTime, TextRole::Label, box);
    hours->setObjectName(QStringLiteral("shiftHours_") + card::nameKey(shift.id));
    texts->addWidget(hours);
    h->addWidget(card::text(QStringLiteral("›"), TextRole::BodyStrong, box));
    // The handler keeps its own copy of the shift. The reference belongs to the caller's list,
    // which a reload or a search replaces.
    card::tapTarget(box, [c, shift] { fw::spawn(c->updateShift(shift), QStringLiteral("shifts.open")); });
    return box;
}

// A time chosen in the picker, which a tap on the box opens; the box takes no typing.
kit::FormRow timeRow(CreateUpdateShiftController* c, fw::FormField& field, const QString& name, const QString& label,
                     bool start)
{
    // The flag and the field must agree: selectTime(true) writes to startTimeField and
    // selectTime(false) to endTimeField, whichever field this row shows.
    kit::FormRow row =
        kit::timeRow(field, name, label, [c, start] { fw::spawn(c->selectTime(start), QStringLiteral("shifts.form.time")); });
    row.timePickOnly = true;
    return row;
}

} // namespace

void buildScreen(ManageShiftsView& view, std::function<void()> onBack)
{
    ManageShiftsController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("shifts"), QStringLiteral("Manage Shifts"), std::move(onBack),
                                                    QStringLiteral("manageShiftsPanel"));
    // Typing only changes the controller's search field. The controller's own subscription then
    // refills shiftList, so the page does no filtering.
    o.searchBinding = &c->search;
    o.isLoading = [c] { return c->isLoading.value(); };
    // This looks at the filtered list, so a search that matches nothing counts as empty just as a
    // business without shifts does.
    o.isEmpty = [c] { return c->shiftList.value().empty(); };
    o.skeleton = [](QWidget* parent) -> QWidget* { return new ShiftRowsShimmer(parent); };
    // The functions above only read values when called. A further value they come to depend on has
    // to be watched here too, or its change will not refresh the body.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->shiftList); };
    o.cards = hr_list::cardsOf(c->shiftList, &shiftCard, c);
    // The icon is made for the pixel ratio the view has at build time. The condition after the tap
    // handler is false while a load runs.
    o.footer = kit::ListingFooter{QStringLiteral("Add New Shift"),
                                  QIcon(materialicons::pixmap(MaterialIcon::add, 20, Qt::white, view.devicePixelRatioF())),
                                  QStringLiteral("shiftsAddNew"),
                                  [c] { fw::spawn(c->addNewShift(), QStringLiteral("shifts.add")); },
                                  [c] { return !c->isLoading.value(); }, {}};
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}

void buildScreen(CreateUpdateShiftView& view, std::function<void()> onBack)
{
    CreateUpdateShiftController* c = view.controller();
    kit::FormSetup setup =
        kit::pageForm(QStringLiteral("shiftForm"), QStringLiteral("Add/Update Shift"), std::move(onBack), &c->form);
    kit::FormSection main;
    kit::FormRow name = kit::textRow(c->nameField, QStringLiteral("shiftNameField"), QStringLiteral("Shift Name"),
                                     QStringLiteral("Example: Morning, Evening.."));
    name.maxLength = CreateUpdateShiftController::kMaxNameLength;
    // The grace row states no limit itself: digits only and at most 180 minutes are enforced by
    // the formatter the controller puts on the field.
    main.rows = {std::move(name),
                 timeRow(c, c->startTimeField, QStringLiteral("shiftStartField"), QStringLiteral("Start Time"), true),
                 timeRow(c, c->endTimeField, QStringLiteral("shiftEndField"), QStringLiteral("End Time"), false),
                 kit::quantityRow(c->gracePeriodField, QStringLiteral("shiftGraceField"),
                                  QStringLiteral("Grace Period (In minutes)"),
                                  QStringLiteral("Grace period, if case of late arrival (minutes)"))};
    setup.sections = {std::move(main)};
    kit::FormAction save;
    save.text = QStringLiteral("Save");
    save.name = QStringLiteral("shiftFormSave");
    save.run = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("shifts.form.save")); };
    // This is the controller's own shared flag, not a copy of its value, so the button follows it
    // when checkFromCollection() lowers it for the length of a request.
    save.enabled = c->isSaveEnabled;
    setup.primary = std::move(save);
    kit::fillPage(&view, kit::form(std::move(setup), &view));
}
