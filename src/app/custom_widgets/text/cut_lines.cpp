#include "app/custom_widgets/text/cut_lines.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>

namespace kit {

void forEachWrappedLine(const QString& text, const QFont& font, double width, const std::function<bool(const QTextLine&)>& take)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (!take(line))
            break;
    }
    layout.endLayout();
}

QStringList cutToLines(const QString& text, const QFont& font, double width, int maxLines)
{
    QStringList lines;
    forEachWrappedLine(text, font, width, [&](const QTextLine& line) {
        if (int(lines.size()) == maxLines - 1) {
            // The last allowed line takes the rest of the text, cut to the width.
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            return false;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        return true;
    });
    return lines;
}

} // namespace kit
