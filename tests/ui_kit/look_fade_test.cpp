// A part that changes its look passes from the old look to the new one: the old picture lies over
// it fully at first, part-way through the fade it is fading, and once the time has run it is gone
// and the part is drawn in its new look alone. While animations are off the change is at once,
// and a part not shown gets no cover.
#include "app/custom_widgets/visuals/look_fade.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace look_fade_test {

class LookFade : public testsupport::ScreenTest {};

TEST_F(LookFade, TheOldLookFadesOutOverItsTimeAndLeavesTheNewOne)
{
    QLabel* part = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        part = new QLabel;
        part->setObjectName(QStringLiteral("fadingPart"));
        part->setFixedSize(120, 40);
        part->setAutoFillBackground(true);
        part->setStyleSheet(QStringLiteral("background: #ff0000;"));
        column->addWidget(part);
        column->addStretch(1);
        return page;
    });
    settle();
    const auto centre = [&] { return QColor(part->grab().toImage().pixel(60, 20)); };
    ASSERT_EQ(centre(), QColor(0xff0000));
    {
        struct MotionOn {
            MotionOn() { fw::setAnimationsEnabled(true); }
            ~MotionOn() { fw::setAnimationsEnabled(false); }
        } motionOn;
        kit::fadeLookChange(part, fw::Millis(180));
        part->setStyleSheet(QStringLiteral("background: #0000ff;"));
        EXPECT_DOUBLE_EQ(kit::lookFadeLeft(part), 1);
        EXPECT_EQ(centre(), QColor(0xff0000)) << "the old look covers the new one at first";
        clock().advance(fw::Millis(90));
        const double halfway = kit::lookFadeLeft(part);
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, 1);
        const QColor mixed = centre();
        EXPECT_GT(mixed.red(), 0);
        EXPECT_GT(mixed.blue(), 0);
        clock().advance(fw::Millis(120));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_LT(kit::lookFadeLeft(part), 0);
        EXPECT_EQ(centre(), QColor(0x0000ff));
        // A part not shown has nothing to fade.
        part->hide();
        kit::fadeLookChange(part, fw::Millis(180));
        EXPECT_LT(kit::lookFadeLeft(part), 0);
        part->show();
    }
    // With animations off the new look stands at once.
    kit::fadeLookChange(part, fw::Millis(180));
    part->setStyleSheet(QStringLiteral("background: #00ff00;"));
    EXPECT_LT(kit::lookFadeLeft(part), 0);
    EXPECT_EQ(centre(), QColor(0x00ff00));
}

} // namespace look_fade_test
