// The rows of a listing's cards: one that leads with its emoji well (the well at the left edge
// inside the card's margins, the card's lines beside it taking the width left, and what the row
// ends with after them, at the right, at a desktop card's width and at a phone's), and the card
// a section shows when it has nothing to list.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/nothing_card.h"
#include "app/custom_widgets/layout/well_row.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace listing_card_rows_test {

namespace card = kit::listing_card;

class ListingCardRows : public testsupport::ScreenTest {
protected:
    // A page with the card `make` builds on it, at the top left at its own width.
    void showCard(std::function<QWidget*(QWidget* page)> make)
    {
        showPage([make = std::move(make)] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(make(page), 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch(1);
            return page;
        });
        settle();
    }
};

TEST_F(ListingCardRows, TheWellLeadsTheLinesTakeTheWidthLeftAndTheEndMarkClosesTheRow)
{
    // The card's object name, its width, its glyph, how many lines and whether it ends with a mark.
    const std::vector<std::tuple<QString, int, QString, int, bool>> cases = {
        {QStringLiteral("desktopTwoLinesArrow"), 600, QStringLiteral("🕒"), 2, true},
        {QStringLiteral("phoneThreeLines"), 360, QStringLiteral("👤"), 3, false},
        {QStringLiteral("phoneOneLineMark"), 360, QStringLiteral("📊"), 1, true},
    };
    for (const auto& [name, width, glyph, lineCount, endMark] : cases) {
        SCOPED_TRACE(name.toStdString());
        showCard([name = name, width = width, glyph = glyph, lineCount = lineCount, endMark = endMark](QWidget* page) {
            QPushButton* box = card::tappable(name, page);
            box->setFixedWidth(width);
            const auto [row, lines] = card::wellRow(box, glyph);
            for (int i = 0; i < lineCount; ++i) {
                QLabel* line = card::text(QStringLiteral("Line %1").arg(i), theme::TextRole::Body, box);
                line->setObjectName(name + QStringLiteral("Line") + QString::number(i));
                lines->addWidget(line);
            }
            if (endMark) {
                QLabel* mark = card::text(QStringLiteral("›"), theme::TextRole::BodyStrong, box);
                mark->setObjectName(name + QStringLiteral("End"));
                row->addWidget(mark);
            }
            return box;
        });
        auto* box = find<QPushButton>(name);
        ASSERT_NE(box, nullptr);
        QLabel* well = nullptr;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == glyph)
                well = label;
        ASSERT_NE(well, nullptr) << "the well shows the glyph";
        EXPECT_EQ(well->geometry().left(), theme::space::l);
        EXPECT_EQ(well->width(), theme::height::well);
        const QRect first = find<QLabel>(name + QStringLiteral("Line0"))->geometry();
        EXPECT_EQ(first.left(), well->geometry().right() + 1 + theme::space::m) << "the lines start after the well";
        int below = -1;
        for (int i = 0; i < lineCount; ++i) {
            const QRect line = find<QLabel>(name + QStringLiteral("Line") + QString::number(i))->geometry();
            EXPECT_EQ(line.left(), first.left());
            EXPECT_GT(line.top(), below) << "each line under the one before";
            below = line.bottom();
        }
        const int rightEdge = width - theme::space::l;
        if (endMark) {
            const QRect mark = find<QLabel>(name + QStringLiteral("End"))->geometry();
            EXPECT_EQ(mark.right() + 1, rightEdge) << "the end mark closes the row";
            EXPECT_EQ(first.right() + 1 + theme::space::m, mark.left()) << "the lines reach the end mark";
        } else {
            EXPECT_EQ(first.right() + 1, rightEdge) << "the lines take the width left";
        }
    }
}

// The card's one line is the section's sentence, whole and muted, inside the card, whatever the
// card's width; the card bears the name it is given.
TEST_F(ListingCardRows, ANothingCardHoldsItsSentenceWholeAndMutedInsideTheCard)
{
    const std::vector<std::tuple<QString, QString, int>> cases = {
        {QStringLiteral("noBalances"), QStringLiteral("No leave balance data available"), 600},
        {QStringLiteral("noDocuments"), QStringLiteral("No documents uploaded"), 360},
    };
    for (const auto& [name, sentence, width] : cases) {
        SCOPED_TRACE(name.toStdString());
        showCard([name = name, sentence = sentence, width = width](QWidget* page) {
            QFrame* box = card::nothingCard(name, sentence, page);
            box->setFixedWidth(width);
            return box;
        });
        auto* box = find<QFrame>(name);
        ASSERT_NE(box, nullptr);
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        QLabel* line = labels.front();
        EXPECT_EQ(line->text(), sentence);
        EXPECT_TRUE(box->rect().contains(line->geometry())) << "the line lies inside the card";
        EXPECT_GE(line->width(), line->sizeHint().width()) << "the sentence reads whole";
        EXPECT_EQ(line->styleSheet(), QStringLiteral("color:") + AppColors::instance().shade500.name()) << "muted";
    }
}

} // namespace listing_card_rows_test
