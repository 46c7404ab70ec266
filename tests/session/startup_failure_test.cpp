#include "app/shell/startup_failure.h"
#include "support/screenshot.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>

#include <optional>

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
    std::optional<int> exitCode;
    const QString cause = QStringLiteral("no credential store is available: The name org.freedesktop.secrets was not provided");
    StartupFailure::report(cause, [&exitCode](int code) { exitCode = code; });
    QCoreApplication::processEvents();
    QMessageBox* box = openStartupFailureDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(cause));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_FALSE(testsupport::saveScreenshot(box, QStringLiteral("startup_failure_dialog")).isEmpty());
    EXPECT_FALSE(exitCode.has_value()) << "the program waits for the user to read it";

    ASSERT_EQ(box->buttons().size(), 1);
    box->buttons().front()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(exitCode, std::optional<int>(StartupFailure::kExitCode));
    EXPECT_NE(StartupFailure::kExitCode, 0);
}

} // namespace
