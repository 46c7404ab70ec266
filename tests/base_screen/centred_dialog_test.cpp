// The options of a dialog in the window's centre: its kind, place, name and barrier, and the
// binding that runs as it opens.
#include "app/modules/base/widgets/centred_dialog.h"

#include "app/custom_widgets/dialogs/dialog_observers.h"

#include <gtest/gtest.h>

namespace {

TEST(CentredDialog, ADialogInTheCentreThatATapOutsideClosesOnlyWhenAllowed)
{
    for (bool dismissible : {true, false}) {
        const fw::PopupOptions plain = centred_dialog::options(QStringLiteral("/split-x"), dismissible);
        EXPECT_EQ(plain.kind, fw::RouteKind::Dialog);
        EXPECT_EQ(plain.placement, fw::Placement::Center);
        EXPECT_EQ(plain.barrierDismissible, dismissible);
        EXPECT_EQ(plain.barrierColor, DialogObserver::barrierColor());
        EXPECT_EQ(plain.name, QStringLiteral("/split-x"));
        EXPECT_TRUE(plain.bindings.empty()) << "no binding given, none to run";
    }
}

TEST(CentredDialog, TheBindingGivenIsTheOneThatRuns)
{
    int runs = 0;
    const fw::PopupOptions bound =
        centred_dialog::options(QStringLiteral("/update"), false, [&runs](const fw::RouteContext&) { ++runs; });
    ASSERT_EQ(bound.bindings.size(), 1u);
    bound.bindings.front()(fw::RouteContext{});
    EXPECT_EQ(runs, 1);
}

} // namespace
