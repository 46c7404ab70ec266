/*
 * Builds the customer's two booking pages: a list of cards, and one booking's details as a column
 * of titled cards. Data flows from the controller's observable values into a fw::Region, whose
 * content is built afresh when a watched value changes. Taps and buttons go back to the
 * controller, and the page-level ones (back, refresh, modify) run as spawned tasks. Both pages use
 * the same helpers for status chips and product titles, so a booking is worded alike in the two
 * places. The route functions at the end expect the route's bindings to have put the controller in
 * the context already.
 */
#include "app/modules/reservations/mobile/my_bookings_views.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/order_status/reservation_status_pill.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/custom_widgets/visuals/card_rules.h"
#include "app/custom_widgets/visuals/reservation_skeletons.h"
#include "app/modules/reservations/mobile/booking_parts.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "app/modules/reservations/shared/my_bookings_controllers.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/ui_text.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace my_bookings_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;
using booking_parts::infoCard;
using booking_parts::infoRow;
using booking_parts::money;
using booking_parts::orDash;

// The wording comes from my_bookings::statusLabel and the colours from
// kit::customerBookingStatusLook, both given the stored status, so neither is decided here. The
// list passes true for upperCase and gets a plain pill; the detail page passes false and goes on
// to the chip with an icon.
QLabel* statusChip(const QString& status, bool upperCase, QWidget* parent)
{
    const kit::ReservationStatusLook look = kit::customerBookingStatusLook(status);
    // The icon below is picked by comparing this label, not the stored status. Rewording
    // "Accepted" or "Rejected" in statusLabel alone would therefore turn those chips to the clock
    // icon, which stands for all other labels.
    const QString label = my_bookings::statusLabel(status);
    if (upperCase)
        return card::pill(label.toUpper(), look.background, look.foreground, parent);
    // The booking's own page rings its chip in the status colour and marks it with the status's icon.
    const MaterialIcon mark = my_bookings::statusLabel(status) == QLatin1String("Accepted") ? MaterialIcon::checkCircle
                              : my_bookings::statusLabel(status) == QLatin1String("Rejected") ? MaterialIcon::cancel
                                                                                                : MaterialIcon::schedule;
    return card::iconPill(label, mark, look.background, look.foreground, parent, colourAtOpacity(look.foreground, 0.3));
}

// The rows of a card, a dotted divider between each two.
void addRows(QVBoxLayout* body, QWidget* card, const std::vector<QHBoxLayout*>& rows)
{
    // Three rows get two dividers: i = 0 skips it, then i = 1 and i = 2 each put one before their
    // row. An empty list adds nothing.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            body->addWidget(new kit::DottedRule(card));
        // The body takes ownership of the row's layout here, so a row must not already belong to
        // another layout.
        body->addLayout(rows[i]);
    }
}

// Trimming serves the test alone: a name made of spaces becomes "Reservation", while a name with a
// leading space is returned as stored.
QString productTitle(const Reservation& r)
{
    return r.productName.trimmed().isEmpty() ? QStringLiteral("Reservation") : r.productName;
}

