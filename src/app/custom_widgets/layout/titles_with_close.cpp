/*
 * Fills a popup's head row: stretch 1 gives spare width to the titles, while stretch 0 leaves the
 * close button at its own size.
 */
#include "app/custom_widgets/layout/titles_with_close.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace kit {

QPushButton* titlesWithClose(QHBoxLayout* row, QLayout* titles, const QString& closeName, QWidget* parent)
{
    row->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), parent);
    close->setObjectName(closeName);
    close->setFlat(true);
    row->addWidget(close, 0, Qt::AlignTop);
    return close;
}

} // namespace kit
