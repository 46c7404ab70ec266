// A form row redrawn from the screen's state: it shows what its fill lays out, lays it out again
// (once) when an observable it watches changes, and is left alone by a change it does not watch.
#include "app/custom_widgets/forms/region_part.h"
#include "framework/region.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace region_part_test {

struct Basket {
    fw::Rx<QStringList> dishes{QStringList{QStringLiteral("Naan")}};
    fw::Rx<QString> note{QStringLiteral("spicy")};
    fw::Rx<int> unwatched{0};
    int fills = 0;
};

class RegionPart : public testsupport::ScreenTest {
protected:
    void show(Basket& b)
    {
        showPage([&b] {
            kit::FormRow row = kit::regionRow(
                QStringLiteral("basket"),
                [&b](QVBoxLayout* into, QWidget* holder) {
                    ++b.fills;
                    for (const QString& dish : b.dishes.value()) {
                        auto* line = new QLabel(dish + QStringLiteral(" (") + b.note.value() + QStringLiteral(")"), holder);
                        line->setObjectName(QStringLiteral("dish_") + dish);
                        into->addWidget(line);
                    }
                },
                [&b](fw::Region& region) { region.watch(b.dishes).watch(b.note); });
            return kit::formRowWidget(std::move(row));
        });
        settle();
    }
    QStringList shownDishes()
    {
        QStringList shown;
        for (QLabel* label : window()->findChildren<QLabel*>())
            if (label->objectName().startsWith(QStringLiteral("dish_")) && label->isVisible())
                shown << label->text();
        shown.sort();
        return shown;
    }
};

TEST_F(RegionPart, FollowsWhatItWatchesAndOnlyThat)
{
    Basket b;
    show(b);
    EXPECT_EQ(shownDishes(), QStringList{QStringLiteral("Naan (spicy)")});
    const int first = b.fills;

    // Two changes in one event: one redraw, with both.
    b.dishes.set({QStringLiteral("Naan"), QStringLiteral("Dal")});
    b.note.set(QStringLiteral("mild"));
    settle();
    EXPECT_EQ(shownDishes(), (QStringList{QStringLiteral("Dal (mild)"), QStringLiteral("Naan (mild)")}));
    EXPECT_EQ(b.fills, first + 1);

    b.unwatched.set(7);
    settle();
    EXPECT_EQ(b.fills, first + 1) << "a change the part does not watch draws nothing again";

    b.dishes.set({});
    settle();
    EXPECT_TRUE(shownDishes().isEmpty());
}

} // namespace region_part_test
