/*
 * Builds the phone's credit book pages by filling kit::ListingPageOptions and passing them to
 * kit::listingPage. One list view serves both the home and the history, choosing by the
 * controller's screen() when it is constructed. A tap on a card passes a copy of the summary to
 * openSummary, and buildScreen draws a single customer's page from the controller's `selected`.
 * Small regions watch the controller's values, so totals, balance, tabs and cards are redrawn
 * without building the page again.
 */
#include "app/modules/credit_book/mobile/views/credit_book_phone_views.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/modules/credit_book/credit_book_rules.h"
#include "app/modules/credit_book/shared/widgets/credit_book_cards.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace credit_book_phone {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;
using credit_book::amountText;

// Installs the layout on the page and returns it. Call it once per page, since Qt refuses a second
// layout on a widget that already has one.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    return root;
}

// The balance card: the party's name and phone, then the caption and the amount.
QFrame* balanceCard(const QString& name, const QString& phone, const QString& caption, const QString& figure,
                    const QString& objectName, QWidget* parent)
{
    // The to-be-received card: framed in green with the received mark on a green tile.
    QFrame* box = card::tinted(AppColors::successStatic(), parent);
    // The given name is also the stem for two children: "creditBookReceivingCard" yields
    // "creditBookReceivingCardIcon" and "creditBookReceivingCardAmount".
    box->setObjectName(objectName);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    QLabel* mark = card::iconWell(MaterialIcon::callReceived, AppColors::successStatic(), box);
    mark->setObjectName(objectName + QStringLiteral("Icon"));
    h->addWidget(mark, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    // An empty name or phone adds no label and so leaves no blank line. The list page passes no
    // phone, and its card has just the title above the amount line.
    if (!name.isEmpty())
        v->addWidget(card::text(name, TextRole::BodyStrong, box));
    if (!phone.isEmpty())
        v->addWidget(card::muted(phone, TextRole::Label, box));
    auto* line = new QHBoxLayout;
    line->addWidget(card::muted(caption, TextRole::Label, box, 600), 1);
    QLabel* value = card::text(figure, TextRole::Figure, box);
    value->setObjectName(objectName + QStringLiteral("Amount"));
    line->addWidget(value);
    v->addLayout(line);
    h->addLayout(v, 1);
    return box;
}

// One summary of the list: the other party, their phone, what is still owed and which way; a tap
// opens the summary.
QWidget* summaryCard(CreditBookController* c, const CustomerOrders& s, QWidget* holder)
{
    // The object name uses the receiver's id even on rows that show the sender.
    QPushButton* box = card::tappable(QStringLiteral("creditRow_") + s.receiverInfo.id, holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    // The home marks a receivable row with the received sign in green and any other with the
    // pending one in the primary colour; the history marks every row pending, in a neutral tint.
    const bool history = c->screen() == CreditBookScreen::history;
    // Only this exact value makes a row receivable; any other, an empty one included, is shown as
    // "To be paid".
    const bool receivable = s.tempStatus == QLatin1String("ALL_RECEIVING");
    QLabel* mark = card::iconWell(!history && receivable ? MaterialIcon::callReceived : MaterialIcon::callMade,
                                  history      ? AppColors::instance().shade500
                                  : receivable ? AppColors::successStatic()
                                               : AppColors::primary(),
                                  box);
    mark->setObjectName(QStringLiteral("creditRowIcon_") + s.receiverInfo.id);
    h->addWidget(mark);
    // The other party depends on the direction: for a receivable row it is the receiver, who owes,
    // and otherwise the sender, who is owed. This holds in the history too, where the mark alone
    // ignores the direction.
    const QString partyName = receivable ? s.receiverInfo.name : s.senderInfo.name;
    const QString partyPhone = receivable ? s.receiverInfo.phoneNo : s.senderInfo.phoneNo;
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    // A long name is cut short here, unlike the desktop row, which wraps it.
    QLabel* name = card::elided(partyName, TextRole::BodyStrong, box);
    name->setObjectName(QStringLiteral("creditRowName"));
    v->addWidget(name);
    v->addWidget(card::muted(partyPhone, TextRole::Label, box));
    auto* line = new QHBoxLayout;
    // The amount is green when receivable on either screen. When payable it is in the danger
    // colour in the history and in the primary colour on the home.
    const QColor ink = receivable ? AppColors::successStatic() : history ? AppColors::dangerStatic() : AppColors::primary();
    const QString label = receivable ? QStringLiteral("To be received") : QStringLiteral("To be paid");
    // The history leaves the caption in the ordinary text colour, so there the amount alone shows
    // the direction by colour.
    QLabel* caption = history ? card::text(label, TextRole::Label, box)
                              : card::inked(label, TextRole::Label, receivable ? AppColors::successStatic() : AppColors::primary(), box);
    caption->setObjectName(QStringLiteral("creditRowLabel"));
    line->addWidget(caption, 1);
    QLabel* amount = card::inked(amountText(s.remainingAmount), TextRole::Figure, ink, box);
    amount->setObjectName(QStringLiteral("creditRowAmount"));
    line->addWidget(amount);
    v->addLayout(line);
    h->addLayout(v, 1);
    card::passClicks(box);
    card::pressWithEnter(box);
    // The handler owns its copy of the summary, as `s` refers into the row list, which a reload
    // may replace before the tap.
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, s] { fw::spawn(c->openSummary(s), QStringLiteral("creditBook.openSummary")); });
    return box;
}

} // namespace
} // namespace credit_book_phone

