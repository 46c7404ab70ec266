// The customer's note to the restaurant (the product page's and the checkout's): what was kept
// shows at the start without being reported again; at the checkout a typed or pasted note longer
// than the limit is cut to it, the box and the reported text alike, and typing goes on in order;
// the product page's note has no limit.
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace storefront_instructions_box {

class InstructionsBox : public testsupport::ScreenTest {
protected:
    // The box on a page of its own, starting at `initial`; each reported text is added to `reported`.
    QPlainTextEdit* open(const QString& initial, int height, std::vector<QString>& reported,
                         int limit = sfui::kInstructionsLength)
    {
        QPlainTextEdit* box = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            box = sfui::instructionsBox(
                "noteBox", QStringLiteral("e.g. no onions"), height, initial,
                [&reported](const QString& text) { reported.push_back(text); }, page, limit);
            (new QVBoxLayout(page))->addWidget(box);
            return page;
        });
        settle();
        return box;
    }
};

struct NoteRow {
    const char* name;
    QString initial;
    QString pasted; // put into the box as a whole, as a paste does
    QString kept;   // what the box then holds and last reported
};

TEST_F(InstructionsBox, KeepsTheStartingNoteAndCutsALongOneAtTheLimit)
{
    const QString full(sfui::kInstructionsLength, QLatin1Char('a'));
    const NoteRow rows[] = {
        {"a short note is kept as it is", QString(), QStringLiteral("no onions"), QStringLiteral("no onions")},
        {"a note at the limit is kept whole", QString(), full, full},
        {"one character over is cut", QString(), full + QStringLiteral("b"), full},
        {"a long paste over a kept note is cut", QStringLiteral("well done"), full + full, full},
        {"emptied, it reports the empty note", QStringLiteral("well done"), QString(), QString()},
    };
    for (const NoteRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<QString> reported;
        QPlainTextEdit* box = open(row.initial, 70, reported);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->toPlainText(), row.initial);
        EXPECT_TRUE(reported.empty()) << "the starting note is not reported as an edit";
        EXPECT_EQ(box->objectName(), QStringLiteral("noteBox"));
        EXPECT_EQ(box->height(), 70);

        box->setPlainText(row.pasted);
        settle();
        EXPECT_EQ(box->toPlainText(), row.kept);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), row.kept);
    }
}

TEST_F(InstructionsBox, TypedKeysPastTheLimitAreNotKept)
{
    const QString almost(sfui::kInstructionsLength - 1, QLatin1Char('a'));
    std::vector<QString> reported;
    QPlainTextEdit* box = open(almost, 60, reported);
    ASSERT_NE(box, nullptr);
    box->moveCursor(QTextCursor::End);
    type(QStringLiteral("noteBox"), QStringLiteral("xyz"));
    EXPECT_EQ(box->toPlainText(), almost + QStringLiteral("x"));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), almost + QStringLiteral("x"));
    // The cursor stays at the end: a key taken back and another typed land there, in order.
    EXPECT_EQ(box->textCursor().position(), sfui::kInstructionsLength);
    QTest::keyClick(box, Qt::Key_Backspace);
    type(QStringLiteral("noteBox"), QStringLiteral("qr"));
    EXPECT_EQ(box->toPlainText(), almost + QStringLiteral("q"));
    EXPECT_EQ(reported.back(), almost + QStringLiteral("q"));
}

TEST_F(InstructionsBox, TheProductPagesNoteHasNoLimit)
{
    std::vector<QString> reported;
    QPlainTextEdit* box = open(QString(), 60, reported, 0);
    ASSERT_NE(box, nullptr);
    const QString longNote(3 * sfui::kInstructionsLength, QLatin1Char('n'));
    box->setPlainText(longNote);
    settle();
    EXPECT_EQ(box->toPlainText(), longNote);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), longNote);
}

} // namespace storefront_instructions_box
