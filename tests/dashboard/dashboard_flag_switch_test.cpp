// The owner's header switches: each shows the saved flag with the hint for that state, a tap
// asks for the other value once, and a tap that would ask for the flag it was built with (its
// shown value moved meanwhile) asks nothing.
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct FlagCase {
    const char* what;
    bool on;
    bool shownMovesFirst; // the shown value is set to the other state before the tap
    const char* hint;
    std::vector<bool> asked;
};

TEST(DashboardFlagSwitch, ShowsItsFlagsHintAndAsksOnlyForTheOtherValue)
{
    const FlagCase cases[] = {
        {"on: the tap asks to turn it off", true, false, "when on", {false}},
        {"off: the tap asks to turn it on", false, false, "when off", {true}},
        {"on, shown off meanwhile: the tap back to on asks nothing", true, true, "when on", {}},
        {"off, shown on meanwhile: the tap back to off asks nothing", false, true, "when off", {}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> asked;
        std::unique_ptr<dashboard_ui::LabeledSwitch> flag(
            dashboard_ui::flagSwitch(QStringLiteral("Store open"), c.on, QStringLiteral("when on"), QStringLiteral("when off"),
                                     QStringLiteral("storeSwitch"), [&asked](bool wanted) { asked.push_back(wanted); }));
        EXPECT_EQ(flag->objectName(), QStringLiteral("storeSwitch"));
        EXPECT_EQ(flag->value(), c.on);
        EXPECT_EQ(flag->toolTip(), QString::fromLatin1(c.hint));
        if (c.shownMovesFirst)
            flag->setValue(!c.on);
        QTest::mouseClick(flag.get(), Qt::LeftButton);
        EXPECT_EQ(asked, c.asked);
        // It never moves by itself: the saved flag moves it.
        EXPECT_EQ(flag->value(), c.shownMovesFirst ? !c.on : c.on);
    }
}

} // namespace
