/*
 * Builds an xlsx file row by row through libxlsxwriter and hands it back as bytes. The constructor
 * opens the book in a private folder, addSheet() gives out handles that the append calls use, and
 * finish() closes the book and reads the file. All calls share one State, which holds the row
 * counter of each sheet and the first failure. After a failure the other calls may still run, but
 * finish() then returns that failure instead of bytes. Make finish() the last call, since closing
 * the book frees its worksheets.
 */
#include "app/core/export/xlsx_workbook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <xlsxwriter.h>

#include <array>

namespace xlsx {

namespace {

struct CellStyle {
    lxw_color_t font;
    lxw_color_t fill; // LXW_COLOR_UNSET for none
    bool bold;
    double size;
};

constexpr lxw_color_t kNoFill = LXW_COLOR_UNSET;

// Indexed by Style; `plain` gets no format at all.
constexpr std::array<CellStyle, 6> kStyles{{
    {0, kNoFill, false, 0},
    {0x263238, kNoFill, true, 14},
    {0x455A64, kNoFill, false, 10},
    {0xFFFFFF, 0x455A64, true, 10},
    {0x37474F, 0xEEEEEE, true, 11},
    {0, kNoFill, true, 11},
}};

// libxlsxwriter refuses longer texts and the cell would go missing; cut them visibly instead.
QByteArray cellText(const QString& text)
{
    if (text.size() <= kMaxCellChars)
        return text.toUtf8();
    // The size above counts UTF-16 units, which are never fewer than the code points, so only
    // longer texts are decoded and counted again. 20,000 emoji are 40,000 units but 20,000 points,
    // and pass whole.
    const QList<uint> points = text.toUcs4();
    if (points.size() <= kMaxCellChars)
        return text.toUtf8();
    // Cutting by code points cannot split a surrogate pair. 32,766 points plus the ellipsis make
    // exactly kMaxCellChars.
    QString cut = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), kMaxCellChars - 1);
    cut += QChar(0x2026);
    return cut.toUtf8();
}

} // namespace

struct Workbook::State {
    QTemporaryDir dir;
    QString path;
    // Held here so that the pointer given to the library in the options outlives the constructor.
    QByteArray tmpdir;
    lxw_workbook* book = nullptr;
    // Grows in step with `rows`; a Sheet's index is the position in both.
    std::vector<lxw_worksheet*> sheets;
    std::vector<int> rows;
    std::array<lxw_format*, 6> formats{};
    QString failure;

    void fail(const QString& why)
    {
        // Later failures are often consequences of the first, so only the first is kept.
        if (failure.isEmpty())
            failure = why;
    }
    void check(lxw_error error, const char* what)
    {
        if (error != LXW_NO_ERROR)
            fail(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(error))));
    }
    lxw_format* format(Style style)
    {
        const auto i = static_cast<size_t>(style);
        if (style == Style::plain || !book)
            return nullptr;
        // Formats are made on first use and then shared by every cell of that style, so a style
        // that is not used adds none to the book.
        if (!formats[i]) {
            lxw_format* f = workbook_add_format(book);
            if (!f) {
                fail(QStringLiteral("cannot add a cell format"));
                return nullptr;
            }
            const CellStyle& style = kStyles[i];
            format_set_font_color(f, style.font);
            if (style.fill != kNoFill) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, style.fill);
            }
            if (style.bold)
                format_set_bold(f);
            format_set_font_size(f, style.size);
            formats[i] = f;
        }
        return formats[i];
    }
    lxw_worksheet* sheet(Sheet s)
    {
        // A handle from a failed addSheet() has index -1 and ends here. The message does not hide
        // the real cause, because fail() keeps the earlier one.
        if (s.index < 0 || size_t(s.index) >= sheets.size()) {
            fail(QStringLiteral("no such sheet"));
            return nullptr;
        }
        return sheets[size_t(s.index)];
    }
};

