// Excel workbooks of the exports, over libxlsxwriter. Text cells are always written as strings
// (never formulas, whatever they begin with), counts and figures as numbers. libxlsxwriter can only write to
// a file, so the workbook lives in a private temporary folder until finish() reads it back.
//
// Every call of the library is checked; the first failure is kept and finish() reports it, so a
// half-written workbook is never handed out as a file.
#pragma once

#include "app/core/export/export_bytes.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace xlsx {

// The styles of the report sheets.
enum class Style { plain, title, period, header, section, label };

// A figure with decimals (an amount in hundredths), written as a number the sheet can sum.
struct Number {
    double value = 0;
};

using Cell = std::variant<std::monostate, QString, int64_t, Number>;
using Row = std::vector<Cell>;

// The longest text a cell holds; longer texts end in "…" at this length.
inline constexpr qsizetype kMaxCellChars = 32767;

class Workbook {
public:
    struct Sheet {
        int index = -1;
    };

    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Sheets appear in the order they are added.
    Sheet addSheet(const QString& name);
    // Appends a row below the last; an empty row appends a blank line.
    void append(Sheet sheet, const Row& row, Style style = Style::plain);
    // Appends a row whose cells each take their own style (plain past the end of `styles`).
    void append(Sheet sheet, const Row& row, const std::vector<Style>& styles);
    // Appends a row holding one text merged across the first `columns` columns (no merge for 1).
    void appendMerged(Sheet sheet, const QString& text, Style style, int columns);
    // The sheet the workbook opens on.
    void openOn(Sheet sheet);
    int rowCount(Sheet sheet) const;

    // Closes the workbook and returns its bytes, or the first failure met on the way.
    report_export::ExportBytes finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace xlsx
