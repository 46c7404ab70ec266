/*
 * Builds the phone screen on which attendance is marked: a body of cards with a main button below
 * it. buildScreen() gives the kit's listing page a callback that lays out the body from the
 * controller's current values, and the section helpers add their cards to the layout they are
 * handed. Nothing here keeps attendance state of its own: a tap calls the controller, the
 * controller changes an observable value, and the regions watching that value are built again. The
 * helpers and their tap handlers hold the controller as a raw pointer, so it has to outlive the
 * widgets.
 */
#include "app/modules/hr/add_update_attendance/mobile/views/add_update_attendance_view.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/well_row.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "app/modules/hr/add_update_attendance/shared/controllers/add_update_attendance_controller.h"
#include "app/modules/hr/shared/hr_phone_cards.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace add_update_attendance_view {

using theme::TextRole;
namespace card = kit::listing_card;
using Stage = AddUpdateAttendanceController::Stage;

constexpr int kSideMargin = 15;

QLabel* heading(const QString& text, QWidget* parent)
{
    return card::text(text, TextRole::BodyStrong, parent);
}

// An action tile: done is drawn in the primary tint with a check, busy takes no taps.
QWidget* actionTile(const QString& name, const QString& glyph, const QString& title, const QString& subtitle, bool done,
                    bool busy, std::function<void()> onTap, QWidget* parent)
{
    // Either call gives a push button, so the rest of the tile is the same for both looks. A done
    // tile still takes taps, which lets the user capture again and replace what is held.
    QPushButton* box = done ? hr_phone_cards::accentCard(name, parent) : card::tappable(name, parent);
    box->setAccessibleName(title);
    const auto [h, texts] = card::wellRow(box, done ? QStringLiteral("✓") : glyph);
    if (busy) {
        // A small white spinner on the primary colour stands in the icon's place.
        if (QLayoutItem* item = h->itemAt(0); item && item->widget())
            item->widget()->hide();
        QFrame* well = kit::filledBox(AppColors::primary(), theme::radius::well, box);
        well->setObjectName(name + QStringLiteral("Busy"));
        well->setFixedSize(theme::height::well, theme::height::well);
        auto* centre = new QVBoxLayout(well);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new KitSpinner(18, 2, Qt::white, well), 0, Qt::AlignCenter);
        // The icon was only hidden, so it still has its item in the row. Inserting at index 0 puts
        // the spinner's box before it, and since a hidden widget takes no room in a Qt layout, the
        // texts stay where they were.
        h->insertWidget(0, well);
    }
    texts->addWidget(card::text(title, TextRole::BodyStrong, box));
    QLabel* line = card::muted(subtitle, TextRole::Label, box);
    line->setObjectName(name + QStringLiteral("Subtitle"));
    texts->addWidget(line);
    if (done)
        h->addWidget(card::text(QStringLiteral("✔"), TextRole::BodyStrong, box));
    card::passClicks(box);
    card::pressWithEnter(box);
    // A disabled push button emits no clicked(), so a second tap cannot start the same work while
    // the first is running.
    box->setEnabled(!busy);
    // The box is the context object too, so the connection and whatever onTap captured go when the
    // tile is deleted.
    QObject::connect(box, &QPushButton::clicked, box, std::move(onTap));
    return box;
}

// This card is drawn in all stages, from the user the screen was opened with.
void employeeCard(AddUpdateAttendanceController* c, QVBoxLayout* into, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    box->setObjectName(QStringLiteral("markEmployeeCard"));
    const auto [h, texts] = card::wellRow(box, QStringLiteral("👤"));
    QLabel* name = card::text(c->user().name, TextRole::BodyStrong, box);
    name->setObjectName(QStringLiteral("markEmployeeName"));
    texts->addWidget(name);
    // A department of blanks only counts as none, so the line under the name is not left empty.
    const QString department = c->user().department.trimmed();
    texts->addWidget(card::muted(department.isEmpty() ? QStringLiteral("Employee") : department, TextRole::Label, box));
    // This is the calendar date at the moment of building, not the shift day. At 02:00 in a shift
    // that began the evening before, the card shows the new date while the mark still belongs to
    // the day the shift started.
    QLabel* day = card::muted(AddUpdateAttendanceController::dayLine(fw::Clock::instance().now()), TextRole::Label, box);
    day->setObjectName(QStringLiteral("markDay"));
    texts->addWidget(day);
    into->addWidget(box);
}