// One booking: the picture's place, what was booked with its status, where, when and for how many.
QWidget* bookingCard(MyBookingsListMobController* c, const Reservation& r, QWidget* holder)
{
    // The whole card is one button with its content laid out inside it. The booking's id goes into
    // the object names, which keeps the cards of one list apart.
    QPushButton* box = card::tappable(QStringLiteral("myBookingCard_") + r.id, holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    // The picture's place, 88 square (no picture of the product is known here).
    QLabel* picture = card::tintedIconWell(MaterialIcon::restaurant, AppColors::primary(), box);
    picture->setObjectName(QStringLiteral("myBookingPicture_") + r.id);
    picture->setFixedSize(88, 88);
    h->addWidget(picture, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    QLabel* name = card::text(productTitle(r), TextRole::BodyStrong, box);
    name->setWordWrap(true);
    top->addWidget(name, 1);
    QLabel* chip = statusChip(r.status, true, box);
    chip->setObjectName(QStringLiteral("myBookingStatus_") + r.id);
    top->addWidget(chip, 0, Qt::AlignTop);
    v->addLayout(top);
    if (!r.businessName.trimmed().isEmpty())
        v->addWidget(card::elided(r.businessName, TextRole::Label, box, true));
    // The date after a calendar, then the time after a clock; the party after its people.
    QHBoxLayout* when = booking_parts::iconLine(MaterialIcon::calendarToday, card::muted(orDash(r.reservationDate), TextRole::Label, box), box);
    // Item 1 of the line gives up its stretch and the clock's line joins with stretch 1, so spare
    // width goes to the time's side instead of pushing the time away from the date.
    when->setStretch(1, 0);
    when->addSpacing(theme::space::xl);
    when->addLayout(booking_parts::iconLine(MaterialIcon::schedule, card::muted(orDash(r.reservationTime), TextRole::Label, box), box), 1);
    v->addLayout(when);
    v->addLayout(booking_parts::iconLine(MaterialIcon::people,
                                         card::muted(QString::number(r.partySize) + QStringLiteral(" guests"), TextRole::Label, box), box));
    h->addLayout(v, 1);
    // A QPushButton works out its size hint from its own text and icon, not from a layout placed
    // in it, so without this the content could be squeezed. The height is taken after all rows are
    // in, because the optional business name and a wrapped title change the layout's hint.
    box->setMinimumHeight(std::max(theme::height::card, h->sizeHint().height()));
    card::passClicks(box);
    card::pressWithEnter(box);
    // The booking is copied into the handler. The reference r points into the controller's list,
    // which a later fetch may replace while the card is still on screen.
    QObject::connect(box, &QPushButton::clicked, box, [c, r] { c->openDetail(r); });
    return box;
}

// Describes the page to kit::listingPage through callbacks that read the controller each time they
// are called. The widget stores no bookings of its own, so there is no second copy to keep in
// step.
class ListPage final : public QWidget {
public:
    explicit ListPage(std::shared_ptr<MyBookingsListMobController> controller) : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("MyBookingsListMobView"));
        // The callbacks carry this raw pointer, not the shared one. It stays valid because
        // m_controller holds the controller for the life of the page, so these callbacks must not
        // be handed to anything that outlives it.
        MyBookingsListMobController* c = m_controller.get();
        kit::ListingPageOptions o;
        o.names = QStringLiteral("myBookings");
        o.title = QStringLiteral("My Bookings");
        o.header = [](QWidget* parent) -> QWidget* {
            QLabel* line = card::muted(QStringLiteral("Your reservations"), TextRole::Label, parent);
            line->setObjectName(QStringLiteral("myBookingsSubtitle"));
            return line;
        };
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("myBookings.back")); };
        kit::ListingAction refresh{fw::text("textRestart"), QStringLiteral("myBookingsRefresh"),
                                   [c] { fw::spawn(c->fetch(), QStringLiteral("myBookings.refresh")); }};
        refresh.icon = MaterialIcon::refresh;
        o.actions = {refresh};
        o.searchField = false;
        // Loading counts only while there is nothing to show. A first read with 0 bookings gives
        // the skeleton; a refresh with 5 bookings on screen reports false here, so those cards
        // stay in place.
        o.isLoading = [c] { return c->isLoading.value() && c->bookings.value().empty(); };
        // A failed read says so in the list's place (Refresh reads again), never "No bookings yet".
        o.error = [c] { return c->loadError.value(); };
        o.isEmpty = [c] { return c->bookings.value().empty(); };
        o.skeleton = [](QWidget* holder) { return new ShimmerBookingCards(holder); };
        o.emptyText = QStringLiteral("No bookings yet\nYour reservation requests will appear here");
        o.emptyIcon = MaterialIcon::eventBusy;
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            for (const Reservation& r : c->bookings.value())
                into->addWidget(bookingCard(c, r, holder));
        };
        // Drawn again at a change of the light or dark look, so nothing keeps the old look's colours.
        o.watchBody = [c](fw::Region& body) {
            // These are the values that the loading, error, empty and cards callbacks read, plus
            // the theme. A new observable read in one of those callbacks has to be watched here
            // too, or the body will not be redrawn when it changes.
            body.watch(c->bookings).watch(c->isLoading).watch(c->loadError).watch(appThemeIsDarkMode());
        };
        // The options are moved from in this call, so their fields have to be set before it.
        kit::fillPage(this, kit::listingPage(std::move(o), this), kit::pageInset());
    }

