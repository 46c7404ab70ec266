/*
 * Builds the business's reservation screens: the list of bookings with its detail pane, the
 * phone's detail, and the cards of reservable products. The functions at the end take a
 * controller, mostly from the route, and wrap it in a page. A page builds its frame once and
 * leaves the changing parts to regions and to the shared listing page, which draw them from the
 * controller's current values when a watched value changes. A value that is read while drawing but
 * not watched would therefore go stale on the screen. Clicks travel the other way, as calls on the
 * controller, most of them spawned as tasks.
 */
#include "app/modules/reservations/web/business_reservations_views.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/order_status/reservation_status_pill.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/square_grid.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/custom_widgets/visuals/reservation_skeletons.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "app/modules/reservations/shared/business_reservations_controller.h"
#include "app/modules/reservations/mobile/booking_parts.h"
#include "framework/async.h"
#include "framework/controller_view.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace business_reservations_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;
using Board = BusinessReservationsController;

// How many lines of a customer's or a business's own words a phone card shows.
constexpr int kLongTextLines = 10;

// The phone's booking parts draw the same rows and cards: one look for a booking on both sizes.
using booking_parts::infoCard;
using booking_parts::infoRow;
using booking_parts::money;
using booking_parts::orDash;

// The cards of one booking, shared by the phone's detail and the board's pane.
void addDetailCards(QVBoxLayout* into, QWidget* holder, const Reservation& r, bool desktop)
{
    // One pointer serves several cards in turn: each helper that is given it points it at the
    // column of the card just made. Rows must therefore be added before the next card is built, or
    // they would land in the wrong one.
    QVBoxLayout* body = nullptr;
    // The pane's header stands apart from the cards under it on the subtle shade.
    QFrame* header = infoCard(booking::productDisplayName(r.productName), holder, &body, QStringLiteral("reservationHeader"),
                              std::nullopt, nullptr, desktop);
    // A booking without a business name gets a header with the product alone, not an empty line.
    if (!r.businessName.isEmpty()) {
        QLabel* business = card::muted(r.businessName, TextRole::Label, header);
        business->setWordWrap(true);
        body->addWidget(business);
    }
    into->addWidget(header);
    into->addWidget(card::muted(QStringLiteral("RESERVATION DETAILS"), TextRole::Caption, holder, 600));

    QHBoxLayout* customerHead = nullptr;
    QFrame* customer = infoCard(QStringLiteral("Customer details"), holder, &body, QStringLiteral("reservationCustomer"),
                                MaterialIcon::contacts, &customerHead);
    // The call sits at the end of the card's title row, out of the way of the rows it calls.
    if (const QString dial = UrlUtils::dialableNumber(r.customerPhone); !dial.isEmpty()) {
        // The number is copied into the click handler, because the button lives on after the
        // booking passed in by reference may have gone. A phone text that yields no dialable
        // number leaves the button out, while the Phone row below is still drawn.
        customerHead->addWidget(booking_parts::callButton(QStringLiteral("Call"), [dial] { UrlUtils::makePhoneCall(dial); },
                                                          QStringLiteral("reservationCall"), customer, MaterialIcon::call),
                                0, Qt::AlignVCenter);
    }
    body->addLayout(infoRow(QStringLiteral("Name"), r.customerName, customer, QStringLiteral("reservationCustomerName")));
    body->addLayout(infoRow(QStringLiteral("Phone"), r.customerPhone, customer, QStringLiteral("reservationCustomerPhone")));
    into->addWidget(customer);

    QFrame* bookingCard = booking_parts::bookingDetailsCard(r, holder, &body, QStringLiteral("reservation"));
    // The address is shown in the board's pane and left out on the phone. It is trimmed before the
    // test, so one made of spaces adds no row. The row goes into the booking card, since that
    // card's helper was the last to set `body`.
    if (desktop && r.businessAddress && !r.businessAddress->trimmed().isEmpty())
        body->addLayout(infoRow(QStringLiteral("Location"), r.businessAddress->trimmed(), bookingCard));
    into->addWidget(bookingCard);
    const booking_parts::Wording wording = desktop ? booking_parts::Wording::boardPane : booking_parts::Wording::phone;
    // The helper may give no card, and then nothing is added to the column.
    if (QFrame* guests = booking_parts::guestBreakdownCard(r, holder, QStringLiteral("reservation"), wording))
        into->addWidget(guests);
    // A total of zero or less leaves the price card out altogether. Where it is drawn, the phone
    // asks for the booked rows in it and the pane for none.
    if (r.totalAmount > 0)
        into->addWidget(booking_parts::priceBreakdownCard(
            r, holder, QStringLiteral("reservation"), desktop ? booking_parts::PriceRows::none : booking_parts::PriceRows::booked,
            wording));
    // Both conditions are needed: a reason kept on a booking with another status is not shown, and
    // a rejected booking with a blank reason gets no empty card.
    if (booking::statusOf(r.status) == booking::Status::rejected && r.rejectionReason
        && !r.rejectionReason->trimmed().isEmpty()) {
        // The reason in a card of its own colours: the phone's mark stands on a red tile, the
        // pane's alone.
        const kit::RejectionCardLook look = kit::rejectionCardLook(desktop);
        QFrame* rejection = kit::filledBox(look.fill, desktop ? theme::radius::card : theme::radius::chip, holder, 1, look.border);
        rejection->setObjectName(QStringLiteral("reservationRejection"));
        auto* v = new QVBoxLayout(rejection);
        v->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
        auto* head = new QHBoxLayout;
        // The two icons differ in build as well as in look: the pane draws a bare icon at half the
        // height of a well, the phone a ready-made tile with the icon inside. Both take the same
        // ink as the title, so mark and words match.
        head->addWidget(desktop ? card::icon(MaterialIcon::cancel, look.ink, theme::height::well / 2, rejection)
                                : card::tintedIconWell(MaterialIcon::cancel, look.ink, rejection),
                        0, Qt::AlignVCenter);
        QLabel* title = card::inked(desktop ? QStringLiteral("Rejection Reason") : QStringLiteral("Rejection reason"),
                                    TextRole::BodyStrong, look.ink, rejection);
        title->setWordWrap(true);
        head->addWidget(title, 1, Qt::AlignVCenter);
        v->addLayout(head);
        QLabel* reason = card::text(*r.rejectionReason, TextRole::Body, rejection);
        reason->setObjectName(QStringLiteral("reservationRejectionReason"));
        reason->setWordWrap(true);
        // The pane has the room for the whole reason; the phone's card holds ten lines of it.
        if (!desktop)
            kit::showCutToLines(reason, *r.rejectionReason, kLongTextLines);
        v->addWidget(reason);
        into->addWidget(rejection);
    }
    // Trimming only decides whether the card is drawn. The text itself is shown as it was written.
    if (r.specialRequests && !r.specialRequests->trimmed().isEmpty()) {
        QFrame* notes = infoCard(desktop ? QStringLiteral("Special Requests") : QStringLiteral("Special requests"), holder,
                                 &body, QStringLiteral("reservationRequests"), MaterialIcon::notes);
        QLabel* text = card::text(*r.specialRequests, TextRole::Body, notes);
        text->setObjectName(QStringLiteral("reservationRequestsText"));
        text->setWordWrap(true);
        if (!desktop)
            kit::showCutToLines(text, *r.specialRequests, kLongTextLines);
        body->addWidget(text);
        into->addWidget(notes);
    }
}

