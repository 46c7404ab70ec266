#include "app/shell/startup_failure.h"
#include "support/screenshot.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>


namespace {

QMessageBox* openStartupFailureDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("startupFailureDialog") && w->isVisible())
            return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

TEST(StartupFailure, NamesTheCauseAndEndsTheProgramNonZeroOnceClosed)
{
    const QString cause = QStringLiteral("the lock beside the data folder cannot be made: Permission denied");
    bool seen = false;
    // Looked at and closed once the dialog's own loop runs.
    QTimer::singleShot(0, [&seen, cause] {
        QMessageBox* box = openStartupFailureDialog();
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_TRUE(box->text().contains(cause));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_FALSE(testsupport::saveScreenshot(box, QStringLiteral("startup_failure_dialog")).isEmpty());
        ASSERT_EQ(box->buttons().size(), 1);
        box->buttons().front()->click();
    });
    const int code = StartupFailure::reportAndWait(cause);
    EXPECT_TRUE(seen) << "the dialog was shown until closed";
    EXPECT_EQ(code, StartupFailure::kExitCode);
    EXPECT_NE(StartupFailure::kExitCode, 0);
}

} // namespace
