/*
 * Builds three mobile pages for booking a reservation: the product's detail, the booking form and
 * the review before checkout. Each page is a view whose constructor lays out the whole screen from
 * its controller; the parts inside a fw::Region are built again when a value they watch changes,
 * while buttons pick up their enabled and loading states through followed values. Taps go back to
 * the controller as spawned coroutines, so decisions about the booking stay there. The functions
 * at the end make the views, and the page variants look the controller up in the route context and
 * tie the back action to it.
 */
#include "app/modules/reservations/mobile/booking_views.h"

#include "app/base/date_pattern.h"
#include "app/modules/reservations/mobile/booking_parts.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/order_status/reservation_status_pill.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/custom_widgets/visuals/card_rules.h"
#include "app/custom_widgets/visuals/fill_bar.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/visuals/picture_header.h"
#include "app/theme/app_colors.h"
#include "app/modules/reservations/shared/booking_flow_controller.h"
#include "framework/async.h"
#include "framework/controller_view.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace booking_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

using booking_parts::frame;
using booking_parts::Frame;
using booking_parts::infoCard;
using booking_parts::infoRow;
using booking_parts::money;
using booking_parts::orDash;

// A chip's icons: `leading` before its words and, when given, `trailing` at its end, in the
// primary colour on a chip drawn strong, else in the muted ink.
void chipIcons(QPushButton* chip, MaterialIcon leading, std::optional<MaterialIcon> trailing, bool strong)
{
    constexpr int side = 16;
    const QColor ink = strong ? AppColors::primary() : AppColors::instance().shade600;
    chip->setIconSize(QSize(side, side));
    // The pixmap is drawn for the chip's own device pixel ratio, so a 16-pixel icon stays sharp on
    // a dense screen.
    chip->setIcon(QIcon(materialicons::pixmap(leading, side, ink, chip->devicePixelRatioF())));
    if (!trailing)
        return;
    // QPushButton has room for one icon of its own, so the end mark sits in a layout installed on
    // the chip itself, pushed right by the stretch. The chip must not have a layout already,
    // because Qt refuses a second one.
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(0, 0, theme::space::xl, 0);
    row->addStretch();
    QLabel* mark = card::icon(*trailing, ink, side, chip);
    mark->setObjectName(chip->objectName() + QStringLiteral("End"));
    // The mark lies on top of the chip, so mouse events are passed through it and the whole chip
    // stays a single target.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    // Room for the end mark beside the words.
    chip->setMinimumWidth(chip->sizeHint().width() + side + theme::space::s);
}

// Appends the venue card to `into`. Name, address and phone line are each left out when empty, but
// the card itself is added regardless. The detail and form views call this only when the
// controller is not in point-of-sale mode.
void addVenueCard(QVBoxLayout* into, QWidget* holder, const Business& business, const QString& address)
{
    // infoCard hands the card's inner layout back through this pointer, so it may be used only
    // after the call. The views below reuse one such pointer for several cards, which means each
    // card has to be filled before the next one is made.
    QVBoxLayout* body = nullptr;
    QFrame* venue = infoCard(QStringLiteral("Venue details"), holder, &body, QStringLiteral("bookingVenue"), MaterialIcon::storefront);
    if (!business.name.isEmpty())
        body->addWidget(card::text(business.name, TextRole::Body, venue));
    if (!address.isEmpty()) {
        QLabel* where = card::muted(address, TextRole::Label, venue);
        where->setWordWrap(true);
        body->addLayout(booking_parts::iconLine(MaterialIcon::locationOn, where, venue));
    }
    // The number is shown as stored, apart from trimming, while the call uses the form
    // dialableNumber returns. When that form is empty the whole row is left out, so the Call
    // button here has a number to dial whenever it appears. `dial` is captured by copy because the
    // tap comes long after this function has returned.
    if (const QString dial = UrlUtils::dialableNumber(business.phoneNo.trimmed()); !dial.isEmpty()) {
        body->addLayout(booking_parts::phoneCallRow(business.phoneNo.trimmed(), QString(), QStringLiteral("Call"),
                                                    QStringLiteral("bookingVenueCall"),
                                                    [dial] { UrlUtils::makePhoneCall(dial); }, venue));
    }
    into->addWidget(venue);
}

// Adds nothing while the booking window is open or when the controller gives no message. Of the
// remaining states, `after` is shown as closed and anything else is treated as not yet open.
void addWindowBanner(QVBoxLayout* into, QWidget* holder, booking::WindowState state, const QString& message)
{
    if (state == booking::WindowState::within || message.isEmpty())
        return;
    QVBoxLayout* body = nullptr;
    // Not yet open: tinted in the primary colour with a clock; closed: the neutral card.
    const bool closed = state == booking::WindowState::after;
    QFrame* banner = booking_parts::noticeCard(closed ? QStringLiteral("Booking closed") : QStringLiteral("Booking not yet open"),
                                               closed ? MaterialIcon::eventBusy : MaterialIcon::schedule,
                                               closed ? QColor() : AppColors::primary(), holder, &body,
                                               QStringLiteral("bookingWindowBanner"));
    QLabel* text = card::text(message, TextRole::Body, banner);
    text->setObjectName(QStringLiteral("bookingWindowMessage"));
    text->setWordWrap(true);
    body->addWidget(text);
    into->addWidget(banner);
}

