/*
 * Turns the bytes of a CSV file into rows that remember the line they start on. decode checks the
 * UTF-8, settles the separator once, from a "sep=" line or through separatorOf, then walks the
 * text one character at a time with its state in field, row and quoted. Rows end through endRow,
 * which drops the empty ones, so a row's line and not its index tells where it stood in the file.
 */
#include "app/core/export/csv_decoder.h"

#include <QtCore/QStringDecoder>

#include <algorithm>
#include <array>

namespace csv {
namespace decoding {

// The separator the first line uses most outside quotes; a comma when it uses none.
QChar separatorOf(QStringView text)
{
    // The order breaks ties, as only a strictly higher count replaces the best so far: "a,b;c" has
    // one comma and one semicolon and picks the comma.
    const std::array<QChar, 4> candidates{u',', u';', u'\t', u'|'};
    std::array<int, 4> counts{};
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted)
            for (size_t i = 0; i < candidates.size(); ++i)
                if (c == candidates[i])
                    ++counts[i];
    }
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

bool allEmpty(const QStringList& fields)
{
    for (const QString& f : fields)
        if (!f.isEmpty())
            return false;
    return true;
}

} // namespace decoding

std::optional<std::vector<DecodedRow>> decode(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of holding it
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // A view into text, which must stay unchanged from here on.
    QStringView rest(text);
    int line = 1;
    QChar separator;
    if (rest.startsWith(QLatin1String("sep="), Qt::CaseInsensitive) && rest.size() > 4 && rest.at(4) != u'\n'
        && rest.at(4) != u'\r') {
        separator = rest.at(4);
        qsizetype end = 5;
        while (end < rest.size() && rest.at(end) != u'\n' && rest.at(end) != u'\r')
            ++end;
        if (end < rest.size() && rest.at(end) == u'\r' && end + 1 < rest.size() && rest.at(end + 1) == u'\n')
            ++end;
        // Steps past the line break too. When "sep=;" is the whole file, end is 5 and the minimum
        // keeps the start at 5, leaving nothing to read.
        rest = rest.mid(std::min(end + 1, rest.size()));
        line = 2;
    } else {
        separator = decoding::separatorOf(rest);
    }

    std::vector<DecodedRow> rows;
    DecodedRow row{line, {}};
    QString field;
    bool quoted = false;
    bool rowHasContent = false; // a separator or a character since the row began
    const auto endRow = [&](int nextLine) {
        row.fields << field;
        field.clear();
        if (!decoding::allEmpty(row.fields))
            rows.push_back(std::move(row));
        row = DecodedRow{nextLine, {}};
        rowHasContent = false;
    };
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < rest.size() && rest.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A CRLF inside quotes counts as one line, at its LF, while both characters stay
                // in the field.
                if (c == u'\n' || (c == u'\r' && !(i + 1 < rest.size() && rest.at(i + 1) == u'\n')))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; after other characters it is kept as
        // text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            rowHasContent = true;
        } else if (c == separator) {
            row.fields << field;
            field.clear();
            rowHasContent = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < rest.size() && rest.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRow(line);
        } else {
            field += c;
            rowHasContent = true;
        }
    }
    // The last row needs no line break: "a," ends with an empty field, but rowHasContent still
    // makes it a row of two fields.
    if (rowHasContent || !field.isEmpty())
        endRow(line);
    return rows;
}

} // namespace csv
