/*
 * Lays out the credit book as a customer list beside a detail pane, both reading one controller.
 * Clicking a row hands a copy of its summary to the controller's selectRow. The observable
 * `selected` then drives the rest: a subscription tells the split panel whether there is a
 * selection, the list body redraws to move the checked mark, and the detail region rebuilds
 * itself. The lambdas hold a plain controller pointer, which is valid because the view keeps the
 * shared one. Amounts and the settlement and order cards come from the shared credit_book helpers.
 */
#include "app/modules/credit_book/credit_book_view.h"

#include "app/core/constants/shared_enums.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/listing_captions.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/modules/credit_book/credit_book_rules.h"
#include "app/modules/credit_book/shared/widgets/credit_book_cards.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace credit_book_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;
using card::fixedCell;
using credit_book::amountText;

// The columns' design widths, through the platform's size scaler; the name takes what is left.
int columnWidth(int design)
{
    // Headings, rows and the loading skeleton all pass the same design numbers (230, 180, 140,
    // 140) through here, so they round alike and the columns stay in line. Change a width in all
    // three places together.
    return qRound(customSizeScaler(design));
}

// The name column gives way in a panel narrower than the four design widths, down to what its
// heading needs, so the amounts at the end are never cut off by the panel's edge; a long name
// takes a second line.
void nameGivesWay(QLabel* name)
{
    // Measured in the label's own font, with 4 pixels to spare.
    const int floor = name->fontMetrics().horizontalAdvance(QStringLiteral("Customer Name")) + 4;
    // The smaller value wins: a heading that needs 110 pixels in a 230 column gives a minimum of
    // 110, but if scaling shrinks the column to 90 the minimum is 90, never more than the design
    // width.
    name->setMinimumWidth(std::min(floor, columnWidth(230)));
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so an upper bound set on the label earlier no
    // longer keeps it from taking spare width.
    name->setMaximumWidth(QWIDGETSIZE_MAX);
    // Keeps the vertical policy and replaces the horizontal one. It comes before setWordWrap
    // because a newly made QSizePolicy has no height-for-width flag; QLabel sets that flag when
    // wrapping is turned on, and replacing the policy afterwards would drop it.
    name->setSizePolicy(QSizePolicy::Expanding, name->sizePolicy().verticalPolicy());
    name->setWordWrap(true);
}

// The extra 1 on the name column matches the stretch that summaryRow gives its name cell, so
// heading and cells widen together.
QWidget* header(QWidget* holder)
{
    QWidget* row = card::captionRow(QStringLiteral("creditBookHeader"),
                                    {{QStringLiteral("Customer Name"), columnWidth(230), 1},
                                     {QStringLiteral("Phone No"), columnWidth(180)},
                                     {QStringLiteral("Total Amount"), columnWidth(140)},
                                     {QStringLiteral("Remaining"), columnWidth(140)}},
                                    holder);
    // Relies on the captions being direct children of the row in column order, so that the first
    // one is "Customer Name". If none are found the row is returned with its design widths.
    const QList<QLabel*> captions = row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!captions.isEmpty())
        nameGivesWay(captions.front());
    return row;
}

// Builds one row as a checkable button holding four cells. It is made afresh whenever the list
// body is redrawn, so it keeps no state of its own beyond the copy of the summary in its click
// handler.
QWidget* summaryRow(CreditBookController* c, const CustomerOrders& s, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("creditRow_") + s.receiverInfo.id, holder);
    box->setCheckable(true);
    // The mark goes by the summary's id, while the object name above goes by the receiver's. It is
    // worked out only here, at build time, which is why buildList has the body watch `selected`.
    box->setChecked(c->selected.value() && c->selected.value()->id == s.id);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    QLabel* name = fixedCell(s.receiverInfo.name, columnWidth(230), box, TextRole::BodyStrong);
    nameGivesWay(name);
    h->addWidget(name, 1);
    h->addWidget(fixedCell(s.receiverInfo.phoneNo, columnWidth(180), box));
    h->addWidget(fixedCell(amountText(s.totalAmount), columnWidth(140), box, TextRole::Figure));
    h->addWidget(fixedCell(amountText(s.remainingAmount), columnWidth(140), box, TextRole::Figure));
    card::passClicks(box);
    card::pressWithEnter(box);
    // `s` is captured by value because the caller's reference points into the controller's row
    // list, which may have been replaced by the time of the click. With `box` as context the
    // connection ends when the row is deleted.
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, s] { fw::spawn(c->selectRow(s), QStringLiteral("creditBook.select")); });
    return box;
}

} // namespace
} // namespace credit_book_view