// The product's picture in a square of `side`: an approved product's first image, else the
// restaurant icon in its place (also when the image cannot be loaded).
QWidget* productPicture(const Product& product, int side, QWidget* parent)
{
    // Serves two uses: called at once when there is no picture to show, and handed to the image
    // widget as its error builder. The second may run after this function has returned, so `side`
    // is captured by copy.
    const auto placeholder = [side](QWidget* into) -> QWidget* {
        QLabel* well = card::tintedIconWell(MaterialIcon::restaurant, AppColors::primary(), into);
        well->setFixedSize(side, side);
        return well;
    };
    // The empty-list test has to come first, since front() on an empty list is undefined. A first
    // address made only of blanks counts as no picture, and later entries in the list are not
    // tried.
    if (product.imageUrls.isEmpty() || product.approvalStatus != QLatin1String("01") || product.imageUrls.front().trimmed().isEmpty()) {
        QWidget* well = placeholder(parent);
        well->setObjectName(QStringLiteral("bookingFormProductIcon"));
        return well;
    }
    ProductCachedNetworkImage::Options o;
    o.imageUrl = product.imageUrls.front().trimmed();
    o.width = side;
    o.height = side;
    o.fit = ImageFit::cover;
    o.errorBuilder = placeholder;
    auto* picture = new ProductCachedNetworkImage(std::move(o), parent);
    picture->setObjectName(QStringLiteral("bookingFormProductPicture"));
    return picture;
}

// ---- the product's detail ----

