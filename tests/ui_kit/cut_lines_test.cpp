// Text cut into a few painted lines: the wrapped lines come one by one until the taker stops; a
// cut wraps at word boundaries (inside a word too long for the line), keeps every line within the
// width, trims the lines, and lets the last allowed line end in an ellipsis only when text is left
// over.
#include "app/custom_widgets/text/cut_lines.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>

#include <gtest/gtest.h>

namespace {

const QChar kCutLinesEllipsis(0x2026);

QFont cutLinesFont()
{
    QFont font(QStringLiteral("CustomFont"));
    font.setPixelSize(12);
    return font;
}

TEST(KitWrappedLines, HandsOverEveryLineInOrderUntilTheTakerStops)
{
    const QFont font = cutLinesFont();
    const QString text = QStringLiteral("one two three four five six seven eight");
    const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("three four")) + 1;
    QStringList all;
    kit::forEachWrappedLine(text, font, width, [&](const QTextLine& line) {
        EXPECT_LE(line.naturalTextWidth(), width + 0.5);
        all << text.mid(line.textStart(), line.textLength());
        return true;
    });
    ASSERT_GT(all.size(), 2);
    EXPECT_EQ(all.join(QString()), text) << "the lines cover the text, in order, nothing dropped";

    int taken = 0;
    kit::forEachWrappedLine(text, font, width, [&](const QTextLine&) { return ++taken < 2; });
    EXPECT_EQ(taken, 2) << "no line after the taker said stop";
}

TEST(KitCutToLines, WrapsWithinTheWidthAndCutsOnlyWhatIsLeftOver)
{
    const QFont font = cutLinesFont();
    const QFontMetricsF metrics(font);
    const QString sentence = QStringLiteral("Chicken karahi with fresh naan and a cold lassi on the side");
    const double width = metrics.horizontalAdvance(QStringLiteral("Chicken karahi with")) + 2;
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
    const double narrow = metrics.horizontalAdvance(QStringLiteral("Supercali"));
    struct Case {
        const char* name;
        QString text;
        double width;
        int maxLines;
        int lines;     // -1: more than one, not counted
        bool ellipsis; // the last line ends in one
    };
    const Case cases[] = {
        {"fits on one line", QStringLiteral("Karahi"), width, 2, 1, false},
        {"two lines allowed, more needed", sentence, width, 2, 2, true},
        {"every line when not bounded", sentence, width, 0, -1, false},
        {"room for all of it", sentence, width, 20, -1, false},
        {"one line allowed", sentence, width, 1, 1, true},
        {"a word longer than the line breaks inside", word, narrow, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double lineWidth = c.width;
        const QStringList lines = kit::cutToLines(c.text, font, lineWidth, c.maxLines);
        if (c.lines > 0) {
            EXPECT_EQ(lines.size(), c.lines);
        } else {
            EXPECT_GT(lines.size(), 1);
        }
        if (c.maxLines > 0) {
            EXPECT_LE(lines.size(), c.maxLines);
        }
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.back().endsWith(kCutLinesEllipsis), c.ellipsis);
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), lineWidth + 0.5) << line.toStdString();
            EXPECT_EQ(line, line.trimmed());
        }
        if (!c.ellipsis) { // nothing lost: the lines hold the whole text
            EXPECT_EQ(lines.join(QString()).remove(u' '), QString(c.text).remove(u' '));
        }
    }
}

} // namespace