// Reject (red) and Accept (green) of a pending booking, each showing itself busy while its own
// decision runs.
QHBoxLayout* decisionButtons(std::function<void()> reject, std::function<void()> accept, std::shared_ptr<fw::Rx<bool>> rejectBusy,
                             std::shared_ptr<fw::Rx<bool>> acceptBusy, const QString& suffix, QWidget* parent)
{
    // The stretch comes first and takes the spare width, so both buttons stand together at the
    // right end of the row.
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    CustomButtonOptions no;
    no.buttonColor = kit::rejectColour();
    no.expandWidth = false;
    no.buttonHeight = 40;
    no.isLoading = std::move(rejectBusy);
    auto* rejectButton = new CustomButtonNew(QStringLiteral("Reject"), std::move(reject), no, parent);
    rejectButton->setObjectName(QStringLiteral("reservationReject") + suffix);
    // Accept starts as a copy of Reject's options, which keeps both at the same height and width
    // rule. Colour and busy flag must be replaced after the copy, otherwise Accept would turn busy
    // with Reject's decision.
    CustomButtonOptions yes = no;
    yes.buttonColor = kit::acceptColour();
    yes.isLoading = std::move(acceptBusy);
    auto* acceptButton = new CustomButtonNew(QStringLiteral("Accept"), std::move(accept), yes, parent);
    acceptButton->setObjectName(QStringLiteral("reservationAccept") + suffix);
    h->addWidget(rejectButton);
    h->addWidget(acceptButton);
    return h;
}

// Makes the object names of a card's parts unique in the list: a booking with the id 42 gives
// "_42", hence reservationCard_42 and reservationAccept_42. The phone's detail shows a single
// booking and passes an empty suffix to the buttons instead.
QString cardSuffix(const Reservation& r)
{
    return QStringLiteral("_") + r.id;
}

