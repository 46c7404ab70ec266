/*
 * Builds export jobs with report_export::reportJob from writers that count their runs, then checks
 * the job, the file on disk and the toasts. The writer lambdas share a Calls with the test body,
 * so the counts tell which format was produced and at what moment. The first test follows a job
 * through runExport to the saved bytes, while the next two stop at what reportJob returns. The
 * last one skips jobs and hands handmade outcomes to announce.
 */
#include "app/core/export/export_saver.h"
#include "app/core/export/report_files.h"

#include "pdf_text.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using report_export::ExportOutcome;
using report_export::ReportFile;

Q_LOGGING_CATEGORY(lcReportFilesTest, "morvessa.test.report_files")

struct Calls {
    // Brace lists fill these counters in declaration order, so {1, 0, 0} means one pdf run and
    // none of the others. Reordering the fields would silently change the expected counts.
    int pdf = 0;
    int excel = 0;
    int csv = 0;
};

// Writers that count their runs; the pdf is a one-line report page.
report_export::ReportWriters countingWriters(Calls& calls, bool pdfLaysOut = true)
{
    // The lambdas keep a reference to the caller's Calls, so it must outlive the writers and a job
    // made from them. pdfLaysOut is copied instead, as it is a parameter that ends with this call.
    report_export::ReportWriters out;
    out.pdf = [&calls, pdfLaysOut] {
        // Counted before the failure branch, so a page that could not be laid out still shows as
        // one run.
        ++calls.pdf;
        if (!pdfLaysOut)
            return report_pdf::Built{std::nullopt, QStringLiteral("a column wider than the page")};
        DateRangeFilter period;
        // Fixed dates here and in finish() keep the page independent of the day the test runs.
        period.start = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        period.end = QDateTime(QDate(2026, 3, 31), QTime(23, 59));
        report_pdf::ReportPage page(QStringLiteral("Waste History"), QStringLiteral("Harbour Bakery"), QStringLiteral("Period: "),
                                    period);
        return report_pdf::Built{page.finish(QDateTime(QDate(2026, 4, 1), QTime(9, 0))), QString()};
    };
    out.excel = [&calls] {
        ++calls.excel;
        return report_export::ExportBytes::of("PK workbook");
    };
    out.csv = [&calls] {
        ++calls.csv;
        return report_export::ExportBytes::of("Product,Quantity\r\nRye loaf,3");
    };
    return out;
}

