/*
 * Builds the loyalty screens from the kit's listing and form parts: a table of customers with
 * their points, one customer's figures over the ledger of movements, and the settings form. A page
 * function takes its controller from the route context, gives the kit callbacks that read the
 * controller's observable values, and wraps the result in Page, which holds the controller while
 * the widget lives. Presses and searches go back to the controller, with asynchronous work started
 * through fw::spawn. Regions rebuild their content when a watched value changes, so a value that
 * is read but not watched shows its change only at the next rebuild.
 */
#include "app/base/number_format.h"
#include "app/modules/loyalty/loyalty_views.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/theme/material_icon.h"
#include "framework/subscription.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/loyalty/loyalty_controllers.h"
#include "app/modules/loyalty/loyalty_settings_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace loyalty_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// One column of a row. The width is fixed because the header and the ledger rows are separate
// widgets with layouts of their own, and only equal widths keep a column straight from one to the
// next.
QLabel* cell(const QString& text, int width, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text, role, parent);
    l->setFixedWidth(width);
    return l;
}

// Labels and widths are read by the same index, so `widths` needs at least as many entries as
// `labels`. Only the first column gets stretch, as in ledgerRow: with {180, 100, 110, 90, 90} the
// date has stretch 1 and the other four have 0.
QWidget* headerRow(const QStringList& labels, const QList<int>& widths, const QString& name, QWidget* holder)
{
    auto* row = new QWidget(holder);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    // The side insets go with those of ledgerRow (xl on the left, l on the right), the left one
    // here being a pixel wider. Change them in both places or the titles drift from their columns.
    h->setContentsMargins(theme::space::xl + 1, 0, theme::space::l, 0);
    h->setSpacing(theme::space::l);
    for (int i = 0; i < labels.size(); ++i)
        h->addWidget(cell(labels[i], widths[i], row, TextRole::Label), i == 0 ? 1 : 0);
    return row;
}

// A page that keeps its controller alive and lays the listing out with the page's margins.
class Page : public QWidget {
public:
    // The controller is taken as the base type, so one class serves the three pages. `name`
    // becomes the object name by which the page can be found in the widget tree.
    Page(std::shared_ptr<BaseController> controller, const QString& name, QWidget* content) : m_controller(std::move(controller))
    {
        setObjectName(name);
        kit::fillPage(this, content, kit::pageInset());
    }

private:
    // Never read: holding it is the point. The callbacks inside the content capture the controller
    // as a plain pointer, which stays valid only while somebody owns the controller.
    std::shared_ptr<BaseController> m_controller;
};

// A customer's row of the table: the name, the contact (the e-mail over the phone when there are
// both, else the one there is), the four figures and the "›" that says the row opens.
grid::DataGridRow customerRow(const LoyaltyCustomerWalletRow& r)
{
    using grid::TableDesignUtil;
    // The cells follow the order of the columns in customersPage and are named by the same keys,
    // so a column added, renamed or moved there needs the same change here.
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("name"), r.name));
    // The two-line cell is used only when both values exist. With just a phone number the plain
    // cell shows the phone, with just an e-mail the e-mail, and with neither it shows an empty
    // phone number, so the row still has a cell for the column.
    if (!r.email.isEmpty() && !r.phoneNo.isEmpty())
        row.cells.push_back(TableDesignUtil::customerSubtitleDataGridCell(r.email, r.phoneNo));
    else
        row.cells.push_back(TableDesignUtil::normalDataGridCell(TableDesignUtil::kContactColumn, r.email.isEmpty() ? r.phoneNo : r.email));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("available"), QString::number(r.available)));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("totalEarned"), QString::number(r.totalEarned)));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("totalRedeemed"), QString::number(r.totalRedeemed)));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("totalExpired"), QString::number(r.totalExpired)));
    row.cells.push_back(TableDesignUtil::normalDataGridCell(TableDesignUtil::kActionColumn, QStringLiteral("›"), {.alignLeft = false}));
    return row;
}

enum class FigureInk { Plain, Gain, Muted };

