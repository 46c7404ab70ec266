/*
 * Takes the bytes of a workbook through to the texts of one sheet. openZip indexes the zip's
 * directory, extract inflates a part by name, sheetPart follows the workbook and its relationships
 * to the sheet's part, and the shared strings are loaded before the sheet because its cells refer
 * to them by position. Every XML loop steps with nextToken, which ends alike on a refusal, an
 * error and the normal end, so the flag and the reader's error state have to be checked
 * afterwards. A failure discards the rows read so far.
 */
#include "app/core/export/xlsx_reader.h"

#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QtEndian>

#include <zlib.h>

#include <algorithm>

namespace xlsx_reader {
namespace {

// The sizes and the method as the central directory states them; extract relies on these and not
// on the copies in the local header.
struct Entry {
    quint16 method = 0;
    quint32 compressed = 0;
    quint32 size = 0;
    // Points at the entry's local header; the data follows after that header's name and extra
    // field.
    quint32 localOffset = 0;
};

struct Zip {
    // Borrowed, not copied: the byte array has to outlive the Zip.
    const QByteArray* bytes = nullptr;
    QHash<QString, Entry> entries;
};

// Neither reader checks the range, so a caller has to make sure that the bytes exist first. The
// position need not be aligned.
quint16 u16(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The central directory: every entry's name, method, sizes and where its data starts.
std::optional<Zip> openZip(const QByteArray& bytes, const Limits& limits, Failure* failure)
{
    constexpr quint32 kEnd = 0x06054b50;
    constexpr quint32 kCentral = 0x02014b50;
    const qint64 n = bytes.size();
    // 22 bytes is the end record without a comment, the least a zip can hold. Returning without
    // setting a failure leaves the reason to readSheet, which reports NotAWorkbook.
    if (n < 22)
        return std::nullopt;
    qint64 end = -1;
    // The end record sits in the last 22 bytes plus a comment of at most 65535 bytes.
    for (qint64 at = n - 22; at >= std::max<qint64>(0, n - 22 - 65535); --at)
        if (u32(bytes, at) == kEnd) {
            end = at;
            break;
        }
    if (end < 0)
        return std::nullopt;
    const quint16 count = u16(bytes, end + 10);
    const quint32 dirSize = u32(bytes, end + 12);
    const quint32 dirOffset = u32(bytes, end + 16);
    // Checked before the walk, so the declared count cannot make the loop or the table larger than
    // the limit.
    if (count > limits.maxEntries) {
        *failure = Failure::TooLarge;
        return std::nullopt;
    }
    // Added in 64 bits: an offset of 0xFFFFFFFF and a size of 2 would wrap to 1 in 32 bits and
    // pass.
    if (qint64(dirOffset) + dirSize > end)
        return std::nullopt;
    Zip zip;
    zip.bytes = &bytes;
    qint64 at = dirOffset;
    for (int i = 0; i < count; ++i) {
        // The count is only a claim, so each header must lie wholly before the end record and
        // carry its signature.
        if (at + 46 > end || u32(bytes, at) != kCentral)
            return std::nullopt;
        Entry e;
        const quint16 flags = u16(bytes, at + 8);
        e.method = u16(bytes, at + 10);
        e.compressed = u32(bytes, at + 20);
        e.size = u32(bytes, at + 24);
        const quint16 nameLength = u16(bytes, at + 28);
        const quint16 extraLength = u16(bytes, at + 30);
        const quint16 commentLength = u16(bytes, at + 32);
        e.localOffset = u32(bytes, at + 42);
        // Only the name is read here, so only the name is checked. An extra field or comment that
        // runs too far is caught by the check on the next header.
        if (at + 46 + nameLength > end)
            return std::nullopt;
        const QString name = QString::fromUtf8(bytes.constData() + at + 46, nameLength);
        // Moves on before the skip below; otherwise a skipped entry would be read again in place
        // of the next one.
        at += 46 + nameLength + extraLength + commentLength;
        // Encrypted entries are no workbook of ours; zip64 sizes are past every bound here.
        if ((flags & 0x1) != 0 || e.compressed == 0xFFFFFFFFu || e.size == 0xFFFFFFFFu)
            continue;
        // A name that occurs twice keeps its last entry.
        zip.entries.insert(name, e);
    }
    return zip;
}

// The inflated bytes of one entry; nothing when it is missing, damaged or past the bound.
std::optional<QByteArray> extract(const Zip& zip, const QString& name, const Limits& limits, Failure* failure)
{
    constexpr quint32 kLocal = 0x04034b50;
    // A missing part sets no failure, so the caller's own choice of reason stands.
    const auto it = zip.entries.constFind(name);
    if (it == zip.entries.constEnd())
        return std::nullopt;
    const Entry& e = *it;
    const QByteArray& b = *zip.bytes;
    // Comes before the buffer is allocated, since the declared size decides how much memory is
    // taken.
    if (e.size > limits.maxPartBytes) {
        *failure = Failure::TooLarge;
        return std::nullopt;
    }
    const qint64 at = e.localOffset;
    if (at + 30 > b.size() || u32(b, at) != kLocal)
        return std::nullopt;
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // A header at 100 with a 15-byte name and no extra field puts the data at 100 + 30 + 15 = 145.
    const qint64 data = at + 30 + u16(b, at + 26) + u16(b, at + 28);
    if (data + qint64(e.compressed) > b.size())
        return std::nullopt;
    if (e.method == 0) {
        // A stored entry is copied as it is, so its two sizes must agree.
        if (e.compressed != e.size)
            return std::nullopt;
        return b.mid(data, e.size);
    }
    if (e.method != 8)
        return std::nullopt;
    // Left unfilled because the buffer is returned only when exactly this many bytes have been
    // written.
    QByteArray out(qsizetype(e.size), Qt::Uninitialized);
    z_stream z{};
    // The negative window size asks zlib for a bare deflate stream; a zip entry has no zlib header
    // or checksum around it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.constData() + data));
    z.avail_in = e.compressed;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = e.size;
    const int status = inflate(&z, Z_FINISH);
    // Taken before inflateEnd releases the stream, which happens on success and on failure alike.
    const uLong written = z.total_out;
    inflateEnd(&z);
    // The output buffer is the declared size: a stream that would write more does not end here.
    if (status != Z_STREAM_END || written != e.size)
        return std::nullopt;
    return out;
}

// A reader over one part that refuses document type declarations.
bool nextToken(QXmlStreamReader& xml, bool* refused)
{
    const QXmlStreamReader::TokenType t = xml.readNext();
    if (t == QXmlStreamReader::DTD) {
        *refused = true;
        return false;
    }
    return !xml.atEnd() && !xml.hasError();
}

// The sheet's part name in the zip ("xl/worksheets/sheet1.xml"), from the workbook and its
// relationships; with no name given, the workbook's first sheet.
std::optional<QString> sheetPart(const QByteArray& workbook, const QByteArray& rels, const QString& sheetName)
{
    // Three outcomes: a part name, an empty string when no sheet matches, which readSheet reports
    // as SheetMissing, and nothing when a part is damaged or the relationship is not found.
    QString relId;
    bool refused = false;
    {
        QXmlStreamReader xml(workbook);
        while (nextToken(xml, &refused))
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")
                && (sheetName.isEmpty() || xml.attributes().value(QLatin1String("name")) == sheetName)) {
                // The id is matched by its local name and namespace, as the prefix in front of it
                // is the file's own choice.
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id") && a.namespaceUri().toString().contains(QLatin1String("relationships")))
                        relId = a.value().toString();
                break;
            }
        if (refused || xml.hasError())
            return std::nullopt;
    }
    if (relId.isEmpty())
        return QString();
    QXmlStreamReader xml(rels);
    while (nextToken(xml, &refused))
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value(QLatin1String("Id")) == relId) {
            // A target with a leading slash counts from the root of the zip, another from the
            // workbook's folder: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" name the
            // same part.
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(u'/'))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            return target;
        }
    return std::nullopt;
}

