// Workbook imports: the example workbook read back by the import, sheets found by their name
// through the workbook's relationships, sparse rows and cells kept at their row numbers and
// columns, shared and inline strings, and files that are no workbook or that would inflate past
// the bound refused without being held whole.
#include "app/core/export/xlsx_reader.h"
#include "app/modules/customers/shared/customer_management_logic.h"

#include <QtCore/QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace customer_import_workbook_test {

namespace logic = CustomerManagementLogic;
using Failure = logic::WorkbookRows::Failure;

// A zip written the way spreadsheet programs write one: local headers, data, a central directory.
struct Part {
    // Written as UTF-8 into both the local header and the directory entry, so the two agree.
    QString name;
    // The content before compression; the checksum and the real size are taken from it even when
    // the part is deflated.
    QByteArray bytes;
    // True stores the part as method 8 (deflate), false as method 0, its bytes copied unchanged.
    bool deflate = true;
    qint64 declaredSize = -1; // a size other than the real one, for a lying directory
};

// Zip fields are little-endian whatever the machine, so the value is converted before its bytes
// are appended.
void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Compresses in a single call. The negative window bits give a bare deflate stream without zlib's
// header and checksum, which is what a zip entry holds. EXPECT is used because gtest's ASSERT
// can't be used in a function that returns a value; a failed step is recorded and the function
// goes on.
QByteArray deflated(const QByteArray& raw)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound is the worst case for this stream's settings, so it is asked after
    // deflateInit2. With that much room, one deflate call with Z_FINISH reaches Z_STREAM_END and
    // needs no loop.
    QByteArray out(qsizetype(deflateBound(&z, uLong(raw.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the worst-case buffer to the bytes really written; the rest is uninitialized and would
    // otherwise land in the zip.
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// Builds the file in one pass: each part's header and data go to `out` while its directory entry
// collects in `directory`, which is appended after the last part. The fields have no names or
// padding in the format, so their order and widths must stay exactly as they are.
QByteArray zipOf(const std::vector<Part>& parts)
{
    QByteArray out;
    QByteArray directory;
    for (const Part& p : parts) {
        const QByteArray data = p.deflate ? deflated(p.bytes) : p.bytes;
        const QByteArray name = p.name.toUtf8();
        // Zip defines the checksum over the uncompressed content, so it is taken from p.bytes and
        // not from `data`.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(p.bytes.constData()), uInt(p.bytes.size())));
        // A declaredSize of 0 or more replaces the real size in the local header and the directory
        // alike: with 4096 both say 4096 however long the content is. The compressed size and the
        // checksum stay true.
        const quint32 size = quint32(p.declaredSize >= 0 ? p.declaredSize : p.bytes.size());
        // Must be taken before the header is appended: the directory entry points at the start of
        // the local header, not at the data. The first part gets 0.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        // No flags set: the checksum and sizes stand in this header, not in a record after the
        // data.
        put16(out, 0);
        put16(out, p.deflate ? 8 : 0);
        put32(out, 0);
        put32(out, crc);
        put32(out, quint32(data.size()));
        put32(out, size);
        put16(out, quint16(name.size()));
        put16(out, 0);
        out += name;
        out += data;
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, p.deflate ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(data.size()));
        put32(directory, size);
        put16(directory, quint16(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        // The link back to the part's local header, by which a reader going through the directory
        // finds the data.
        put32(directory, offset);
        directory += name;
    }
    // Taken before the directory is appended, for the end record must give the place where it
    // starts.
    const quint32 dirOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice, as entries on this disk and entries in all; they are equal in a
    // zip of one piece.
    put16(out, quint16(parts.size()));
    put16(out, quint16(parts.size()));
    put32(out, quint32(directory.size()));
    put32(out, dirOffset);
    // The archive comment is empty, so the end record closes the file.
    put16(out, 0);
    return out;
}

// A workbook whose sheets are named `sheets` (sheet i in "worksheets/sheet<i+1>.xml"), with
// `sheetXml` as the one named "Data To Upload" (or the first) and `shared` as its shared strings.
QByteArray workbook(const QStringList& sheets, const QByteArray& sheetXml, const QByteArray& shared = {})
{
    // Sheet names are put into this XML unescaped, so callers pass names without quotes,
    // ampersands or angle brackets.
    QByteArray book = "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::vector<Part> parts;
    // Stays 0 when no sheet bears the wanted name, so `sheetXml` then fills the first sheet.
    int target = 0;
    for (int i = 0; i < sheets.size(); ++i) {
        // Relationship ids in another order than the sheets, as programs write them.
        const QByteArray id = "rId" + QByteArray::number(10 - i);
        // For two sheets the ids are rId10 and rId9 while the targets are sheet1.xml and
        // sheet2.xml. A reader has to follow the id through the relationships to reach the right
        // part.
        book += "<sheet name=\"" + sheets[i].toUtf8() + "\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Target=\"worksheets/sheet" + QByteArray::number(i + 1) + ".xml\"/>";
        if (sheets[i] == QStringLiteral("Data To Upload"))
            target = i;
    }
    book += "</sheets></workbook>";
    rels += "</Relationships>";
    parts.push_back({QStringLiteral("xl/workbook.xml"), book});
    // Stored while the other parts are deflated, so reading any of these workbooks takes both
    // methods.
    parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), rels, false});
    for (int i = 0; i < sheets.size(); ++i)
        parts.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                         i == target ? sheetXml : QByteArray("<worksheet><sheetData/></worksheet>")});
    // Without shared strings the part is left out altogether, not written empty.
    if (!shared.isEmpty())
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"), shared});
    return zipOf(parts);
}