private:
    std::shared_ptr<MyBookingsListMobController> m_controller;
};

// A titled card with the stored text, or nothing when the text is blank.
void addTextCard(QVBoxLayout* into, QWidget* holder, const QString& title, const std::optional<QString>& text,
                 const QString& name)
{
    // A missing value and one made of spaces are treated alike, which lets callers pass optional
    // fields straight in. Text that passes is shown untrimmed.
    if (!text || text->trimmed().isEmpty())
        return;
    QVBoxLayout* body = nullptr;
    QFrame* box = infoCard(title, holder, &body, name);
    QLabel* l = card::text(*text, TextRole::Body, box);
    // The card itself bears the plain name and its label the name with "Text" added, so
    // "myBookingDietary" holds "myBookingDietaryText".
    l->setObjectName(name + QStringLiteral("Text"));
    l->setWordWrap(true);
    body->addWidget(l);
    into->addWidget(box);
}

// Runs in full at each redraw of the region, so it builds from nothing and keeps no widget between
// calls. The order of the blocks is the order on the page, and blocks for optional data are left
// out when that data is absent.
void addDetailCards(MyBookingDetailMobController* c, QVBoxLayout* into, QWidget* holder)
{
    // A reference into the controller's value, used while the cards are being built. Handlers that
    // run later take c or a copied string instead, since the booking may have been replaced by
    // then.
    const Reservation& r = c->reservation.value();
    // One pointer serves all the cards: each infoCard call points it at the new card's layout. A
    // card's rows must be added before the next infoCard call, or they land in the wrong card.
    QVBoxLayout* body = nullptr;

    QFrame* header =
        infoCard(productTitle(r), holder, &body, QStringLiteral("myBookingHeader"), MaterialIcon::calendarToday);
    if (!r.businessName.trimmed().isEmpty())
        body->addWidget(card::elided(r.businessName, TextRole::Label, header, true));
    auto* statusRow = new QHBoxLayout;
    QLabel* chip = statusChip(r.status, false, header);
    chip->setObjectName(QStringLiteral("myBookingStatus"));
    statusRow->addWidget(chip, 0, Qt::AlignVCenter);
    statusRow->addStretch(1);
    if (c->canModify()) {
        // The button gets a fresh observable holding the present value, which nothing updates
        // afterwards. The busy look changes because the region watches isOpeningModify and builds
        // a new button with the new value.
        auto busy = std::make_shared<fw::Rx<bool>>(c->isOpeningModify.value());
        CustomButtonOptions o;
        o.expandWidth = false;
        o.buttonHeight = 36;
        o.isLoading = busy;
        o.iconSize = theme::space::xxl;
        o.icon = QIcon(materialicons::pixmap(MaterialIcon::edit, o.iconSize, QColor(Qt::white), 2.0));
        auto* modify = new CustomButtonNew(
            QStringLiteral("Modify"), [c] { fw::spawn(c->openModify(), QStringLiteral("myBooking.modify")); }, o, header);
        modify->setObjectName(QStringLiteral("myBookingModify"));
        statusRow->addWidget(modify);
    }
    body->addLayout(statusRow);
    if (r.businessAddress && !r.businessAddress->trimmed().isEmpty()) {
        QLabel* address = card::muted(r.businessAddress->trimmed(), TextRole::Label, header);
        address->setWordWrap(true);
        body->addLayout(booking_parts::iconLine(MaterialIcon::locationOn, address, header));
    }
    // An empty number leaves the whole row out, call button included. The handler copies the
    // number, so it calls the one shown beside it.
    if (const QString phone = c->businessPhone(); !phone.isEmpty()) {
        body->addLayout(booking_parts::phoneCallRow(phone, QStringLiteral("myBookingBusinessPhone"), QStringLiteral("Call"),
                                                    QStringLiteral("myBookingCall"), [c, phone] { c->onCall(phone); },
                                                    header));
    }
    into->addWidget(header);

    // Date and time as the booking stores them.
    QFrame* when = infoCard(QStringLiteral("Date & time"), holder, &body, QStringLiteral("myBookingWhen"));
    addRows(body, when,
            {infoRow(QStringLiteral("Date"), r.reservationDate, when, QStringLiteral("myBookingDate")),
             infoRow(QStringLiteral("Time"), r.reservationTime, when, QStringLiteral("myBookingTime")),
             infoRow(QStringLiteral("Total guests"), QString::number(r.partySize), when, QStringLiteral("myBookingGuests"))});
    into->addWidget(when);

    QFrame* you = infoCard(QStringLiteral("Your details"), holder, &body, QStringLiteral("myBookingYou"));
    QHBoxLayout* phoneRow = infoRow(QStringLiteral("Phone"), r.customerPhone, you, QStringLiteral("myBookingPhone"));
    addRows(body, you, {infoRow(QStringLiteral("Name"), r.customerName, you, QStringLiteral("myBookingName")), phoneRow});
    // The label is looked up by the object name given to infoRow above, so the two names must
    // match. Making the text selectable lets the customer mark and copy the number.
    if (auto* phone = you->findChild<QLabel*>(QStringLiteral("myBookingPhone")))
        phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
    into->addWidget(you);

    if (r.tableName && !r.tableName->trimmed().isEmpty())
        addTextCard(into, holder, QStringLiteral("Table"), r.tableName, QStringLiteral("myBookingTable"));

    // One table feeds two cards. Each entry holds the label for the guest breakdown, the prefix
    // for the price breakdown, the number of guests and the price for one of them.
    const std::tuple<QString, QString, int64_t, int64_t> groups[] = {
        {QStringLiteral("Adults (18+)"), QStringLiteral("Adults (18+): "), r.adultsCount, r.adultPrice},
        {QStringLiteral("Children (10-18 yrs)"), QStringLiteral("Children (10-18): "), r.children10To18, r.childPrice10To18},
        {QStringLiteral("Children (under 10)"), QStringLiteral("Children (under 10): "), r.childrenBelow10, r.childPriceBelow10}};
    // One non-zero group is enough for the card, and groups at zero get no row. With 2 adults and
    // no children it has a single row; with all three at zero the card is left out.
    if (r.adultsCount > 0 || r.children10To18 > 0 || r.childrenBelow10 > 0) {
        QFrame* guests = infoCard(QStringLiteral("Guest breakdown"), holder, &body, QStringLiteral("myBookingGuestBreakdown"));
        std::vector<QHBoxLayout*> rows;
        for (const auto& [label, priced, count, unit] : groups)
            if (count > 0)
                rows.push_back(infoRow(label, QString::number(count), guests));
        addRows(body, guests, rows);
        into->addWidget(guests);
    }
    if (r.totalAmount > 0) {
        QFrame* price = infoCard(QStringLiteral("Price breakdown"), holder, &body, QStringLiteral("myBookingPrice"));
        std::vector<QHBoxLayout*> rows;
        // Each row multiplies count by unit price: 2 adults at a unit price of 50 show the 2 and
        // the 50 on the left and the amount for 100 on the right.
        for (const auto& [label, priced, count, unit] : groups)
            if (count > 0)
                rows.push_back(
                    infoRow(priced + QString::number(count) + QStringLiteral(" — ") + money(unit), money(count * unit), price));
        addRows(body, price, rows);
        auto* rule = new QFrame(price);
        rule->setFrameShape(QFrame::HLine);
        body->addWidget(rule);
        // The total is the stored amount, not a sum of the rows above. A booking with a total but
        // no guest groups still gets this card, with just the rule and the total.
        body->addLayout(infoRow(QStringLiteral("Total amount"), money(r.totalAmount), price, QStringLiteral("myBookingTotal")));
        into->addWidget(price);
    }
    addTextCard(into, holder, QStringLiteral("Description"), c->productDescription.value(),
                QStringLiteral("myBookingDescription"));
    // The status must be rejected as well as a reason present, so a reason stored on a booking in
    // another status stays hidden.
    if (c->isRejected() && r.rejectionReason && !r.rejectionReason->trimmed().isEmpty()) {
        // The business's reason, in the colours of the rejected status.
        const QColor ink = kit::customerBookingStatusLook(r.status).foreground;
        QFrame* rejection = card::tinted(ink, holder);
        rejection->setObjectName(QStringLiteral("myBookingRejection"));
        auto* v = new QVBoxLayout(rejection);
        v->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
        v->addWidget(card::inked(QStringLiteral("ⓘ Rejection reason"), TextRole::BodyStrong, ink, rejection));
        QLabel* reason = card::text(*r.rejectionReason, TextRole::Body, rejection);
        reason->setObjectName(QStringLiteral("myBookingRejectionText"));
        kit::showCutToLines(reason, *r.rejectionReason, 10);
        v->addWidget(reason);
        into->addWidget(rejection);
    }
    addTextCard(into, holder, QStringLiteral("Special requests"), r.specialRequests, QStringLiteral("myBookingRequests"));
    addTextCard(into, holder, QStringLiteral("Dietary requirements"), r.dietaryRestrictions, QStringLiteral("myBookingDietary"));
    addTextCard(into, holder, QStringLiteral("Guest names"), r.guestNames, QStringLiteral("myBookingGuestNames"));
}

