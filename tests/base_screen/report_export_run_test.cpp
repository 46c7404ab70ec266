// The end of a report screen's export: no job, nothing; a job that saves its file tells it and
// leaves its path where the screen keeps it.
#include "app/modules/base/report_export_run.h"

#include "support/async.h"
#include "support/caught_toasts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcReportRunTest, "morvessa.test.report_export_run")

std::optional<report_export::ReportJob> csvJob(const QString& folder)
{
    // Only the CSV writer is set, matching the format asked of reportJob below. The text has an
    // inner CR LF and no line end after the last row, so a writer that translated or added line
    // ends would fail the byte comparison.
    report_export::ReportWriters writers;
    writers.csv = [] { return report_export::ExportBytes::of("Product,Quantity\r\nRye loaf,3"); };
    return report_export::reportJob(report_export::ReportFile::csv, folder, QStringLiteral("waste_history_0401"),
                                    std::move(writers), lcReportRunTest, "waste history");
}

TEST(ReportExportRun, NoJobRunsNothingAndLeavesTheLastPath)
{
    report_export::ExportGuard guard;
    const auto owner = std::make_shared<const bool>(true);
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    // The path starts non-empty so that clearing it would show up just as well as replacing it.
    QString last = QStringLiteral("/earlier/file.csv");
    EXPECT_TRUE(testsupport::await(report_export_run::run(guard, std::nullopt, fw::LifeToken(owner), &last)));
    EXPECT_EQ(last, QStringLiteral("/earlier/file.csv"));
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
}

TEST(ReportExportRun, ASavedFileIsToldAndItsPathKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    report_export::ExportGuard guard;
    const auto owner = std::make_shared<const bool>(true);
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    QString last;
    EXPECT_TRUE(testsupport::await(report_export_run::run(guard, csvJob(dir.path()), fw::LifeToken(owner), &last)));
    // The path started empty, so this proves the run wrote it. It is an ASSERT because the checks
    // below open that very file.
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(QFileInfo(last).absolutePath(), QDir(dir.path()).absolutePath());
    QFile saved(last);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("Product,Quantity\r\nRye loaf,3"));
    // The size is asserted before front() is read, since front() on an empty list is undefined.
    ASSERT_EQ(toasts.caught.size(), 1) << toasts.said();
    EXPECT_TRUE(toasts.caught.front().startsWith(QStringLiteral("CSV downloaded."))) << toasts.said();

    // A screen that keeps no path has its file saved and told alike.
    EXPECT_TRUE(testsupport::await(report_export_run::run(guard, csvJob(dir.path()), fw::LifeToken(owner))));
    // The same catcher has collected since the start of the test, so two means one toast per
    // export. The second job uses the same folder and name while the first file is still there.
    EXPECT_EQ(toasts.caught.size(), 2);
}

} // namespace
