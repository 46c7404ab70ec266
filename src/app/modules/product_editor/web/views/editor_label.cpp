/*
 * Builds a wrapping QLabel fixed to plain text and sets its font size and weight; a size of zero
 * or less leaves the label's own.
 */
#include "app/modules/product_editor/web/views/editor_label.h"

#include <QtWidgets/QLabel>

namespace product_editor_ui {

QLabel* plainLabel(const QString& text, QWidget* parent, int pointSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    if (pointSize > 0)
        f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace product_editor_ui
