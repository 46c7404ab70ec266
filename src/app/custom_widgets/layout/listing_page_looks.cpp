/*
 * Applies theme text roles to widgets and spells colours as hex text.
 */
#include "app/custom_widgets/layout/listing_page_looks.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

namespace kit::listing_looks {

using theme::TextRole;

void setRole(QWidget* w, TextRole role)
{
    const theme::TextToken t = theme::text(role);
    // Starting from the widget's own font keeps its family and italics.
    QFont f = w->font();
    f.setPixelSize(t.px);
    f.setWeight(t.weight);
    w->setFont(f);
}

QString colourName(const QColor& c)
{
    // Plain name() drops alpha; red at alpha 128 gives #80ff0000.
    return c.alpha() == 255 ? c.name() : c.name(QColor::HexArgb);
}

} // namespace kit::listing_looks
