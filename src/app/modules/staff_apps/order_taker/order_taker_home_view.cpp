// The order taker's phone home: the kitchen home's cards with the order taker's figures (their
// sales today, this week, this month and in all, today's pipeline and payment mix) and the two
// shortcuts to take an order and to open the orders.
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/staff_apps/shared/staff_home_frame.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/modules/staff_apps/staff_apps_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/role_dashboard_colors.h"
#include "app/theme/theme_state.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <array>

namespace {

namespace otcard = kit::listing_card;
using namespace staff_widgets;
using theme::TextRole;

// Groups the digits first, then adds the currency. The hero figure, the KPI row and the payment
// mix all format through here, so their amounts read alike.
QString takerMoney(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(AppUtils::formatIndianNumber(amount));
}

// A shortcut as one tap target: its glyph, its title over its caption, and an arrow.
QWidget* takerShortcut(const QString& name, const QString& glyph, const QString& title, const QString& caption,
                       std::function<void()> onTap, QWidget* parent)
{
    return otcard::entryCard({.objectName = name,
                              .glyph = glyph,
                              .title = title,
                              .caption = caption,
                              .onTap = std::move(onTap),
                              .lineSpacing = theme::space::xxs},
                             parent);
}

// Both cards get stretch 1, so they divide the row's width evenly whatever the length of their
// captions.
QWidget* takerShortcuts(const SalesHomeSetup& s, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(theme::space::m);
    h->addWidget(takerShortcut(QStringLiteral("orderTakerTakeOrder"), QStringLiteral("🛒"), QStringLiteral("Take order"),
                               QStringLiteral("Open POS"), s.takeOrder, row),
                 1);
    h->addWidget(takerShortcut(QStringLiteral("orderTakerOrders"), QStringLiteral("🧾"), QStringLiteral("Orders"),
                               QStringLiteral("Workflow"), s.openOrders, row),
                 1);
    return row;
}

// Today's completed sales by how they were paid; nothing when there were none.
void takerPaymentMix(const SalesHomeFigures& f, QVBoxLayout* into, QWidget* parent)
{
    // Each part carries its amount twice, as a number and as text ready to show. Names and labels
    // pass through fromLatin1, so a label with characters outside Latin-1 would come out garbled.
    const auto part = [](const char* name, const char* label, int64_t amount, const QColor& colour) {
        return SharePart{QString::fromLatin1(name), QString::fromLatin1(label), amount, takerMoney(amount), colour};
    };
    addShareCard(into, QStringLiteral("orderTakerPaymentMix"), QStringLiteral("Payment mix"),
                 QStringLiteral("Today's completed sales by method"),
                 {part("orderTakerMixCash", "Cash", f.cash, role_colors::green()),
                  part("orderTakerMixCard", "Card", f.card, role_colors::blue()),
                  part("orderTakerMixBank", "Bank transfer", f.bankTransfer, role_colors::indigo()),
                  part("orderTakerMixOther", "Other", f.other, role_colors::orange())},
                 parent);
}

void takerRecent(const SalesHomeSetup& s, const SalesHomeFigures& f, QVBoxLayout* into, QWidget* parent)
{
    // sectionCard fills body through the pointer, so the card has to be built before anything is
    // added to it.
    QVBoxLayout* body = nullptr;
    into->addWidget(sectionCard(QStringLiteral("orderTakerRecent"), QStringLiteral("Recent transactions"),
                                QStringLiteral("Your last completed sales — tap for details"), s.openSalesHistory, &body,
                                parent));
    // The card stays in place without sales, with two centred lines of explanation instead of
    // rows.
    if (f.recent.empty()) {
        body->addWidget(otcard::text(QStringLiteral("No transactions yet"), TextRole::BodyStrong, parent), 0, Qt::AlignHCenter);
        body->addWidget(otcard::muted(QStringLiteral("Sales you process today will appear here"), TextRole::Label, parent), 0,
                        Qt::AlignHCenter);
        return;
    }
    // At most five rows, taken from the front, so the order of f.recent decides which sales
    // appear: with 8 entries rows 0 to 4 are shown, with 3 all of them.
    const size_t shown = std::min<size_t>(f.recent.size(), 5);
    for (size_t i = 0; i < shown; ++i) {
        const Order& o = f.recent[i];
        // Trimmed first, so a name made only of spaces counts as missing and the tile is titled
        // with the order's date instead.
        const QString name = o.receiverInfo.name.trimmed();
        // The tap handler holds its own copies of the callback and the order, because f is local
        // to takerContent and gone by the time a row is tapped.
        body->addWidget(orderTile(
            o, QStringLiteral("orderTakerRecentRow") + QString::number(i), name.isEmpty() ? orderDate(o) : name, {}, {},
            [open = s.openOrder, o] {
                if (open)
                    open(o);
            },
            parent));
    }
}

// Builds the whole column from one reading of the figures, so the cards agree with each other.
// While the figures load, only placeholders are shown, and the shortcuts, the check-in and the
// business day banner wait as well.
void takerContent(const SalesHomeSetup& s, QVBoxLayout* into)
{
    // Without a read callback the page is built from default figures instead of calling an empty
    // function, which would throw.
    const SalesHomeFigures f = s.read ? s.read() : SalesHomeFigures{};
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(15, 15, 15, 0);
    v->setSpacing(16);
    into->addWidget(holder);
    if (f.loading) {
        // Five placeholder blocks: 476 px of height plus four gaps of 16 make 540. The stretch
        // after them takes up the spare height, so they stay at the top.
        for (int height : {120, 56, 72, 140, 88})
            v->addWidget(skeletonBlock(height, holder));
        v->addStretch(1);
        return;
    }
    v->addWidget(homeHero(QStringLiteral("orderTaker"), QStringLiteral("Order Taker"), QStringLiteral("📋 Order taker workspace"),
                          s.reload, holder));
    if (!f.notice.isEmpty()) {
        QLabel* notice = otcard::text(f.notice, TextRole::Label, holder);
        notice->setObjectName(QStringLiteral("orderTakerNotice"));
        notice->setWordWrap(true);
        v->addWidget(notice);
    }
    v->addWidget(takerShortcuts(s, holder));
    // The banner may be null; adding it only when present keeps a null widget out of the layout.
    if (QWidget* banner = dashboardBusinessDayStatusBanner(false, holder))
        v->addWidget(banner);
    v->addWidget(shiftCard(QStringLiteral("orderTaker"), f.checkedIn, f.checkInTime, s.checkIn, holder));
    v->addWidget(heroFigure(QStringLiteral("orderTakerSalesHero"), QStringLiteral("💳 Today's sales"), takerMoney(f.todaySales),
                            QStringLiteral("orderTakerTodaySales"),
                            QString::number(f.todayOrderCount) + QStringLiteral(" orders today"),
                            QStringLiteral("orderTakerTodayOrders"), holder));
    v->addWidget(kpiRow(QStringLiteral("orderTaker"), takerMoney(f.weekSales), takerMoney(f.monthSales),
                        takerMoney(f.allTimeSales), holder));
    // Unlike the cards above, this one and the two after it receive the layout and add themselves,
    // so the order of these calls is the order on screen.
    pipelineCard(QStringLiteral("orderTaker"), QStringLiteral("Live order status for your shift"),
                 {{QStringLiteral("Pending"), f.pendingCount, role_colors::orange()},
                  {QStringLiteral("Active"), f.activeCount, role_colors::blue()},
                  {QStringLiteral("Done"), f.doneCount, role_colors::green()},
                  {QStringLiteral("Rejected"), f.rejectedCount, role_colors::red()}},
                 v, holder);
    takerPaymentMix(f, v, holder);
    takerRecent(s, f, v, holder);
    // The column's bottom margin is 0, so this is the room left below the last card.
    v->addSpacing(28);
}

} // namespace

QWidget* orderTakerHomeBody(SalesHomeSetup setup, QWidget* parent)
{
    // The setup is shared because both callbacks run after this function has returned; captured by
    // reference, it would dangle.
    auto s = std::make_shared<SalesHomeSetup>(std::move(setup));
    QWidget* scroll = staffHomeScroll([s](QVBoxLayout* into) { takerContent(*s, into); },
                                      [s](fw::Region& r) {
                                          // The caller's watch is optional, but the theme is
                                          // watched in either case: the cards take their colours
                                          // while being built, so a switch between light and dark
                                          // needs them built again.
                                          if (s->watch)
                                              s->watch(r);
                                          r.watch(ThemeState::instance().isDark());
                                      },
                                      parent, s->reload, s->busy);
    scroll->setObjectName(QStringLiteral("orderTakerScroll"));
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("OrderTakerDashboardMobView"));
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    // The scroll area was created under parent, before page existed, and moves under page here so
    // that it lives and dies with it.
    scroll->setParent(page);
    root->addWidget(scroll);
    return page;
}
