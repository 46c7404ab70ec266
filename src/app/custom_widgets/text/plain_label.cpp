#include "app/custom_widgets/text/plain_label.h"

#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"

#include <QtWidgets/QLabel>

namespace kit {

QLabel* plainLabel(const QString& name, const QString& text, qreal designSize, int weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TextStyle{QColor(), weight, customSizeScaler(designSize)}.font());
    label->setText(text);
    return label;
}

} // namespace kit