// Sets up the options for either screen, then builds the page from them. The view holds the shared
// controller, which keeps the plain pointer in the callbacks valid.
CreditBookPhoneListView::CreditBookPhoneListView(std::shared_ptr<CreditBookController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using namespace credit_book_phone;
    CreditBookController* c = m_controller.get();
    // Read once, so a view remains home or history for its whole life; the object name, title and
    // action below all follow from it.
    const bool history = c->screen() == CreditBookScreen::history;
    setObjectName(history ? QStringLiteral("CreditBookHistoryView") : QStringLiteral("CreditBookListingView"));
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("creditBook"), history ? QStringLiteral("History") : QStringLiteral("Credit Book"),
                            [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("creditBook.back")); });
    // The history offers a reload of the same listing, while the home offers the way to the
    // history.
    if (history)
        o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("creditBookRefresh"),
                      [c] { fw::spawn(c->summaries.reload(), QStringLiteral("creditBook.refresh")); }}};
    else
        o.actions = {{QStringLiteral("🕘 History"), QStringLiteral("creditBookHistory"), [] {
                          // There may be no root navigator, in which case the button does nothing.
                          // The result of the navigation is dropped on purpose, as nothing here
                          // waits for it.
                          if (fw::Navigator* n = fw::Navigator::root())
                              (void)n->toNamed(Routes::CREDIT_BOOK_HISTORY);
                      }}};
    // Both screens show this total, redrawn when its text changes.
    o.header = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                into->addWidget(balanceCard(c->title(), QString(), QStringLiteral("Total to be received"),
                                            c->receivingAmountText.value(), QStringLiteral("creditBookReceivingCard"),
                                            into->parentWidget()));
            },
            parent);
        region->watch(c->receivingAmountText);
        return region;
    };
    // Fifteen shimmering cards shaped like the rows while a page loads.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        return new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::creditBookMobile, parent);
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const CustomerOrders& s : c->summaries.rows.value())
            into->addWidget(summaryCard(c, s, holder));
    };
    o.onSearch = [c](const QString& text) { c->onSearchQueryChanged(text); };
    // Called before `pager` and `pages` are set, because it works on the same options and the
    // assignments that follow must have the last word.
    kit::followListing(o, c->summaries);
    // The pager with rows per page, under the rows while there are any.
    o.pager = nullptr;
    o.pages = kit::listingTablePages(c->summaries);
    // On a phone's width the drop-down goes without "Rows per page"; "Previous" and "Next" keep
    // their words and the page buttons scroll between them.
    o.compactPages = true;
    o.compactPagesWords = true;
    pageLayout(this)->addWidget(kit::listingPage(std::move(o), this));
}

CreditBookPhoneListView::~CreditBookPhoneListView() = default;