class DetailView final : public fw::ControllerView<ReservationDetailMobController> {
public:
    // Lays the page out from top to bottom, with the book button in the footer. The seat cards and
    // the button are built inside Regions and so follow the controller; the rest is read once,
    // here, and does not change while the page is open.
    DetailView(std::shared_ptr<ReservationDetailMobController> controller, std::function<void()> onBack, QWidget* parent)
        : ControllerView(std::move(controller), QStringLiteral("ReservationDetailMobView"), parent)
    {
        // The `controller` parameter has already been moved into the base class and is empty by
        // now, so the member is the one to use. The callbacks below capture this plain pointer and
        // rely on the view's shared pointer to keep the controller alive.
        ReservationDetailMobController* c = m_controller.get();
        const Product& p = c->product();
        kit::PictureHeaderOptions top;
        top.names = QStringLiteral("reservationProduct");
        top.title = booking::productDisplayName(p.productName);
        top.place = c->locationDisplay();
        // Only an approved product's own picture is shown.
        if (!p.imageUrls.isEmpty() && p.approvalStatus == QLatin1String("01"))
            top.imageUrl = p.imageUrls.front();
        top.onBack = std::move(onBack);
        Frame f = booking_parts::pictureFrame(QStringLiteral("reservationProductPage"), new kit::PictureHeader(std::move(top)), this);
        // The widget that carries the body layout, used as the parent of the cards placed in it.
        QWidget* holder = f.body->parentWidget();
        QVBoxLayout* body = nullptr;
        QFrame* description = infoCard(QString(), holder, &body, QStringLiteral("bookingDescription"));
        QLabel* text = card::text(c->description(), TextRole::Body, description);
        text->setObjectName(QStringLiteral("bookingDescriptionText"));
        // A long description would push the booking's facts and its button far down the page.
        kit::showCutToLines(text, c->description(), 20);
        body->addWidget(text);
        f.body->addWidget(description);
        if (!c->isPointOfSale())
            addVenueCard(f.body, holder, c->business(), c->businessAddressDisplay());
        f.body->addWidget(card::muted(QStringLiteral("RESERVATION INFO"), TextRole::Caption, holder, 600));
        addWindowBanner(f.body, holder, c->windowState(), c->bookingWindowMessage());
        // Runs again whenever the seat count changes, so it takes its parent from `into` and keeps
        // its own layout pointer `b`. The constructor's locals are gone by the later runs, and
        // capturing them by reference would leave them dangling.
        auto* seats = new fw::Region([c](QVBoxLayout* into) {
            QWidget* h = into->parentWidget();
            QVBoxLayout* b = nullptr;
            // Full is tested before low, so at most one of the two notices appears. The capacity
            // card further down does not depend on either and can stand below a notice.
            if (c->isFullyBooked()) {
                QFrame* full = booking_parts::noticeCard(QStringLiteral("Booking full"), MaterialIcon::eventBusy, QColor(), h, &b,
                                                         QStringLiteral("bookingFull"));
                QLabel* note = card::muted(
                    QStringLiteral("No slots available at the moment. Please check back later or try a different date."),
                    TextRole::Label, full);
                note->setWordWrap(true);
                b->addWidget(note);
                into->addWidget(full);
            } else if (c->isLowAvailability()) {
                const int64_t n = c->availableSeats.value();
                QFrame* low = booking_parts::noticeCard(QStringLiteral("Limited availability"), MaterialIcon::schedule,
                                                        AppColors::primary(), h, &b, QStringLiteral("bookingLow"));
                // The noun follows the count: 1 gives "Only 1 spot left", 3 gives "Only 3 spots
                // left".
                QLabel* note = card::muted(QStringLiteral("Only %1 %2 left — book soon to secure your reservation.")
                                               .arg(n)
                                               .arg(n == 1 ? QStringLiteral("spot") : QStringLiteral("spots")),
                                           TextRole::Label, low);
                note->setWordWrap(true);
                b->addWidget(note);
                into->addWidget(low);
            }
            if (const auto& rules = c->product().reservationRules) {
                QFrame* capacity = infoCard(QStringLiteral("Capacity & Availability"), h, &b, QStringLiteral("bookingCapacity"),
                                            MaterialIcon::people);
                b->addLayout(
                    infoRow(QStringLiteral("Total capacity"), QStringLiteral("%1 guests").arg(rules->maxPartySize), capacity));
                // The label and the bar both use this one clamped figure, so they agree. With a
                // capacity of 40 and 10 places left, the label reads "10 remaining" and the bar is
                // filled to (40 - 10) / 40 = 0.75. A capacity below 1 gives an empty bar instead
                // of a division by zero.
                const int64_t left = booking::clampSeats(c->availableSeats.value(), rules->maxPartySize);
                auto* seatsRow = new QHBoxLayout;
                seatsRow->addWidget(card::muted(QStringLiteral("Seats available"), TextRole::Label, capacity), 0);
                // The figure borrows the text colour of the "accepted" booking status, so a change
                // to that look shows here too.
                QLabel* remaining = card::inked(QStringLiteral("%1 remaining").arg(left), TextRole::BodyStrong,
                                                kit::customerBookingStatusLook(QStringLiteral("accepted")).foreground, capacity);
                remaining->setObjectName(QStringLiteral("bookingSeatsAvailable"));
                remaining->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                seatsRow->addWidget(remaining, 1);
                b->addLayout(seatsRow);
                // The share of the places already booked.
                const qreal taken =
                    rules->maxPartySize < 1 ? 0 : qreal(rules->maxPartySize - left) / qreal(rules->maxPartySize);
                auto* bar = new FillBar(taken, AppColors::primary(), theme::space::m, capacity);
                bar->setObjectName(QStringLiteral("bookingTakenShare"));
                b->addWidget(bar);
                into->addWidget(capacity);
            }
        });
        // Without this the notices and the capacity card would keep the count read when the page
        // was first built.
        seats->watch(c->availableSeats);
        f.body->addWidget(seats);
        // Timings, prices and dates all hang on the product having reservation rules; without them
        // the page ends after the seat cards. These cards stand outside the Region because they do
        // not depend on the seat count.
        if (const auto& rules = p.reservationRules) {
            QFrame* timings =
                infoCard(QStringLiteral("Timings"), holder, &body, QStringLiteral("bookingTimings"), MaterialIcon::schedule);
            body->addLayout(booking_parts::captionColumns(
                {{QStringLiteral("OPENING"), rules->openingTime, QStringLiteral("bookingOpening")},
                 {QStringLiteral("CLOSING"), rules->closingTime, QStringLiteral("bookingClosing")}},
                timings));
            f.body->addWidget(timings);
            QFrame* pricing = infoCard(QStringLiteral("Pricing Details"), holder, &body, QStringLiteral("bookingPricing"),
                                       MaterialIcon::payments);
            // A price below 1 counts as not set, and the note needs all three to be unset. With an
            // adult price of 500 and both child prices at 0 there is no note, just the adult row.
            if (rules->adultPrice < 1 && rules->childPrice10To18 < 1 && rules->childPriceBelow10 < 1) {
                QLabel* note =
                    card::muted(QStringLiteral("Price on request — contact venue for pricing."), TextRole::Label, pricing);
                note->setWordWrap(true);
                body->addWidget(note);
            }
            struct PriceRow {
                QString label;
                int64_t price;
                QString name;
                QString subtitle;
            };
            const PriceRow prices[] = {
                {QStringLiteral("Adult (18+)"), rules->adultPrice, QStringLiteral("bookingPriceAdult"),
                 QStringLiteral("Inclusive of taxes")},
                {QStringLiteral("Child (10-18)"), rules->childPrice10To18, QStringLiteral("bookingPriceChild10To18"), {}},
                {QStringLiteral("Under 10"), rules->childPriceBelow10, QStringLiteral("bookingPriceBelow10"), {}}};
            // For whole numbers `> 0` is the exact opposite of the `< 1` test above, so the card
            // shows either the note or at least one price row, never both and never neither.
            for (const PriceRow& row : prices)
                if (row.price > 0)
                    body->addLayout(infoRow(row.label, money(row.price), pricing, row.name, row.subtitle));
            f.body->addWidget(pricing);
            // The product's own dates; the window the booking is open in is the banner above.
            QFrame* dates = infoCard(QStringLiteral("Booking Window"), holder, &body, QStringLiteral("bookingDates"),
                                     MaterialIcon::calendarToday);
            body->addLayout(booking_parts::captionColumns(
                {{QStringLiteral("START DATE"), c->startDateFormatted(), QStringLiteral("bookingStartDate")},
                 {QStringLiteral("END DATE"), c->endDateFormatted(), QStringLiteral("bookingEndDate")}},
                dates));
            f.body->addWidget(dates);
        }
        f.body->addStretch(1);

        // Followed once, outside the Region, and kept in m_bindings. Each new button built below
        // then shares this value, where following inside the builder would add another binding on
        // every rebuild.
        auto enabled = booking_parts::following(c->isBookEnabled, c->isBookEnabled.value(), m_bindings);
        auto* footer = new fw::Region([c, enabled](QVBoxLayout* into) {
            CustomButtonOptions o;
            o.isEnabled = enabled;
            o.buttonHeight = 48;
            // The label is read from the controller at build time, so a new wording needs a new
            // button; that is why the footer watches the seat count as well as the enabled flag.
            // The click handler cannot wait for a coroutine, so it spawns the task and returns.
            auto* book = new CustomButtonNew(
                c->bookLabel(), [c] { fw::spawn(c->openBookReservation(), QStringLiteral("reservation.book")); }, o,
                into->parentWidget());
            book->setObjectName(QStringLiteral("reservationBook"));
            into->addWidget(book);
        });
        footer->watch(c->availableSeats).watch(c->isBookEnabled);
        f.footer->addWidget(footer);
    }
};