// One booking on the list: product and status, date and time, guests, the customer, and while
// pending Reject and Accept.
QWidget* listCard(Board* c, const Reservation& r, QWidget* holder, bool phone)
{
    // The whole card is one button and its rows are children of it, so a click or Enter on the
    // card opens the booking, while Reject and Accept remain buttons of their own inside it.
    QPushButton* box = card::tappable(QStringLiteral("reservationCard") + cardSuffix(r), holder);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    auto* top = new QHBoxLayout;
    QLabel* name = card::text(r.productName.isEmpty() ? QStringLiteral("Reservation") : r.productName, TextRole::BodyStrong, box);
    name->setWordWrap(true);
    // The name takes the spare width and wraps, so a long product name grows downwards and leaves
    // the status pill its place at the right.
    top->addWidget(name, 1);
    top->addWidget(kit::reservationStatusPill(r.status, box));
    v->addLayout(top);
    QLabel* when = card::muted(r.reservationDate + QStringLiteral(" • ") + r.reservationTime, TextRole::Label, box);
    QLabel* guests = card::muted(QString::number(r.partySize) + QStringLiteral(" guests"), TextRole::Label, box);
    // The customer under a rule: the name beside its icon, the phone under the name, so a long
    // name never pushes the number out of a narrow card.
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    QLabel* who = card::text(orDash(r.customerName), TextRole::Body, box);
    who->setObjectName(QStringLiteral("reservationCardCustomer") + cardSuffix(r));
    who->setWordWrap(true);
    QLabel* phoneLine = card::text(orDash(r.customerPhone), TextRole::Body, box);
    phoneLine->setObjectName(QStringLiteral("reservationCardPhone") + cardSuffix(r));
    v->addLayout(booking_parts::iconLine(MaterialIcon::calendarToday, when, box));
    v->addLayout(booking_parts::iconLine(MaterialIcon::people, guests, box));
    v->addWidget(rule);
    // The spacing of zero keeps name and number together as one block, apart from the other rows,
    // which keep the layout's usual distance.
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(who);
    names->addWidget(phoneLine);
    // The name over the phone stand together beside the person icon.
    auto* person = new QHBoxLayout;
    person->setSpacing(theme::space::s);
    person->addWidget(card::icon(MaterialIcon::person, AppColors::instance().shade500, 16, box), 0, Qt::AlignTop);
    person->addLayout(names, 1);
    v->addLayout(person);
    // The mark is read while the card is being built. It goes away because the list watches the
    // unseen revision and draws its cards anew, not because this card changes itself.
    if (c->isUnseen(r)) {
        // A booking nobody has opened yet stands out in the brand's dark orange until it is.
        box->setProperty("unseen", true);
        kitlooks::tintedText(name, &AppColors::primaryDark, true);
        for (QLabel* line : {when, guests, who, phoneLine})
            kitlooks::tintedText(line, &AppColors::primaryDark, true);
    }
    // The buttons belong to pending bookings alone, judged by the status the row holds when it is
    // drawn. After a decision they go when the list is drawn again with the new status.
    if (booking::statusOf(r.status) == booking::Status::pending) {
        // The busy flags are asked for by booking id, so a decision on one card does not make its
        // neighbours' buttons busy. The handlers hold a copy of the booking, since the list it
        // came from can be replaced before the click, and a bare pointer to the controller, which
        // the page keeps alive.
        ReservationDecisions& d = c->decisions();
        v->addLayout(decisionButtons([c, r] { fw::spawn(c->reject(r), QStringLiteral("reservations.reject")); },
                                     [c, r] { fw::spawn(c->accept(r), QStringLiteral("reservations.accept")); },
                                     d.rejectBusy(r.id), d.acceptBusy(r.id), cardSuffix(r), box));
    }
    // A button takes its height from its text, not from its layout: the card is as tall as its rows.
    box->setMinimumHeight(std::max(theme::height::card, v->sizeHint().height()));
    // Both helpers work on the finished card, so they come after the last row and the decision
    // buttons have been put in.
    card::passClicks(box);
    card::pressWithEnter(box);
    // The phone opens a screen for the booking, the desktop fills the pane beside the list. The
    // card is also the context of the connection, so the handler ends with it when a redraw
    // removes the card.
    QObject::connect(box, &QPushButton::clicked, box, [c, r, phone] {
        if (phone)
            fw::spawn(c->openDetailScreen(r), QStringLiteral("reservations.openScreen"));
        else
            fw::spawn(c->openDetail(r), QStringLiteral("reservations.openPane"));
    });
    return box;
}

// The tab's label with its count; its unseen bookings show as the tab's badge.
QString tabText(const char* label, int count)
{
    // A count of 3 gives "New (3)" and a count of zero plain "New". The label is read as Latin-1,
    // so a label with characters outside that set would come out garbled.
    return count > 0 ? QString::fromLatin1(label) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')')
                     : QString::fromLatin1(label);
}

