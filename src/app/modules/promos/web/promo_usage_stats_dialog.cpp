#include "app/modules/promos/web/promo_usage_stats_dialog.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/async.h"
#include "framework/cancel_token.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/rx.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/role_dashboard_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace promo_stats {
namespace {

namespace statCard = kit::listing_card;

QString amountText(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

QString dateText(const std::optional<QDateTime>& when)
{
    return when ? BusinessDateTime::formatDateTime(*when, QStringLiteral("dd-MM-yyyy")) : QStringLiteral("\u2014");
}

// Holds a figure's card twice as wide as it is high, whatever width the grid gives it: the
// dialog's layout asks its height for the width, so the dialog is as high as its cards need.
class HalfAsHigh final : public QWidget {
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return std::max(width / 2, minimumSizeHint().height()); }
    QSize sizeHint() const override
    {
        const int width = QWidget::sizeHint().width();
        return {width, heightForWidth(width)};
    }
};

// A card twice as wide as it is high, named `name`: the holder that keeps the proportion, the
// card inside it and the column its content goes in.
struct HalfAsHighCard {
    QWidget* holder;
    QFrame* card;
    QVBoxLayout* column;
};

HalfAsHighCard halfAsHighCard(const QString& name, QWidget* parent)
{
    auto* holder = new HalfAsHigh(parent);
    holder->setObjectName(name);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    holder->setSizePolicy(policy);
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    QFrame* card = statCard::plain(holder);
    fill->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    return {holder, card, column};
}

QWidget* figure(MaterialIcon icon, const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    // A figure's card, twice as wide as it is high: its icon in teal over the label in capitals
    // and the value on one line.
    const auto [holder, card, column] = halfAsHighCard(name, parent);
    auto* mark = new QLabel(card);
    mark->setObjectName(name + QStringLiteral("Icon"));
    const int size = int(customSizeScaler(22) + 0.5);
    mark->setPixmap(materialicons::pixmap(icon, size, role_colors::teal(), mark->devicePixelRatioF()));
    column->addWidget(mark);
    QLabel* caption = statCard::muted(label, theme::TextRole::Caption, card, 600);
    QFont spaced = caption->font();
    spaced.setWeight(QFont::DemiBold);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    caption->setFont(spaced);
    caption->setWordWrap(true);
    column->addWidget(caption);
    QLabel* shown = statCard::elided(value, theme::TextRole::Figure, card);
    shown->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(shown);
    column->addStretch(1);
    return holder;
}

QWidget* metaRow(const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(statCard::muted(label, theme::TextRole::Body, row), 2);
    QLabel* shown = statCard::text(value, theme::TextRole::BodyStrong, row);
    shown->setObjectName(name);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown, 3);
    return row;
}

// A figure's card while the figures load: the icon's square, a full-width bar and a short one,
// in the card's own proportions.
QWidget* figurePlaceholder(QWidget* parent)
{
    const auto [holder, card, column] = halfAsHighCard(QStringLiteral("promoStatsCardShimmer"), parent);
    column->addWidget(new ShimmerBox(22, 22, 4, card), 0, Qt::AlignLeft);
    column->addWidget(new ShimmerBox(0, 12, 4, card));
    column->addWidget(new ShimmerBox(72, 20, 4, card), 0, Qt::AlignLeft);
    column->addStretch(1);
    return holder;
}

