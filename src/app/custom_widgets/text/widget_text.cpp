#include "app/custom_widgets/text/widget_text.h"

namespace kit {

QString asWrittenInWidget(const QString& text)
{
    // A doubled '&' is the widget's way to show one.
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace kit