// The text of the element the reader is on (a shared string's <si> or an inline <is>): its <t>
// texts joined, phonetic runs left out.
QString richText(QXmlStreamReader& xml, bool* refused)
{
    // Copied, because the reader's view of the name does not last past the next token.
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (nextToken(xml, refused)) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    // After a refusal or an error this is only the text so far; the caller has to check before
    // using it.
    return text;
}

std::optional<QStringList> sharedStrings(const QByteArray& part, const Limits& limits)
{
    QStringList strings;
    bool refused = false;
    QXmlStreamReader xml(part);
    while (nextToken(xml, &refused))
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            // An empty string is added too, since a cell names its text by position and a gap
            // would shift the ones after it.
            strings << richText(xml, &refused);
            if (strings.size() > limits.maxRows * limits.maxColumns)
                return std::nullopt;
        }
    if (refused || xml.hasError())
        return std::nullopt;
    return strings;
}

// The zero-based column of a cell reference ("C12" → 2), or -1.
int columnOf(QStringView ref)
{
    // Counts in base 26 with A as 1: "AB7" gives 1, then 1 * 26 + 2 = 28, so column 27. Three
    // letters at most keep the number small, and a reference that does not start with a capital
    // gives -1.
    int column = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (ch >= u'A' && ch <= u'Z') {
            column = column * 26 + (ch.unicode() - u'A' + 1);
            if (++letters > 3)
                return -1;
        } else {
            break;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

} // namespace

Sheet readSheet(const QByteArray& bytes, const QString& sheetName, const Limits& limits)
{
    Sheet out;
    Failure failure = Failure::None;
    // A reason set by a helper, such as TooLarge, wins over the general one passed in.
    auto fail = [&out, &failure](Failure otherwise) {
        out.failure = failure != Failure::None ? failure : otherwise;
        out.rows.clear();
        return out;
    };
    const std::optional<Zip> zip = openZip(bytes, limits, &failure);
    if (!zip)
        return fail(Failure::NotAWorkbook);
    const auto workbook = extract(*zip, QStringLiteral("xl/workbook.xml"), limits, &failure);
    const auto rels = extract(*zip, QStringLiteral("xl/_rels/workbook.xml.rels"), limits, &failure);
    if (!workbook || !rels)
        return fail(Failure::NotAWorkbook);
    const std::optional<QString> part = sheetPart(*workbook, *rels, sheetName);
    if (!part)
        return fail(Failure::NotAWorkbook);
    if (part->isEmpty())
        return fail(Failure::SheetMissing);
    QStringList strings;
    // The part is optional, as a sheet may hold only numbers or inline texts; one that is present
    // but unreadable still fails the whole read.
    if (zip->entries.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        const auto shared = extract(*zip, QStringLiteral("xl/sharedStrings.xml"), limits, &failure);
        const auto read = shared ? sharedStrings(*shared, limits) : std::nullopt;
        if (!read)
            return fail(Failure::NotAWorkbook);
        strings = *read;
    }
    const auto sheet = extract(*zip, *part, limits, &failure);
    if (!sheet)
        return fail(Failure::NotAWorkbook);

    bool refused = false;
    QXmlStreamReader xml(*sheet);
    Row row;
    bool inRow = false;
    int nextColumn = 0;
    while (nextToken(xml, &refused)) {
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            // Compares the rows already finished, so with a limit of 100000 it is the start of row
            // element 100001 that fails.
            if (int(out.rows.size()) >= limits.maxRows)
                return fail(Failure::TooLarge);
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = Row{};
            // A row without a usable number follows the one before it, or is 1. Gaps are not
            // filled: rows numbered 1 and 5 give two entries.
            row.number = ok && number > 0 ? number : (out.rows.empty() ? 1 : out.rows.back().number + 1);
            inRow = true;
            nextColumn = 0;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row") && inRow) {
            out.rows.push_back(std::move(row));
            inRow = false;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c") && inRow) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const int at =
                attributes.hasAttribute(QLatin1String("r")) ? columnOf(attributes.value(QLatin1String("r"))) : nextColumn;
            const QString type = attributes.value(QLatin1String("t")).toString();
            QString value;
            bool refusedHere = false;
            // Reads up to the end of the cell and picks out only the value or the inline text, so
            // a formula cell yields its stored result.
            while (nextToken(xml, &refusedHere)) {
                if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                    value = richText(xml, &refusedHere);
                else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
            }
            // The inner flag has to be handed to the outer one, or the check after the loop would
            // miss the refusal.
            if (refusedHere) {
                refused = true;
                break;
            }
            // Only shared strings and booleans are converted. Other values keep the file's text,
            // so a date stored as a serial number arrives as that number. An index outside the
            // list gives an empty text.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                value = ok && index >= 0 && index < strings.size() ? strings.at(index) : QString();
            } else if (type == QLatin1String("b")) {
                value = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            }
            if (at < 0)
                continue;
            // Set before the limit is tested, so that cells without a reference keep counting past
            // the dropped ones.
            nextColumn = at + 1;
            if (at >= limits.maxColumns)
                continue;
            // Fills the gap with empty texts: after A1, a cell D1 grows the list from 1 to 4 and
            // lands at index 3. A column given twice keeps the later value.
            while (row.cells.size() <= at)
                row.cells << QString();
            row.cells[at] = value;
        }
    }
    if (refused || xml.hasError())
        return fail(Failure::NotAWorkbook);
    // A sheet without rows arrives here too, with no failure and an empty list.
    return out;
}

} // namespace xlsx_reader
