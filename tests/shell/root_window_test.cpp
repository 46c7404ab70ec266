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

TEST(RootWindow, ShowsTheStartupNoticeAsPlainTextInAStripAtTheBottom)
{
    RootWindow window;
    window.show();
    window.setNotice(QStringLiteral("No back end is configured.\n<b>not bold</b>"));
    QLabel* notice = window.findChild<QLabel*>(QStringLiteral("startupNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice, window.notice());
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_TRUE(notice->isVisible());
    // Over the lower part of the window, not across the page's middle.
    const QRect inHost(notice->mapTo(&window.overlayHost(), QPoint(0, 0)), notice->size());
    EXPECT_TRUE(window.overlayHost().rect().contains(inHost));
    EXPECT_GT(inHost.top(), window.overlayHost().height() / 2);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents) ||
                notice->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    testsupport::saveScreenshot(&window, QStringLiteral("root_window_notice"));

    window.setNotice(QString());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("startupNotice")), nullptr);
}
