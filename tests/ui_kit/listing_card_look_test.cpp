/*
 * Shows one listing card in a starting look, changes the look of the whole application while the
 * card stays up, then compares the ink of two of its labels with the application's palette. Each
 * LookChange row is one run of the test: its first flag is applied before the page is built, its
 * second after the page has settled. The theme is state shared by the runs, so the fixture puts
 * the light look back as each one ends.
 */
#include "app/custom_widgets/layout/listing_page.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace listing_card_look_test {

namespace card = kit::listing_card;
using theme::TextRole;

// A card's texts are drawn in the ink of the look on screen, also after the look changed while the
// card was shown: a card restyled before the new palette is in place kept the old look's ink
// (black on the dark surface, white on the light one).
struct LookChange {
    const char* name;
    bool startDark;
    bool endDark;
};

class ListingCardLookTest : public testsupport::ScreenTest, public ::testing::WithParamInterface<LookChange> {
protected:
    // A destructor also runs after a failed ASSERT, so a dark look cannot leak into the next test
    // of the same process.
    ~ListingCardLookTest() override { applyAppTheme(false, false); }
};

TEST_P(ListingCardLookTest, TextsOnACardTakeTheInkOfTheNewLook)
{
    const LookChange& row = GetParam();
    applyAppTheme(false, row.startDark);
    QLabel* onCard = nullptr;
    QLabel* figure = nullptr;
    showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        QFrame* plain = card::plain(p);
        auto* inside = new QVBoxLayout(plain);
        onCard = card::text(QStringLiteral("T4"), TextRole::PageTitle, plain);
        inside->addWidget(onCard);
        // captionOver hands back a layout and not its labels, so the figure has to be found by its
        // text once the page is up.
        inside->addLayout(card::captionOver(QStringLiteral("Capacity"), QStringLiteral("Up to 4 persons"), plain));
        column->addWidget(plain);
        column->addStretch();
        return p;
    });
    settle();
    for (QLabel* l : onCard->parentWidget()->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Up to 4 persons"))
            figure = l;
    ASSERT_NE(figure, nullptr);

    applyAppTheme(false, row.endDark);
    settle();
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    // Light ink means a dark look: for lightToDark the new ink must be lighter than 128. Without
    // this check the comparisons below could pass with the old palette still in place on both
    // sides.
    ASSERT_EQ(QApplication::palette().color(QPalette::WindowText).lightness() > 128, row.endDark) << "the new look is in";
    EXPECT_EQ(onCard->palette().color(QPalette::WindowText).name().toStdString(), ink.name().toStdString()) << "the card's title";
    EXPECT_EQ(figure->palette().color(QPalette::WindowText).name().toStdString(), ink.name().toStdString())
        << "a figure under its caption";
    EXPECT_EQ(onCard->palette().color(QPalette::WindowText).lightness() > 128, row.endDark);
}

// The row's name ends the name of its run, so it must be unique and hold only characters
// GoogleTest accepts. The two "stays" rows apply the same look twice.
INSTANTIATE_TEST_SUITE_P(Looks, ListingCardLookTest,
                         ::testing::Values(LookChange{"lightToDark", false, true}, LookChange{"darkToLight", true, false},
                                           LookChange{"staysLight", false, false}, LookChange{"staysDark", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace listing_card_look_test