// The number gets an object name derived from the card's: "loyaltyAvailable" names the card and
// "loyaltyAvailableValue" the figure in it. The value is written out whole, with no grouping or
// shortening.
QWidget* figureCard(const QString& label, int64_t value, const QString& name, QWidget* parent, FigureInk ink = FigureInk::Plain)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->addWidget(card::muted(label, TextRole::Label, box));
    QLabel* figure = card::text(QString::number(value), TextRole::PageTitle, box);
    figure->setObjectName(name + QStringLiteral("Value"));
    // The points still to spend read green; the expired ones step back.
    if (ink == FigureInk::Gain)
        kitlooks::tintedText(figure, [] { return AppColors::instance().success; }, true);
    else if (ink == FigureInk::Muted)
        kitlooks::tintedText(figure, [] { return AppColors::instance().shade500; }, true);
    v->addWidget(figure);
    return box;
}

QWidget* ledgerRow(const LoyaltyLedgerEntry& e, int index, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    // The index serves only the names: the first row is "loyaltyTx_0" and its points
    // "loyaltyTxPoints_0". It counts the rows being drawn, not the customer's whole history, so
    // the same name stands for another movement on the next page.
    box->setObjectName(QStringLiteral("loyaltyTx_") + QString::number(index));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    h->addWidget(cell(e.dateText(), 180, box), 1);
    h->addWidget(cell(e.type, 100, box));
    h->addWidget(cell(e.orderText(), 110, box));
    // Points gained read green, so earnings stand apart from redemptions and expiries at a glance.
    QLabel* points = cell(e.signedPointsLabel(), 90, box, TextRole::BodyStrong);
    points->setObjectName(QStringLiteral("loyaltyTxPoints_") + QString::number(index));
    // The match is exact and case-sensitive. Any other direction, an empty one included, keeps the
    // label's ordinary ink; the sign itself comes from signedPointsLabel and does not depend on
    // this test.
    if (e.direction == QLatin1String("credit"))
        kitlooks::tintedText(
            points, [] { return AppColors::instance().success; }, true);
    h->addWidget(points);
    h->addWidget(cell(QString::number(e.balanceAfter), 90, box));
    return box;
}

// The header's shape while the customer's first detail loads: the name's and the contact's bars,
// and the four figure cards, each a short label bar over a taller value bar.
QWidget* loyaltyHeaderSkeleton(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("loyaltyHeaderSkeleton"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::space::m);
    column->addWidget(new ShimmerBox(180, 22, 4, holder), 0, Qt::AlignLeft);
    column->addWidget(new ShimmerBox(240, 14, 4, holder), 0, Qt::AlignLeft);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(theme::space::xl);
    // The boxes share the width with stretch 1 each, as the real figure cards do, so the columns
    // stand in the same places when the figures replace the bars.
    for (int i = 0; i < 4; ++i) {
        QFrame* box = card::plain(holder);
        auto* v = new QVBoxLayout(box);
        v->setSpacing(theme::space::m);
        v->addWidget(new ShimmerBox(70, 13, 4, box), 0, Qt::AlignLeft);
        v->addWidget(new ShimmerBox(60, 26, 4, box), 0, Qt::AlignLeft);
        cards->addWidget(box, 1);
    }
    column->addLayout(cards);
    return holder;
}

} // namespace

