/*
 * Rewrites a TrueType font held in memory, working on its raw big-endian bytes. The table
 * directory is read into a list of tagged byte arrays, the glyphs lose their instructions while
 * their index is rebuilt, the family names are replaced, and a new font is put together from the
 * list with fresh offsets and checksums. Reads are bounds-checked and a failure travels up as an
 * empty optional or false, which ends in an empty result instead of a half-changed font. Writes
 * are not checked, so each one relies on an earlier read or size check. The checksum field in the
 * head table has to be zero before the font is assembled.
 */
#include "app/core/printing/print_face.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace printing {
namespace {

// The array of five takes a four-character literal and its terminator, so a tag of another length
// does not compile. The quint8 casts keep a negative char from spreading its sign into the higher
// bytes.
constexpr quint32 tag(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8
        | quint32(quint8(name[3]));
}

// Big-endian reads that answer nothing past the end instead of reading it.
std::optional<quint16> u16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return std::nullopt;
    return quint16(quint8(data[at]) << 8 | quint8(data[at + 1]));
}

// Built from two 16-bit reads, so a value that lies only half inside the data gives nothing.
std::optional<quint32> u32(const QByteArray& data, qsizetype at)
{
    const auto high = u16(data, at);
    const auto low = u16(data, at + 2);
    if (!high || !low)
        return std::nullopt;
    return quint32(*high) << 16 | *low;
}

// Writes without a bounds check: the caller must already know that both bytes exist.
void put16(QByteArray& data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value);
}

void put32(QByteArray& data, qsizetype at, quint32 value)
{
    put16(data, at, quint16(value >> 16));
    put16(data, at + 2, quint16(value));
}

void append16(QByteArray& data, quint16 value)
{
    data.append(char(value >> 8)).append(char(value));
}

void append32(QByteArray& data, quint32 value)
{
    append16(data, quint16(value >> 16));
    append16(data, quint16(value));
}

void padTo4(QByteArray& data)
{
    while (data.size() % 4 != 0)
        data.append('\0');
}

// Takes a copy, so the padding added for the sum does not reach the caller's table. After padding,
// each step of four has its bytes, which makes the unchecked dereference valid; the sum wraps at
// 32 bits, as the format wants.
quint32 checksum(QByteArray data)
{
    padTo4(data);
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4)
        sum += *u32(data, at);
    return sum;
}

struct Table {
    quint32 tag = 0;
    QByteArray data;
};

// Splits the font into copies of its tables. The directory starts at byte 12 with 16 bytes a
// record: tag, checksum, offset, length. The old checksum is skipped, as it is computed anew on
// assembly.
std::optional<std::vector<Table>> readTables(const QByteArray& face)
{
    const auto version = u32(face, 0);
    const auto count = u16(face, 4);
    if (!version || !count || (*version != 0x00010000 && *version != tag("true")))
        return std::nullopt;
    std::vector<Table> tables;
    for (int i = 0; i < *count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        const auto name = u32(face, record);
        const auto offset = u32(face, record + 8);
        const auto length = u32(face, record + 12);
        // The sum is made in qsizetype because two 32-bit values could wrap in 32 bits and pass
        // the test.
        if (!name || !offset || !length || qsizetype(*offset) + qsizetype(*length) > face.size())
            return std::nullopt;
        tables.push_back({*name, face.mid(*offset, *length)});
    }
    return tables;
}

// The pointer leads into the vector, so it is good only until tables are added, removed or sorted.
Table* find(std::vector<Table>& tables, quint32 name)
{
    const auto found = std::find_if(tables.begin(), tables.end(), [name](const Table& t) { return t.tag == name; });
    return found == tables.end() ? nullptr : &*found;
}