// The title bar and its refresh button are built once, while the cards below sit in a region that
// is rebuilt. That split keeps the refresh button in place while new data redraws the cards.
class DetailPage final : public QWidget {
public:
    explicit DetailPage(std::shared_ptr<MyBookingDetailMobController> controller) : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("MyBookingDetailMobView"));
        MyBookingDetailMobController* c = m_controller.get();
        booking_parts::Frame f = booking_parts::frame(
            QStringLiteral("myBooking"), QStringLiteral("Booking details"), QStringLiteral("View your reservation"),
            [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("myBooking.back")); }, this);
        CustomButtonOptions o;
        o.expandWidth = false;
        o.buttonHeight = 36;
        // This button is not rebuilt with the cards, so its busy state has to be tied to
        // isRefreshing through a subscription kept in m_bindings, unlike the Modify button, which
        // takes a snapshot.
        o.isLoading = booking_parts::following(c->isRefreshing, false, m_bindings);
        o.icon = QIcon(materialicons::pixmap(MaterialIcon::refresh, 18, AppColors::whiteStatic(), f.page->devicePixelRatioF()));
        o.iconSize = 18;
        auto* refresh = new CustomButtonNew(
            fw::text("textRestart"), [c] { fw::spawn(c->refresh(), QStringLiteral("myBooking.refresh")); }, o, f.page);
        refresh->setObjectName(QStringLiteral("myBookingRefresh"));
        f.bar->addWidget(refresh);
        // The builder gets the region's layout and uses that layout's parent widget as the parent
        // for the new cards.
        auto* cards = new fw::Region([c](QVBoxLayout* into) {
            into->setContentsMargins(0, 0, 0, 0);
            into->setSpacing(theme::space::xl);
            addDetailCards(c, into, into->parentWidget());
        });
        cards->setObjectName(QStringLiteral("myBookingCards"));
        // The business's phone and the product's description are watched apart from the
        // reservation, so their rows appear even if they arrive after the first drawing.
        cards->watch(c->reservation)
            .watch(c->loadedBusinessPhone)
            .watch(c->productDescription)
            .watch(c->isOpeningModify)
            .watch(appThemeIsDarkMode());
        f.body->addWidget(cards);
        f.body->addStretch(1);
    }

private:
    std::shared_ptr<MyBookingDetailMobController> m_controller;
    // Declared after m_controller, so it is destroyed first and the subscriptions end before the
    // page lets go of the controller they were made on.
    fw::SubscriptionBag m_bindings;
};

} // namespace

// The page is made without a parent. It shares the controller found in the route's context, which
// must be there before this runs.
QWidget* listPage(const fw::RouteContext& ctx)
{
    return new ListPage(ctx.find<MyBookingsListMobController>());
}

// Works as listPage does, with the controller of a single booking.
QWidget* detailPage(const fw::RouteContext& ctx)
{
    return new DetailPage(ctx.find<MyBookingDetailMobController>());
}

} // namespace my_bookings_views
