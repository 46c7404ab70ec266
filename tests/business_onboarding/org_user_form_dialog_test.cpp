// The organisation user form opens over the whole window: it comes in over 200 ms on an
// ease-out-cubic curve over a backdrop of 45 %, a ticked location card and the default chips pass
// to their new looks over 180 ms, and a tap beside the form closes it with no result.
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_org_user_form_dialog.h"
#include "app/custom_widgets/visuals/look_fade.h"
#include "framework/animation.h"
#include "framework/navigator.h"
#include "support/overlay_host_probe.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariantAnimation>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace org_user_form_dialog_test {

class OrgUserFormDialog : public testsupport::ScreenTest {
protected:
    static Business location(const char* id, const char* name, const char* loca)
    {
        Business b;
        b.id = QString::fromLatin1(id);
        b.name = QString::fromLatin1(name);
        b.orgaCode = QStringLiteral("TIDE");
        b.locaCode = QString::fromLatin1(loca);
        return b;
    }
    using Outcome = std::optional<std::optional<OrgUserFormResult>>;
    static QCoro::Task<void> opened(std::shared_ptr<Outcome> outcome, OrgUserFormSetup setup)
    {
        outcome->emplace(co_await BusinessOrgUserFormDialog::show(std::move(setup)));
    }
};

TEST_F(OrgUserFormDialog, ComesInOverItsBackdropFadesItsCardsAndClosesOnATapBesideIt)
{
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    auto outcome = std::make_shared<Outcome>();
    OrgUserFormSetup setup;
    setup.locations = {location("ho-1", "Tide Kitchen", "TIDE"), location("br-1", "Tide Kitchen Pier", "PIER")};
    QCoro::Task<void> running = opened(outcome, setup);
    settle();
    QWidget* frame = find(QStringLiteral("orgUserFormDialog"));
    ASSERT_NE(frame, nullptr);
    auto* entrance = frame->findChild<QVariantAnimation*>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->duration(), 200);
    EXPECT_EQ(entrance->easingCurve().type(), QEasingCurve::OutCubic);
    const std::optional<fw::RouteInfo> top = navigator().top();
    ASSERT_TRUE(top.has_value());
    const fw::PopupOptions* options = navigator().popupOptions(top->id);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->barrierDismissible);
    EXPECT_EQ(options->barrierColor.alpha(), qRound(255 * 0.45));
    EXPECT_TRUE(options->barrierLabel.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return frame->graphicsEffect() == nullptr; })) << "once in, it draws straight";

    // Unticking the branch: its card's old look lies over it and fades out over 180 ms, and so
    // does the default chips' row, which loses the branch's chip.
    auto* branch = find<QPushButton>(QStringLiteral("orgUserDialogLocation:br-1"));
    QWidget* defaults = find(QStringLiteral("orgUserDialogDefaults"));
    ASSERT_NE(branch, nullptr);
    ASSERT_NE(defaults, nullptr);
    ASSERT_TRUE(branch->isChecked());
    QTest::mouseClick(branch, Qt::LeftButton, Qt::NoModifier, branch->rect().center());
    EXPECT_FALSE(branch->isChecked());
    EXPECT_DOUBLE_EQ(kit::lookFadeLeft(branch), 1);
    EXPECT_DOUBLE_EQ(kit::lookFadeLeft(defaults), 1);
    clock().advance(fw::Millis(90));
    EXPECT_GT(kit::lookFadeLeft(branch), 0);
    EXPECT_LT(kit::lookFadeLeft(branch), 1);
    clock().advance(fw::Millis(150));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(kit::lookFadeLeft(branch), 0);
    EXPECT_LT(kit::lookFadeLeft(defaults), 0);

    // A tap on the backdrop beside the form closes it with nothing.
    QWidget* barrier = fw::OverlayHostProbe::barrierOf(host(), top->id);
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return outcome->has_value();
    }));
    EXPECT_FALSE(outcome->value().has_value());
}

} // namespace org_user_form_dialog_test
