#include "app/custom_widgets/text/plain_label.h"

#include "app/custom_widgets/text/custom_text.h"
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
    // A label reads as the text component does: leading white space dropped, trailing kept.
    label->setText(CustomText::stripLeading(text));
    return label;
}

} // namespace kit
