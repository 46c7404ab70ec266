// The phone till's cart buttons: Proceed's white badge and Empty Cart's pill hold the units the
// till wrote (an empty text as 0), a circle 20 across up to 99 and past that a bar 20 high and
// 10 wide per character.
#include "app/modules/pos/mobile/widgets/pos_mob_cart_buttons.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace pos_mob_cart_buttons_test {

class PosMobCartButtons : public testsupport::ScreenTest {};

TEST_F(PosMobCartButtons, TheBadgesShowTheUnitsRoundUpTo99AndWidenPastIt)
{
    PosMobProceedButton* proceed = nullptr;
    PosMobEmptyCartButton* empty = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->addWidget(proceed = new PosMobProceedButton(QStringLiteral("proceed"), page));
        row->addWidget(empty = new PosMobEmptyCartButton(QStringLiteral("emptyCart"), page));
        row->addStretch(1);
        return page;
    });
    ASSERT_TRUE(proceed && empty);
    EXPECT_EQ(find<QLabel>(QStringLiteral("proceedText"))->text(), QStringLiteral("Proceed"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyCartText"))->text(), QStringLiteral("Empty Cart"));
    struct Case {
        const char* units;
        const char* shown;
        int width;
    };
    for (const Case& c : {Case{"", "0", 20}, Case{"7", "7", 20}, Case{"99", "99", 20}, Case{"100", "100", 30},
                          Case{"1250", "1250", 40}}) {
        SCOPED_TRACE(c.units);
        proceed->setCount(QString::fromLatin1(c.units));
        empty->setCount(QString::fromLatin1(c.units));
        settle();
        for (QPushButton* button : std::initializer_list<QPushButton*>{proceed, empty}) {
            QLabel* badge = button == proceed ? proceed->badge() : empty->badge();
            EXPECT_EQ(badge->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(badge->size(), QSize(c.width, 20));
            EXPECT_TRUE(badge->isVisible());
            // The button asks for room for all it holds, so a bar that gives it its wish cuts none.
            const QRect inButton(badge->mapTo(button, QPoint(0, 0)), badge->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), button->sizeHint()).contains(inButton));
            EXPECT_GE(button->sizeHint().width(), button->layout()->sizeHint().width());
        }
    }
    proceed->setCount(QStringLiteral("128"));
    empty->setCount(QStringLiteral("128"));
    settle();
    screenshot(QStringLiteral("phone_cart_buttons_128"));
}

} // namespace pos_mob_cart_buttons_test