// Describes the list to the shared listing page through callbacks, which ask the controller again
// at each draw, so no copy of the bookings is kept here. The callbacks hold a bare pointer, and
// the shared pointer given to this function is released when it returns. The widget must therefore
// sit in something that holds the controller, as BoardPage does.
QWidget* listPane(std::shared_ptr<Board> controller, QWidget* parent, bool phone)
{
    Board* c = controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("reservations");
    o.title = c->title();
    // On the desktop no back handler is set.
    if (phone)
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("reservations.back")); };
    kit::ListingAction refresh{fw::text("textRestart"), QStringLiteral("reservationsRefresh"),
                               [c] { fw::spawn(c->fetch(), QStringLiteral("reservations.refresh")); }};
    refresh.icon = MaterialIcon::refresh;
    o.actions = {refresh};
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    // The list of tabs is made anew at each call, so counts and badges are current. The phone says
    // "Approved" where the board says "Accepted", but both carry the same id, so the wording has
    // no effect on which bookings a tab selects.
    o.tabs = [c, phone] {
        return std::vector<kit::ListingTab>{
            {Board::kNew, tabText("New", c->countOf(Board::kNew)), c->unseenCountOf(Board::kNew)},
            {Board::kAccepted, tabText(phone ? "Approved" : "Accepted", c->countOf(Board::kAccepted)),
             c->unseenCountOf(Board::kAccepted)},
            {Board::kRejected, tabText("Rejected", c->countOf(Board::kRejected)), c->unseenCountOf(Board::kRejected)}};
    };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    // The page hands back the id given with the tab above, so the Board constants are what links a
    // click to the selection.
    o.onTab = [c](const QString& id) { c->selectTab(id); };
    // Drawn again at a change of the light or dark look, so nothing keeps the old look's colours.
    o.watchTabs = [c](fw::Region& tabs) {
        tabs.watch(c->selectedTab).watch(c->reservations).watch(c->unseenRevision()).watch(appThemeIsDarkMode());
    };
    o.isLoading = [c] { return c->isLoading.value(); };
    // A failed read says so in the list's place (the bar's Refresh reads again), never "No reservations".
    o.error = [c] { return c->loadError.value(); };
    // The filtered list is tested, not the whole one. A search that matches nothing therefore
    // shows the empty text too, even when bookings have been loaded.
    o.isEmpty = [c] { return c->filteredList().empty(); };
    // The placeholder's flag means desktop, the opposite of `phone`, hence the negation.
    o.skeleton = [phone](QWidget* holder) { return new ShimmerReservationCards(!phone, holder); };
    o.emptyText = QStringLiteral("No reservations");
    o.cards = [c, phone](QVBoxLayout* into, QWidget* holder) {
        for (const Reservation& r : c->filteredList())
            into->addWidget(listCard(c, r, holder, phone));
    };
    // The watches cover what the callbacks above read: the bookings, the loading and error states,
    // the tab and search text that narrow the list, and the unseen marks that tint cards. The
    // theme is among them because cards take some of their colours once, while they are built. A
    // new source of data for a card needs a watch here as well.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->reservations)
            .watch(c->isLoading)
            .watch(c->loadError)
            .watch(c->selectedTab)
            .watch(c->searchQuery)
            .watch(c->unseenRevision())
            .watch(appThemeIsDarkMode());
    };
    return kit::listingPage(std::move(o), parent);
}

// A column that scrolls up and down only: its content takes the width it is given (its texts
// wrap), so nothing of a booking is cut at the right of a narrow pane.
QWidget* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the ignored policy the scroll area disregards the width its content would like and
    // sizes it to the viewport. With the usual policy a long text could hold the content wider
    // than the pane, and with the horizontal bar switched off its right end could not be reached.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The scroll area becomes the owner of the content here. Callers rely on it: detailPane makes
    // its region without a parent.
    scroll->setWidget(content);
    return scroll;
}

// The pane beside the board: a note until a booking is opened, then its cards.
QWidget* detailPane(std::shared_ptr<Board> controller, QWidget* parent)
{
    Board* c = controller.get();
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            into->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
            QWidget* holder = into->parentWidget();
            // Until something is selected there is no booking to read, so this branch must return
            // before the value is dereferenced below. The stretches above and below the two labels
            // keep them in the middle of the pane.
            if (!c->selected.value()) {
                into->addStretch(1);
                QLabel* title = card::text(QStringLiteral("Reservation Details"), TextRole::BodyStrong, holder);
                title->setAlignment(Qt::AlignCenter);
                QLabel* note = card::muted(QStringLiteral("Please click on any reservation item to view its detail"),
                                           TextRole::Body, holder);
                note->setObjectName(QStringLiteral("reservationDetailNote"));
                note->setAlignment(Qt::AlignCenter);
                note->setWordWrap(true);
                into->addWidget(title);
                into->addWidget(note);
                into->addStretch(1);
                return;
            }
            // The reference points into the controller's value and serves this one draw. Whatever
            // has to last longer, such as the number behind the call button, is copied by the code
            // that needs it.
            const Reservation& r = *c->selected.value();
            auto* bar = new QHBoxLayout;
            QLabel* title = card::text(QStringLiteral("Reservation Details"), TextRole::PageTitle, holder);
            title->setObjectName(QStringLiteral("reservationDetailTitle"));
            title->setWordWrap(true);
            bar->addWidget(title, 1);
            QLabel* pill = kit::reservationStatusPill(r.status, holder);
            pill->setObjectName(QStringLiteral("reservationDetailStatus"));
            bar->addWidget(pill);
            into->addLayout(bar);
            // The title and the status pill are already in place at this point. While the selected
            // booking is still being loaded they stay readable above the placeholder, and only the
            // cards wait.
            if (c->isLoadingSelected.value()) {
                into->addWidget(new ShimmerReservationDetail(true, holder));
                into->addStretch(1);
                return;
            }
            addDetailCards(into, holder, r, true);
            // The stretch at the end takes the spare height, so a short booking keeps its cards
            // together at the top.
            into->addStretch(1);
        },
        nullptr);
    region->setObjectName(QStringLiteral("reservationDetailPane"));
    // These are the values the builder reads, plus the theme. Selecting another booking or the end
    // of its load is enough to draw the pane again.
    region->watch(c->selected).watch(c->isLoadingSelected).watch(appThemeIsDarkMode());
    return scrolling(region, parent);
}