QWidget* customersPage(const fw::RouteContext& ctx)
{
    // The callbacks below capture the plain pointer `c`; the shared pointer handed to Page at the
    // end is what keeps it valid while the page is up. Capturing the shared pointer in them
    // instead would make each callback an owner too.
    auto controller = ctx.find<LoyaltyCustomersController>();
    LoyaltyCustomersController* c = controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("loyaltyCustomers");
    o.title = QStringLiteral("Customer's Loyalty Points");
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("loyaltyCustomersRefresh"),
                  [c] { fw::spawn(c->customers.reload(), QStringLiteral("loyaltyCustomers.refresh")); }}};
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any customers with loyalty points.");
    kit::followListing(o, c->customers);
    kit::ListingTable table;
    table.objectName = QStringLiteral("loyaltyCustomersTable");
    // The name and the contact give way (cut, whole on hover); the figures and the "›" stay whole
    // beside the open side menu.
    table.columns = {{QStringLiteral("name"), QStringLiteral("Customer"), 200},
                     {grid::TableDesignUtil::kContactColumn, QStringLiteral("Email / Phone"), 240},
                     {QStringLiteral("available"), QStringLiteral("Available"), 110, 0, true},
                     {QStringLiteral("totalEarned"), QStringLiteral("Earned"), 100, 0, true},
                     {QStringLiteral("totalRedeemed"), QStringLiteral("Redeemed"), 110, 0, true},
                     {QStringLiteral("totalExpired"), QStringLiteral("Expired"), 100, 0, true},
                     {grid::TableDesignUtil::kActionColumn, QString(), 48, 0, true}};
    table.fitWidth = true;
    // The count and the rows are read from the controller at each call, not copied when the page
    // is built, so a reload is seen without making the table again. rowAt does no range check and
    // relies on being asked only for indexes below rowCount.
    table.rowCount = [c] { return int(c->customers.rows.value().size()); };
    table.rowAt = [c](int i) { return customerRow(c->customers.rows.value()[size_t(i)]); };
    // Any cell of a row opens the customer, the "›" too.
    table.onRowTap = [c](int i) {
        // The index is checked against the rows held now, not those that were drawn. If 10 rows
        // were on screen and a reload has left 5, a tap on index 7 does nothing instead of reading
        // past the end.
        if (i >= 0 && size_t(i) < c->customers.rows.value().size())
            fw::spawn(c->openCustomerDetail(c->customers.rows.value()[size_t(i)]), QStringLiteral("loyaltyCustomers.open"));
    };
    // A pointer to the controller's own flag, not a copy of its value: the table can follow the
    // flag, but the controller has to outlive the table's use of it.
    table.loading = &c->customers.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->customers.rows).watch(c->customers.loading); };
    // Pages of 5, 10, 20 or 50 customers, 10 to start.
    table.pages = kit::listingTablePages(c->customers);
    o.table = std::move(table);
    // The paging of this screen goes through `table.pages`, so the listing's own pager slot is
    // left empty. It is cleared after followListing, so nothing that call may have put there
    // remains.
    o.pager = nullptr;
    o.onSearch = [c](const QString& text) { c->onSearchChanged(text); };
    return new Page(controller, QStringLiteral("CustomerLoyaltyPointsListWebView"), kit::listingPage(std::move(o), nullptr));
}

