#include "app/modules/hr/shared/hr_list_parts.h"

#include "app/custom_widgets/layout/listing_page.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>

namespace hr_list {

QString rowKey(const QString& id)
{
    return QString(id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

QLabel* cell(const QString& text, QWidget* parent, theme::TextRole role)
{
    QLabel* l = kit::listing_card::text(text.trimmed().isEmpty() ? QStringLiteral("—") : text, role, parent);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QLabel* statusPill(const QString& canonicalStatus, BadgeTone tone, QWidget* parent)
{
    const QColor colour = badgeToneColour(tone);
    QString label = canonicalStatus.toLower();
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return kit::listing_card::pill(label, colourAtOpacity(colour, kBadgeToneFillOpacity), colour, parent);
}

} // namespace hr_list
