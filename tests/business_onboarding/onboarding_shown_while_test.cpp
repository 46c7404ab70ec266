// A part of the business form shown only while a switch of the form is on (the service charge's
// details, the table rule of dine-in): shown at once as the switch stands, then following it,
// and a switch that outlives the part no longer reaches it.
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OnboardingShownWhile, APartFollowsItsSwitchFromTheStartForAsLongAsItLives)
{
    const struct {
        const char* what;
        bool initially;
        std::vector<bool> turns;
    } rows[] = {
        {"on from the start", true, {}},
        {"off from the start", false, {}},
        {"turned off", true, {false}},
        {"turned on", false, {true}},
        {"off, on and off again", true, {false, true, false}},
        {"set to what it is", true, {true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fw::Rx<bool> flag{row.initially};
        QWidget host;
        auto* part = new QWidget(&host);
        onboardingui::onbShownWhile(part, flag);
        EXPECT_EQ(!part->isHidden(), row.initially);
        for (const bool on : row.turns) {
            flag.set(on);
            EXPECT_EQ(!part->isHidden(), on);
        }
        delete part;
        flag.set(!flag.value()); // nothing follows a part that is gone
    }
}

} // namespace