// ---- the form ----

// The time slots of the booking in a sheet from the bottom edge: each slot's start and end, the
// one chosen marked; a tap takes that slot and closes the sheet.
void openTimeSlots(ReservationFormMobController* c)
{
    // The slots are worked out afresh from the rules each time the sheet is asked for. With no
    // slots nothing opens, which spares the user an empty sheet.
    const auto ranges = booking::timeSlotRanges(c->rules());
    if (ranges.empty())
        return;
    // QTime is the type of the sheet's result. It has to match what a row puts into std::any when
    // it closes the dialog, and what the awaiting code at the end reads back.
    kit::SheetSetup<QTime> sheet;
    sheet.title = QStringLiteral("Select time");
    sheet.names = QStringLiteral("bookingTimeSheet");
    sheet.placement = kit::SheetPlacement::Bottom;
    const QTime chosen = c->selectedTime.value();
    // The builder holds copies of the slots and of the time chosen at opening, so laying out the
    // sheet needs neither the controller nor this function's locals.
    sheet.body = [ranges, chosen](const fw::RouteContext& ctx, QWidget* parent) -> QWidget* {
        auto* body = new QWidget(parent);
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(card::muted(QStringLiteral("Choose when you-ll join the reservation"), TextRole::Label, body));
        // Made without a parent because QScrollArea::setWidget below takes ownership of it.
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(theme::space::s);
        for (const auto& [start, end] : ranges) {
            // A slot is recognised by its start time alone, compared exactly. If the chosen time
            // is not the start of a slot, no row is marked.
            const bool selected = start == chosen;
            auto* row = new QPushButton(booking::formatTimeOfDay(start) + QStringLiteral(" — ") + booking::formatTimeOfDay(end),
                                        list);
            // The start time makes the row's name: a slot starting at 18:30 is named
            // bookingTimeSlot_1830.
            row->setObjectName(QStringLiteral("bookingTimeSlot_") + date_pattern::qt(start, QStringLiteral("HHmm")));
            row->setCursor(Qt::PointingHandCursor);
            // The look is applied before the icons, since chipIcons measures the chip to set its
            // minimum width.
            kitlooks::filterChip(row, selected);
            // A clock before the times; the chosen row carries a check mark at its end.
            chipIcons(row, MaterialIcon::schedule, selected ? std::optional<MaterialIcon>(MaterialIcon::check) : std::nullopt,
                      selected);
            // The dialog handle and the slot are copied into the callback, because the loop
            // variables are gone by the time of a tap. Closing with the slot makes it the sheet's
            // result; the controller is updated later, by the code that awaits the sheet.
            QObject::connect(row, &QPushButton::clicked, row,
                             [handle = ctx.dialog(), slot = start] { handle.close(std::any(slot)); });
            rows->addWidget(row);
        }
        rows->addStretch(1);
        auto* scroll = new QScrollArea(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(list);
        // At most a little over half the window, however many slots the evening has.
        const int limit = int(0.55 * (parent && parent->window() ? parent->window()->height() : 800));
        scroll->setMaximumHeight(limit);
        // Makes the sheet fit its content up to the limit. In a window 1000 high the limit is 550:
        // a list 300 high gets its full 300, while one 900 high gets 550 and scrolls. With no
        // window to measure, 800 is assumed, which gives 440.
        scroll->setMinimumHeight(std::min(limit, list->sizeHint().height()));
        v->addWidget(scroll);
        return body;
    };
    // The user may leave the sheet open for any length of time, and `c` is a plain pointer. The
    // token goes into fw::guarded together with the opened sheet to tie the wait to the
    // controller's life.
    auto life = c->lifeToken();
    // The lambda itself is passed to spawn, not the task it returns. A coroutine lambda reads its
    // captures from the lambda object, which must outlive every suspension. It is mutable so that
    // `opened` can be moved out of the capture.
    fw::spawn(
        [c, life, opened = kit::openSheet<QTime>(std::move(sheet))]() mutable -> QCoro::Task<void> {
            // The value is empty when the sheet ends without a slot being picked, and the time
            // chosen before then stays as it was.
            fw::RouteOutcome<QTime> outcome = co_await fw::guarded(life, std::move(opened));
            if (outcome.value)
                c->pickTime(*outcome.value);
        },
        QStringLiteral("reservationForm.time"));
}

class FormView final : public fw::ControllerView<ReservationFormMobController> {
public:
    // Point-of-sale mode changes the wording from the user's own details to those of a guest and
    // drops the venue card; the form's fields are the same in both modes. The rows work on field
    // objects that belong to the controller, so what is typed is available there when the user
    // proceeds.
    FormView(std::shared_ptr<ReservationFormMobController> controller, std::function<void()> onBack, QWidget* parent)
        : ControllerView(std::move(controller), QStringLiteral("ReservationFormMobView"), parent)
    {
        ReservationFormMobController* c = m_controller.get();
        const bool pos = c->isPointOfSale();
        Frame f = frame(
            QStringLiteral("reservationForm"), pos ? QStringLiteral("Create reservation") : QStringLiteral("Book reservation"),
            pos ? QStringLiteral("Guest details and date") : QStringLiteral("Your details and date"), std::move(onBack), this);
        QWidget* holder = f.body->parentWidget();
        QVBoxLayout* body = nullptr;
        QFrame* product = infoCard(QString(), holder, &body, QStringLiteral("bookingFormProduct"));
        auto* productRow = new QHBoxLayout;
        productRow->addWidget(productPicture(c->product(), 80, product), 0, Qt::AlignTop);
        auto* productTexts = new QVBoxLayout;
        QLabel* productName = card::text(booking::productDisplayName(c->product().productName), TextRole::BodyStrong, product);
        productName->setObjectName(QStringLiteral("bookingFormProductName"));
        productName->setWordWrap(true);
        productTexts->addWidget(productName);
        productTexts->addWidget(card::elided(c->business().name, TextRole::Label, product, true));
        productTexts->addStretch(1);
        productRow->addLayout(productTexts, 1);
        body->addLayout(productRow);
        f.body->addWidget(product);
        if (!pos)
            addVenueCard(f.body, holder, c->business(), c->businessAddressDisplay());
        f.body->addWidget(card::muted(QStringLiteral("BOOKING DETAILS"), TextRole::Caption, holder, 600));
        addWindowBanner(f.body, holder, c->windowState(), c->bookingWindowMessage());

        kit::FormSetup form;
        form.names = QStringLiteral("reservationForm");
        form.look = kit::FormLook::SheetBody;
        kit::FormSection details;
        details.title = pos ? QStringLiteral("Guest details") : QStringLiteral("Your details");
        details.icon = char16_t(MaterialIcon::person);
        // The order matters: the prefix and length limit below are set on rows[1], which must
        // remain the phone row.
        details.rows = {kit::textRow(c->nameField, QStringLiteral("nameField"),
                                     pos ? QStringLiteral("Guest name") : QStringLiteral("Full name"),
                                     pos ? QStringLiteral("Enter guest name") : QStringLiteral("Enter your name")),
                        kit::phoneRow(c->phoneField, QStringLiteral("phoneField"), QStringLiteral("Phone number"),
                                      PhoneNumberUtils::getPlaceholder())};
        // Dial code, placeholder and maximum length all come from PhoneNumberUtils, so they
        // describe the same kind of number. A dial code of +1 would show as "(+1) " in front of
        // the field.
        details.rows[1].prefix = QStringLiteral("(") + PhoneNumberUtils::getDialCode() + QStringLiteral(") ");
        // The controller checks the form as a whole, so the fields only carry the mark.
        for (kit::FormRow& row : details.rows)
            row.requiredMark = AppColors::dangerStatic();
        details.rows[1].maxLength = PhoneNumberUtils::getPhoneNumberLength();
        kit::FormSection when;
        when.title = QStringLiteral("Reservation date & time");
        when.icon = char16_t(MaterialIcon::calendarToday);
        when.rows = {kit::customRow(QStringLiteral("bookingDateTimeRow"), [c](QWidget* p) {
            auto* box = new QWidget(p);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            auto* date = new QVBoxLayout;
            date->addWidget(card::muted(QStringLiteral("Date"), TextRole::Label, box));
            // The date is a plain label, so on this form the time can be picked but the date
            // cannot.
            QLabel* dateChip = card::text(c->formattedDate(), TextRole::Body, box);
            dateChip->setObjectName(QStringLiteral("bookingDate"));
            date->addLayout(booking_parts::iconLine(MaterialIcon::calendarToday, dateChip, box));
            h->addLayout(date, 1);
            auto* time = new QVBoxLayout;
            time->addWidget(card::muted(QStringLiteral("Time"), TextRole::Label, box));
            // The chip names the slot chosen; inside the booking window it opens the slots' sheet.
            auto* chip = new fw::Region(
                [c](QVBoxLayout* into) {
                    // Uses the same slot list as openTimeSlots, so a chip that can be tapped has
                    // at least one slot to offer. Outside the booking window the chip still shows
                    // its label but is disabled.
                    const bool open =
                        c->windowState() == booking::WindowState::within && !booking::timeSlotRanges(c->rules()).empty();
                    auto* button = new QPushButton(c->formattedTimeRangeLabel(), into->parentWidget());
                    button->setObjectName(QStringLiteral("bookingTime"));
                    button->setEnabled(open);
                    button->setCursor(open ? Qt::PointingHandCursor : Qt::ArrowCursor);
                    kitlooks::filterChip(button, open);
                    // A clock before the slot; while it can be tapped, a tap mark at its end.
                    chipIcons(button, MaterialIcon::schedule, open ? std::optional<MaterialIcon>(MaterialIcon::touchApp) : std::nullopt,
                              open);
                    // The button is also the connection's context, so when a rebuild replaces the
                    // button its connection goes with it.
                    QObject::connect(button, &QPushButton::clicked, button, [c] { openTimeSlots(c); });
                    into->addWidget(button);
                },
                box);
            // Closes the loop with the sheet: picking a slot changes selectedTime, and the chip is
            // built again with the new range as its label.
            chip->watch(c->selectedTime);
            auto* slots = chip;
            time->addWidget(slots);
            h->addLayout(time, 2);
            return box;
        })};
        kit::FormSection group;
        group.title = QStringLiteral("Group size");
        group.icon = char16_t(MaterialIcon::group);
        group.rows = {kit::customRow(QStringLiteral("bookingSeatsRow"),
                                     [c](QWidget* p) {
                                         auto* seats = new fw::Region(
                                             [c](QVBoxLayout* into) {
                                                 QLabel* l = card::muted(
                                                     QStringLiteral("Up to %1 seats available").arg(c->availableSeats.value()),
                                                     TextRole::Label, into->parentWidget());
                                                 l->setObjectName(QStringLiteral("bookingSeats"));
                                                 into->addWidget(l);
                                             },
                                             p);
                                         seats->watch(c->availableSeats);
                                         return seats;
                                     }),
                      kit::quantityRow(c->adultsField, QStringLiteral("adultsField"), QStringLiteral("Adults (18+ years)"),
                                       QStringLiteral("Number of adults"))};
        // At this point the last row is the adults row. The mark has to be set before the
        // children's rows are appended, or it would land on one of those.
        group.rows.back().requiredMark = AppColors::dangerStatic();
        // The same condition guards the children's lines in the price breakdown, so the counts
        // that can be entered and the lines that are priced stay in step.
        if (c->childrenPriced()) {
            group.rows.push_back(kit::quantityRow(c->children10To18Field, QStringLiteral("children10To18Field"),
                                                  QStringLiteral("Children (10-18 years)"), QStringLiteral("0")));
            group.rows.push_back(kit::quantityRow(c->childrenBelow10Field, QStringLiteral("childrenBelow10Field"),
                                                  QStringLiteral("Children (under 10 years)"), QStringLiteral("0")));
        }
        // The sections are copied into the vector, so later changes to `details`, `when` or
        // `group` would not reach the form. The order here is the order of the form; price, guest
        // names and requests are appended after these.
        std::vector<kit::FormSection> sections{details, when, group};
        if (c->rules()) {
            kit::FormSection price;
            price.title = QStringLiteral("Price breakdown");
            price.icon = char16_t(MaterialIcon::payments);
            price.rows = {kit::customRow(QStringLiteral("bookingPriceRow"), [c](QWidget* p) {
                auto* region = new fw::Region(
                    [c](QVBoxLayout* into) {
                        QWidget* h = into->parentWidget();
                        // Unit price and line amount both use effectiveAdultPrice, so the sum on
                        // the left always matches the right: 2 adults at 500 give 2 × 500 and
                        // 1000.
                        into->addLayout(infoRow(
                            QStringLiteral("Adults (18+): %1 × %2").arg(c->adultsCount()).arg(money(c->effectiveAdultPrice())),
                            money(c->adultsCount() * c->effectiveAdultPrice()), h));
                        if (c->childrenPriced()) {
                            // The optional rules are dereferenced without a test because this
                            // section is added only when they are present.
                            const auto& r = *c->rules();
                            // A negative child price is taken as 0 in both the unit price and the
                            // amount. Two children at -1 therefore show 2 × 0 and an amount of 0,
                            // not a deduction.
                            into->addLayout(infoRow(QStringLiteral("Children (10-18 yrs): %1 × %2")
                                                        .arg(c->children10To18Count())
                                                        .arg(money(std::max<int64_t>(0, r.childPrice10To18))),
                                                    money(c->children10To18Count() * std::max<int64_t>(0, r.childPrice10To18)),
                                                    h));
                            into->addLayout(infoRow(QStringLiteral("Children (under 10): %1 × %2")
                                                        .arg(c->childrenBelow10Count())
                                                        .arg(money(std::max<int64_t>(0, r.childPriceBelow10))),
                                                    money(c->childrenBelow10Count() * std::max<int64_t>(0, r.childPriceBelow10)),
                                                    h));
                        }
                        // The total is the controller's own figure and not a sum of the lines
                        // above, so a change to how lines are priced has to be made in both
                        // places.
                        into->addLayout(infoRow(QStringLiteral("Total amount"), money(c->totalAmount.value()), h,
                                                QStringLiteral("bookingTotal")));
                    },
                    p);
                region->watch(c->totalAmount);
                return region;
            })};
            sections.push_back(price);
        }
        kit::FormSection names;
        names.title = QStringLiteral("Guest names");
        names.icon = char16_t(MaterialIcon::badge);
        names.rows = {kit::multiLineRow(c->guestNamesField, QStringLiteral("guestNamesField"), QString(),
                                        QStringLiteral("Enter guest names (optional)"))};
        kit::FormSection requests;
        requests.title = QStringLiteral("Special requests");
        requests.icon = char16_t(MaterialIcon::notes);
        requests.rows = {kit::multiLineRow(c->specialRequestsField, QStringLiteral("specialRequestsField"), QString(),
                                           QStringLiteral("Any special requests or notes"))};
        sections.push_back(names);
        sections.push_back(requests);
        form.sections = std::move(sections);
        f.body->addWidget(kit::form(std::move(form), holder));
        f.body->addStretch(1);

        // As on the detail page, both values are followed once outside the Region, and every
        // button the footer builds shares them.
        auto enabled = booking_parts::following(c->isProceedEnabled, c->isProceedEnabled.value(), m_bindings);
        auto busy = booking_parts::following(c->isCheckingSameDate, c->isCheckingSameDate.value(), m_bindings);
        // The button's words follow the same-date check: "Please wait..." while it runs.
        auto* footer = new fw::Region([c, enabled, busy](QVBoxLayout* into) {
            CustomButtonOptions o;
            o.isEnabled = enabled;
            o.isLoading = busy;
            o.buttonHeight = 48;
            // Two choices in order: the window decides between continuing and not available, then
            // a running same-date check replaces either with the waiting text.
            QString label = c->windowState() == booking::WindowState::within ? QStringLiteral("Continue to confirmation")
                                                                              : QStringLiteral("Booking not available");
            if (c->isCheckingSameDate.value())
                label = QStringLiteral("Please wait...");
            auto* proceed = new CustomButtonNew(
                label, [c] { fw::spawn(c->proceedToConfirmation(), QStringLiteral("reservation.proceed")); }, o,
                into->parentWidget());
            proceed->setObjectName(QStringLiteral("reservationProceed"));
            into->addWidget(proceed);
        });
        // The label is fixed when the button is built, so the end of the check must trigger a
        // rebuild to bring the normal wording back. The enabled and loading states reach the
        // button through the followed values.
        footer->watch(c->isCheckingSameDate);
        f.footer->addWidget(footer);
    }
};

// ---- the review ----

class ConfirmationView final : public fw::ControllerView<ReservationConfirmationMobController> {
public:
    // Shows a reservation that is already filled in and offers nothing to edit. There are no
    // Regions: the content is laid out once, and afterwards only the confirm button changes,
    // through its followed values.
    ConfirmationView(std::shared_ptr<ReservationConfirmationMobController> controller, std::function<void()> onBack,
                     QWidget* parent)
        : ControllerView(std::move(controller), QStringLiteral("ReservationConfirmationMobView"), parent)
    {
        ReservationConfirmationMobController* c = m_controller.get();
        const bool pos = c->isPointOfSale();
        const Reservation& r = c->reservation();
        Frame f = frame(QStringLiteral("reservationReview"), QStringLiteral("Confirm reservation"),
                        pos ? QStringLiteral("Review and create") : QStringLiteral("Review and book"), std::move(onBack), this);
        QWidget* holder = f.body->parentWidget();
        QVBoxLayout* body = nullptr;
        if (!pos) {
            QFrame* header = infoCard(r.productName.isEmpty() ? QStringLiteral("Reservation") : r.productName, holder, &body,
                                      QStringLiteral("reviewHeader"));
            body->addWidget(card::muted(r.businessName, TextRole::Label, header));
            // An absent address and one made only of blanks are treated alike; both leave the line
            // out.
            if (r.businessAddress && !r.businessAddress->trimmed().isEmpty()) {
                QLabel* where = card::muted(r.businessAddress->trimmed(), TextRole::Label, header);
                where->setWordWrap(true);
                body->addLayout(booking_parts::iconLine(MaterialIcon::locationOn, where, header));
            }
            // The number is shown whenever the reservation has one, even if no dialable form can
            // be made from it. In that case the callback does nothing when tapped.
            if (const QString phone = r.businessPhone.value_or(QString()).trimmed(); !phone.isEmpty()) {
                const QString dial = UrlUtils::dialableNumber(phone);
                body->addLayout(booking_parts::phoneCallRow(phone, QStringLiteral("reviewBusinessPhone"), QStringLiteral("Call"),
                                                            QStringLiteral("reviewCall"),
                                                            [dial] {
                                                                if (!dial.isEmpty())
                                                                    UrlUtils::makePhoneCall(dial);
                                                            },
                                                            header));
            }
            f.body->addWidget(header);
        }
        f.body->addWidget(card::muted(QStringLiteral("CONFIRMATION SUMMARY"), TextRole::Caption, holder, 600));
        f.body->addWidget(booking_parts::bookingDetailsCard(r, holder, &body, QStringLiteral("review")));
        // A null result means there is no guest breakdown to show, so the card is added only when
        // one comes back.
        if (QFrame* guests = booking_parts::guestBreakdownCard(r, holder, QStringLiteral("review")))
            f.body->addWidget(guests);
        // With no guests in the party there is nothing to multiply by a price, so the price card
        // is left out.
        if (r.partySize > 0)
            f.body->addWidget(booking_parts::priceBreakdownCard(r, holder, QStringLiteral("review"), booking_parts::PriceRows::every));
        QFrame* contact = infoCard(QStringLiteral("Contact"), holder, &body, QStringLiteral("reviewContact"), MaterialIcon::contacts);
        body->addLayout(infoRow(QStringLiteral("Name"), r.customerName, contact, QStringLiteral("reviewName")));
        body->addLayout(infoRow(QStringLiteral("Phone"), r.customerPhone, contact, QStringLiteral("reviewPhone")));
        f.body->addWidget(contact);
        const std::tuple<QString, std::optional<QString>, MaterialIcon> notes[] = {
            {QStringLiteral("Guest names"), r.guestNames, MaterialIcon::badge},
            {QStringLiteral("Special requests"), r.specialRequests, MaterialIcon::notes}};
        // Each note gets its own card, and one that is absent or blank gets none. Trimming is used
        // for the test alone; the text appears as it was entered, line breaks included.
        for (const auto& [title, text, icon] : notes)
            if (text && !text->trimmed().isEmpty()) {
                QFrame* box = infoCard(title, holder, &body, QStringLiteral("reviewNotes"), icon);
                QLabel* l = card::text(*text, TextRole::Body, box);
                l->setWordWrap(true);
                body->addWidget(l);
                f.body->addWidget(box);
            }
        f.body->addStretch(1);
        // The label depends only on the point-of-sale mode, which is read once, so this button
        // needs no Region. Being enabled and showing progress are followed from the controller.
        CustomButtonOptions o;
        o.isEnabled = booking_parts::following(c->isConfirmEnabled, true, m_bindings);
        o.isLoading = booking_parts::following(c->isSubmitting, false, m_bindings);
        o.buttonHeight = 48;
        auto* confirm = new CustomButtonNew(
            pos ? QStringLiteral("Confirm & create") : QStringLiteral("Confirm & book"),
            [c] { fw::spawn(c->checkout(), QStringLiteral("reservation.checkout")); }, o, f.page);
        confirm->setObjectName(QStringLiteral("reservationConfirm"));
        f.footer->addWidget(confirm);
    }
};

} // namespace

