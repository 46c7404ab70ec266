/*
 * Builds the rider's earnings page as a listing page whose body is drawn from the controller's
 * observable values. The body reads those values once each time it is built, so new figures appear
 * only when it is rebuilt, which is what the watch list is for. Refresh starts another load in the
 * controller, and while the loading flag is set a skeleton stands in for the body. Fees, sums and
 * the order of the history arrive ready-made; the code here only formats and places them.
 */
#include "app/modules/staff_apps/rider/rider_earnings_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/staff_apps/rider/rider_earnings_controller.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtGui/QPainter>

namespace {

namespace ecard = kit::listing_card;
using theme::TextRole;

// The cards take the workflow's own status colours rather than colours of their own.
QColor earningTint(const QString& status)
{
    // The state is borrowed for its dot colour and says nothing about which orders a figure
    // counts: "PREPARING" tints the month's sum, though only delivered orders enter it.
    return AppEnums::getStatusConfigByCurrentState(status).stateDotColor;
}

QWidget* earningsRow(QWidget* parent, QWidget* left, QWidget* right)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Equal stretch shares the width between the two pills. Adding them to the layout also makes
    // the row their parent, so they are deleted with it.
    h->addWidget(left, 1);
    h->addWidget(right, 1);
    return row;
}

QWidget* earningItem(const rider_earnings::Entry& e, QWidget* parent)
{
    QFrame* box = ecard::plain(parent);
    box->setObjectName(QStringLiteral("riderEarning_") + e.orderId);
    auto* h = new QHBoxLayout(box);
    auto* left = new QVBoxLayout;
    left->addWidget(ecard::text(QStringLiteral("Order ") + e.orderNo, TextRole::BodyStrong, box));
    // An invalid date leaves the label empty, but the label is still added.
    left->addWidget(ecard::muted(
        e.date.isValid() ? BusinessDateTime::formatDateTime(e.date, QStringLiteral("MMM dd, yyyy • hh:mm a")) : QString(),
        TextRole::Label, box));
    h->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    // This is the fee, not the order's total: a total of 2000 earns 5 %, which is 100, while 600
    // would earn 30 and is raised to the minimum of 50.
    QLabel* fee = ecard::text(AppUtils::formatIndianNumber(e.amount), TextRole::BodyStrong, box);
    fee->setObjectName(QStringLiteral("riderEarningFee_") + e.orderId);
    right->addWidget(fee, 0, Qt::AlignRight);
    right->addWidget(ecard::muted(QStringLiteral("Delivery Fee"), TextRole::Label, box), 0, Qt::AlignRight);
    h->addLayout(right);
    return box;
}

void earningsBody(RiderEarningsController* c, QVBoxLayout* into, QWidget* holder)
{
    using staff_widgets::figurePill;
    into->addWidget(ecard::text(QStringLiteral("Earnings Summary"), TextRole::SheetTitle, holder));
    const auto figure = [](int64_t v) { return AppUtils::formatIndianNumber(v); };
    into->addWidget(
        earningsRow(holder,
                    figurePill(QStringLiteral("riderEarningsToday"), QStringLiteral("📅 Today"), figure(c->todayEarnings.value()),
                               earningTint(QStringLiteral("HOME_DELIVERY")), holder),
                    figurePill(QStringLiteral("riderEarningsWeek"), QStringLiteral("🗓 This Week"),
                               figure(c->weekEarnings.value()), earningTint(QStringLiteral("DELIVERED")), holder)));
    into->addWidget(earningsRow(holder,
                                figurePill(QStringLiteral("riderEarningsMonth"), QStringLiteral("📆 This Month"),
                                           figure(c->monthEarnings.value()), earningTint(QStringLiteral("PREPARING")), holder),
                                figurePill(QStringLiteral("riderEarningsTotal"), QStringLiteral("👛 Total"),
                                           figure(c->totalEarnings.value()), AppColors::primary(), holder)));
    into->addWidget(ecard::text(QStringLiteral("Earnings History"), TextRole::SheetTitle, holder));
    // The placeholder is part of the body, so the four figures stay visible above it.
    if (c->earningsHistory.value().empty()) {
        QLabel* none = ecard::muted(QStringLiteral("👛\nNo earnings history"), TextRole::Body, holder);
        none->setObjectName(QStringLiteral("riderEarningsEmpty"));
        none->setAlignment(Qt::AlignCenter);
        into->addWidget(none);
    }
    // The list comes newest first and holds at most 50 entries, so the total above can be more
    // than the sum of the rows.
    for (const rider_earnings::Entry& e : c->earningsHistory.value())
        into->addWidget(earningItem(e, holder));
}

