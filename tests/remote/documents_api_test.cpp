// The documents area over real HTTP: the tree, list, rename, share, delete and download requests with their
// queries and decoders, the tree, list and upload refused without a business and the calls on one
// document sent without one, the upload's multipart
// form (its parts in order, a file name that would break the header made safe), and the tree's
// tolerant readers.
#include "staff_area_wire.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/documents/documents_api.h"

#include <boost/json.hpp>

using namespace remotetest;
using namespace staffwire;
using testsupport::ScriptedReply;

namespace documents_api_test {

// The tests that send requests use this fixture and start with tokens already held. The form and
// tree reader tests further down work on plain values and need no fixture.
class DocumentsApiTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so without this call the fixture's own preparation
        // would not run.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

TEST_F(DocumentsApiTest, OperationsSendTheirRequests)
{
    // The two raw strings are adjacent literals that join into one JSON text. The second record
    // has no name and still counts as an item.
    const std::string page = R"({"data":{"records":[{"id":"d1","name":"a.pdf"},{"id":"d2"}]},)"
                             R"("meta":{"pagination":{"page":2,"limit":5,"total":7,"totalPages":2}}})";
    // Each case pairs a call with the request it must produce and the reply it is given. The
    // lambda checks the decoded result, so one entry covers both directions. For a delete the id
    // is trimmed and escaped, and a reply of true, which holds no document, still yields the id
    // that was asked for.
    const std::vector<WireCase> cases = {
        {"tree",
         [] {
             // The reader takes the count 4 although it comes as text, and skips the number 3
             // among the modules, leaving one. The spaces around b1 do not reach the query.
             auto tree = valueOf(DocumentsApi::tree(QStringLiteral(" b1 ")));
             return tree && tree->totalDocuments == 4 && tree->modules.size() == 1;
         },
         "GET", "/api/v1/documents/tree?businessId=b1", "",
         R"({"data":{"totalDocuments":"4","modules":[{"key":"m","folders":[]}, 3]}})", 0},
        {"list with its filters",
         [] {
             // Folder and search text are trimmed and then escaped. The & in the search must
             // become %26, or the back end would read the rest as another parameter.
             auto p = valueOf(DocumentsApi::list(QStringLiteral("b1"), QStringLiteral(" finance/invoices "), 2026,
                                                 QStringLiteral(" lease & co "), 2, 5));
             return p && p->items.size() == 2 && p->pagination && p->pagination->total == 7;
         },
         "GET", "/api/v1/documents?businessId=b1&page=2&limit=5&folderKey=finance%2Finvoices&year=2026&search=lease%20%26%20co", "",
         page, 0},
        {"list: page 0, limit 500, a blank search and no folder",
         [] { return valueOf(DocumentsApi::list(QStringLiteral("b1"), QString(), 2025, QStringLiteral("  "), 0, 500)).has_value(); },
         "GET", "/api/v1/documents?businessId=b1&page=1&limit=100&year=2025", "", R"({"data":[]})", 0},
        {"list: limit 0 asks for one",
         [] {
             // The limit is held between 1 and 100 and the page is at least 1: limit 0 becomes 1
             // here, while page 0 and limit 500 in the case above become 1 and 100. Items that are
             // not an array give an empty page that still has a pagination, with total 0.
             auto p = valueOf(DocumentsApi::list(QStringLiteral("b1"), QString(), 2025, QString(), 1, 0));
             return p && p->items.isEmpty() && p->pagination && p->pagination->total == 0;
         },
         "GET", "/api/v1/documents?businessId=b1&page=1&limit=1&year=2025", "", R"({"data":{"items":"none"}})", 0},
        {"delete of an id that holds a slash",
         [] { return valueOf(DocumentsApi::remove(QStringLiteral("b1"), QStringLiteral(" a/b "))).has_value(); }, "DELETE",
         "/api/v1/documents/a%2Fb?businessId=b1", "", R"({"data":{"id":"a/b"}})", 1},
        {"delete answered with no document keeps the id asked for",
         [] { return valueOf(DocumentsApi::remove(QStringLiteral("b1"), QStringLiteral("d9")))->id == QStringLiteral("d9"); },
         "DELETE", "/api/v1/documents/d9?businessId=b1", "", R"({"data":true})", 1},
        {"download answered with a bare text",
         [] {
             // A bare text as data is wrapped under the key url, so a caller reads the link the
             // same way as from an object.
             auto map = valueOf(DocumentsApi::downloadUrl(QStringLiteral("d1"), QStringLiteral("b1")));
             return map && map->at("url").as_string() == "https://files.example/d1";
         },
         "GET", "/api/v1/documents/d1/download?businessId=b1", "", R"({"data":"https://files.example/d1"})", 1},
        {"rename with the name trimmed and the business in the body",
         [] {
             // Trimming touches the ends alone; the inner quotes stay and are escaped in the JSON
             // body. The name returned is the one in the reply, which differs from the one sent,
             // so callers should show the returned name. The business goes into the body here and
             // not into the query.
             auto d = valueOf(DocumentsApi::rename(QStringLiteral(" b1 "), QStringLiteral("d/1"), QStringLiteral("  Lease \"2026\".pdf ")));
             return d && d->name == QStringLiteral("Lease 2026.pdf");
         },
         "PATCH", "/api/v1/documents/d%2F1", R"({"name":"Lease \"2026\".pdf","businessId":"b1"})",
         R"({"data":{"id":"d/1","name":"Lease 2026.pdf"}})", 1},
        {"share link",
         [] {
             // Like rename, sharing sends the business in the body, and the reply's object comes
             // back with its own keys.
             auto map = valueOf(DocumentsApi::createShareLink(QStringLiteral("b1"), QStringLiteral("d1")));
             return map && map->at("shareUrl").as_string() == "https://files.example/s/1";
         },
         "POST", "/api/v1/documents/d1/share", R"({"businessId":"b1"})", R"({"data":{"shareUrl":"https://files.example/s/1"}})", 1},
        {"share answered with no object gives an empty one",
         [] {
             // Here a text is not taken for a link, unlike in the download. The call succeeds with
             // an empty map, so a caller has to check that shareUrl is there before reading it.
             auto map = valueOf(DocumentsApi::createShareLink(QStringLiteral("b1"), QStringLiteral("d1")));
             return map && map->empty();
         },
         "POST", "/api/v1/documents/d1/share", R"({"businessId":"b1"})", R"({"data":"later"})", 1},
    };
    expectWire(backend, cases, loaderShown);
}

TEST_F(DocumentsApiTest, TheTreeListAndUploadWithoutABusinessAreRefusedBeforeSending)
{
    // The three calls return tasks of different result types, so the helper is generic. It takes
    // the task by value and moves it on to errorOf.
    const auto refused = [](auto task) { return errorOf(std::move(task)); };
    // A blank id, a null string and an upload built with nothing set all count as no business.
    // Each gives the same code, with one text that names the field and another that tells the user
    // what to do.
    const std::vector<GuardCase> cases = {
        {"tree", [&] { return refused(DocumentsApi::tree(QStringLiteral(" "))); }, "BUSINESS_ID_REQUIRED", "businessId is empty",
         "Please select a business first."},
        {"list", [&] { return refused(DocumentsApi::list(QString(), {}, 2026, {}, 1, 20)); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        {"upload", [&] { return refused(DocumentsApi::upload(DocumentUpload{})); }, "BUSINESS_ID_REQUIRED", "businessId is empty",
         "Please select a business first."},
    };
    expectGuards(backend, cases);
}

// A call on one document goes out without a business too, the business simply left out: the back
// end judges the document by its id and the person asking.
TEST_F(DocumentsApiTest, ACallOnOneDocumentWithoutABusinessLeavesTheBusinessOut)
{
    // Blank and null ids are treated alike. Delete and download lose the whole query rather than
    // sending an empty businessId, rename drops the key from its body, and share still sends an
    // empty object instead of no body.
    const std::vector<WireCase> cases = {
        {"delete", [] { return valueOf(DocumentsApi::remove(QStringLiteral("  "), QStringLiteral("d1"))).has_value(); },
         "DELETE", "/api/v1/documents/d1", "", R"({"data":{"id":"d1"}})", 1},
        {"download", [] { return valueOf(DocumentsApi::downloadUrl(QStringLiteral("d1"), QString())).has_value(); }, "GET",
         "/api/v1/documents/d1/download", "", R"({"data":{"url":"https://files.example/d1"}})", 1},
        {"rename", [] { return valueOf(DocumentsApi::rename(QString(), QStringLiteral("d1"), QStringLiteral(" a.pdf "))).has_value(); },
         "PATCH", "/api/v1/documents/d1", R"({"name":"a.pdf"})", R"({"data":{"id":"d1","name":"a.pdf"}})", 1},
        {"share", [] { return valueOf(DocumentsApi::createShareLink(QStringLiteral(" "), QStringLiteral("d1"))).has_value(); },
         "POST", "/api/v1/documents/d1/share", "{}", R"({"data":{"shareUrl":"https://files.example/s/1"}})", 1},
    };
    expectWire(backend, cases, loaderShown);
}

TEST_F(DocumentsApiTest, AnUploadIsOneWellFormedMultipartForm)
{
    backend.on("POST", "/api/v1/documents/upload", ScriptedReply::json(200, R"({"data":{"id":"d1","name":"evil.pdf"}})"));
    // The file name tries to close its quotes and start a header line of its own. The bytes hold a
    // line beginning with two dashes, as a multipart boundary does, and are given with their
    // length of 15. The empty string before the year leaves the media type to be worked out from
    // the file name.
    DocumentUpload upload{QStringLiteral(" b1 "), QStringLiteral(" Demo Grill "), QByteArray("%PDF-1.4\r\n--x\r\n", 15),
                          QStringLiteral("a\"b\\c\r\nContent-Type: text/html\r\n.pdf"), QStringLiteral(" misc/other "),
                          QString(), 2026};
    auto stored = valueOf(DocumentsApi::upload(upload));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, QStringLiteral("d1"));
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 1u);
    const std::string type = sent[0].header("content-type");
    // rfind with position 0 can match at the very start and nowhere else, so this is a test for a
    // prefix; the boundary itself may vary.
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u) << type;
    // The server's own multipart reader finds each part, in order, and the file name could not
    // end its header line or its quotes.
    const auto& parts = sent[0].formParts;
    // Each part is reduced to its name and content, except that the file part shows its file name.
    // One comparison then covers the names, the values and their order.
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& p : parts)
        fields.emplace_back(p.name, p.fileName.empty() ? p.content : p.fileName);
    // Quotes, the backslash and line breaks are removed from the file name while the colon and
    // slash stay, so a"b\c and the lines after it run together as abcContent-Type: text/html.pdf.
    // The text fields are trimmed and the year is written as text. The test sets no sourceModule;
    // that part is added by the upload.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"businessId", "b1"},          {"businessName", "Demo Grill"},
        {"folderKey", "misc/other"},   {"year", "2026"},
        {"sourceModule", "document_manager"}, {"file", "abcContent-Type: text/html.pdf"}};
    EXPECT_EQ(fields, expected);
    ASSERT_EQ(parts.size(), 6u);
    // No type was given, so it follows from the .pdf ending, which the cleaned file name keeps.
    EXPECT_EQ(parts[5].contentType, "application/pdf");
    EXPECT_EQ(parts[5].content, std::string("%PDF-1.4\r\n--x\r\n", 15)) << "the bytes, a boundary-like line among them";

