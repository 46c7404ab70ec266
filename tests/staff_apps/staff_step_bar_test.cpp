// A role's step bar: while the order waits, "Reject" in red and the role's acceptance; while it is
// the role's to finish, that step alone; else the line saying where the order stands. Each step is
// named after the role and its word, and a tap runs that step and no other.
#include "app/modules/staff_apps/shared/staff_order_detail_view.h"
#include "app/theme/app_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(StaffStepBar, OffersTheStepsTheOrderAllows)
{
    const struct {
        const char* what;
        bool waiting;
        bool finishing;
        QStringList names;
        QStringList labels;
        QString finalName;
    } cases[] = {
        {"waiting", true, false, {"kitchenReject", "kitchenStart"}, {"Reject", "Start Preparing"}, {}},
        {"waiting wins over finishing", true, true, {"kitchenReject", "kitchenStart"}, {"Reject", "Start Preparing"}, {}},
        {"to finish", false, true, {"kitchenComplete"}, {"Complete Preparation"}, {}},
        {"neither", false, false, {}, {}, "kitchenCompletedState"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList ran;
        const auto run = [&ran](const char* step) {
            return [&ran, step]() -> QCoro::Task<void> {
                ran << QString::fromLatin1(step);
                co_return;
            };
        };
        const QColor finishColour(0x12, 0x34, 0x56);
        const StaffActionBar bar = staffStepBar({QStringLiteral("kitchen"), c.waiting, run("reject"), QStringLiteral("Start"),
                                                 QStringLiteral("Start Preparing"), run("accept"), c.finishing,
                                                 QStringLiteral("Complete"), QStringLiteral("Complete Preparation"),
                                                 finishColour, run("finish"), QStringLiteral("kitchenCompletedState"),
                                                 QStringLiteral("Completed")});
        QStringList names, labels;
        for (const StaffActionBar::Step& step : bar.steps) {
            names << step.name;
            labels << step.label;
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(bar.finalName, c.finalName);
        EXPECT_EQ(bar.finalText, c.finalName.isEmpty() ? QString() : QStringLiteral("Completed"));
        if (c.waiting) {
            EXPECT_EQ(bar.steps[0].colour, AppColors::instance().danger);
            EXPECT_EQ(bar.steps[1].colour, AppColors::primary());
            bar.steps[1].tap();
            bar.steps[0].tap();
            EXPECT_EQ(ran, QStringList({QStringLiteral("accept"), QStringLiteral("reject")}));
        } else if (c.finishing) {
            EXPECT_EQ(bar.steps[0].colour, finishColour);
            bar.steps[0].tap();
            EXPECT_EQ(ran, QStringList{QStringLiteral("finish")});
        }
    }
}

} // namespace