// The view class is local to this file, so other code creates it through this function and sees a
// plain QWidget. As usual in Qt, a parent takes ownership of the result; without one, that falls
// to the caller.
QWidget* detailView(std::shared_ptr<ReservationDetailMobController> controller, std::function<void()> onBack, QWidget* parent)
{
    return new DetailView(std::move(controller), std::move(onBack), parent);
}

// Makes the form page in the same way, moving the controller and the back callback on into the
// view.
QWidget* formView(std::shared_ptr<ReservationFormMobController> controller, std::function<void()> onBack, QWidget* parent)
{
    return new FormView(std::move(controller), std::move(onBack), parent);
}

// Makes the review page. `onBack` runs when the user leaves through the header; confirming goes
// through the controller's checkout instead.
QWidget* confirmationView(std::shared_ptr<ReservationConfirmationMobController> controller, std::function<void()> onBack,
                          QWidget* parent)
{
    return new ConfirmationView(std::move(controller), std::move(onBack), parent);
}

// Entry point for the route: the controller comes from the route context and so has to be
// registered there before the page is built.
QWidget* detailPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<ReservationDetailMobController>();
    // The callback holds its own shared pointer, so the controller is still there when back is
    // pressed. Going back is a coroutine of the controller, which lets it do work before the page
    // is left.
    return detailView(c, [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("reservation.back")); });
}

QWidget* formPage(const fw::RouteContext& ctx)
{
    // Looks up the form's own controller type; the pages do not share a controller object through
    // this lookup.
    auto c = ctx.find<ReservationFormMobController>();
    return formView(c, [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("reservationForm.back")); });
}

QWidget* confirmationPage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<ReservationConfirmationMobController>();
    // Back from the review is left to this page's controller as well, spawned under a name of its
    // own like the other two.
    return confirmationView(c, [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("reservationReview.back")); });
}

} // namespace booking_views
