/*
 * Formats report figures as display text and builds the styled labels and card frames that the
 * screens place in their layouts. The figure helpers take a value or a day and return a text or
 * colour without keeping anything. The widget helpers return new objects created under the given
 * parent.
 */
#include "app/modules/business_day/shared/widgets/business_day_widgets.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/modules/business_day/shared/services/eod_report_export_service.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QFrame>

namespace business_day_ui {

QString money(Decimal value)
{
    return AppUtils::getAmountWithCurrency(EodReportExportService::moneyText(value));
}

// Both counts are rounded before the division. Adding total, half of the divisor 2 * total, turns
// integer truncation into rounding: 7 of 9 gives (1400 + 9) / 18 = 78.
QString completionRate(const BusinessDay& day)
{
    const int64_t total = day.totalOrders().roundedHalfAwayFromZero();
    const int64_t completed = day.completedOrders().roundedHalfAwayFromZero();
    // Also keeps the division below from meeting a zero total.
    if (total < 1)
        return QStringLiteral("\u2014");
    // Whole percent, halves up: 7 of 9 is 77.8, shown as 78.
    const int64_t percent = (completed * 200 + total) / (2 * total);
    return QString::number(percent) + QLatin1Char('%');
}

QColor varianceColour(Decimal variance)
{
    // A raw value of kScale / 100 is one hundredth, so 0.01 and -0.01 both count as a variance.
    const Decimal cent = Decimal::fromRaw(Decimal::kScale / 100);
    const Decimal magnitude = variance < Decimal() ? -variance : variance;
    return magnitude >= cent ? QColor(0xF5, 0x9E, 0x0B) : QColor(0x22, 0xC5, 0x5E);
}

QString ordersRatio(const BusinessDay& day)
{
    return QString::number(day.completedOrders().roundedHalfAwayFromZero()) + QStringLiteral(" / ")
        + QString::number(day.totalOrders().roundedHalfAwayFromZero());
}

QLabel* label(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent)
{
    // Plain text: names and dates come from the back end.
    QLabel* out = kit::pixelLabel(text, pixelSize, weight, colour, parent);
    // Wrapping is the default for all these labels; a caller that needs a single line turns it off
    // afterwards.
    out->setWordWrap(true);
    return out;
}

QFrame* card(const QString& objectName, QWidget* parent, const QColor& accent, bool selected)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    const AppColors& colors = AppColors::instance();
    // The accent reaches the full border when the card is selected; unselected, it colours the
    // left stripe alone. The stripe rule follows the border rule in the sheet so that it overrides
    // the left side.
    const QColor border = accent.isValid() ? accent : colors.borderSoft;
    const QString stripe = accent.isValid() ? QStringLiteral("border-left: 5px solid %1;").arg(accent.name()) : QString();
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: %3px solid %4; %5 border-radius: 12px; }")
                             .arg(objectName, colors.cardSurface.name(QColor::HexArgb), QString::number(selected ? 2 : 1),
                                  (selected ? border : colors.borderSoft).name(QColor::HexArgb), stripe));
    return frame;
}

} // namespace business_day_ui