// The capture card of the stage's mark.
void captureSection(AddUpdateAttendanceController* c, bool checkIn, QVBoxLayout* into, QWidget* holder)
{
    into->addWidget(heading(checkIn ? QStringLiteral("Check In") : QStringLiteral("Check Out"), holder));
    // The subtitle and the done look both come from this one text. Empty gives the plain tile with
    // "Required for check-in"; any position text gives the accented tile with "Location captured".
    const QString held = checkIn ? c->checkInLocation.value() : c->checkOutLocation.value();
    const QString required = checkIn ? QStringLiteral("Required for check-in") : QStringLiteral("Required for check-out");
    // The object name is the same for check-in and check-out, as only one of the two tiles exists
    // at a time. The busy flag is also raised while the main button's mark reads the position, so
    // the tile shows its spinner then as well.
    into->addWidget(actionTile(QStringLiteral("markCaptureLocation"), QStringLiteral("📍"), QStringLiteral("Capture Location"),
                               held.isEmpty() ? required : QStringLiteral("Location captured"), !held.isEmpty(),
                               c->isFetchingLocation.value(),
                               [c] { fw::spawn(c->captureLocation(), QStringLiteral("attendance.mark.location")); }, holder));
}

// The optional photo of the stage's mark, and the photo itself once taken.
void photoSection(AddUpdateAttendanceController* c, bool checkIn, QVBoxLayout* into, QWidget* holder)
{
    // Without a capture port the controller could do nothing with a tap, so neither the tile nor a
    // photo is shown.
    if (!c->takesPhotos())
        return;
    const QString photo = checkIn ? c->checkInPhoto.value() : c->checkOutPhoto.value();
    // The handler keeps the checkIn value the tile was built with. A photo started before check-in
    // is therefore stored as the check-in photo even if the stage moves on during the upload.
    into->addWidget(actionTile(QStringLiteral("markCapturePhoto"), QStringLiteral("📷"), QStringLiteral("Capture Photo"),
                               photo.isEmpty() ? QStringLiteral("Optional") : QStringLiteral("Photo captured"), !photo.isEmpty(),
                               c->isUploadingPhoto.value(),
                               [c, checkIn] { fw::spawn(c->captureAttendancePhoto(checkIn), QStringLiteral("attendance.mark.photo")); },
                               holder));
    if (photo.isEmpty())
        return;
    CachedNetworkImageCustomer::Options picture;
    picture.source = photo;
    picture.height = 150;
    picture.radius = CornerRadii::all(10);
    auto* shown = new CachedNetworkImageCustomer(std::move(picture), holder);
    shown->setObjectName(QStringLiteral("markPhoto"));
    into->addWidget(shown);
}

// Offers either the running break with its End button or one start tile for each kind of break,
// never both. The screen calls it only between check-in and check-out.
void breakSection(AddUpdateAttendanceController* c, QVBoxLayout* into, QWidget* holder)
{
    into->addWidget(heading(QStringLiteral("Break Management"), holder));
    // Both values are tested because they are set one after the other, and the body can be built
    // in between. endBreak(), for one, changes the watched breakTimes while the break is still
    // held. The test also guards the dereference of currentBreak below.
    if (c->isOnBreak.value() && c->currentBreak.value()) {
        QFrame* box = card::plain(holder);
        box->setObjectName(QStringLiteral("markOnBreak"));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        h->addWidget(card::well(QStringLiteral("⏱"), box));
        auto* texts = new QVBoxLayout();
        texts->addWidget(card::text(QStringLiteral("On Break"), TextRole::BodyStrong, box));
        // The figure is worked out when the card is built, in whole minutes: a break begun at
        // 12:40:30 and drawn at 12:45:00 reads "4 minutes". It is counted anew with the next build
        // of the body.
        QLabel* minutes = card::muted(
            QString::number(AddUpdateAttendanceController::minutesSince(*c->currentBreak.value())) + QStringLiteral(" minutes"),
            TextRole::Label, box);
        minutes->setObjectName(QStringLiteral("markBreakMinutes"));
        texts->addWidget(minutes);
        h->addLayout(texts, 1);
        CustomButtonOptions o;
        o.expandWidth = false;
        auto* end = new CustomButtonNew(QStringLiteral("End Break"), [c] { c->endBreak(); }, o, box);
        end->setObjectName(QStringLiteral("markEndBreak"));
        h->addWidget(end);
        into->addWidget(box);
        return;
    }
    const std::pair<QString, QString> kinds[] = {
        {QStringLiteral("Lunch"), QStringLiteral("🍽")}, {QStringLiteral("Tea"), QStringLiteral("☕")},
        {QStringLiteral("Personal"), QStringLiteral("👤")}};
    for (const auto& [kind, glyph] : kinds) {
        // The handler runs long after this loop and its local array are gone, so it needs a string
        // of its own. A named copy also avoids capturing a structured binding, which C++17 does
        // not allow.
        const QString type = kind;
        // The kind is part of the object name, for example "markStartBreak_Tea", so the tiles can
        // be told apart. Starting a break finishes at once, hence neither done nor busy is ever
        // set here.
        into->addWidget(actionTile(QStringLiteral("markStartBreak_") + type, glyph,
                                   QStringLiteral("Start ") + type + QStringLiteral(" Break"), QString(), false, false,
                                   [c, type] { c->startBreak(type); }, holder));
    }
}