// Returns the view without a parent; the receiver takes ownership.
QWidget* CreditBookPhoneListView::page(const fw::RouteContext& ctx)
{
    return new CreditBookPhoneListView(ctx.find<CreditBookController>());
}

// Fills an existing view with the page of the selected customer. It installs the view's layout, so
// it is meant to run once for a view.
void buildScreen(CreditBookClientOrdersView& view)
{
    using namespace credit_book_phone;
    CreditBookController* c = view.controller();
    // Returns a copy, with an empty summary when nothing is selected, so callers can read its
    // fields without a check. It looks at `selected` anew on each call.
    const auto shown = [c] { return c->selected.value().value_or(CustomerOrders{}); };
    // The title is the name at the time of building; the balance card below follows later changes
    // of the selection.
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("creditClient"), shown().receiverInfo.name, [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("creditBook.client.back"));
    });
    o.actionsRow = true;
    kit::ListingAction settle{QStringLiteral("Settlements"), QStringLiteral("creditBookRecordPayment"),
                              [c] { fw::spawn(c->recordPayment(), QStringLiteral("creditBook.recordPayment")); }};
    settle.primary = true;
    // Asked through a callback, so the button's visibility comes from the controller's present
    // state and is not fixed when the page is built.
    settle.shownWhen = [c] { return c->canRecordSettlement(); };
    o.actions = {settle};
    o.searchField = false;
    // Decided once: when the card is not to be shown, no header is set at all.
    if (c->topCardVisible())
        o.header = [c, shown](QWidget* parent) -> QWidget* {
            auto* region = new fw::Region(
                [shown](QVBoxLayout* into) {
                    // Takes the selection afresh at each redraw, so a changed remaining amount
                    // appears as soon as `selected` is updated. `shown` is captured by value, as
                    // the local one is gone by then.
                    const CustomerOrders s = shown();
                    into->addWidget(balanceCard(s.receiverInfo.name, s.receiverInfo.phoneNo, QStringLiteral("Remaining"),
                                                amountText(s.remainingAmount), QStringLiteral("creditBookBalanceCard"),
                                                into->parentWidget()));
                },
                parent);
            region->watch(c->selected);
            return region;
        };
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{QStringLiteral("Received"), QStringLiteral("Received History")},
                                            {QStringLiteral("Invoice"), QStringLiteral("Orders")}};
    };
    o.selectedTab = [c] { return c->detailTab.value() == 0 ? QStringLiteral("Received") : QStringLiteral("Invoice"); };
    // Here "Invoice" is the id for tab 1 and any other id gives 0. The desktop pane names its
    // second tab "Orders" and falls to 1 instead, so ids cannot be swapped between the two.
    o.onTab = [c](const QString& id) { c->detailTab.set(id == QLatin1String("Invoice") ? 1 : 0); };
    // The tabs wait for the orders, as the orders tab would otherwise open empty: their pills
    // shimmer in the strip's place meanwhile.
    o.tabsSkeletonWhileLoading = true;
    o.isLoading = [c] { return c->isLoadingOrders.value(); };
    // The page is never reported as empty, which leaves it to the card builders to show a customer
    // without settlements or orders.
    o.isEmpty = [] { return false; };
    // The settlements wait under fifteen shimmering cards; the orders tab has no placeholder.
    o.skeleton = [c](QWidget* parent) -> QWidget* {
        if (c->detailTab.value() != 0)
            return new QWidget(parent);
        return new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::creditBookMobile, parent);
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        // Uses the card builders of the desktop pane; the extra `true` for settlements is passed
        // only on the phone.
        if (c->detailTab.value() == 0)
            credit_book::settlementCards(*c, into, holder, true);
        else
            credit_book::orderCards(*c, into, holder);
    };
    // linkedOrders is watched for the sake of the card builders, which read from the controller
    // they are given.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->selected).watch(c->linkedOrders).watch(c->isLoadingOrders).watch(c->detailTab);
    };
    // The tab strip is a region apart from the body, so it needs its own watch: one change of
    // detailTab both moves the marked tab and swaps the cards.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->detailTab); };
    pageLayout(&view)->addWidget(kit::listingPage(std::move(o), &view));
}