QWidget* detailPage(const fw::RouteContext& ctx)
{
    // The listing has two sources in one controller: `detail` feeds the header with the name and
    // the figures, `transactions` feeds the cards below. Each has its own loading state, so one
    // can be redrawn while the other stays.
    auto controller = ctx.find<LoyaltyCustomerDetailController>();
    LoyaltyCustomerDetailController* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("loyaltyTx"), QStringLiteral("Customer Loyalty"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("loyaltyDetail.back"));
    });
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("loyaltyDetailRefresh"),
                  [c] { fw::spawn(c->refreshAll(), QStringLiteral("loyaltyDetail.refresh")); }}};
    o.header = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                QWidget* holder = into->parentWidget();
                const LoyaltyCustomerDetail& d = c->detail.value();
                // The skeleton needs both conditions: a load under way and no customer yet. On a
                // refresh the id is already filled, so the old figures stay on screen until the
                // new ones come instead of giving way to grey bars. Once loading is over the
                // figures are drawn whatever the id holds.
                if (c->detailLoading.value() && d.id.isEmpty()) {
                    into->addWidget(loyaltyHeaderSkeleton(holder));
                    return;
                }
                QLabel* name = card::text(d.name, TextRole::PageTitle, holder);
                name->setObjectName(QStringLiteral("loyaltyDetailName"));
                into->addWidget(name);
                // Without an e-mail or phone line the label is not made at all, as an empty one
                // would still take its place and spacing between the name and the cards.
                if (!d.contactLine().isEmpty()) {
                    QLabel* contact = card::muted(d.contactLine(), TextRole::Label, holder);
                    contact->setObjectName(QStringLiteral("loyaltyDetailContact"));
                    into->addWidget(contact);
                }
                auto* cards = new QHBoxLayout;
                cards->setSpacing(theme::space::xl);
                cards->addWidget(figureCard(QStringLiteral("Available"), d.available, QStringLiteral("loyaltyAvailable"), holder,
                                            FigureInk::Gain),
                                 1);
                cards->addWidget(
                    figureCard(QStringLiteral("Total Earned"), d.totalEarned, QStringLiteral("loyaltyEarned"), holder), 1);
                cards->addWidget(
                    figureCard(QStringLiteral("Total Redeemed"), d.totalRedeemed, QStringLiteral("loyaltyRedeemed"), holder), 1);
                cards->addWidget(
                    figureCard(QStringLiteral("Total Expired"), d.totalExpired, QStringLiteral("loyaltyExpired"), holder,
                               FigureInk::Muted), 1);
                into->addLayout(cards);
                QLabel* history = card::text(QStringLiteral("Transaction History"), TextRole::SheetTitle, holder);
                history->setObjectName(QStringLiteral("loyaltyHistoryTitle"));
                into->addWidget(history);
            },
            parent);
        // The builder chooses between skeleton and figures by both values, so both are watched:
        // with `detail` alone, the start or end of a load that leaves it unchanged would not
        // redraw the header.
        region->watch(c->detail).watch(c->detailLoading);
        return region;
    };
    // While a page loads: the table's header over 8 shimmering rows.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("loyaltyTxSkeleton"));
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        // The titles and widths are repeated for the real header in `o.cards`, and the widths once
        // more in ledgerRow. All three must agree, or the columns jump when the rows replace the
        // skeleton.
        column->addWidget(headerRow({QStringLiteral("DATE"), QStringLiteral("TYPE"), QStringLiteral("ORDER"),
                                     QStringLiteral("POINTS"), QStringLiteral("BALANCE")},
                                    {180, 100, 110, 90, 90}, QStringLiteral("loyaltyTxSkeletonHeader"), holder));
        for (int i = 0; i < 8; ++i)
            column->addWidget(new ShimmerListRow(holder));
        column->addStretch(1);
        return holder;
    };
    o.onSearch = [c](const QString& text) { c->onTxSearchChanged(text); };
    // A search that finds nothing says so rather than that the customer has no movements.
    o.emptyTextNow = [c] {
        // Worked out when it is asked for, because the search changes while the page is open. The
        // text is trimmed first, so a search of nothing but spaces counts as no search and gets
        // the first message.
        return c->transactions.search.value().trimmed().isEmpty()
            ? QStringLiteral("No Record Found\nNo loyalty transactions found for this customer.")
            : QStringLiteral("No Record Found\nNo transactions match your search.");
    };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(headerRow({QStringLiteral("DATE"), QStringLiteral("TYPE"), QStringLiteral("ORDER"),
                                   QStringLiteral("POINTS"), QStringLiteral("BALANCE")},
                                  {180, 100, 110, 90, 90}, QStringLiteral("loyaltyTxHeader"), holder));
        // Starts at 0 each time the cards are drawn, which keeps the row names unique within one
        // drawing and the same for the same position.
        int i = 0;
        for (const LoyaltyLedgerEntry& e : c->transactions.rows.value())
            into->addWidget(ledgerRow(e, i++, holder));
    };
    kit::followListing(o, c->transactions);
    // Pages of 5, 10, 20 or 50 movements, 20 to start.
    o.pager = nullptr;
    // The ledger is drawn as cards and not as a grid table, so its paging is set on the listing
    // itself, where customersPage sets it on the table.
    o.pages = kit::listingTablePages(c->transactions);
    return new Page(controller, QStringLiteral("CustomerLoyaltyDetailWebView"), kit::listingPage(std::move(o), nullptr));
}

// Material icons of the settings page.
constexpr char16_t kGiftIcon = 0xe8f6;     // card_giftcard
constexpr char16_t kLoyaltyIcon = 0xe89a;  // loyalty
constexpr char16_t kSavingsIcon = 0xe2eb;  // savings
constexpr char16_t kRedeemIcon = 0xe8b1;   // redeem
constexpr char16_t kRulesIcon = 0xf1c2;    // rule
constexpr char16_t kDeliveryIcon = 0xe558; // local_shipping
constexpr char16_t kCouponIcon = 0xe54e;   // local_offer
constexpr char16_t kDiscountIcon = 0xf05b; // sell

