/*
 * Feeds rows of cells to csv::encode and compares the result byte for byte with the expected text.
 * Each table entry at the end becomes a test of its own and pins one rule.
 */
#include "app/core/export/csv_encoder.h"

#include <gtest/gtest.h>

namespace {

struct CsvCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    csv::Rows rows;
    QByteArray bytes;
};

class CsvGolden : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvGolden, EncodesByteExact)
{
    EXPECT_EQ(csv::encode(GetParam().rows), GetParam().bytes);
}

// Spelled out by hand, because taking it from csv::section, which supplies the cell under test,
// would compare that function with itself.
const QString kSection = QStringLiteral("\u2550\u2550\u2550 1. SUMMARY \u2550\u2550\u2550");

// An added apostrophe lands inside the quotes, as the =HYPERLINK case shows. A leading minus stays
// if digits stand on both sides of the point, so -2.5 stays and -.5 does not. A leading plus needs
// a percentage: +23.5% stays, +5 becomes '+5.
INSTANTIATE_TEST_SUITE_P(
    Rows, CsvGolden,
    testing::Values(CsvCase{"empty_file", {}, QByteArray()}, CsvCase{"one_row_no_line_break", {{"a", "b"}}, "a,b"},
                    CsvCase{"rows_joined_by_crlf_empty_row_is_empty_line", {{"a"}, {}, {"b", ""}}, "a\r\n\r\nb,"},
                    CsvCase{"comma_quoted", {{"Rice, basmati", "plain"}}, "\"Rice, basmati\",plain"},
                    CsvCase{"quote_doubled", {{"say \"hi\""}}, "\"say \"\"hi\"\"\""},
                    CsvCase{"line_breaks_quoted", {{"a\nb", "c\rd"}}, "\"a\nb\",\"c\rd\""},
                    CsvCase{"edge_spaces_quoted", {{" lead", "trail ", "in side"}}, "\" lead\",\"trail \",in side"},
                    CsvCase{"utf8_without_bom",
                            {{csv::section(QStringLiteral("1. SUMMARY"))[0], QStringLiteral("Mar 1 \u2013 2")}},
                            kSection.toUtf8() + "," + QStringLiteral("Mar 1 \u2013 2").toUtf8()},
                    CsvCase{"formula_starts_neutralised",
                            {{"=1+1", "+SUM(A1)", "@cmd", "-2+3", "=HYPERLINK(\"x\")"}},
                            "'=1+1,'+SUM(A1),'@cmd,'-2+3,\"'=HYPERLINK(\"\"x\"\")\""},
                    CsvCase{"tab_and_cr_starts_neutralised", {{"\tx", "\r=1"}}, "'\tx,\"'\r=1\""},
                    CsvCase{"plain_numbers_and_lone_dash_stay", {{"-17", "-2.5", "-", "0", "+5"}}, "-17,-2.5,-,0,'+5"},
                    CsvCase{"not_quite_numbers_neutralised", {{"-1.", "-.5", "-1e3"}}, "'-1.,'-.5,'-1e3"},
                    CsvCase{"percent_changes_stay", {{"+23.5%", "-20.0%", "+0.0%", "7%"}}, "+23.5%,-20.0%,+0.0%,7%"},
                    CsvCase{"not_quite_percents_neutralised",
                            {{"+%", "-%", "+1%%", "+1%x", "=1%", "+1.%"}},
                            "'+%,'-%,'+1%%,'+1%x,'=1%,'+1.%"}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

} // namespace