// One page serves both sizes: the phone gets the list alone, the desktop the list with the detail
// pane beside it. The controller is moved into the base class first, so the body has to use
// m_controller. The parameter of the constructor is empty by then.
class BoardPage final : public fw::ControllerView<Board> {
public:
    BoardPage(std::shared_ptr<Board> controller, bool phone)
        : ControllerView(std::move(controller),
                         phone ? QStringLiteral("BusinessReservationsListMobView")
                               : QStringLiteral("BusinessReservationsWorkflowWebView"),
                         nullptr)
    {
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
        QWidget* list = listPane(m_controller, this, phone);
        if (phone) {
            root->addWidget(list);
            return;
        }
        WebSplitPanelOptions split;
        // The two numbers are shares of the width. Of 1300 pixels to divide, the list would get
        // 900 and the pane 400.
        split.primaryFlex = 9;
        split.secondaryFlex = 4;
        root->addWidget(new WebSplitPanelLayout(list, detailPane(m_controller, this), split, this));
    }
};

// The top bar is built once, while the pill and the body are regions of their own. A decision that
// starts or ends thus redraws the body and leaves the back button and the pill as they are.
class PhoneDetailPage final : public fw::ControllerView<BusinessReservationDetailController> {
public:
    explicit PhoneDetailPage(std::shared_ptr<BusinessReservationDetailController> controller)
        : ControllerView(std::move(controller), QStringLiteral("BusinessReservationDetailMobView"), nullptr)
    {
        BusinessReservationDetailController* c = m_controller.get();
        auto* root = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        auto* back = new QPushButton(QStringLiteral("‹"), this);
        back->setObjectName(QStringLiteral("reservationDetailBack"));
        back->setFlat(true);
        QObject::connect(back, &QPushButton::clicked, this,
                         [c] { fw::spawn(c->handleBack(), QStringLiteral("reservation.back")); });
        bar->addWidget(back);
        bar->addWidget(card::text(QStringLiteral("Reservation details"), TextRole::PageTitle, this), 1);
        // The booking is read from the controller inside the builder and not captured, so the pill
        // shows the status of the moment when the region is drawn again.
        auto* pill = new fw::Region([c](QVBoxLayout* into) {
            QLabel* p = kit::reservationStatusPill(c->reservation.value().status, into->parentWidget());
            p->setObjectName(QStringLiteral("reservationDetailStatus"));
            into->addWidget(p);
        });
        pill->watch(c->reservation);
        bar->addWidget(pill);
        root->addLayout(bar);
        auto* body = new fw::Region([c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            // The placeholder replaces cards and actions together, so nobody can decide on a
            // booking that is still loading.
            if (c->isLoading.value()) {
                into->addWidget(new ShimmerReservationDetail(false, holder));
                into->addStretch(1);
                return;
            }
            addDetailCards(into, holder, c->reservation.value(), false);
            // Asked anew at each draw. Once the booking's status changes, the watch on the booking
            // redraws the body and the action card is gone without further code.
            if (c->isPending()) {
                QFrame* actions = card::plain(holder);
                actions->setObjectName(QStringLiteral("reservationActions"));
                auto* v = new QVBoxLayout(actions);
                v->addWidget(card::text(QStringLiteral("Reservation action"), TextRole::BodyStrong, actions));
                v->addWidget(card::muted(QStringLiteral("Accept or reject this reservation"), TextRole::Label, actions));
                // Both buttons share this one flag, so either decision makes both of them busy,
                // unlike on the list's cards. It is a snapshot and does not follow the controller:
                // the watch on isActionLoading below rebuilds the buttons with the new value.
                // Without that watch they would stay as they were first drawn.
                auto busy = std::make_shared<fw::Rx<bool>>(c->isActionLoading.value());
                v->addLayout(decisionButtons([c] { fw::spawn(c->reject(), QStringLiteral("reservation.reject")); },
                                             [c] { fw::spawn(c->accept(), QStringLiteral("reservation.accept")); }, busy, busy,
                                             QString(), actions));
                into->addWidget(actions);
            }
            into->addStretch(1);
        });
        body->watch(c->reservation).watch(c->isLoading).watch(c->isActionLoading).watch(appThemeIsDarkMode());
        // The body takes the height that the bar leaves, and scrolls inside it.
        root->addWidget(scrolling(body, this), 1);
    }
};

// ---- reservable products ----

