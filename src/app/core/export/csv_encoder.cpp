#include "app/core/export/csv_encoder.h"

namespace csv {

namespace {

// The number forms the writers themselves write: "-17", "2.5", and percent changes such as
// "+23.5%" or "-20.0%". A spreadsheet reads each as a number and nothing more, so they stay bare;
// anything else beginning like a formula came from outside and is neutralised ("+5" included).
bool isPlainNumber(QStringView text)
{
    const bool percent = text.endsWith(QLatin1Char('%'));
    if (percent)
        text.chop(1);
    qsizetype i = text.startsWith(QLatin1Char('-')) || (percent && text.startsWith(QLatin1Char('+'))) ? 1 : 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('.') && !point && digits > 0) {
            point = true;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool startsLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return text != QLatin1String("-") && !isPlainNumber(text);
    default: return false;
    }
}

// Comma, double quote, LF and CR as bits of one mask: one test per character.
constexpr quint64 kQuoteMask = (quint64(1) << ',') | (quint64(1) << '"') | (quint64(1) << '\n') | (quint64(1) << '\r');

bool needsQuotes(QStringView text)
{
    if (text.isEmpty())
        return false;
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return true;
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t u = chars[i];
        if (u < 64 && ((kQuoteMask >> u) & 1))
            return true;
    }
    return false;
}

void appendCell(QString& out, const QString& cell)
{
    // The "'" put before a formula does not change whether the cell needs quotes: the cell
    // already begins with a character that is not a space.
    const bool quoted = needsQuotes(cell);
    if (quoted)
        out += QLatin1Char('"');
    if (startsLikeFormula(cell))
        out += QLatin1Char('\'');
    if (!quoted) {
        out += cell;
        return;
    }
    // Runs without a quote are copied whole; each inner quote is doubled.
    qsizetype from = 0;
    const QStringView text(cell);
    for (qsizetype quote; (quote = text.indexOf(QLatin1Char('"'), from)) >= 0; from = quote + 1) {
        out += text.sliced(from, quote + 1 - from);
        out += QLatin1Char('"');
    }
    out += text.sliced(from);
    out += QLatin1Char('"');
}

} // namespace

QString neutralised(const QString& cell)
{
    return startsLikeFormula(cell) ? QLatin1Char('\'') + cell : cell;
}

QByteArray encode(const Rows& rows)
{
    QString out;
    qsizetype size = 0;
    for (const Row& row : rows)
        for (const QString& cell : row)
            size += cell.size() + 3; // the separator, and room for quotes so quoting rarely grows the buffer
    out.reserve(size + 2 * qsizetype(rows.size()));
    bool firstRow = true;
    for (const Row& row : rows) {
        if (!firstRow)
            out += QLatin1String("\r\n");
        firstRow = false;
        bool firstCell = true;
        for (const QString& cell : row) {
            if (!firstCell)
                out += QLatin1Char(',');
            firstCell = false;
            appendCell(out, cell);
        }
    }
    return out.toUtf8();
}

Row section(const QString& title)
{
    return {QStringLiteral("\u2550\u2550\u2550 ") + title + QStringLiteral(" \u2550\u2550\u2550")};
}

} // namespace csv
