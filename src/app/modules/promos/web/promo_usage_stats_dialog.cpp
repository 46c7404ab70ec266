#include "app/modules/promos/web/promo_usage_stats_dialog.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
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

QWidget* figure(MaterialIcon icon, const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    // A figure's card, twice as wide as it is high: its icon in teal over the label in capitals
    // and the value on one line.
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
    // One outlined "Close", as the cross does.
    sheet.secondaryText = QStringLiteral("Close");
    sheet.body = [stats](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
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
        return box;
    };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    (void)co_await std::move(opened);
}

} // namespace promo_stats
