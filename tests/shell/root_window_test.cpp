#include "app/shell/root_window.h"
#include "framework/overlay_host.h"
#include "support/screenshot.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

TEST(RootWindow, OpensTitledAndCanBeCaptured)
{
    RootWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morvessa"));
    EXPECT_GE(window.width(), 800);
    const QString path = testsupport::saveScreenshot(&window, QStringLiteral("root_window"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST(RootWindow, ShowsTheStartupNoticeAsPlainTextAcrossTheWindow)
{
    RootWindow window;
    window.show();
    window.setNotice(QStringLiteral("No back end is configured.\n<b>not bold</b>"));
    QLabel* notice = window.findChild<QLabel*>(QStringLiteral("startupNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice, window.notice());
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_TRUE(notice->alignment().testFlag(Qt::AlignCenter));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->size(), window.overlayHost().size());
    testsupport::saveScreenshot(&window, QStringLiteral("root_window_notice"));

    window.setNotice(QString());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("startupNotice")), nullptr);
}
