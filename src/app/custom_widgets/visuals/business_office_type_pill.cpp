/*
 * Shows a business's office type as a small tinted pill. The constructor settles label and colour
 * once and fixes the size, so a later change of the business needs a new pill. A business without
 * a label gets a widget of size zero that paints nothing.
 */
#include "app/custom_widgets/visuals/business_office_type_pill.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

// Shared by sizeHint and paintEvent, so the text is drawn in the font it was measured with.
QFont officePillFont()
{
    return TextStyle{QColor(), 600, customSizeScaler(12)}.font();
}

} // namespace

// A business with neither code counts as a head office too; codes of blanks alone are trimmed to
// empty.
bool BusinessOfficeTypePill::isListingHeadOffice(const Business& business)
{
    return business.isHeadOffice() || (business.orgaCode.trimmed().isEmpty() && business.locaCode.trimmed().isEmpty());
}

std::optional<QString> BusinessOfficeTypePill::labelFor(const Business& business)
{
    if (business.isBranch())
        return TranslationKeys::textOfficeBranch();
    if (isListingHeadOffice(business))
        return TranslationKeys::textMainBranch();
    return std::nullopt;
}

BusinessOfficeTypePill::BusinessOfficeTypePill(const Business& business, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("businessOfficeTypePill"));
    m_label = labelFor(business).value_or(QString());
    m_color = isListingHeadOffice(business) ? QColor(0x15803D) : AppColors::primary();
    setAccessibleName(m_label);
    // sizeHint measures m_label, so the label must be set before this.
    setFixedSize(sizeHint());
}

QSize BusinessOfficeTypePill::sizeHint() const
{
    if (m_label.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(officePillFont());
    // A gap of 6 on the left, padding of 8 on both sides and the text: unscaled, a text 40 wide
    // gives 62.
    const qreal width = customSizeScaler(6) + 2 * customSizeScaler(8) + metrics.horizontalAdvance(m_label);
    const qreal height = metrics.height() + 2 * customSizeScaler(3);
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void BusinessOfficeTypePill::paintEvent(QPaintEvent*)
{
    if (m_label.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(customSizeScaler(6), 0, 0, 0);
    // Capped at half the height, so a pill 20 high gets radius 10 and fully round ends.
    const qreal radius = std::min(customSizeScaler(20), pill.height() / 2);
    QPainterPath path;
    path.addRoundedRect(pill, radius, radius);
    QColor fill = m_color;
    fill.setAlphaF(0.12);
    painter.fillPath(path, fill);
    painter.setFont(officePillFont());
    painter.setPen(m_color);
    painter.drawText(pill, Qt::AlignCenter, m_label);
}