// The details box while the figures load: three rows of a label's bar and a value's bar.
QWidget* detailsPlaceholder(QWidget* parent)
{
    QFrame* box = statCard::plain(parent);
    box->setObjectName(QStringLiteral("promoStatsDetailsShimmer"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    for (int i = 0; i < 3; ++i) {
        auto* line = new QHBoxLayout();
        line->setSpacing(theme::space::m);
        line->addWidget(new ShimmerBox(0, 12, 4, box), 2);
        line->addWidget(new ShimmerBox(0, 12, 4, box), 3);
        rows->addLayout(line);
    }
    return box;
}

void fillPlaceholders(QVBoxLayout* column, QWidget* box)
{
    auto* grid = new QGridLayout();
    grid->setSpacing(theme::space::m);
    for (int i = 0; i < 6; ++i)
        grid->addWidget(figurePlaceholder(box), i / 2, i % 2);
    column->addLayout(grid);
    column->addWidget(detailsPlaceholder(box));
}

void fillFigures(const PromoUsageStats& stats, QVBoxLayout* column, QWidget* box)
{
    auto* grid = new QGridLayout();
    grid->setSpacing(theme::space::m);
    const std::vector<std::tuple<MaterialIcon, QString, QString, QString>> figures = {
        {MaterialIcon::peopleOutline, QStringLiteral("TOTAL CUSTOMERS"), QString::number(stats.totalCustomers),
         QStringLiteral("promoStatsCustomers")},
        {MaterialIcon::receiptLong, QStringLiteral("TOTAL ORDERS"), QString::number(stats.totalOrders),
         QStringLiteral("promoStatsOrders")},
        {MaterialIcon::savings, QStringLiteral("TOTAL SAVINGS GIVEN"), amountText(stats.totalSavingsGiven),
         QStringLiteral("promoStatsSavings")},
        {MaterialIcon::trendingDown, QStringLiteral("AVG DISCOUNT"), amountText(stats.avgDiscount),
         QStringLiteral("promoStatsAvgDiscount")},
        {MaterialIcon::payments, QStringLiteral("TOTAL REVENUE"), amountText(stats.totalRevenue),
         QStringLiteral("promoStatsRevenue")},
        {MaterialIcon::showChart, QStringLiteral("AVG ORDER VALUE"), amountText(stats.avgOrderValue),
         QStringLiteral("promoStatsAvgOrder")}};
    for (size_t i = 0; i < figures.size(); ++i) {
        const auto& [icon, label, value, name] = figures[i];
        grid->addWidget(figure(icon, label, value, name, box), int(i / 2), int(i % 2));
    }
    column->addLayout(grid);
    if (stats.usageLimit > 0 || stats.firstUsedAt || stats.lastUsedAt) {
        QFrame* details = statCard::plain(box);
        details->setObjectName(QStringLiteral("promoStatsDetails"));
        auto* rows = new QVBoxLayout(details);
        rows->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        if (stats.usageLimit > 0)
            rows->addWidget(metaRow(QStringLiteral("Usage limit"), usageLimitText(stats), QStringLiteral("promoStatsLimit"), details));
        if (stats.firstUsedAt)
            rows->addWidget(metaRow(QStringLiteral("First used"), dateText(stats.firstUsedAt), QStringLiteral("promoStatsFirst"), details));
        if (stats.lastUsedAt)
            rows->addWidget(metaRow(QStringLiteral("Last used"), dateText(stats.lastUsedAt), QStringLiteral("promoStatsLast"), details));
        column->addWidget(details);
    }
}

// What the open dialog shows: nothing yet while the figures load. The request ends with the
// dialog (`cancel`), and `ended` tells when its reading is over.
struct StatsState {
    fw::Rx<std::optional<PromoUsageStats>> stats;
    bool asked = false;
    fw::CancelToken cancel;
    std::shared_ptr<fw::Completer<bool>> ended = std::make_shared<fw::Completer<bool>>();
};

// Completes `ended` however the reading ends.
struct LoadEnd {
    std::shared_ptr<fw::Completer<bool>> ended;
    ~LoadEnd() { ended->complete(true); }
};

// Reads the figures for the open dialog: shown when they come; a failure closes the dialog and
// says why; a reply after the dialog was closed is dropped.
QCoro::Task<void> loadStats(std::weak_ptr<StatsState> state, fw::DialogHandle dialog, QString businessId, QString code,
                            fw::CancelToken cancel, std::shared_ptr<fw::Completer<bool>> ended)
{
    const LoadEnd end{std::move(ended)};
    auto request = PromoCodeApi::getUsageStats(businessId, code, cancel);
    const auto reply = co_await std::move(request);
    const std::shared_ptr<StatsState> open = state.lock();
    if (!open || !dialog.isOpen())
        co_return;
    if (reply.isFailure()) {
        dialog.close();
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    open->stats.set(reply.data().value_or(PromoUsageStats{}));
}

} // namespace

QString usageLimitText(const PromoUsageStats& stats)
{
    if (stats.usageLimit <= 0)
        return {};
    QString out = QString::number(stats.totalOrders) + QStringLiteral(" / ") + QString::number(stats.usageLimit);
    if (stats.remainingUses >= 0)
        out += QStringLiteral(" (") + QString::number(stats.remainingUses) + QStringLiteral(" remaining)");
    return out;
}

QCoro::Task<void> showPromoUsageStats(PromoCode promo, QString businessId)
{
    auto state = std::make_shared<StatsState>();
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Stats: ") + promo.code;
    sheet.names = QStringLiteral("promoUsageStats");
    // One outlined "Close", as the cross does.
    sheet.secondaryText = QStringLiteral("Close");
    // Opened on placeholders: the figures that replace them may need another height.
    sheet.followsBodyHeight = true;
    sheet.body = [state, businessId, code = promo.code](const fw::RouteContext& ctx, QWidget* parent) -> QWidget* {
        auto* body = new fw::Region([state](QVBoxLayout* column) {
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(theme::space::m);
            QWidget* box = column->parentWidget();
            if (const auto& stats = state->stats.value())
                fillFigures(*stats, column, box);
            else
                fillPlaceholders(column, box);
        });
        body->setParent(parent);
        body->setObjectName(QStringLiteral("promoUsageStatsFigures"));
        body->watch(state->stats);
        // The figures are asked for once, as the dialog opens; it shows placeholders until they
        // come.
        if (!state->asked) {
            state->asked = true;
            fw::spawn(loadStats(state, ctx.dialog(), businessId, code, state->cancel, state->ended), QStringLiteral("promos.usage"));
        }
        return body;
    };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    (void)co_await std::move(opened);
    // Closed: figures still on their way are not waited for, their request ends here.
    state->cancel.cancel(QStringLiteral("dialog_closed"));
    if (state->asked) {
        auto reading = state->ended->completion();
        (void)co_await std::move(reading);
    }
}

} // namespace promo_stats