// Rows go in as given, so a case can pass broken or sparse markup.
QByteArray sheetData(const QByteArray& rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        + rows + "</sheetData></worksheet>";
}

using Rows = std::vector<logic::SampleCustomerData>;

TEST(CustomerImportWorkbook, TheExampleWorkbookReadsBackAsItsThreeSampleRows)
{
    const QByteArray example = logic::exampleWorkbook();
    ASSERT_FALSE(example.isEmpty());
    const logic::WorkbookRows read = logic::readWorkbookRows(example);
    ASSERT_EQ(read.failure, Failure::None);
    // The first value is the row number in the sheet: the header is row 1, so the samples start at
    // 2.
    const Rows expected{{2, QStringLiteral("Ali Raza"), QStringLiteral("+923001234501"), QStringLiteral("ali.raza@example.com"),
                         QStringLiteral("House 4, Street 9, City")},
                        {3, QStringLiteral("Sara Ahmed"), QStringLiteral("+923001234502"),
                         QStringLiteral("sara.ahmed@example.com"), QStringLiteral("Flat 12, Block B, City")},
                        {4, QStringLiteral("Omar Farooq"), QStringLiteral("+923001234503"),
                         QStringLiteral("omar.farooq@example.com"), QStringLiteral("Shop 7, Main Road, City")}};
    EXPECT_EQ(read.rows, expected);
    // Its rows pass the phone check the upload makes, so the example can be sent as it is.
    EXPECT_TRUE(logic::phoneErrors(read.rows).isEmpty()) << logic::phoneErrors(read.rows).join(u'|').toStdString();
}

// One file and what the import must make of it; `name` becomes part of the test's name, so it
// holds only letters, digits and underscores.
struct SheetCase {
    const char* name;
    QByteArray file;
    Failure failure;
    Rows rows;
};

class WorkbookSheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(WorkbookSheets, AreReadAsTheImportNeedsThem)
{
    const logic::WorkbookRows read = logic::readWorkbookRows(GetParam().file);
    EXPECT_EQ(read.failure, GetParam().failure);
    // Compared after a failure too: a refused file must yield no rows.
    EXPECT_EQ(read.rows, GetParam().rows);
}

// Cells refer to these by index from 0: 0 is "Name", 1 "Bilal", 2 "Sara", 3 the phone. Entry 2 is
// split into two runs that must be joined, and its phonetic text "SARA" must be left out.
const QByteArray kShared = "<sst><si><t>Name</t></si><si><t>Bilal</t></si>"
                           "<si><r><t>Sa</t></r><r><t>ra</t></r><rPh><t>SARA</t></rPh></si><si><t>+923005550001</t></si></sst>";

