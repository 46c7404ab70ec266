#include "app/modules/promos/web/promo_usage_stats_dialog.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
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

QWidget* figure(const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    QFrame* card = statCard::plain(parent);
    card->setObjectName(name);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    QLabel* caption = statCard::muted(label, theme::TextRole::Caption, card, 600);
    caption->setWordWrap(true);
    column->addWidget(caption);
    QLabel* shown = statCard::text(value, theme::TextRole::Figure, card);
    shown->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(shown);
    return card;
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

QCoro::Task<void> showPromoUsageStats(PromoCode promo, PromoUsageStats stats)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Stats: ") + promo.code;
    sheet.names = QStringLiteral("promoUsageStats");
    sheet.primaryText = QStringLiteral("Close");
    sheet.primary = []() -> QCoro::Task<std::optional<bool>> { co_return true; };
    sheet.body = [stats](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
        auto* grid = new QGridLayout();
        grid->setSpacing(theme::space::m);
        const std::vector<std::tuple<QString, QString, QString>> figures = {
            {QStringLiteral("TOTAL CUSTOMERS"), QString::number(stats.totalCustomers), QStringLiteral("promoStatsCustomers")},
            {QStringLiteral("TOTAL ORDERS"), QString::number(stats.totalOrders), QStringLiteral("promoStatsOrders")},
            {QStringLiteral("TOTAL SAVINGS GIVEN"), amountText(stats.totalSavingsGiven), QStringLiteral("promoStatsSavings")},
            {QStringLiteral("AVG DISCOUNT"), amountText(stats.avgDiscount), QStringLiteral("promoStatsAvgDiscount")},
            {QStringLiteral("TOTAL REVENUE"), amountText(stats.totalRevenue), QStringLiteral("promoStatsRevenue")},
            {QStringLiteral("AVG ORDER VALUE"), amountText(stats.avgOrderValue), QStringLiteral("promoStatsAvgOrder")}};
        for (size_t i = 0; i < figures.size(); ++i) {
            const auto& [label, value, name] = figures[i];
            grid->addWidget(figure(label, value, name, box), int(i / 2), int(i % 2));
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
        return box;
    };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    (void)co_await std::move(opened);
}

} // namespace promo_stats