// While the earnings load, the page is their skeleton and nothing else: a title bar, four card
// placeholders in two rows, a second title bar and six history placeholders, shimmering.
class EarningsSkeleton final : public ShimmerCanvas {
public:
    explicit EarningsSkeleton(QWidget* parent) : ShimmerCanvas(QStringLiteral("riderEarningsSkeleton"), parent)
    {
        setMinimumHeight(kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF&) override
    {
        const qreal w = width();
        const qreal gap = 12;
        // With a width of 612 each card is 300 wide and the second starts at 312, ending flush
        // with the right edge.
        const qreal half = (w - gap) / 2;
        std::vector<SkeletonBlock> blocks;
        qreal y = 0;
        blocks.push_back({QRectF(0, y, w * 0.4, 20), 6});
        y += 20 + gap;
        for (int row = 0; row < 2; ++row) {
            blocks.push_back({QRectF(0, y, half, 84), 12});
            blocks.push_back({QRectF(half + gap, y, half, 84), 12});
            y += 84 + gap;
        }
        blocks.push_back({QRectF(0, y, w * 0.4, 20), 6});
        y += 20 + gap;
        for (int i = 0; i < 6; ++i) {
            blocks.push_back({QRectF(0, y, w, 56), 12});
            y += 56 + 8;
        }
        shimmer::blocks(painter, blocks, phase);
    }

private:
    // Adds up the same steps as paintSkeleton: 32 + 192 + 32 + 384 = 640. The two must change
    // together, or the last placeholders fall outside the reserved height.
    static constexpr int kHeight = 20 + 12 + 2 * (84 + 12) + 20 + 12 + 6 * (56 + 8);
};

} // namespace

// The callbacks hold only the raw pointer and the shared one is released on return, so the caller
// must keep the controller alive as long as the page.
QWidget* riderEarningsView(std::shared_ptr<RiderEarningsController> controller, QWidget* parent)
{
    RiderEarningsController* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("riderEarnings"), QStringLiteral("My Earnings"),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("rider earnings back")); }, QStringLiteral("riderEarningsPage"));
    // Pressing this during a load is allowed: a load whose ticket is no longer current returns
    // without setting the figures.
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("riderEarningsRefresh"),
                  [c] { fw::spawn(c->loadEarnings(), QStringLiteral("rider earnings refresh")); }}};
    o.searchField = false;
    o.isLoading = [c] { return c->isLoading.value(); };
    // Never reports empty, because earningsBody draws its own placeholder and must also run when
    // there is no history.
    o.isEmpty = [] { return false; };
    o.skeleton = [](QWidget* parent) -> QWidget* { return new EarningsSkeleton(parent); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) { earningsBody(c, into, holder); };
    // Covers the loading flag and the five values earningsBody reads. A further value read there
    // has to be added here, or its changes will not redraw the body.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading)
            .watch(c->todayEarnings)
            .watch(c->weekEarnings)
            .watch(c->monthEarnings)
            .watch(c->totalEarnings)
            .watch(c->earningsHistory);
    };
    // Shown without the shell's frame, so the page keeps its own margin from the window's edges.
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("RiderEarningsView"));
    auto* frame = new QVBoxLayout(page);
    frame->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, 0);
    // A plain child widget does not paint its palette's Window colour unless this is on. The
    // palette holds a copy of the colour, so the callback below has to set it again when the theme
    // changes.
    page->setAutoFillBackground(true);
    kitlooks::followTheme(page, [page] {
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, AppColors::instance().pageBackground);
        page->setPalette(palette);
    });
    frame->addWidget(kit::listingPage(std::move(o), page));
    return page;
}