// One glyph without its instructions; nothing when the glyph does not read as one.
std::optional<QByteArray> withoutInstructions(QByteArray glyph)
{
    // An empty glyph is valid: a character without an outline, such as a space, has no data.
    if (glyph.isEmpty())
        return glyph;
    const auto contours = u16(glyph, 0);
    if (!contours || glyph.size() < 10)
        return std::nullopt;
    // The contour count is signed; a negative one marks a composite glyph.
    if (qint16(*contours) >= 0) {
        // A simple glyph: its instructions sit between the contour ends and the points.
        const qsizetype at = 10 + 2 * qsizetype(*contours);
        const auto length = u16(glyph, at);
        if (!length || at + 2 + *length > glyph.size())
            return std::nullopt;
        // The length field is taken out with the instructions and put back as zero, since the
        // format expects it there. With 2 contours the ends fill bytes 10 to 13 and the length is
        // at 14; 30 instruction bytes make the glyph 30 bytes shorter, and the points follow at
        // 16.
        glyph.remove(at, 2 + *length);
        glyph.insert(at, 2, '\0');
        return glyph;
    }
    // A composite glyph: its instructions follow the last component, which says they are there.
    constexpr quint16 argsAreWords = 0x0001, hasScale = 0x0008, moreComponents = 0x0020, hasXYScale = 0x0040,
                      hasTwoByTwo = 0x0080, hasInstructions = 0x0100;
    qsizetype at = 10;
    quint16 flags = 0;
    do {
        const auto read = u16(glyph, at);
        if (!read || at + 4 > glyph.size())
            return std::nullopt;
        flags = *read;
        // The flag is cleared in the glyph, while the local flags keep the value as read to steer
        // the loop.
        put16(glyph, at, flags & ~hasInstructions);
        // Four bytes of flags and glyph number, then two arguments of a byte or a word each. A
        // scale of one, two or four 2-byte values may follow, so the record's size depends on its
        // flags.
        at += 4 + ((flags & argsAreWords) ? 4 : 2);
        if (flags & hasScale)
            at += 2;
        else if (flags & hasXYScale)
            at += 4;
        else if (flags & hasTwoByTwo)
            at += 8;
        if (at > glyph.size())
            return std::nullopt;
    } while (flags & moreComponents);
    // What is left after the last component is the instruction count, the instructions and
    // padding, so cutting here drops them.
    glyph.truncate(at);
    return glyph;
}

// The glyph table without instructions and its index, always in the long form.
bool stripGlyphs(Table& glyf, Table& loca, Table& head, int glyphCount)
{
    const auto format = u16(head.data, 50);
    if (!format || *format > 1 || head.data.size() < 54)
        return false;
    const bool longOffsets = *format == 1;
    // Reads an entry of the glyph index in bytes. The short form stores half the offset, so an
    // entry of 150 means byte 300.
    auto offset = [&](int i) -> std::optional<quint32> {
        if (longOffsets)
            return u32(loca.data, 4 * qsizetype(i));
        const auto half = u16(loca.data, 2 * qsizetype(i));
        return half ? std::optional<quint32>(quint32(*half) * 2) : std::nullopt;
    };
    QByteArray glyphs;
    QByteArray index;
    for (int i = 0; i < glyphCount; ++i) {
        const auto start = offset(i);
        // A glyph ends where the next one starts, so the index must hold one entry more than there
        // are glyphs. Equal entries mean an empty glyph.
        const auto end = offset(i + 1);
        if (!start || !end || *end < *start || qsizetype(*end) > glyf.data.size())
            return false;
        const auto glyph = withoutInstructions(glyf.data.mid(*start, *end - *start));
        if (!glyph)
            return false;
        // The entry is written before the glyph is added, and padding keeps starts on multiples of
        // four: a first glyph of 13 bytes puts the second at 16.
        append32(index, quint32(glyphs.size()));
        glyphs += *glyph;
        padTo4(glyphs);
    }
    // The closing entry gives the last glyph its end.
    append32(index, quint32(glyphs.size()));
    glyf.data = glyphs;
    loca.data = index;
    // The head table states the form of the index, so it has to change together with the index, or
    // readers would take long entries for short ones.
    put16(head.data, 50, 1);
    return true;
}

// Platform 1 is read a byte per character, the others as big-endian UTF-16; an odd last byte is
// ignored.
QString decodeName(const QByteArray& bytes, quint16 platform)
{
    if (platform == 1)
        return QString::fromLatin1(bytes);
    QString text;
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        text.append(QChar(*u16(bytes, at)));
    return text;
}

QByteArray encodeName(const QString& text, quint16 platform)
{
    if (platform == 1)
        return text.toLatin1();
    QByteArray bytes;
    for (QChar c : text)
        append16(bytes, c.unicode());
    return bytes;
}

