// The large screen's customer list, opened from the side menu, at the window widths an owner
// uses: each column's title stands over that column's value in every row (Name over the name,
// Phone No over the number, Pos over the walk-in tags), also when the panel is too narrow for the
// columns' natural widths.
#include "e2e/customers_journey.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace customers_columns_journey_test {

using CustomersJourney = journey::CustomersJourney;

// The label of `text` inside `holder`, its left edge in window coordinates; -1 when none.
int leftEdgeOf(QWidget* holder, const QString& text, QWidget* window)
{
    for (QLabel* l : holder->findChildren<QLabel*>())
        if (l->text() == text && l->isVisible())
            return l->mapTo(window, QPoint(0, 0)).x();
    return -1;
}

TEST_F(CustomersJourney, EachColumnTitleStandsOverItsValuesAtEveryWindowWidth)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    const QString walkIn = QStringLiteral("walk-in-biz-demo-001");

    struct Column {
        const char* title;
        QString ayesha;
        QString walkIn;
    };
    const Column columns[] = {
        {"Name", QStringLiteral("Ayesha Khan"), QStringLiteral("Walk-in Customer")},
        {"Phone No", QStringLiteral("+923001112233"), QString()},
        {"POS", QString(), QStringLiteral("Walk-in · Default POS")},
    };
    for (const int width : {1280, 1440, 1920}) {
        m_window->resize(width, 800);
        settle(std::chrono::milliseconds(50));
        QWidget* header = find(QStringLiteral("customersHeader"));
        QWidget* ayeshaRow = find(QStringLiteral("customer_") + kAyesha);
        QWidget* walkInRow = find(QStringLiteral("customer_") + walkIn);
        ASSERT_TRUE(header && ayeshaRow && walkInRow) << width;
        for (const Column& c : columns) {
            const int title = leftEdgeOf(header, QString::fromUtf8(c.title), m_window.get());
            ASSERT_GE(title, 0) << c.title;
            if (!c.ayesha.isEmpty()) {
                EXPECT_EQ(leftEdgeOf(ayeshaRow, c.ayesha, m_window.get()), title) << c.title << " at " << width;
            }
            if (!c.walkIn.isEmpty()) {
                EXPECT_EQ(leftEdgeOf(walkInRow, c.walkIn, m_window.get()), title) << c.title << " at " << width;
            }
        }
    }
    screenshot(QStringLiteral("journey_customers_columns"));
}

} // namespace customers_columns_journey_test
