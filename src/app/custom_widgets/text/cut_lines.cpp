#include "app/custom_widgets/text/cut_lines.h"

#include <QtCore/QEvent>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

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

namespace {

// Keeps the whole text and cuts it anew for each width the label is given.
class LineCutter final : public QObject {
public:
    LineCutter(QLabel* label, QString text, int maxLines)
        : QObject(label), m_label(label), m_text(std::move(text)), m_maxLines(maxLines)
    {
        // The text is laid out line by line, so its own line breaks must read as breaks.
        m_laidOut = m_text;
        m_laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
        label->installEventFilter(this);
        cut();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            cut();
        return false;
    }

private:
    void cut()
    {
        const int width = m_label->contentsRect().width();
        const QFont font = m_label->font();
        QStringList own; // the lines as they wrap, one more than allowed when the text is longer
        if (width > 0) {
            forEachWrappedLine(m_laidOut, font, width, [&](const QTextLine& line) {
                own << m_laidOut.mid(line.textStart(), line.textLength()).trimmed();
                return int(own.size()) <= m_maxLines;
            });
        }
        const bool tooLong = int(own.size()) > m_maxLines;
        QString shown = m_text;
        if (tooLong) {
            QStringList lines = cutToLines(m_laidOut, font, width, m_maxLines);
            const QChar ellipsis(0x2026);
            if (!lines.isEmpty() && !lines.back().endsWith(ellipsis)) {
                // What is left fits the last line once its own breaks are gone: it would read as
                // whole, so the last line keeps its own words and says it is cut.
                QString last = own[m_maxLines - 1];
                const QFontMetricsF metrics(font);
                while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > width)
                    last.chop(1);
                lines.back() = last + ellipsis;
            }
            shown = lines.join(QLatin1Char('\n'));
        }
        if (m_label->text() != shown)
            m_label->setText(shown);
        m_label->setToolTip(tooLong ? m_text : QString());
    }

    QLabel* m_label;
    QString m_text;
    QString m_laidOut;
    int m_maxLines;
};

} // namespace

void showCutToLines(QLabel* label, const QString& text, int maxLines)
{
    label->setWordWrap(true);
    // A label shows one text: a new one replaces the cutter of the last.
    static const QString kCutterName = QStringLiteral("kitLineCutter");
    delete label->findChild<QObject*>(kCutterName, Qt::FindDirectChildrenOnly);
    (new LineCutter(label, text, std::max(1, maxLines)))->setObjectName(kCutterName);
}

} // namespace kit