// The phone's information sheet of one product: read once as it opens, closed by its "OK".
void openInfoSheet(ReservableProductsController* c, const Product& p)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = ReservableProductsController::displayName(p);
    sheet.names = QStringLiteral("reservationInfoSheet");
    sheet.placement = kit::SheetPlacement::Bottom;
    sheet.dragHandle = true;
    sheet.primaryText = QStringLiteral("OK");
    sheet.primaryAcross = true;
    // A coroutine made from a lambda reads its captures from the lambda object, which may be gone
    // when it resumes. This one captures nothing, so it does not depend on how long the lambda
    // lives. Captures added here would.
    sheet.primary = []() -> QCoro::Task<std::optional<bool>> { co_return true; };
    // Description, picture and rows are taken from the product now and copied into the builder
    // below. The sheet can therefore be built without the product or the controller, and it does
    // not change while it is open.
    const QString description = p.description.trimmed();
    const QString image = p.firstImage();
    const auto rows = c->infoRows(p);
    sheet.body = [description, image, rows](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* body = new QWidget(parent);
        auto* v = new QVBoxLayout(body);
        // The picture gets 180 units of height and the box that replaces it 100, both put through
        // the size scaler, so a product without a picture does not open with a large blank area.
        if (!image.isEmpty()) {
            CachedNetworkImageCustomer::Options picture;
            picture.source = image;
            picture.height = customSizeScaler(180);
            picture.radius = CornerRadii::all(customSizeScaler(10));
            v->addWidget(new CachedNetworkImageCustomer(std::move(picture), body));
        } else {
            // No picture: a shorter box with the image-not-supported icon.
            QFrame* none = kit::filledBox(AppColors::instance().shade200, qRound(customSizeScaler(10)), body);
            none->setObjectName(QStringLiteral("reservationInfoNoImage"));
            none->setFixedHeight(qRound(customSizeScaler(100)));
            auto* centre = new QVBoxLayout(none);
            centre->addWidget(card::icon(MaterialIcon::imageNotSupported, AppColors::instance().shade500,
                                         qRound(customSizeScaler(32)), none),
                              0, Qt::AlignCenter);
            v->addWidget(none);
        }
        // A product without a description goes straight from the picture to the rule, with no
        // empty line between them.
        if (!description.isEmpty()) {
            QLabel* text = card::muted(description, TextRole::Body, body);
            text->setObjectName(QStringLiteral("reservationInfoDescription"));
            text->setWordWrap(true);
            v->addWidget(text);
        }
        auto* rule = new QFrame(body);
        rule->setFrameShape(QFrame::HLine);
        v->addWidget(rule);
        for (const auto& [label, value] : rows) {
            // Label and value have the same stretch, so they share the width of the row and the
            // values of the rows below one another line up in a column.
            auto* h = new QHBoxLayout;
            h->addWidget(card::muted(label + QLatin1Char(':'), TextRole::Label, body), 1);
            QLabel* shown = card::text(value, TextRole::Body, body);
            shown->setObjectName(QStringLiteral("reservationInfo_") + label);
            h->addWidget(shown, 1);
            v->addLayout(h);
        }
        v->addStretch(1); // the rows keep together at the top of a tall sheet
        return body;
    };
    (void)kit::openSheet<bool>(std::move(sheet));
}

// A product card's picture across its width, cropped to cover; without a picture, the neutral
// fill with the image-not-supported icon. Views added to `over` stand over the picture.
struct Banner {
    // The parent given to productBanner owns the widget. The struct only carries the two pointers
    // to the caller and deletes nothing.
    QWidget* widget = nullptr;
    // The picture fills cell 0, 0 of this grid. A view added to the same cell lies on top of it
    // when it is a later child of the same widget, so the picture has to be made first.
    QGridLayout* over = nullptr;
};
Banner productBanner(const Product& p, std::optional<int> height, QWidget* parent)
{
    Banner b;
    b.widget = new QWidget(parent);
    b.widget->setObjectName(QStringLiteral("reservableProductBanner_") + p.id);
    b.over = new QGridLayout(b.widget);
    b.over->setContentsMargins(0, 0, 0, 0);
    const int radius = qRound(customSizeScaler(10));
    // The trimmed address decides between picture and panel, so one made of spaces counts as no
    // picture.
    if (const QString image = p.firstImage().trimmed(); !image.isEmpty()) {
        CachedNetworkImageCustomer::Options picture;
        picture.source = image;
        // The phone passes a fixed height. The desktop passes none, and the picture then takes the
        // height that the layout of the card leaves for it.
        picture.height = height;
        picture.radius = CornerRadii::all(radius);
        auto* shown = new CachedNetworkImageCustomer(std::move(picture), b.widget);
        // The picture covers a large part of the card, which is itself a button. Letting the mouse
        // through keeps a click on the picture a click on the card.
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
        b.over->addWidget(shown, 0, 0);
    } else {
        QFrame* panel = kit::filledBox(AppColors::instance().shade200, radius, b.widget);
        panel->setObjectName(QStringLiteral("reservableProductNoImage_") + p.id);
        auto* centre = new QVBoxLayout(panel);
        centre->addWidget(card::icon(MaterialIcon::imageNotSupported, AppColors::instance().shade500,
                                     qRound(customSizeScaler(32)), panel),
                          0, Qt::AlignCenter);
        // The panel follows the same height rule as the picture, so on the phone cards with and
        // without a picture have banners of equal height.
        if (height)
            panel->setFixedHeight(*height);
        b.over->addWidget(panel, 0, 0);
    }
    return b;
}

// A figure of the card: its caption and number on one line ("Capacity: 20").
QLabel* figure(const QString& caption, int64_t value, const QString& name, QWidget* parent)
{
    QLabel* l = card::muted(caption + QString::number(value), TextRole::Label, parent);
    l->setObjectName(name);
    return l;
}

