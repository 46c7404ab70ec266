/*
 * Builds workbooks in memory, writes the finished bytes to a temporary file and checks what a
 * probe reads back as JSON, so the checks bear on the file and not on the builder's state. A sheet
 * is added first, and the handle this returns says where later rows go; each append takes the next
 * row, and finish() yields either the bytes or a failure text. The tests cover styles, merges and
 * cell types, the cut of overlong text, and a refused sheet name. Every test makes its own
 * workbook, so they share no state.
 */
#include "app/core/export/xlsx_workbook.h"

#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using xlsx::Style;

// Writes the bytes where the reader can open them and returns what it saw.
boost::json::value readBack(const QByteArray& bytes, const QTemporaryDir& dir)
{
    // The temporary directory belongs to the caller and has to outlive this call, since the probe
    // opens the file by its path.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("probe.xlsx"));
    QFile file(path);
    // A short write counts as a failure too. The nullptr becomes a JSON null, which the callers
    // test for before they look inside the result.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    // Closing flushes what QFile still buffers; without it the probe could open a truncated file.
    file.close();
    QString error;
    boost::json::value probe = testsupport::probeXlsx(path, &error);
    EXPECT_FALSE(probe.is_null()) << error.toStdString();
    return probe;
}

TEST(XlsxWorkbook, SheetsStylesMergesAndCellKindsReadBack)
{
    xlsx::Workbook book;
    const auto summary = book.addSheet(QStringLiteral("Summary"));
    const auto list = book.addSheet(QStringLiteral("Top Products"));
    book.appendMerged(summary, QStringLiteral("Sales Report \u2013 Caf\u00e9"), Style::title, 5);
    book.append(summary, {QStringLiteral("Period: Mar 1, 2025")}, Style::period);
    // An empty row still takes up a row number: this one is row 3, so the section heading below
    // lands in row 4 and its merge reads A4:E4.
    book.append(summary, {});
    book.appendMerged(summary, QStringLiteral("1. SUMMARY"), Style::section, 5);
    book.append(summary, {QStringLiteral("Metric"), QStringLiteral("Value")}, Style::header);
    // Text that looks like a formula or a number must stay text (type "s" in A6 and B6); the
    // int64_t alone becomes a numeric cell, C6.
    book.append(summary, {QStringLiteral("=1+1"), QStringLiteral("1200"), int64_t(42)});
    // A span of one column has nothing to merge, so this sheet's merge list is expected to be
    // empty.
    book.appendMerged(list, QStringLiteral("one column"), Style::section, 1);
    book.openOn(summary);
    const auto bytes = book.finish();
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();

    QTemporaryDir dir;
    const auto probe = readBack(bytes.bytes, dir);
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Top Products"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A1:E1","A4:E4"])"));
    EXPECT_EQ(probe.at("merges").at("Top Products"), boost::json::array());

    const struct {
        const char* ref;
        const char* type;
        boost::json::value value;
        bool bold;
        double size;
        const char* color; // nullptr: no colour set
        const char* fill;  // nullptr: no fill
    } rows[] = {
        {"A1", "s", "Sales Report \u2013 Caf\u00e9", true, 14, "FF263238", nullptr},
        {"A2", "s", "Period: Mar 1, 2025", false, 10, "FF455A64", nullptr},
        {"A4", "s", "1. SUMMARY", true, 11, "FF37474F", "FFEEEEEE"},
        {"A5", "s", "Metric", true, 10, "FFFFFFFF", "FF455A64"},
        {"B5", "s", "Value", true, 10, "FFFFFFFF", "FF455A64"},
        {"A6", "s", "=1+1", false, 11, nullptr, nullptr},
        {"B6", "s", "1200", false, 11, nullptr, nullptr},
        {"C6", "n", 42, false, 11, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        const auto* cell = testsupport::probedCell(probe, "Summary", row.ref);
        ASSERT_NE(cell, nullptr) << row.ref;
        EXPECT_EQ(cell->at("type"), row.type) << row.ref;
        EXPECT_EQ(cell->at("value"), row.value) << row.ref;
        EXPECT_EQ(cell->at("bold"), row.bold) << row.ref;
        EXPECT_EQ(cell->at("size").to_number<double>(), row.size) << row.ref;
        if (row.color) {
            EXPECT_EQ(cell->at("color"), row.color) << row.ref;
        }
        if (row.fill) {
            EXPECT_EQ(cell->at("fill"), row.fill) << row.ref;
        } else {
            EXPECT_TRUE(cell->at("fill").is_null()) << row.ref;
        }
    }
}

TEST(XlsxWorkbook, OverlongTextIsCutVisiblyInsteadOfLost)
{
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    // A character outside the basic plane counts once, as the spreadsheet counts it.
    const QString longText = QStringLiteral("\U0001F600") + QString(40000, QLatin1Char('x'));
    // The first text has 40,001 characters and must be cut; the second has exactly the permitted
    // number and must come through whole.
    book.append(sheet, {longText, QString(xlsx::kMaxCellChars, QLatin1Char('y'))});
    const auto bytes = book.finish();
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QTemporaryDir dir;
    const auto probe = readBack(bytes.bytes, dir);
    ASSERT_FALSE(probe.is_null());
    const QString cut =
        QString::fromStdString(std::string(testsupport::probedCell(probe, "Summary", "A1")->at("value").as_string()));
    // Counted in code points, because the emoji takes two UTF-16 units and cut.size() would be one
    // higher. The closing ellipsis is part of the limit, not added on top of it.
    EXPECT_EQ(cut.toUcs4().size(), xlsx::kMaxCellChars);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("\U0001F600xxx")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("x\u2026")));
    // as_string() holds UTF-8, where each 'y' is one byte, so the byte count equals the character
    // count here.
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "B1")->at("value").as_string().size(), size_t(xlsx::kMaxCellChars));
}

TEST(XlsxWorkbook, AWriterRefusalFailsTheWholeWorkbook)
{
    xlsx::Workbook book;
    const auto good = book.addSheet(QStringLiteral("Summary"));
    book.append(good, {QStringLiteral("kept?")});
    // A sheet name a spreadsheet cannot hold: the library refuses it.
    const auto bad = book.addSheet(QStringLiteral("a/b"));
    // The refused sheet still gives a handle that takes rows; the refusal is reported by finish(),
    // which then returns no bytes even though the first sheet was good.
    book.append(bad, {QStringLiteral("lost")});
    const auto bytes = book.finish();
    EXPECT_FALSE(bytes.ok());
    EXPECT_TRUE(bytes.bytes.isEmpty());
    EXPECT_FALSE(bytes.failure.isEmpty());
}

} // namespace
