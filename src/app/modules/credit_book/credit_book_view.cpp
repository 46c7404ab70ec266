#include "app/modules/credit_book/credit_book_view.h"

#include "app/core/constants/shared_enums.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/layout/listing_captions.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/theme/app_colors.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/modules/credit_book/credit_book_rules.h"
#include "app/modules/credit_book/shared/widgets/credit_book_cards.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace credit_book_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;
using card::fixedCell;
using credit_book::amountText;

QWidget* header(QWidget* holder)
{
    return card::captionRow(QStringLiteral("creditBookHeader"),
                            {{QStringLiteral("Customer Name"), 200, 1},
                             {QStringLiteral("Phone No"), 150},
                             {QStringLiteral("Total Amount"), 120},
                             {QStringLiteral("Remaining"), 120}},
                            holder);
}

QWidget* summaryRow(CreditBookController* c, const CustomerOrders& s, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("creditRow_") + s.receiverInfo.id, holder);
    box->setCheckable(true);
    box->setChecked(c->selected.value() && c->selected.value()->id == s.id);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    h->addWidget(fixedCell(s.receiverInfo.name, 200, box, TextRole::BodyStrong), 1);
    h->addWidget(fixedCell(s.receiverInfo.phoneNo, 150, box));
    h->addWidget(fixedCell(amountText(s.totalAmount), 120, box, TextRole::Figure));
    h->addWidget(fixedCell(amountText(s.remainingAmount), 120, box, TextRole::Figure));
    card::passClicks(box);
    card::pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, s] { fw::spawn(c->selectRow(s), QStringLiteral("creditBook.select")); });
    return box;
}

QPushButton* actionButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace
} // namespace credit_book_view

CreditBookView::CreditBookView(std::shared_ptr<CreditBookController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("CreditBookListingWebView"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebSplitPanelOptions options;
    options.primaryFlex = 9;
    options.secondaryFlex = 4;
    options.stepMode = WebSplitPanelStepMode::selectionDriven;
    options.hasSelection = m_controller->selected.value().has_value();
    options.onBack = [c = m_controller.get()] { c->clearSelection(); };
    auto* split = new WebSplitPanelLayout(buildList(), buildDetail(), options, this);
    layout->addWidget(split);
    m_bindings += m_controller->selected.subscribe(
        [split](const std::optional<CustomerOrders>& s) { split->setHasSelection(s.has_value()); });
}

CreditBookView::~CreditBookView() = default;

QWidget* CreditBookView::page(const fw::RouteContext& ctx)
{
    return new CreditBookView(ctx.find<CreditBookController>());
}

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
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                QFrame* box = card::plain(nullptr);
                box->setObjectName(QStringLiteral("creditBookReceivingCard"));
                auto* v = new QVBoxLayout(box);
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
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{credit_book::kDuePayment, QStringLiteral("Pending Payment")},
                                            {credit_book::kZeroPayment, QStringLiteral("Zero Payment")}};
    };
    o.loadingText = QStringLiteral("Loading the credit book…");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(header(holder));
        for (const CustomerOrders& s : c->summaries.rows.value())
            into->addWidget(summaryRow(c, s, holder));
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->selected); };
    kit::followListing(o, c->summaries);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    layout->addWidget(kit::listingPage(std::move(o), panel));
    return panel;
}

QWidget* CreditBookView::buildDetail()
{
    using namespace credit_book_view;
    CreditBookController* c = m_controller.get();
    auto* region = new fw::Region([c](QVBoxLayout* into) {
        QWidget* holder = into->parentWidget();
        const auto& s = c->selected.value();
        if (!s || s->receiverInfo.name.isEmpty()) {
            QLabel* title = card::text(QStringLiteral("Credit book details"), TextRole::SheetTitle, holder);
            title->setObjectName(QStringLiteral("creditBookDetailPlaceholder"));
            title->setAlignment(Qt::AlignCenter);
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
        if (c->isExportingPdf.value() || c->isLoadingOrders.value()) {
            bar->addWidget(
                card::muted(c->isExportingPdf.value() ? QStringLiteral("Exporting…") : QString(), TextRole::Label, holder));
        } else {
            QPushButton* pdf = actionButton(QStringLiteral("⇩ Export PDF"), QStringLiteral("creditBookExportPdf"), holder);
            pdf->setToolTip(QStringLiteral("Export PDF"));
            QObject::connect(pdf, &QPushButton::clicked, pdf,
                             [c] { fw::spawn(c->exportStatementPdf(), QStringLiteral("creditBook.exportPdf")); });
            bar->addWidget(pdf);
        }
        into->addLayout(bar);

        QFrame* balance = card::plain(holder);
        balance->setObjectName(QStringLiteral("creditBookBalanceCard"));
        auto* bv = new QVBoxLayout(balance);
        bv->addWidget(card::text(s->receiverInfo.name, TextRole::BodyStrong, balance));
        bv->addWidget(card::muted(s->receiverInfo.phoneNo, TextRole::Label, balance));
        auto* bh = new QHBoxLayout;
        bh->addWidget(card::text(QStringLiteral("Remaining"), TextRole::Label, balance), 1);
        QLabel* remaining = card::text(amountText(s->remainingAmount), TextRole::Figure, balance);
        remaining->setObjectName(QStringLiteral("creditBookRemaining"));
        bh->addWidget(remaining);
        bv->addLayout(bh);
        into->addWidget(balance);

        auto* tabs = new QHBoxLayout;
        const QStringList labels{QStringLiteral("Received History"), QStringLiteral("Orders")};
        const QStringList names{QStringLiteral("creditBookTabReceived"), QStringLiteral("creditBookTabOrders")};
        for (int i = 0; i < 2; ++i) {
            QPushButton* tab = actionButton(labels[i], names[i], holder);
            tab->setCheckable(true);
            tab->setChecked(c->detailTab.value() == i);
            QObject::connect(tab, &QPushButton::clicked, tab, [c, i] { c->detailTab.set(i); });
            tabs->addWidget(tab);
        }
        tabs->addStretch(1);
        into->addLayout(tabs);

        if (c->isLoadingOrders.value())
            into->addWidget(card::muted(QStringLiteral("Loading…"), TextRole::Body, holder));
        else if (c->detailTab.value() == 0)
            credit_book::settlementCards(*c, into, holder);
        else
            credit_book::orderCards(*c, into, holder);
        into->addStretch(1);

        if (c->canRecordSettlement()) {
            QPushButton* settle =
                kit::primaryButton(QStringLiteral("Settlements"), QStringLiteral("creditBookRecordPayment"), holder);
            QObject::connect(settle, &QPushButton::clicked, settle,
                             [c] { fw::spawn(c->recordPayment(), QStringLiteral("creditBook.recordPayment")); });
            into->addWidget(settle);
        }
    });
    region->setObjectName(QStringLiteral("creditBookDetail"));
    region->body()->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    region->watch(c->selected).watch(c->linkedOrders).watch(c->isLoadingOrders).watch(c->detailTab).watch(c->isExportingPdf);
    return region;
}