// Draws a product as one large button, with the banner on top, then name, date and figures. The
// figures are read from the controller once, as the card is built, and stay so until the list is
// drawn again. The badge is the exception and has a region of its own.
QWidget* productCard(ReservableProductsController* c, const Product& p, QWidget* holder, bool desktop)
{
    QPushButton* box = card::tappable(QStringLiteral("reservableProduct_") + p.id, holder);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::l, theme::space::l, theme::space::l, theme::space::l);
    v->setSpacing(theme::space::s);
    Banner banner = productBanner(p, desktop ? std::nullopt : std::optional<int>(qRound(customSizeScaler(140))), box);
    const int inset = theme::space::s;
    // The product's bookings nobody has opened yet, in the kit's red count badge over the picture:
    // at its top left on the phone, its top right on the desktop. Only the badge follows the
    // notices; the card itself stays as it was drawn.
    auto* badgeSlot = new fw::Region(
        [c, id = p.id, inset, desktop](QVBoxLayout* into) {
            into->setContentsMargins(inset, inset, inset, inset);
            // With nothing pending the slot stays empty but remains in place, so a badge can
            // appear later without the card being rebuilt. The id is copied into the builder
            // because these later draws outlast the product reference. The phone asks for a badge
            // capped at 99, the desktop for one without a cap.
            if (const int pending = c->pendingFor(id); pending > 0) {
                QWidget* badge =
                    customNotificationIcon(pending, into->parentWidget(), desktop ? BadgeCap::none : BadgeCap::at99);
                badge->setObjectName(QStringLiteral("reservableProductPending_") + id);
                into->addWidget(badge);
            }
        },
        banner.widget);
    // The slot lies over the picture and would catch the mouse in its corner. Passing the events
    // through lets a click on the badge open the product's bookings like the rest of the card.
    badgeSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    badgeSlot->watch(c->unseenRevision());
    banner.over->addWidget(badgeSlot, 0, 0, Qt::AlignTop | (desktop ? Qt::AlignRight : Qt::AlignLeft));
    if (!desktop) {
        // The phone's "View" opens the product's information; the rest of the card its bookings.
        CustomButtonOptions look;
        look.expandWidth = false;
        look.buttonHeight = 32;
        auto* view = new CustomButtonNew(QStringLiteral("View"), [c, p] { openInfoSheet(c, p); }, look, banner.widget);
        view->setObjectName(QStringLiteral("reservableProductView_") + p.id);
        // The button sits in a small holder so that it can stand in from the edge. The grid's own
        // margins are zero, because the picture has to reach the edges of the banner.
        auto* corner = new QWidget(banner.widget);
        auto* at = new QHBoxLayout(corner);
        at->setContentsMargins(inset, inset, inset, inset);
        at->addWidget(view);
        // The right corner is free on the phone, since the badge stands at the left there. On the
        // desktop the badge is at the right and this button is not made.
        banner.over->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    }
    // In the desktop's square cell the banner takes the height that the texts leave over. On the
    // phone it keeps its fixed height and the card grows with its rows.
    v->addWidget(banner.widget, desktop ? 1 : 0);
    QLabel* title = card::text(ReservableProductsController::displayName(p), TextRole::BodyStrong, box);
    title->setObjectName(QStringLiteral("reservableProductName_") + p.id);
    title->setWordWrap(true);
    // Limits the name to two lines: with a line spacing of 18 the label may be 18 × 2 + 2 = 38
    // pixels high, so a third line finds no room. Without the limit a long name would take height
    // from the banner on the desktop.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    v->addWidget(title);
    const QString date = c->dateLabel(p);
    // A product without a date label gets no row, so no calendar icon stands there alone.
    if (!date.isEmpty()) {
        QLabel* when = card::elided(desktop ? date : QStringLiteral("Date: ") + date, TextRole::Label, box, true);
        when->setObjectName(QStringLiteral("reservableProductDate_") + p.id);
        v->addLayout(booking_parts::iconLine(MaterialIcon::calendarToday, when, box));
    }
    const QString id = p.id;
    // The figures are laid out by size. The desktop has two rows, capacity with bookings and
    // remaining with the chip; the phone has one row of capacity and remaining and leaves the
    // bookings figure out.
    auto* first = new QHBoxLayout;
    first->addWidget(
        figure(QStringLiteral("Capacity: "), ReservableProductsController::capacityOf(p), QStringLiteral("reservableProductCapacity_") + id, box));
    first->addStretch(1);
    if (desktop) {
        QLabel* bookings = figure(QStringLiteral("Bookings: "), c->bookingsFor(id), QStringLiteral("reservableProductBookings_") + id, box);
        bookings->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        first->addWidget(bookings);
        v->addLayout(first);
        auto* second = new QHBoxLayout;
        second->addWidget(figure(QStringLiteral("Remaining: "), c->remainingFor(p), QStringLiteral("reservableProductRemaining_") + id, box));
        second->addStretch(1);
        // The chip only says what a click on the card does.
        QLabel* chip = card::pill(QStringLiteral("View"), colourAtOpacity(AppColors::primary(), 0.10), AppColors::primary(), box);
        chip->setObjectName(QStringLiteral("reservableProductViewChip_") + id);
        second->addWidget(chip);
        v->addLayout(second);
    } else {
        first->addWidget(figure(QStringLiteral("Remaining: "), c->remainingFor(p), QStringLiteral("reservableProductRemaining_") + id, box));
        v->addLayout(first);
    }
    // A button does not take its height from the layout inside it, so the phone's card is given
    // one from its rows, measured after the last of them is in. On the desktop the square grid
    // decides the size of the cell.
    if (!desktop)
        box->setMinimumHeight(std::max(theme::height::card, v->sizeHint().height()));
    card::passClicks(box);
    card::pressWithEnter(box);
    // The product is copied into the handler, because the list can be replaced while the card is
    // still on the screen.
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, p] { fw::spawn(c->openBookingsForProduct(p), QStringLiteral("reservableProducts.open")); });
    return box;
}

