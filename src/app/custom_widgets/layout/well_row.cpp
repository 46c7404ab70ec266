/*
 * Installs a row layout on the card, which must not have a layout yet, and returns it with an
 * empty column for the caller to fill.
 */
#include "app/custom_widgets/layout/well_row.h"

#include "app/custom_widgets/layout/listing_page.h"

#include <QtWidgets/QBoxLayout>

namespace kit::listing_card {

WellRow wellRow(QWidget* card, const QString& glyph)
{
    WellRow out;
    out.row = new QHBoxLayout(card);
    out.row->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    out.row->setSpacing(theme::space::m);
    out.row->addWidget(well(glyph, card));
    out.lines = new QVBoxLayout();
    out.row->addLayout(out.lines, 1);
    return out;
}

} // namespace kit::listing_card
