/*
 * Checks how an export turns a suggested name, an extension and bytes into a file on disk. The
 * name is first reduced to harmless characters, then made unique within the folder, and the folder
 * is created when needed. The tests work in temporary directories and look at the real files
 * afterwards: names, contents, location and permissions, or that nothing was written after a
 * refusal.
 */
#include "app/core/export/export_saver.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, which fails the comparisons below because they
    // expect some text.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportSaver, BaseNamesAreReducedToSafeCharacters)
{
    // A pair of dots and each separator become one underscore, so "../../etc/passwd" gives four of
    // them before "etc". A single dot at either end is dropped: "..." turns into "_" plus a dot,
    // and then "_". Inner spaces and accented letters stay, an empty name falls back to "export",
    // and 200 characters are cut to 120.
    const struct {
        QString given;
        QString safe;
    } rows[] = {
        {QStringLiteral("expense_report_2025_03_14_093005"), QStringLiteral("expense_report_2025_03_14_093005")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("____etc_passwd")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
        {QStringLiteral("..hidden"), QStringLiteral("_hidden")},
        {QStringLiteral(".profile"), QStringLiteral("profile")},
        {QStringLiteral("  Caf\u00e9 Nour  "), QStringLiteral("Caf\u00e9 Nour")},
        {QStringLiteral("line\nbreak\ttab"), QStringLiteral("line_break_tab")},
        {QStringLiteral(""), QStringLiteral("export")},
        {QStringLiteral("..."), QStringLiteral("_")},
        {QString(200, QLatin1Char('x')), QString(120, QLatin1Char('x'))},
    };
    for (const auto& row : rows)
        EXPECT_EQ(export_saver::safeBaseName(row.given), row.safe) << row.given.toStdString();
}

TEST(ExportSaver, TimedNamesCarryTheSecondsSoMinutesDoNotCollide)
{
    const QDateTime at(QDate(2025, 3, 4), QTime(1, 7, 5));
    EXPECT_EQ(export_saver::timedBaseName(QStringLiteral("sales_report_"), at), QStringLiteral("sales_report_2025_03_04_010705"));
    // Padding keeps these apart: 01:17 gives 011700 and 11:07 gives 110700, while unpadded hours
    // and minutes would both read 117.
    EXPECT_NE(export_saver::timedBaseName(QStringLiteral("r_"), QDateTime(QDate(2025, 3, 4), QTime(1, 17))),
              export_saver::timedBaseName(QStringLiteral("r_"), QDateTime(QDate(2025, 3, 4), QTime(11, 7))));
}

TEST(ExportSaver, CreatesTheFolderAndNeverReplacesAnEarlierFile)
{
    QTemporaryDir root;
    const QString folder = QDir(root.path()).filePath(QStringLiteral("Downloads"));
    // The folder does not exist yet, so the first save has to create it. Numbering of later files
    // starts at 2, as the first one keeps the plain name.
    const auto first = export_saver::save(folder, QStringLiteral("report"), QStringLiteral("csv"), "one");
    const auto second = export_saver::save(folder, QStringLiteral("report"), QStringLiteral("csv"), "two");
    const auto third = export_saver::save(folder, QStringLiteral("report"), QStringLiteral("csv"), "three");
    ASSERT_TRUE(first.ok() && second.ok() && third.ok()) << first.failure.toStdString();
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("report.csv"));
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("report (2).csv"));
    EXPECT_EQ(QFileInfo(third.path).fileName(), QStringLiteral("report (3).csv"));
    EXPECT_EQ(readAll(first.path), QByteArray("one"));
    EXPECT_EQ(readAll(second.path), QByteArray("two"));
    EXPECT_EQ(readAll(third.path), QByteArray("three"));
}

TEST(ExportSaver, HostileNamesStayInsideTheFolder)
{
    QTemporaryDir root;
    const QString folder = QDir(root.path()).filePath(QStringLiteral("out"));
    const auto saved = export_saver::save(folder, QStringLiteral("../escape"), QStringLiteral("pdf"), "%PDF");
    ASSERT_TRUE(saved.ok());
    // canonicalFilePath() resolves links and returns an empty string for a missing folder, so it
    // is asked only after the save. The saved path must therefore be a resolved one too.
    EXPECT_EQ(QFileInfo(saved.path).absolutePath(), QFileInfo(folder).canonicalFilePath());
    EXPECT_FALSE(QFileInfo::exists(QDir(root.path()).filePath(QStringLiteral("escape.pdf"))));
}

TEST(ExportSaver, RefusesWhatIsNotAFileOfOurs)
{
    QTemporaryDir root;
    // The last extension begins with an accepted one, so matching only its start would let a path
    // through. The folder itself is valid, which leaves the bytes or the extension as the cause of
    // each refusal.
    const struct {
        const char* name;
        QString extension;
        QByteArray bytes;
    } rows[] = {
        {"no bytes", QStringLiteral("csv"), QByteArray()},
        {"unknown kind", QStringLiteral("exe"), QByteArray("x")},
        {"extension with a path", QStringLiteral("csv/../../x"), QByteArray("x")},
    };
    for (const auto& row : rows) {
        const auto saved = export_saver::save(root.path(), QStringLiteral("r"), row.extension, row.bytes);
        EXPECT_FALSE(saved.ok()) << row.name;
    }
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ExportSaver, PersonalListsAreReadableByTheUserOnly)
{
    QTemporaryDir root;
    const auto saved =
        export_saver::save(root.path(), QStringLiteral("payroll"), QStringLiteral("xlsx"), "PK", export_saver::Access::personal);
    ASSERT_TRUE(saved.ok());
    // Only the group and other bits are masked out and compared with none set; the owner's own
    // rights are not checked.
    EXPECT_EQ(QFileInfo(saved.path).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

} // namespace