// Puts the product cards into the shared listing page for either size. The size decides the back
// button, the search field, the placeholder and whether the cards form a column or a grid;
// loading, failure and emptiness are handled alike.
class ProductsPage final : public fw::ControllerView<ReservableProductsController> {
public:
    ProductsPage(std::shared_ptr<ReservableProductsController> controller, bool desktop)
        : ControllerView(std::move(controller),
                         desktop ? QStringLiteral("BusinessReservableProductsListWebView")
                                 : QStringLiteral("BusinessReservableProductsListMobView"),
                         nullptr)
    {
        ReservableProductsController* c = m_controller.get();
        kit::ListingPageOptions o;
        o.names = QStringLiteral("reservableProducts");
        o.title = QStringLiteral("Reservations");
        if (!desktop)
            o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("reservableProducts.back")); };
        kit::ListingAction refresh{fw::text("textRestart"), QStringLiteral("reservableProductsRefresh"),
                                   [c] { fw::spawn(c->fetch(), QStringLiteral("reservableProducts.refresh")); }};
        refresh.icon = MaterialIcon::refresh;
        o.actions = {refresh};
        o.searchField = desktop;
        o.onSearch = [c](const QString& text) { c->filterList(text); };
        // Placeholders need a running load and an empty list together. If products are there while
        // a load runs, they stay visible.
        o.isLoading = [c] { return c->isLoading.value() && c->products.value().empty(); };
        // A failed read says so in the list's place (Refresh reads again), never "No reservation products".
        o.error = [c] { return c->loadError.value(); };
        // Tests the list after the search, so a search without a match shows the same text as a
        // business without such products.
        o.isEmpty = [c] { return c->filteredProducts().empty(); };
        o.emptyText = QStringLiteral("No reservation products\nAdd reservation rules to a product from Manage Products");
        o.emptyIcon = MaterialIcon::eventAvailable;
        o.skeleton = [desktop](QWidget* holder) { return new ShimmerReservableProducts(desktop, holder); };
        o.cards = [c, desktop](QVBoxLayout* into, QWidget* holder) {
            // The cards are made first, as children of the holder, and placed afterwards. Phone
            // and desktop thus share the loop and differ only in the arrangement.
            std::vector<QWidget*> cards;
            for (const Product& p : c->filteredProducts())
                cards.push_back(productCard(c, p, holder, desktop));
            if (!desktop) {
                for (QWidget* card : cards)
                    into->addWidget(card);
                return;
            }
            // The desktop lays its products out in square cells, as many across as its width holds.
            auto* grid = new kit::SquareGrid(cards, theme::space::l, holder);
            grid->setObjectName(QStringLiteral("reservableProductsGrid"));
            into->addWidget(grid);
        };
        // The unseen revision is left out on purpose of this list: each card's badge watches it
        // alone, so a new notice redraws a badge and not all cards with their pictures.
        o.watchBody = [c](fw::Region& body) {
            body.watch(c->products).watch(c->isLoading).watch(c->loadError).watch(c->searchQuery).watch(appThemeIsDarkMode());
        };
        kit::fillPage(this, kit::listingPage(std::move(o), this), kit::pageInset());
    }
};

} // namespace

// The route's controller is looked up here and passed on, so the page itself knows nothing of
// routes.
QWidget* boardPage(const fw::RouteContext& ctx)
{
    return boardWidget(ctx.find<BusinessReservationsController>(), false);
}

// Takes the controller directly, for a caller that already holds one; both route pages of the
// board end here too. The page is made without a parent, so whoever receives it has to place it in
// a window or layout, or delete it.
QWidget* boardWidget(std::shared_ptr<BusinessReservationsController> controller, bool phone)
{
    return new BoardPage(std::move(controller), phone);
}

QWidget* phoneListPage(const fw::RouteContext& ctx)
{
    return boardWidget(ctx.find<BusinessReservationsController>(), true);
}

// Uses the controller of a single booking, not the board's, so this route must have one of that
// type to find.
QWidget* phoneDetailPage(const fw::RouteContext& ctx)
{
    return new PhoneDetailPage(ctx.find<BusinessReservationDetailController>());
}

// The flag of ProductsPage means desktop, while that of boardWidget means phone. True and false
// therefore stand the other way round in these two functions than in the board's pair.
QWidget* productsDesktopPage(const fw::RouteContext& ctx)
{
    return new ProductsPage(ctx.find<ReservableProductsController>(), true);
}

QWidget* productsPhonePage(const fw::RouteContext& ctx)
{
    return new ProductsPage(ctx.find<ReservableProductsController>(), false);
}

} // namespace business_reservations_views
