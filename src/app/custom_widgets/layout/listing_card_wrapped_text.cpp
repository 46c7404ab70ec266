/*
 * Builds on the shared text() label and turns word wrap on, so a long value grows downwards and
 * its markup stays unread.
 */
#include "app/custom_widgets/layout/listing_card_wrapped_text.h"

#include "app/custom_widgets/layout/listing_page.h"

#include <QtWidgets/QLabel>

namespace kit::listing_card {

QLabel* wrappedText(const QString& value, theme::TextRole role, QWidget* parent, const QString& name)
{
    QLabel* label = text(value, role, parent);
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace kit::listing_card
