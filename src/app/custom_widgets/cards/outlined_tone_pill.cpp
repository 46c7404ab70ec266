#include "app/custom_widgets/cards/outlined_tone_pill.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QLabel>

namespace kit::listing_card {

QLabel* outlinedTonePill(const QString& label, BadgeTone tone, QWidget* parent)
{
    QLabel* p = text(label, theme::TextRole::Caption, parent);
    QFont f = p->font();
    f.setWeight(QFont::DemiBold);
    p->setFont(f);
    kitlooks::followTheme(p, [p, tone] {
        const QColor ink = badgeToneColour(tone);
        // One unit less padding than the filled pill, so the border keeps both the same size.
        p->setStyleSheet(QStringLiteral("background:transparent;color:%1;border:1px solid %1;border-radius:%2px;padding:1px %3px;")
                             .arg(ink.name())
                             .arg(theme::radius::pill)
                             .arg(theme::space::m - 1));
    });
    return p;
}

} // namespace kit::listing_card
