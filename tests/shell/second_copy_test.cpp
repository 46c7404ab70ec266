// A later start while one copy runs: the running copy's window comes to the front even when it
// was asked while still starting, and the later start says on screen that the program is open.
#include "app/core/storage/single_copy.h"
#include "app/shell/second_copy_notice.h"
#include "support/screenshot.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>

TEST(SecondCopy, AWindowAskedWhileStillStartingComesToTheFrontOnceShown)
{
    QWidget window;
    window.resize(320, 200);
    window.setWindowState(Qt::WindowMinimized);
    const auto raise = storage::SingleCopy::raiser(&window);
    raise(); // asked before the window is on screen
    raise(); // twice: still one raise
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized) << "brought back from the taskbar";
    EXPECT_EQ(window.findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 0)
        << "the one-time helper is gone once it raised the window";

    // Asked again while on screen (minimised by the user meanwhile): raised at once.
    window.setWindowState(Qt::WindowMinimized);
    raise();
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
}

TEST(SecondCopy, TheLaterStartSaysOnScreenThatTheProgramIsAlreadyOpen)
{
    std::unique_ptr<QMessageBox> box(SecondCopyNotice::dialog());
    EXPECT_EQ(box->objectName(), QStringLiteral("secondCopyNotice"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box->text().contains(QStringLiteral("already running"))) << box->text().toStdString();
    box->show();
    QCoreApplication::processEvents();
    testsupport::saveScreenshot(box.get(), QStringLiteral("second_copy_notice"));

    // The later start waits for the notice to be read, then ends with 0.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("secondCopyNotice") && w->isVisible())
                if (auto* notice = qobject_cast<QMessageBox*>(w))
                    notice->button(QMessageBox::Ok)->click();
    });
    box->hide();
    EXPECT_EQ(SecondCopyNotice::showAndWait(), 0);
}