Workbook::Workbook() : m(std::make_unique<State>())
{
    if (!m->dir.isValid()) {
        m->fail(QStringLiteral("no private temporary folder: %1").arg(m->dir.errorString()));
        // With `book` still null, addSheet() does nothing and finish() returns the failure.
        return;
    }
    m->path = QDir(m->dir.path()).filePath(QStringLiteral("book.xlsx"));
    m->tmpdir = QFile::encodeName(m->dir.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE; // merged title rows need the whole sheet in memory
    options.tmpdir = m->tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    const QByteArray path = QFile::encodeName(m->path);
    m->book = workbook_new_opt(path.constData(), &options);
    if (!m->book)
        m->fail(QStringLiteral("cannot start the workbook"));
}

Workbook::~Workbook()
{
    // finish() clears `book`, so the workbook is not closed twice. This body runs before State is
    // destroyed, so the folder still exists while the library writes.
    if (m->book)
        workbook_close(m->book); // an unfinished workbook: its file goes with the folder
}

Workbook::Sheet Workbook::addSheet(const QString& name)
{
    if (!m->book)
        return {};
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(m->book, utf8.constData());
    if (!sheet) {
        m->fail(QStringLiteral("cannot add the sheet \"%1\"").arg(name));
        return {};
    }
    m->sheets.push_back(sheet);
    m->rows.push_back(0);
    return {int(m->sheets.size()) - 1};
}

void Workbook::append(Sheet s, const Row& row, Style style)
{
    append(s, row, std::vector<Style>(row.size(), style));
}

void Workbook::append(Sheet s, const Row& row, const std::vector<Style>& styles)
{
    lxw_worksheet* sheet = m->sheet(s);
    if (!sheet)
        return;
    // The row is taken before any cell is written, so an empty row still leaves a blank line and a
    // failed cell does not shift the rows after it.
    const auto r = lxw_row_t(m->rows[size_t(s.index)]++);
    lxw_col_t c = 0;
    for (const Cell& cell : row) {
        lxw_format* format = m->format(size_t(c) < styles.size() ? styles[size_t(c)] : Style::plain);
        if (const auto* text = std::get_if<QString>(&cell)) {
            const QByteArray utf8 = cellText(*text);
            m->check(worksheet_write_string(sheet, r, c, utf8.constData(), format), "write text");
        } else if (const auto* count = std::get_if<int64_t>(&cell)) {
            // A double holds whole numbers exactly up to 2^53; larger counts lose their last
            // digits.
            m->check(worksheet_write_number(sheet, r, c, double(*count), format), "write number");
        } else if (const auto* number = std::get_if<Number>(&cell)) {
            m->check(worksheet_write_number(sheet, r, c, number->value, format), "write number");
        } else if (format) {
            m->check(worksheet_write_blank(sheet, r, c, format), "write blank");
        }
        ++c;
    }
}

void Workbook::appendMerged(Sheet s, const QString& text, Style style, int columns)
{
    // The library refuses to merge a single cell, so one column becomes an ordinary row.
    if (columns <= 1) {
        append(s, Row{text}, style);
        return;
    }
    lxw_worksheet* sheet = m->sheet(s);
    if (!sheet)
        return;
    const auto r = lxw_row_t(m->rows[size_t(s.index)]++);
    const QByteArray utf8 = cellText(text);
    // The last column is inclusive and counted from 0: 5 columns merge 0 to 4.
    m->check(worksheet_merge_range(sheet, r, 0, r, lxw_col_t(columns - 1), utf8.constData(), m->format(style)), "merge cells");
}

void Workbook::openOn(Sheet s)
{
    if (lxw_worksheet* sheet = m->sheet(s))
        worksheet_activate(sheet);
}

int Workbook::rowCount(Sheet s) const
{
    // Unlike the other calls, asking about an unknown sheet gives 0 and records no failure.
    return s.index >= 0 && size_t(s.index) < m->rows.size() ? m->rows[size_t(s.index)] : 0;
}

report_export::ExportBytes Workbook::finish()
{
    if (!m->book)
        return report_export::ExportBytes::failed(m->failure);
    const lxw_error closed = workbook_close(m->book);
    m->book = nullptr;
    // The file is written during the close, so errors such as a full disk first show here, and the
    // failure is tested only after it.
    m->check(closed, "close the workbook");
    if (!m->failure.isEmpty())
        return report_export::ExportBytes::failed(m->failure);
    QFile file(m->path);
    if (!file.open(QIODevice::ReadOnly))
        return report_export::ExportBytes::failed(QStringLiteral("cannot read the workbook back: %1").arg(file.errorString()));
    return report_export::ExportBytes::of(file.readAll());
}

} // namespace xlsx