// In the first case, A6 holds index 2 and B6 index 3, giving Sara and her phone; D6 loses its
// outer spaces and H6, past the four columns, is ignored. Rows without numbers count from 1, so
// Ali is row 2. "data to upload" isn't found because the name's case matters. The file cut to 60
// bytes has lost its directory, and a sheet declaring entities is refused rather than expanded.
INSTANTIATE_TEST_SUITE_P(
    Files, WorkbookSheets,
    ::testing::Values(
        SheetCase{
            "shared_and_inline_strings_with_sparse_rows_and_cells",
            workbook(
                {QStringLiteral("Notes"), QStringLiteral("Data To Upload")},
                sheetData(
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                    // B2 is missing: the phone is empty and the e-mail stays in column C.
                    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"C2\" "
                    "t=\"inlineStr\"><is><t>b@example.com</t></is></c></row>"
                    // Rows 3 and 4 are not in the file; a blank name skips row 5.
                    "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>  </t></is></c><c r=\"B5\"><v>923001110000</v></c></row>"
                    "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>2</v></c><c r=\"B6\" t=\"s\"><v>3</v></c><c r=\"D6\" t=\"str\"><v> Shop "
                    "7 </v></c><c r=\"H6\"><v>9</v></c></row>"),
                kShared),
            Failure::None,
            Rows{{2, QStringLiteral("Bilal"), QString(), QStringLiteral("b@example.com"), QString()},
                 {6, QStringLiteral("Sara"), QStringLiteral("+923005550001"), QString(), QStringLiteral("Shop 7")}}},
        SheetCase{"cells_without_references_follow_each_other",
                  workbook({QStringLiteral("Data To Upload")},
                           sheetData("<row><c t=\"inlineStr\"><is><t>h</t></is></c></row>"
                                     "<row><c t=\"inlineStr\"><is><t>Ali</t></is></c><c><v>923001234501</v></c></row>")),
                  Failure::None, Rows{{2, QStringLiteral("Ali"), QStringLiteral("923001234501"), QString(), QString()}}},
        SheetCase{"header_only",
                  workbook({QStringLiteral("Data To Upload")}, sheetData("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")),
                  Failure::None, Rows{}},
        SheetCase{"sheet_named_otherwise", workbook({QStringLiteral("Sheet1"), QStringLiteral("data to upload")}, sheetData("")),
                  Failure::SheetMissing, Rows{}},
        SheetCase{"a_csv_renamed", QByteArray("Name,Phone\nAli,+923001234501\n"), Failure::NotAWorkbook, Rows{}},
        SheetCase{"a_zip_without_a_workbook", zipOf({{QStringLiteral("readme.txt"), "hello"}}), Failure::NotAWorkbook, Rows{}},
        SheetCase{"cut_short", workbook({QStringLiteral("Data To Upload")}, sheetData("")).left(60), Failure::NotAWorkbook,
                  Rows{}},
        SheetCase{
            "an_entity_declared_in_the_sheet",
            workbook(
                {QStringLiteral("Data To Upload")},
                "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                "<worksheet><sheetData><row r=\"2\"><c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>"),
            Failure::NotAWorkbook, Rows{}},
        SheetCase{"broken_xml", workbook({QStringLiteral("Data To Upload")}, "<worksheet><sheetData><row r=\"2\"><c>"),
                  Failure::NotAWorkbook, Rows{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomerImportWorkbook, APartThatWouldInflatePastItsBoundIsRefused)
{
    // Eight megabytes of one letter deflate to a few kilobytes.
    const QByteArray huge =
        sheetData("<row r=\"2\"><c t=\"inlineStr\"><is><t>" + QByteArray(8 * 1024 * 1024, 'a') + "</t></is></c></row>");
    const QByteArray honest = workbook({QStringLiteral("Data To Upload")}, huge);
    // Shows that the file itself is small, so the refusal below comes from the inflated size.
    ASSERT_LT(honest.size(), 64 * 1024);
    xlsx_reader::Limits small;
    // One megabyte against a sheet of a little over eight.
    small.maxPartBytes = 1024 * 1024;
    EXPECT_EQ(xlsx_reader::readSheet(honest, QStringLiteral("Data To Upload"), small).failure, xlsx_reader::Failure::TooLarge);

    // A directory that understates the size: inflating stops at the declared size and the part is refused.
    const QByteArray book = "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                            "<sheet name=\"Data To Upload\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray rels = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    const QByteArray lying = zipOf({{QStringLiteral("xl/workbook.xml"), book},
                                    {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                    {QStringLiteral("xl/worksheets/sheet1.xml"), huge, true, 4096}});
    // Not TooLarge as above: the content contradicts its declared 4096 bytes, so the file counts
    // as malformed.
    EXPECT_EQ(xlsx_reader::readSheet(lying, QStringLiteral("Data To Upload")).failure, xlsx_reader::Failure::NotAWorkbook);

    // More rows than an import takes: refused at the bound, not read to the end.
    QByteArray many;
    // Row 1 is the header, which leaves kMaxImportRows + 1199 rows of data. Each has a name, so
    // none is skipped as blank.
    for (int r = 1; r <= logic::kMaxImportRows + 1200; ++r)
        many += "<row r=\"" + QByteArray::number(r) + "\"><c t=\"inlineStr\"><is><t>n</t></is></c></row>";
    // The whole import fails; it isn't cut down to the rows that would fit.
    EXPECT_EQ(logic::readWorkbookRows(workbook({QStringLiteral("Data To Upload")}, sheetData(many))).failure, Failure::TooLarge);
}

TEST(CustomerImportWorkbook, TheFileNameChoosesTheReaderByItsLowerCaseExtension)
{
    // Only a last extension of exactly "csv" chooses Csv. Everything else goes to the workbook
    // reader: "CUSTOMERS.CSV" for its capitals, "customers.csv.xlsx" for its last extension, and a
    // name with no extension.
    const std::pair<QString, logic::ImportFormat> cases[] = {
        {QStringLiteral("customers.csv"), logic::ImportFormat::Csv},
        {QStringLiteral("CUSTOMERS.CSV"), logic::ImportFormat::Workbook},
        {QStringLiteral("customers.xlsx"), logic::ImportFormat::Workbook},
        {QStringLiteral("customers.XLSX"), logic::ImportFormat::Workbook},
        {QStringLiteral("old.xls"), logic::ImportFormat::Workbook},
        {QStringLiteral("customers.csv.xlsx"), logic::ImportFormat::Workbook},
        {QStringLiteral("noextension"), logic::ImportFormat::Workbook}};
    for (const auto& [name, format] : cases)
        EXPECT_EQ(logic::importFormatOf(name), format) << name.toStdString();
}

} // namespace customer_import_workbook_test