    // Without a business name its part is left out.
    backend.clearRequests();
    // A name of spaces counts as missing once trimmed, and the upload goes ahead without it; a
    // missing business id would have refused it.
    upload.businessName = QStringLiteral("  ");
    ASSERT_TRUE(valueOf(DocumentsApi::upload(upload)));
    const auto resent = backend.requests();
    ASSERT_EQ(resent.size(), 1u);
    const auto& again = resent[0].formParts;
    EXPECT_TRUE(std::none_of(again.begin(), again.end(), [](const auto& p) { return p.name == "businessName"; }));
}

TEST(DocumentsForm, TheFilePartsTypeFollowsAWellFormedTypeElseTheExtension)
{
    // A stated type wins if it has the form type/subtype, after trimming and lowercasing, so "
    // Image/PNG " beats the name x.pdf. Both a/b/c and /pdf lack that form and fall back to the
    // extension, which is matched without regard to case. Extensions such as xlsx, doc and gz are
    // not mapped and give application/octet-stream, though application/msword is accepted when it
    // is stated.
    const struct {
        const char* mime;
        const char* name;
        const char* type;
    } cases[] = {
        {"", "SCAN.JPG", "image/jpeg"},
        {"", "notes", "application/octet-stream"},
        {" Image/PNG ", "x.pdf", "image/png"},
        {"a/b/c", "x.webp", "image/webp"},
        {"/pdf", "x.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"", "stock.xlsx", "application/octet-stream"},
        {"", "old.doc", "application/octet-stream"},
        {"application/msword", "old.doc", "application/msword"},
        {"", "archive.tar.gz", "application/octet-stream"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documents_form::mediaTypeFrom(QString::fromUtf8(c.mime), QString::fromUtf8(c.name)), QString::fromUtf8(c.type))
            << c.mime << " " << c.name;
}

TEST(DocumentTree, RecordsReadTolerantly)
{
    // The input mixes good entries with ones of the wrong type at each level. The reader must drop
    // or default the bad ones without losing their neighbours or throwing.
    const boost::json::value data = boost::json::parse(R"({
        "totalDocuments": 2.0,
        "modules": [
          {"key": "finance", "label": "Finance", "folders": [
            {"key": "finance/invoices", "label": "Invoices", "years": [2024, {"year": "2023", "count": "4"}, "2022", 2021.7,
                                                                      {"year": 2020.5, "count": null}]},
            {"key": "finance/receipts", "moduleLabel": null, "module": "Money", "viewMode": "TABLE"},
            {"key": "finance/table", "moduleLabel": "Finance", "viewMode": "table", "years": "none"},
            "not a folder"]},
          7,
          {"key": "hr", "folders": {"key": "x"}}],
        "catalog": [{"key": "c"}]
    })");
    const DocumentTreePayload tree = DocumentTreePayload::fromJson(data);
    // Boost.JSON reads 2.0 as a double and not as an integer, so the total falls to 0 even though
    // the value is whole.
    EXPECT_EQ(tree.totalDocuments, 0) << "a fractional count is no count";
    // isEmpty() follows the total and not the lists: this tree has modules and folders and still
    // counts as empty.
    EXPECT_TRUE(tree.isEmpty());
    // The bare 7 is dropped. The hr module stays although its folders value is an object, and it
    // simply gets no folders.
    ASSERT_EQ(tree.modules.size(), 2u);
    EXPECT_TRUE(tree.modules[1].folders.empty());
    ASSERT_EQ(tree.catalog.size(), 1u);
    // The folders come out in the order of their modules, and the text entry among them is
    // skipped, which leaves three.
    const auto folders = tree.allFolders();
    ASSERT_EQ(folders.size(), 3u);

    const DocumentFolderDefinition& invoices = folders[0];
    std::vector<std::pair<int, int64_t>> buckets;
    for (const auto& b : invoices.years)
        buckets.emplace_back(b.year, b.count);
    // A bare 2024 becomes a year with count 0, and inside an object the texts 2023 and 4 are read
    // as numbers. The bare text 2022 is dropped. A bare 2021.7 is cut to 2021, but 2020.5 inside
    // an object gives year 0, and that bucket is kept.
    const std::vector<std::pair<int, int64_t>> expected{{2024, 0}, {2023, 4}, {2021, 0}, {0, 0}};
    EXPECT_EQ(buckets, expected);
    // With no viewMode given, the folder falls back to grid.
    EXPECT_EQ(invoices.viewMode, QStringLiteral("grid"));
    // The label Finance of the enclosing module is not copied down to a folder that has none of
    // its own.
    EXPECT_TRUE(invoices.moduleLabel.isEmpty());
    EXPECT_TRUE(invoices.isGridView());

    // A null moduleLabel counts as absent, so the value under module is used instead.
    EXPECT_EQ(folders[1].moduleLabel, QStringLiteral("Money"));
    EXPECT_TRUE(folders[1].isGridView()) << "only \"table\" exactly asks for the table";
    EXPECT_FALSE(folders[2].isGridView());
    // A years value that is not a list gives no buckets, and the folder itself is kept.
    EXPECT_TRUE(folders[2].years.empty());

    // A whole number sent as text is accepted as the total, unlike the 2.0 above, and it makes the
    // tree count as not empty.
    EXPECT_EQ(DocumentTreePayload::fromJson(boost::json::parse(R"({"totalDocuments":"3","modules":[{}]})")).totalDocuments, 3);
    EXPECT_FALSE(DocumentTreePayload::fromJson(boost::json::parse(R"({"totalDocuments":"3","modules":[{}]})")).isEmpty());
    // A payload that is not an object gives an empty tree instead of an error.
    EXPECT_TRUE(DocumentTreePayload::fromJson(boost::json::parse(R"([1,2])")).modules.empty());
}

} // namespace documents_api_test