// A file that cannot be opened reads as empty, so a missing export fails the comparison with the
// expected content instead of needing its own check.
QByteArray readReportFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportJob, TheChosenFileAloneIsWrittenUnderItsExtensionWithItsToast)
{
    struct Case {
        ReportFile file;
        const char* extension;
        QString toast;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {ReportFile::pdf, "pdf", QStringLiteral("PDF downloaded."), {1, 0, 0}},
        {ReportFile::excel, "xlsx", QStringLiteral("Excel downloaded."), {0, 1, 0}},
        {ReportFile::csv, "csv", QStringLiteral("CSV downloaded."), {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // Folder, counters and toast catcher are new for each case, so neither a file nor a count
        // from the pdf case can satisfy the excel one.
        QTemporaryDir dir;
        Calls calls;
        testsupport::CaughtToasts toasts;
        auto made = report_export::reportJob(c.file, dir.path(), QStringLiteral("waste_history_0401"), countingWriters(calls),
                                             lcReportFilesTest, "waste history");
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->success, c.toast);
        EXPECT_EQ(made->job.extension, QString::fromLatin1(c.extension));
        // The pdf is laid out at the press; the other files wait for the worker.
        EXPECT_EQ(calls.pdf, c.calls.pdf);
        EXPECT_EQ(calls.excel, 0);
        EXPECT_EQ(calls.csv, 0);

        report_export::ExportGuard guard;
        // Only made->job is moved from. The success text is a separate member, so it is still
        // intact when passed in the same call.
        const auto outcome = testsupport::await(report_export::runExport(guard, std::move(made->job), made->success));
        ASSERT_TRUE(outcome.has_value());
        ASSERT_EQ(outcome->kind, ExportOutcome::Kind::saved) << outcome->message.toStdString();
        const QString path = QDir(dir.path()).filePath(QStringLiteral("waste_history_0401.") + QString::fromLatin1(c.extension));
        EXPECT_EQ(outcome->path, path);
        // Only the start is compared, so the message may carry more text after the toast.
        EXPECT_TRUE(outcome->message.startsWith(c.toast)) << outcome->message.toStdString();
        // The pdf count must still be 1 after the run, which shows the worker did not lay the page
        // out again. The excel or csv count goes from 0 to 1 only here.
        EXPECT_EQ(calls.pdf, c.calls.pdf);
        EXPECT_EQ(calls.excel, c.calls.excel);
        EXPECT_EQ(calls.csv, c.calls.csv);
        const QByteArray bytes = readReportFile(path);
        // A rendered pdf is checked through its text, whereas the other two must hold exactly what
        // their writer returned.
        if (c.file == ReportFile::pdf)
            EXPECT_TRUE(testsupport::readPdf(bytes).lines.contains(QStringLiteral("Waste History")));
        else if (c.file == ReportFile::excel)
            EXPECT_EQ(bytes, QByteArray("PK workbook"));
        else
            EXPECT_EQ(bytes, QByteArray("Product,Quantity\r\nRye loaf,3"));
        EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
    }
}

TEST(ReportJob, APdfThatCannotBeLaidOutEndsThePressWithTheFailureToast)
{
    QTemporaryDir dir;
    Calls calls;
    testsupport::CaughtToasts toasts;
    const auto made = report_export::reportJob(ReportFile::pdf, dir.path(), QStringLiteral("refund_report_"),
                                               countingWriters(calls, false), lcReportFilesTest, "refund report");
    EXPECT_FALSE(made.has_value());
    // Neither runExport nor announce is called in this test, so the toast has to come from
    // reportJob itself.
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("Export failed. Please try again.")});
    EXPECT_EQ(calls.pdf, 1);
    // A failed pdf does not fall back to another format.
    EXPECT_EQ(calls.excel + calls.csv, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ReportJob, AScreensOwnToastsAndTheDownloadsFolderWhenNoneIsGiven)
{
    Calls calls;
    const report_export::ReportToasts own{QStringLiteral("PDF exported."), QStringLiteral("Excel exported."),
                                          QStringLiteral("CSV exported.")};
    const std::vector<std::pair<ReportFile, QString>> cases = {{ReportFile::pdf, QStringLiteral("PDF exported.")},
                                                               {ReportFile::excel, QStringLiteral("Excel exported.")},
                                                               {ReportFile::csv, QStringLiteral("CSV exported.")}};
    for (const auto& [file, toast] : cases) {
        // The job is inspected but not run, so the test leaves nothing in the real downloads
        // folder.
        const auto made = report_export::reportJob(file, QString(), QStringLiteral("refund_report_"), countingWriters(calls),
                                                   lcReportFilesTest, "refund report", own);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->success, toast);
        EXPECT_EQ(made->job.folder, export_saver::downloadsFolder());
        // Without this the comparison above would also pass if both folders were empty.
        EXPECT_FALSE(made->job.folder.isEmpty());
        EXPECT_EQ(made->job.baseName, QStringLiteral("refund_report_"));
    }
}

TEST(ReportExportAnnounce, TheOutcomeShowsItsOwnToastAndADroppedPressNone)
{
    struct Case {
        ExportOutcome::Kind kind;
        QString message;
        bool saved;
        QStringList errors;
        QStringList all;
    };
    const QString savedText = QStringLiteral("CSV downloaded.");
    const QString failedText = QStringLiteral("Export failed. Please try again.");
    const std::vector<Case> cases = {
        {ExportOutcome::Kind::saved, savedText, true, {}, {savedText}},
        {ExportOutcome::Kind::failed, failedText, false, {failedText}, {failedText}},
        {ExportOutcome::Kind::dropped, QString(), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Both catchers must exist before announce runs. The default one is expected to stay empty
        // for a saved outcome while the All one records its toast, which is how a success is told
        // from an error.
        testsupport::CaughtToasts errors;
        testsupport::CaughtToasts all(testsupport::CaughtToasts::Kinds::All);
        ExportOutcome outcome;
        outcome.kind = c.kind;
        outcome.message = c.message;
        // The return value is true for a saved outcome alone; failed and dropped both give false,
        // though only the failed one shows a toast.
        EXPECT_EQ(report_export::announce(outcome), c.saved);
        EXPECT_EQ(errors.caught, c.errors);
        EXPECT_EQ(all.caught, c.all);
    }
}

} // namespace
