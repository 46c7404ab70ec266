/*
 * Wraps one muted label in a plain card by a column layout; the label and layout belong to the
 * card and go with it.
 */
#include "app/custom_widgets/layout/nothing_card.h"

#include "app/custom_widgets/layout/listing_page.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>

namespace kit::listing_card {

QFrame* nothingCard(const QString& objectName, const QString& text, QWidget* parent)
{
    QFrame* box = plain(parent);
    box->setObjectName(objectName);
    auto* column = new QVBoxLayout(box);
    column->addWidget(muted(text, theme::TextRole::Body, box));
    return box;
}

} // namespace kit::listing_card
