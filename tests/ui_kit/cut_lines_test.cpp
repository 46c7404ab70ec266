// Text cut into a few painted lines: the wrapped lines come one by one until the taker stops; a
// cut wraps at word boundaries (inside a word too long for the line), keeps every line within the
// width, trims the lines, and lets the last allowed line end in an ellipsis only when text is left
// over.
#include "app/custom_widgets/text/cut_lines.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>
#include <QtWidgets/QLabel>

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

// A label cut to a few lines: a text that fits stays exactly as given (its own line breaks too);
// a longer one shows the allowed lines, the last ending in an ellipsis, whole in the tooltip, and
// is cut anew from the whole text when the label widens or narrows.
TEST(KitWrappedLines, ALabelShowsAtMostItsLinesAndCutsAgainAtEachWidth)
{
    const QString word = QStringLiteral("reason ");
    struct Row {
        const char* name;
        QString text;
        int width;
        bool cut;
    };
    const Row rows[] = {
        {"short", QStringLiteral("Fully booked."), 300, false},
        {"own line breaks that fit", QStringLiteral("First line\nSecond line"), 300, false},
        {"forty words at a narrow width", word.repeated(40).trimmed(), 120, true},
        {"forty words at a wide width", word.repeated(40).trimmed(), 2000, false},
        {"many line breaks", QStringLiteral("a\n").repeated(14) + QStringLiteral("z"), 300, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QLabel label;
        label.setFont(cutLinesFont());
        label.setContentsMargins(0, 0, 0, 0);
        label.resize(row.width, 40);
        label.show();
        kit::showCutToLines(&label, row.text, 10);
        if (!row.cut) {
            EXPECT_EQ(label.text(), row.text);
            EXPECT_TRUE(label.toolTip().isEmpty());
            continue;
        }
        const QStringList lines = label.text().split(u'\n');
        EXPECT_EQ(lines.size(), 10);
        EXPECT_TRUE(lines.back().endsWith(kCutLinesEllipsis)) << lines.back().toStdString();
        EXPECT_EQ(label.toolTip(), row.text);
    }

    // The same label, narrowed and widened again, is cut from the whole text each time.
    QLabel label;
    label.setFont(cutLinesFont());
    label.resize(120, 40);
    label.show();
    const QString long40 = word.repeated(40).trimmed();
    kit::showCutToLines(&label, long40, 10);
    ASSERT_EQ(label.text().split(u'\n').size(), 10);
    label.resize(4000, 40);
    EXPECT_EQ(label.text(), long40) << "widened, it fits again";
    label.resize(120, 40);
    EXPECT_EQ(label.text().split(u'\n').size(), 10);
    kit::showCutToLines(&label, QStringLiteral("Now short."), 10);
    EXPECT_EQ(label.text(), QStringLiteral("Now short.")) << "a new text replaces the last one's cut";
    label.resize(100, 40);
    EXPECT_EQ(label.text(), QStringLiteral("Now short.")) << "the old text does not come back";
}

} // namespace