// Builds both panes once and puts them in a split panel with flexes of 9 for the list and 4 for
// the detail. Later changes reach the panes through their regions, not by building the view again.
CreditBookView::CreditBookView(std::shared_ptr<CreditBookController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("CreditBookListingWebView"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebSplitPanelOptions options;
    options.primaryFlex = 9;
    options.secondaryFlex = 4;
    options.stepMode = WebSplitPanelStepMode::selectionDriven;
    // Covers a selection the controller already holds when the view opens; the subscription below
    // follows the later changes.
    options.hasSelection = m_controller->selected.value().has_value();
    // Going back only clears the controller's selection. The panel learns of it through the
    // subscription, so there is one path for closing the detail, whoever clears the selection.
    options.onBack = [c = m_controller.get()] { c->clearSelection(); };
    auto* split = new WebSplitPanelLayout(buildList(), buildDetail(), options, this);
    layout->addWidget(split);
    // The lambda holds a bare pointer to `split`, a child of this view, so the subscription is
    // kept in the view's own m_bindings.
    m_bindings += m_controller->selected.subscribe(
        [split](const std::optional<CustomerOrders>& s) { split->setHasSelection(s.has_value()); });
}

CreditBookView::~CreditBookView() = default;

// The view is returned without a parent, so whoever receives it must take ownership.
QWidget* CreditBookView::page(const fw::RouteContext& ctx)
{
    return new CreditBookView(ctx.find<CreditBookController>());
}

// Fills one ListingPageOptions with callbacks over the controller and gives it to
// kit::listingPage. The callbacks read the controller when they are called, whereas the business
// check for the back button is made just once, here; an id of blanks counts as no business.
QWidget* CreditBookView::buildList()
{
    using namespace credit_book_view;
    CreditBookController* c = m_controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("creditBook");
    o.title = QStringLiteral("Credit Book");
    // Without a business the page stands outside the business shell and its side menu: it offers
    // its own way back.
    if (c->business().id.trimmed().isEmpty())
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("creditBook.back")); };
    o.header = [c](QWidget* parent) -> QWidget* {
        // Only receivingAmountText is watched, so the card, title included, is drawn again when
        // the total changes and not with each change of the rows.
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                // Made without a parent; adding it to `into` at the end gives it the region's
                // widget as parent.
                QFrame* box = card::plain(nullptr);
                box->setObjectName(QStringLiteral("creditBookReceivingCard"));
                auto* row = new QHBoxLayout(box);
                QLabel* shop = card::iconWell(MaterialIcon::storefront, AppColors::successStatic(), box);
                shop->setObjectName(QStringLiteral("creditBookReceivingIcon"));
                row->addWidget(shop, 0, Qt::AlignTop);
                auto* v = new QVBoxLayout;
                row->addLayout(v, 1);
                v->addWidget(card::text(c->title(), TextRole::BodyStrong, box));
                auto* h = new QHBoxLayout;
                h->addWidget(card::muted(QStringLiteral("Total to be received"), TextRole::Label, box), 1);
                QLabel* figure = card::text(c->receivingAmountText.value(), TextRole::Figure, box);
                figure->setObjectName(QStringLiteral("creditBookReceivingAmount"));
                h->addWidget(figure);
                v->addLayout(h);
                into->addWidget(box);
            },
            parent);
        region->watch(c->receivingAmountText);
        return region;
    };
    o.searchPlaceholder = QStringLiteral("Search...");
    // The balance filter is the bar's pair of tabs, the one in force filled.
    const auto balanceTab = [c](const QString& id, const QString& label) {
        // The last entry is asked whether this tab is the one in force. With `tab` at ZERO_PAYMENT
        // it is true for "creditBookTabZERO_PAYMENT" and false for "creditBookTabDUE_PAYMENT", so
        // no separate flag has to be kept in step.
        return kit::ListingAction{label,
                                  QStringLiteral("creditBookTab") + id,
                                  [c, id] { c->summaries.setTab(id); },
                                  false,
                                  {},
                                  {},
                                  [c, id] { return c->summaries.tab.value() == id; }};
    };
    o.actions = {balanceTab(credit_book::kDuePayment, QStringLiteral("Pending Payment")),
                 balanceTab(credit_book::kZeroPayment, QStringLiteral("Zero Payment"))};
    // While a page loads: the table's placeholder rows, as many as a page holds, on its columns.
    o.skeleton = [c](QWidget* parent) -> QWidget* {
        auto* skeleton = new grid::TableSkeleton(parent);
        skeleton->setObjectName(QStringLiteral("creditBookSkeleton"));
        // The casts to qreal are needed because braces do not allow an int variable to narrow to a
        // floating-point value. The page size is read when the skeleton is made, so it follows the
        // pager's current choice.
        skeleton->setSkeleton({{QStringLiteral("name"), qreal(columnWidth(230))},
                               {QStringLiteral("phoneNo"), qreal(columnWidth(180))},
                               {QStringLiteral("totalAmount"), qreal(columnWidth(140))},
                               {QStringLiteral("remainingAmount"), qreal(columnWidth(140))}},
                              c->summaries.pageSize.value(), columnWidth(50), columnWidth(50), true);
        return skeleton;
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        // The headings belong to the body and are made again with the rows at each redraw.
        into->addWidget(header(holder));
        for (const CustomerOrders& s : c->summaries.rows.value())
            into->addWidget(summaryRow(c, s, holder));
    };
    // `selected` is watched for the checked mark that summaryRow computes, and the tab for the
    // balance filter.
    o.watchBody = [c](fw::Region& body) { body.watch(c->selected).watch(c->summaries.tab); };
    o.onSearch = [c](const QString& text) { c->onSearchQueryChanged(text); };
    // Takes the options themselves, so `pager` and `pages` are assigned after it and the values
    // given below are the ones that hold.
    kit::followListing(o, c->summaries);
    // Pages of 5, 10, 20 or 50 customers, 10 to start.
    o.pager = nullptr;
    o.pages = kit::listingTablePages(c->summaries);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    // The options are moved from here, so anything to be set on them has to come earlier.
    layout->addWidget(kit::listingPage(std::move(o), panel));
    return panel;
}