void breakHistory(AddUpdateAttendanceController* c, QVBoxLayout* into, QWidget* holder)
{
    // A reference into the controller's value, good only for this build. Nothing in the loop may
    // change breakTimes.
    const std::vector<BreakTime>& breaks = c->breakTimes.value();
    if (breaks.empty())
        return;
    into->addWidget(heading(QStringLiteral("Break History (") + QString::number(breaks.size()) + QStringLiteral(")"), holder));
    // Cards are named by position from 0, so the first break in the list is "markBreak_0".
    int at = 0;
    for (const BreakTime& b : breaks) {
        QFrame* box = card::plain(holder);
        box->setObjectName(QStringLiteral("markBreak_") + QString::number(at++));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(theme::space::l, theme::space::s, theme::space::l, theme::space::s);
        h->addWidget(card::text(QStringLiteral("🕒"), TextRole::Glyph, box));
        auto* texts = new QVBoxLayout();
        // value_or() covers a missing kind and isEmpty() a blank one; the dereference is reached
        // only when the kind is set and has text.
        texts->addWidget(card::text(b.breakType.value_or(QString()).isEmpty() ? QStringLiteral("Break") : *b.breakType,
                                    TextRole::BodyStrong, box));
        const QString line = AddUpdateAttendanceController::breakLine(b);
        // breakLine() answers an empty string when the break has no length to show, and then the
        // card carries only its title.
        if (!line.isEmpty())
            texts->addWidget(card::muted(line, TextRole::Label, box));
        h->addLayout(texts, 1);
        into->addWidget(box);
    }
}

} // namespace add_update_attendance_view

void buildScreen(AddUpdateAttendanceView& view, std::function<void()> onBack)
{
    AddUpdateAttendanceController* c = view.controller();
    namespace v = add_update_attendance_view;
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("markAttendance"), QStringLiteral("Mark Attendance"),
                                                    std::move(onBack), QStringLiteral("markAttendancePanel"));
    o.searchField = false;
    o.spacing = 12;
    // Every observable that the cards read to choose what to draw has to be listed here, or a
    // change to it stays invisible until something else rebuilds the body. currentBreak is not
    // listed: startBreak() sets it just before isOnBreak, which is.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->stage).watch(c->checkInLocation).watch(c->checkOutLocation).watch(c->isFetchingLocation)
            .watch(c->checkInPhoto).watch(c->checkOutPhoto).watch(c->isUploadingPhoto).watch(c->isOnBreak).watch(c->breakTimes);
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->setSpacing(12);
        into->setContentsMargins(v::kSideMargin, theme::space::m, v::kSideMargin, 0);
        v::employeeCard(c, into, holder);
        // Before check-in the tiles fill the check-in fields, after it the check-out fields, and
        // breaks can be taken only then. Once checked out no capture tiles are left, just the
        // employee card and the history.
        switch (c->stage.value()) {
        case v::Stage::beforeCheckIn:
            v::captureSection(c, true, into, holder);
            v::photoSection(c, true, into, holder);
            break;
        case v::Stage::afterCheckIn:
            v::captureSection(c, false, into, holder);
            v::photoSection(c, false, into, holder);
            v::breakSection(c, into, holder);
            break;
        case v::Stage::afterCheckOut:
            break;
        }
        v::breakHistory(c, into, holder);
    };
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), &view), 1);

    // The main button under the body, always there; its label follows the stage.
    auto enabled = std::make_shared<fw::Rx<bool>>(c->mainActionEnabled());
    // The region is rebuilt only when the stage changes, since that is what the label follows.
    // Whether the button is enabled travels separately through the shared flag, which outlives
    // each rebuild because the lambdas hold it too.
    auto* footer = new fw::Region([c, enabled](QVBoxLayout* into) {
        into->setContentsMargins(0, 0, 0, 0);
        into->addWidget(hr_phone_cards::footerRow(
            {{c->mainActionText(), QStringLiteral("markAttendanceMain"), enabled,
              [c] { fw::spawn(c->markAttendance(), QStringLiteral("attendance.mark")); }}},
            nullptr));
    }, &view);
    footer->setObjectName(QStringLiteral("markAttendanceFooter"));
    footer->watch(c->stage);
    // These three flags are exactly the ones mainActionEnabled() reads. A further condition added
    // there needs its own subscription here, otherwise the button keeps its old state.
    view.bindings() += c->isFetchingLocation.subscribe([c, enabled](const bool&) { enabled->set(c->mainActionEnabled()); });
    view.bindings() += c->isLoading.subscribe([c, enabled](const bool&) { enabled->set(c->mainActionEnabled()); });
    view.bindings() += c->isUploadingPhoto.subscribe([c, enabled](const bool&) { enabled->set(c->mainActionEnabled()); });
    layout->addWidget(footer);
}