// The icon, the title and the line over the settings.
QWidget* heroHeader(const QString& title, const QString& line, QWidget* parent)
{
    auto* hero = new QWidget(parent);
    hero->setObjectName(QStringLiteral("loyaltySettingsHero"));
    auto* row = new QHBoxLayout(hero);
    row->setContentsMargins(0, 0, 0, theme::space::l);
    row->setSpacing(theme::space::xl);
    row->addWidget(kit::iconWell(kGiftIcon, 48, 26, hero), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new kitcards::CardText(title, 20, 700, kit::formInk(), kitcards::CardText::Lines::Wrap, hero);
    heading->setObjectName(QStringLiteral("loyaltySettingsHeroTitle"));
    auto* body = new kitcards::CardText(line, 14, 400, kit::formMutedInk(), kitcards::CardText::Lines::Wrap, hero);
    body->setObjectName(QStringLiteral("loyaltySettingsHeroLine"));
    texts->addWidget(heading);
    texts->addWidget(body);
    // The texts take all the width beside the icon. Both wrap, so a narrow window makes the hero
    // taller instead of cutting the line, and the icon stays level with the title because it is
    // aligned to the top.
    row->addLayout(texts, 1);
    return hero;
}

// A switch row led by an icon in the primary colour while the switch is on and muted while off.
kit::FormRow iconToggleRow(fw::FormField& field, const QString& name, const QString& title, const QString& line,
                           char16_t icon)
{
    // The builder runs later than this function, so the texts are captured by value. The field is
    // captured by reference and must outlive the row; the fields passed here are members of the
    // controller that Page holds. From the name "loyaltyEnabled" come "loyaltyEnabledTile" for the
    // row and "loyaltyEnabledIcon" for the icon.
    return kit::customRow(name + QStringLiteral("Tile"), [&field, name, title, line, icon](QWidget* parent) {
        auto* tile = new QWidget(parent);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(theme::space::l);
        // A switch field keeps its state as text: empty is off and any other text is on. The first
        // colour and the later changes both go through this function, so they cannot disagree
        // about what counts as on.
        const auto inkFor = [](bool on) { return on ? kitcards::ModeColor{AppColors::primary(), AppColors::primary()} : kit::formMutedInk(); };
        auto* glyph = new kitcards::GlyphIcon(static_cast<MaterialIcon>(icon), 24, inkFor(!field.text.value().isEmpty()), tile);
        glyph->setObjectName(name + QStringLiteral("Icon"));
        // The subscription hangs on the field, which lives longer than the icon: the form is
        // rebuilt while the controller stays. The guarded pointer turns null when the icon is
        // deleted, so a late change of the text finds nothing to colour.
        QPointer<kitcards::GlyphIcon> shown(glyph);
        auto follow = std::make_shared<fw::Subscription>(field.text.subscribe([shown, inkFor](const QString& text) {
            if (shown)
                shown->setColor(inkFor(!text.isEmpty()));
        }));
        // The empty handler exists for its capture. The connection owns the last reference to the
        // subscription, so it lives as long as the icon and is released when the icon is
        // destroyed. Without this line it would be gone when the builder returns.
        QObject::connect(glyph, &QObject::destroyed, [follow] {});
        row->addWidget(glyph, 0, Qt::AlignVCenter);
        row->addWidget(kit::formRowWidget(kit::toggleRow(field, name, title, line), tile), 1);
        return tile;
    });
}

QWidget* settingsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<LoyaltySettingsController>();
    LoyaltySettingsController* c = controller.get();
    // The whole form is made anew at each rebuild, but what the user typed is not lost: the values
    // live in the controller's form fields, and the new rows are bound to the same ones.
    auto* region = new fw::Region([c](QVBoxLayout* into) {
        kit::FormSetup f;
        f.names = QStringLiteral("loyaltySettings");
        f.title = c->isGlobal ? QStringLiteral("Global Loyalty Defaults") : QStringLiteral("Loyalty Program");
        f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("loyaltySettings.back")); };
        // While the settings load the page keeps its title and its way back over a spinner.
        if (c->isLoading.value()) {
            // This flag is made here and never changes. The spinner ends because the region
            // rebuilds when `isLoading` falls and then takes the path below, not because the flag
            // is switched off.
            f.busy = std::make_shared<fw::Rx<bool>>(true);
            into->addWidget(kit::form(std::move(f), into->parentWidget()));
            return;
        }
        f.columnWidth = 760;
        const QString heroTitle =
            c->isGlobal ? QStringLiteral("System-wide loyalty template") : QStringLiteral("Reward your regular customers");
        const QString heroLine = c->isGlobal
            ? QStringLiteral("These defaults apply to new businesses. Each business can customize its own program after "
                             "onboarding.")
            : QStringLiteral("Let customers collect points on orders and redeem them for discounts on future visits.");
        // Each number shows its label, what it means under it, and its unit after the value.
        const auto number = [](fw::FormField& field, const char* name, const char* label, const QString& unit, const char* hint) {
            // The label and the hint are read as UTF-8, so they may hold any character; the name
            // is read as Latin-1 and should stay a plain identifier.
            kit::FormRow row = kit::quantityRow(field, QString::fromLatin1(name), QString::fromUtf8(label));
            row.note = QString::fromUtf8(hint);
            row.suffix = unit;
            return row;
        };
        // The surrounding spaces of the prefix are cut because the row shows it as a unit after
        // the number, not in front of an amount.
        const QString currency = number_format::kCurrencyPrefix.trimmed();
        const QString points = QStringLiteral("pts");
        kit::FormSection hero;
        hero.rows = {kit::customRow(QStringLiteral("loyaltySettingsHeroRow"), [heroTitle, heroLine](QWidget* parent) {
            return heroHeader(heroTitle, heroLine, parent);
        })};
        kit::FormSection master;
        master.name = QStringLiteral("loyaltyMasterSection");
        // The icon follows the switch by its own subscription, but the line under the title is
        // chosen once per build. It changes only because the region watches this field's text.
        master.rows = {iconToggleRow(c->enabled, QStringLiteral("loyaltyEnabled"), QStringLiteral("Enable loyalty program"),
                                     c->enabled.text.value().isEmpty()
                                         ? QStringLiteral("Turn on to activate points earning and redemption.")
                                         : QStringLiteral("Customers can earn and redeem points at POS."),
                                     kLoyaltyIcon)};
        kit::FormSection earn;
        earn.name = QStringLiteral("loyaltyEarnSection");
        earn.icon = kSavingsIcon;
        earn.title = QStringLiteral("How customers earn points");
        earn.subtitle = QStringLiteral("Define how much spending converts into reward points.");
        // As the hints word it, with 100 as the spend per point an order of Rs. 300 earns 3
        // points. A minimum of 0, the default, shuts no order out.
        earn.rows = {number(c->spendPerPoint, "loyaltySpendPerPoint", "Spend amount per point", currency,
                            "How much the customer must spend to earn 1 point. Example: 300 means Rs. 300 spent = 1 point."),
                     number(c->minOrderAmount, "loyaltyMinOrderAmount", "Minimum order to earn", currency,
                            "Orders below this subtotal will not earn any points.")};
        kit::FormSection redeem;
        redeem.name = QStringLiteral("loyaltyRedeemSection");
        redeem.icon = kRedeemIcon;
        redeem.title = QStringLiteral("How points are redeemed");
        redeem.subtitle = QStringLiteral("Set the value of points and limits at checkout.");
        // The two caps work side by side. As the hints word them, with the defaults 500 points at
        // 10 per rupee come to Rs. 50; on a subtotal of Rs. 80 the 50 percent cap allows Rs. 40,
        // so there the percentage is the tighter limit.
        redeem.rows = {number(c->pointsPerRupee, "loyaltyPointsPerRupee", "Points for Rs. 1 discount", points,
                              "How many points are needed to get Rs. 1 off the bill. Example: 10 points = Rs. 1 discount."),
                       number(c->minPointsToRedeem, "loyaltyMinPointsToRedeem", "Minimum points to redeem", points,
                              "Customer must collect at least this many points before they can redeem."),
                       number(c->maxRedeemPerOrder, "loyaltyMaxRedeemPerOrder", "Maximum points per order", points,
                              "Cap on how many points a customer can use in a single order."),
                       number(c->maxRedeemPctOfSubtotal, "loyaltyMaxRedeemPct", "Maximum discount per order", "%",
                              "Loyalty discount cannot exceed this percentage of the order subtotal.")};
        // Leaving the row out does not empty the field: it keeps the value the load put there, and
        // the body of a save is still built from it.
        if (c->canEditExpiry())
            redeem.rows.push_back(number(c->expiryDays, "loyaltyExpiryDays", "Points validity period", "days",
                                         "Earned points expire if not used within this many days."));
        kit::FormSection rules;
        rules.name = QStringLiteral("loyaltyRulesSection");
        rules.icon = kRulesIcon;
        rules.title = QStringLiteral("Earning rules");
        rules.subtitle = QStringLiteral("Fine-tune what counts toward loyalty points.");
        // The region does not watch these three switches and need not: their lines are fixed
        // texts, and each icon recolours itself. Flipping one therefore does not rebuild the form.
        rules.rows = {iconToggleRow(c->excludeDeliveryFee, QStringLiteral("loyaltyExcludeDelivery"),
                                    QStringLiteral("Exclude delivery fee"),
                                    QStringLiteral("Delivery charges will not count toward points earned."), kDeliveryIcon),
                      iconToggleRow(c->excludeWhenCouponApplied, QStringLiteral("loyaltyExcludeCoupon"),
                                    QStringLiteral("Block loyalty with promo codes"),
                                    QStringLiteral("Customers cannot earn or redeem points when a coupon is applied."),
                                    kCouponIcon),
                      iconToggleRow(c->excludeDiscountedAmount, QStringLiteral("loyaltyExcludeDiscounted"),
                                    QStringLiteral("Exclude discounted amount"),
                                    QStringLiteral("Only the amount after manual discounts counts toward earning points."),
                                    kDiscountIcon)};
        // The save button ends the form at its right. A form whose load failed holds no stored
        // settings: saving it would write the defaults over them, so the button takes no press
        // until a load succeeds.
        kit::FormSection actions;
        actions.rows = {kit::customRow(QStringLiteral("loyaltySettingsActions"), [c](QWidget* parent) {
            auto* bar = new QWidget(parent);
            auto* row = new QHBoxLayout(bar);
            row->setContentsMargins(0, 0, 0, 0);
            row->addStretch(1);
            CustomButtonOptions look = actionButtonLook(true);
            look.expandWidth = false;
            look.buttonPadding = QMargins(24, 0, 24, 0);
            // The flag is a copy of `loaded` taken at this build, and the region does not watch
            // `loaded` itself. A load should therefore set it before it lets `isLoading` fall, so
            // that the rebuild this causes finds it true and the button takes presses.
            look.isEnabled = std::make_shared<fw::Rx<bool>>(c->loaded.value());
            auto* save = new CustomButtonNew(c->isSaving.value() ? QStringLiteral("Saving…") : QStringLiteral("Save changes"),
                                             [c] { fw::spawn(c->save(), QStringLiteral("loyaltySettings.save")); }, look, bar);
            save->setObjectName(QStringLiteral("loyaltySettingsSave"));
            row->addWidget(save);
            return bar;
        })};
        f.sections = {hero, master, earn, redeem, rules, actions};
        into->addWidget(kit::form(std::move(f), into->parentWidget()));
    });
    // The master switch's line says what the switch now does; the button says when it saves.
    region->watch(c->isLoading).watch(c->enabled.text).watch(c->isSaving);
    // `isGlobal` is const, so reading it once out here agrees with what the region reads at every
    // rebuild.
    return new Page(controller, c->isGlobal ? QStringLiteral("LoyaltySettingsGlobalView") : QStringLiteral("LoyaltySettingsBusinessView"),
                    region);
}

} // namespace loyalty_views