// Builds the pane as one region whose builder draws everything from the controller's present
// values: a hint when there is nobody to show, otherwise name, balance, tabs, cards and the
// settlement button.
QWidget* CreditBookView::buildDetail()
{
    using namespace credit_book_view;
    CreditBookController* c = m_controller.get();
    auto* region = new fw::Region([c](QVBoxLayout* into) {
        QWidget* holder = into->parentWidget();
        const auto& s = c->selected.value();
        // A selected summary without a receiver name gets the hint as well, although the split
        // panel, which looks only at has_value(), counts it as a selection.
        if (!s || s->receiverInfo.name.isEmpty()) {
            QLabel* title = card::text(QStringLiteral("Credit book details"), TextRole::SheetTitle, holder);
            title->setObjectName(QStringLiteral("creditBookDetailPlaceholder"));
            title->setAlignment(Qt::AlignCenter);
            // This stretch and its twin below the hint centre the two labels vertically.
            into->addStretch(1);
            into->addWidget(title);
            QLabel* hint =
                card::muted(QStringLiteral("Select a customer row in the list to view balance, settlements, and linked orders."),
                            TextRole::Body, holder);
            hint->setAlignment(Qt::AlignCenter);
            hint->setWordWrap(true);
            into->addWidget(hint);
            into->addStretch(1);
            return;
        }
        auto* bar = new QHBoxLayout;
        QLabel* name = card::text(s->receiverInfo.name, TextRole::PageTitle, holder);
        name->setObjectName(QStringLiteral("creditBookDetailTitle"));
        bar->addWidget(name, 1);
        // The export button is absent during an export or while orders load, so no export can be
        // started from here then. Exporting takes precedence for the text; loading alone leaves
        // the label empty.
        if (c->isExportingPdf.value() || c->isLoadingOrders.value()) {
            bar->addWidget(
                card::muted(c->isExportingPdf.value() ? QStringLiteral("Exporting…") : QString(), TextRole::Label, holder));
        } else {
            QToolButton* pdf = kit::withToolTip(kit::iconToolButton(
                MaterialIcon::pictureAsPdf, 22, AppColors::primary(), QStringLiteral("creditBookExportPdf"),
                QStringLiteral("Export PDF"), [c] { fw::spawn(c->exportStatementPdf(), QStringLiteral("creditBook.exportPdf")); },
                holder));
            kitlooks::bareIconButton(pdf);
            bar->addWidget(pdf);
        }
        into->addLayout(bar);

        // The balance of a customer who owes: the received mark on a green tile beside the name,
        // the phone and what remains.
        QFrame* balance = card::tinted(AppColors::successStatic(), holder);
        balance->setObjectName(QStringLiteral("creditBookBalanceCard"));
        auto* brow = new QHBoxLayout(balance);
        QLabel* mark = card::iconWell(MaterialIcon::callReceived, AppColors::successStatic(), balance);
        mark->setObjectName(QStringLiteral("creditBookBalanceIcon"));
        brow->addWidget(mark, 0, Qt::AlignTop);
        auto* bv = new QVBoxLayout;
        brow->addLayout(bv, 1);
        bv->addWidget(card::text(s->receiverInfo.name, TextRole::BodyStrong, balance));
        bv->addWidget(card::muted(s->receiverInfo.phoneNo, TextRole::Label, balance));
        auto* bh = new QHBoxLayout;
        bh->addWidget(card::text(QStringLiteral("Remaining"), TextRole::Label, balance), 1);
        QLabel* remaining = card::text(amountText(s->remainingAmount), TextRole::Figure, balance);
        remaining->setObjectName(QStringLiteral("creditBookRemaining"));
        bh->addWidget(remaining);
        bv->addLayout(bh);
        into->addWidget(balance);

        kit::ListingTabs tabs;
        // The same prefix as the list's balance tabs; the ids "Received" and "Orders" keep the two
        // sets apart.
        tabs.prefix = QStringLiteral("creditBookTab");
        tabs.tabs = [] {
            return std::vector<kit::ListingTab>{{QStringLiteral("Received"), QStringLiteral("Received History")},
                                                {QStringLiteral("Orders"), QStringLiteral("Orders")}};
        };
        // The controller stores the tab as a number: 0 is "Received" and any other value reads as
        // "Orders". onTab is the reverse, so both must change together if a tab is added.
        tabs.selected = [c] { return c->detailTab.value() == 0 ? QStringLiteral("Received") : QStringLiteral("Orders"); };
        tabs.onTab = [c](const QString& id) { c->detailTab.set(id == QLatin1String("Received") ? 0 : 1); };
        into->addWidget(kit::listingTabs(std::move(tabs), holder));

        // While the linked orders load either tab shows its placeholder list.
        if (c->isLoadingOrders.value()) {
            // The first argument is true on the orders tab, so the placeholder can differ between
            // the tabs.
            auto* placeholder = new ShimmerCreditBookRightPanelList(c->detailTab.value() == 1, 8, holder);
            placeholder->setObjectName(QStringLiteral("creditBookDetailPlaceholderList"));
            into->addWidget(placeholder);
        }
        else if (c->detailTab.value() == 0)
            credit_book::settlementCards(*c, into, holder);
        else
            credit_book::orderCards(*c, into, holder);
        // Takes the spare height, which keeps the settlement button at the bottom of the pane when
        // there are few cards.
        into->addStretch(1);

        if (c->canRecordSettlement()) {
            QPushButton* settle =
                kit::primaryButton(QStringLiteral("Settlements"), QStringLiteral("creditBookRecordPayment"), holder);
            // The device pixel ratio is passed so that the icon stays sharp: 18 logical pixels
            // cover 36 device pixels at a ratio of 2.
            settle->setIcon(QIcon(materialicons::pixmap(MaterialIcon::payments, 18, AppColors::staticWhite(),
                                                         settle->devicePixelRatioF())));
            QObject::connect(settle, &QPushButton::clicked, settle,
                             [c] { fw::spawn(c->recordPayment(), QStringLiteral("creditBook.recordPayment")); });
            into->addWidget(settle);
        }
    });
    region->setObjectName(QStringLiteral("creditBookDetail"));
    region->body()->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    // A change in any of these redraws the whole pane. linkedOrders is not read in this function
    // but is watched for the card builders, which are given the controller itself.
    region->watch(c->selected).watch(c->linkedOrders).watch(c->isLoadingOrders).watch(c->detailTab).watch(c->isExportingPdf);
    return region;
}
