#include "app/shell/root_window.h"
#include "support/screenshot.h"

#include <QtCore/QFileInfo>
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