// The naming table with its family names (and the full names that begin with them) given as
// `family`; the other names, the PostScript name among them, are kept as they are.
bool rename(Table& name, const QString& family)
{
    // Name ids set by the TrueType naming table. The three family ids are replaced whole, the two
    // full-name ids only in their leading part.
    constexpr quint16 familyId = 1, fullNameId = 4, typographicFamilyId = 16, compatibleFullNameId = 18, wwsFamilyId = 21;
    const auto format = u16(name.data, 0);
    const auto count = u16(name.data, 2);
    const auto storage = u16(name.data, 4);
    if (!format || *format != 0 || !count || !storage)
        return false;
    struct Record {
        quint16 platform, encoding, language, id;
        QByteArray text;
    };
    std::vector<Record> records;
    QString original;
    for (int i = 0; i < *count; ++i) {
        const qsizetype at = 6 + 12 * qsizetype(i);
        const auto platform = u16(name.data, at);
        const auto encoding = u16(name.data, at + 2);
        const auto language = u16(name.data, at + 4);
        const auto id = u16(name.data, at + 6);
        const auto length = u16(name.data, at + 8);
        const auto offset = u16(name.data, at + 10);
        if (!platform || !encoding || !language || !id || !length || !offset
            || qsizetype(*storage) + *offset + *length > name.data.size())
            return false;
        records.push_back({*platform, *encoding, *language, *id, name.data.mid(*storage + *offset, *length)});
        // The first family name found is the prefix looked for in the full names. Platform 2
        // records do not supply it, and they are copied unchanged below.
        if (*id == familyId && original.isEmpty() && *platform != 2)
            original = decodeName(records.back().text, *platform);
    }
    if (original.isEmpty())
        return false;
    for (Record& record : records) {
        if (record.platform == 2)
            continue;
        const QString text = decodeName(record.text, record.platform);
        if (record.id == familyId || record.id == typographicFamilyId || record.id == wwsFamilyId)
            record.text = encodeName(family, record.platform);
        else if ((record.id == fullNameId || record.id == compatibleFullNameId) && text.startsWith(original))
            record.text = encodeName(family + text.mid(original.size()), record.platform);
    }
    QByteArray table;
    QByteArray strings;
    append16(table, 0);
    append16(table, quint16(records.size()));
    append16(table, quint16(6 + 12 * records.size()));
    for (const Record& record : records) {
        // Lengths and offsets are 16-bit fields, so a larger string area could not be addressed.
        if (strings.size() + record.text.size() > 0xFFFF)
            return false;
        for (quint16 field :
             {record.platform, record.encoding, record.language, record.id, quint16(record.text.size()), quint16(strings.size())})
            append16(table, field);
        strings += record.text;
    }
    name.data = table + strings;
    return true;
}

QByteArray assemble(std::vector<Table> tables)
{
    // The format wants the directory in tag order, which lets readers search it by halving.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    // Finds the largest power of two not above the count, for the directory's search fields. For
    // 14 tables: power 8, log2 3, and the fields are 128, 3 and 96.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray font;
    append32(font, 0x00010000);
    append16(font, count);
    append16(font, quint16(power * 16));
    append16(font, log2);
    append16(font, quint16(count * 16 - power * 16));
    qsizetype offset = 12 + 16 * qsizetype(count);
    qsizetype headAt = -1;
    for (const Table& table : tables) {
        append32(font, table.tag);
        append32(font, checksum(table.data));
        append32(font, quint32(offset));
        append32(font, quint32(table.data.size()));
        if (table.tag == tag("head"))
            headAt = offset;
        // The directory holds the true length, but the next offset counts the padding: 13 bytes
        // take 16. This must match the padding added when the data is written below.
        offset += (table.data.size() + 3) / 4 * 4;
    }
    for (const Table& table : tables) {
        font += table.data;
        padTo4(font);
    }
    // Done last, because the sum covers the finished font, directory included, with this field
    // still zero.
    if (headAt >= 0)
        put32(font, headAt + 8, 0xB1B0AFBA - checksum(font));
    return font;
}

} // namespace

QByteArray printFaceCopy(const QByteArray& face, const QString& family)
{
    auto tables = readTables(face);
    if (!tables)
        return {};
    Table* head = find(*tables, tag("head"));
    Table* maxp = find(*tables, tag("maxp"));
    Table* glyf = find(*tables, tag("glyf"));
    Table* loca = find(*tables, tag("loca"));
    Table* name = find(*tables, tag("name"));
    // The size check on head covers the later writes at bytes 8 and 50.
    if (!head || !maxp || !glyf || !loca || !name || head->data.size() < 54)
        return {};
    const auto glyphCount = u16(maxp->data, 4);
    if (!glyphCount || !stripGlyphs(*glyf, *loca, *head, *glyphCount) || !rename(*name, family))
        return {};
    // The face's sum is worked out again once it is assembled, and a signature of the original
    // would no longer match. maxp keeps its instruction sizes: FreeType hints a TrueType face
    // that declares no instructions at all with its auto-hinter, which costs as much again.
    put32(head->data, 8, 0);
    // The table pointers taken above must not be used past this point, as erasing moves the
    // elements.
    std::erase_if(*tables, [](const Table& t) { return t.tag == tag("fpgm") || t.tag == tag("prep") || t.tag == tag("DSIG"); });
    return assemble(std::move(*tables));
}

} // namespace printing
