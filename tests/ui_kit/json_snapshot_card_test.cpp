// The tools console's JSON card through the screen fixture: its preview cut to five lines with an
// ellipsis where text is left out, markup in a reply shown as text, and the copy button.
#include "app/custom_widgets/cards/json_snapshot_card.h"
#include "support/screen_fixture.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace json_snapshot_card_test {

// Checks the cutting of text to lines and width as a plain function call, then a built card as
// widgets on a page. The widgets are found by names made from the setup's objectName, such as
// "card" plus "Preview". The copy callback is counted through a real mouse click, so the button's
// wiring is tested along with its look.
class JsonSnapshotCard : public testsupport::ScreenTest {};

TEST(JsonSnapshotCardLines, AtMostTheLinesAskedForEachCutToTheWidth)
{
    const QFont font;
    const QFontMetrics m(font);
    const QString ellipsis(QChar(0x2026));
    // Without a line break, this text tests width alone: 200 letters would have to be under 0.6
    // pixels wide to fit in 120.
    const QString longLine(200, u'x');
    struct Case {
        const char* name;
        QString text;
        int lines;
        int expectedLines;
        bool endsWithEllipsis;
    };
    const Case cases[] = {
        {"fewer lines than allowed", QStringLiteral("{\n  \"ok\": true\n}"), 5, 3, false},
        {"exactly the lines allowed", QStringLiteral("1\n2\n3\n4\n5"), 5, 5, false},
        {"more lines than allowed", QStringLiteral("1\n2\n3\n4\n5\n6\n7"), 5, 5, true},
        {"one line too wide", longLine, 5, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString shown = kit::elideLines(k.text, m, 120, k.lines);
        const QStringList lines = shown.split(u'\n');
        EXPECT_EQ(lines.size(), k.expectedLines);
        // Seven lines cut to five must end in the ellipsis, while five lines of five still end in
        // "5".
        EXPECT_EQ(shown.endsWith(ellipsis), k.endsWithEllipsis);
        for (const QString& line : lines)
            EXPECT_LE(m.horizontalAdvance(line), 120) << line.toStdString();
    }
}

TEST_F(JsonSnapshotCard, ShowsTheReplyAsPlainTextAndCopiesOnTheButton)
{
    int copies = 0;
    showPage([&] {
        kit::JsonSnapshotCardSetup setup;
        setup.title = QStringLiteral("Email logs");
        setup.ok = false;
        setup.preview = QStringLiteral("{\n  \"ok\": false,\n  \"error\": \"<b>down</b>\"\n}");
        setup.objectName = QStringLiteral("card");
        setup.onCopy = [&copies] { ++copies; };
        return kit::jsonSnapshotCard(setup, nullptr);
    });
    auto* preview = find<QLabel>(QStringLiteral("cardPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->textFormat(), Qt::PlainText);
    // text() returns the source whatever the format is, so the format is checked as well: plain
    // text is what makes Qt draw the tags as characters.
    EXPECT_TRUE(preview->text().contains(QStringLiteral("<b>down</b>")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("cardTitle"))->text(), QStringLiteral("Email logs"));
    auto* card = find<QFrame>(QStringLiteral("card"));
    EXPECT_GE(card->height(), card->minimumHeight());
    // Keeps the comparison above from passing with a minimum of zero.
    EXPECT_GT(card->minimumHeight(), 0);
    auto* copy = find<QToolButton>(QStringLiteral("cardCopy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toolTip(), QStringLiteral("Copy response"));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(copies, 1);
    screenshot(QStringLiteral("kit_json_snapshot_card_failure"));
}

} // namespace json_snapshot_card_test
