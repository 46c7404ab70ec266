// Employees from a file: how a CSV file is split, which rows of a file or a workbook become
// accounts, what each account carries (never a secret, never a role above the importer's), and
// what one import sends and says over the fake back end.
#include "app/core/export/csv_decoder.h"
#include "app/core/export/xlsx_workbook.h"
#include "app/modules/hr/employee_management/shared/controllers/employee_import.h"
#include "app/modules/hr/employee_management/shared/controllers/employee_management_web_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/answering_dialogs.h"
#include "support/async.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace employee_import_test {

QString joined(const std::vector<csv::DecodedRow>& rows)
{
    QStringList out;
    for (const csv::DecodedRow& r : rows)
        out << QString::number(r.line) + u':' + r.fields.join(u'|');
    return out.join(QStringLiteral(" / "));
}

TEST(EmployeeCsv, SeparatorsQuotesLinesAndEmptyRows)
{
    // In the byte strings a hex escape takes in every hex digit that follows it. The byte-order
    // mark case works because N is not one; a header starting with A to F would need the literal
    // split in two.
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* rows;
    };
    const Row rows[] = {
        {"commas and LF", "a,b\nc,d\n", "1:a|b / 2:c|d"},
        {"CRLF, no line end at the last row", "a,b\r\nc,d", "1:a|b / 2:c|d"},
        {"old Mac CR", "a,b\rc,d", "1:a|b / 2:c|d"},
        {"semicolons", "Name;Phone\nAli;+923001\n", "1:Name|Phone / 2:Ali|+923001"},
        {"tabs", "Name\tPhone\nAli\t+923001\n", "1:Name|Phone / 2:Ali|+923001"},
        {"bars", "Name|Phone\nAli|+923001\n", "1:Name|Phone / 2:Ali|+923001"},
        {"a comma inside quotes does not split", "\"Khan, Ali\",x\n", "1:Khan, Ali|x"},
        {"doubled quotes", "\"say \"\"hi\"\"\",x\n", "1:say \"hi\"|x"},
        {"a line break inside quotes, the next row keeps its line", "\"a\nb\",x\nc,d\n", "1:a\nb|x / 3:c|d"},
        {"sep= names the separator and is no row", "sep=;\na;b,c\n", "2:a|b,c"},
        {"a byte-order mark is ignored", "\xEF\xBB\xBFName,Phone\n", "1:Name|Phone"},
        {"rows of empty fields are dropped", "a,b\n,,\n\nc,d\n", "1:a|b / 4:c|d"},
        {"a row short of cells keeps what it has", "a,b,c\nd\n", "1:a|b|c / 2:d"},
        {"an empty file", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto decoded = csv::decode(r.bytes);
        // An empty file still decodes, to a list without rows; no value means the bytes were
        // refused. The assert has to stop the test here, because the next line dereferences the
        // result.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(joined(*decoded).toStdString(), r.rows);
    }
    EXPECT_FALSE(csv::decode(QByteArray("Name\n\xC3\x28,x\n")).has_value()) << "malformed UTF-8 is refused, not guessed";
}

TEST(EmployeeFile, KindByTheLastPartOfTheName)
{
    using employee_import::FileKind;
    // Only a name ending in lower-case ".csv" counts as CSV. Everything else goes to the workbook
    // reader, including "csv" without a dot and "staff.csv.xlsx", where the last suffix decides.
    const std::pair<const char*, FileKind> rows[] = {
        {"staff.csv", FileKind::Csv},       {"STAFF.CSV", FileKind::Workbook},   {"staff.Csv", FileKind::Workbook},
        {"staff.xlsx", FileKind::Workbook}, {"staff.csv.xlsx", FileKind::Workbook}, {"csv", FileKind::Workbook},
        {"staff.xls", FileKind::Workbook},
    };
    for (const auto& [name, kind] : rows)
        EXPECT_EQ(employee_import::kindOf(QString::fromLatin1(name)), kind) << name;
}

// Shows only the line and the first cell of each row, enough to tell which rows were kept.
// value(0) gives an empty string for a row without cells, where an index would assert.
QString lines(const employee_import::ReadRows& read)
{
    QStringList out;
    for (const employee_import::DataRow& r : read.rows)
        out << QString::number(r.line) + u':' + r.cells.value(0);
    return out.join(u',');
}

TEST(EmployeeFile, TheHeaderIsSkippedAndRowsWithoutANameAreNotRows)
{
    using employee_import::ReadFailure;
    struct Row {
        const char* name;
        QByteArray csv;
        ReadFailure failure;
        const char* rows;
    };
    const Row rows[] = {
        {"the header is skipped even when it holds a name", "Ali Raza,ali@x.y,+923001234501,,CASHIER\nSara,,+923001234502,,CASHIER\n",
         ReadFailure::None, "2:Sara"},
        {"a blank first cell is skipped whatever else it holds", "h\n  ,a@b.c,+923001234501,,CASHIER\nSara,,1,,x\n", ReadFailure::None,
         "3:Sara"},
        {"only a header", "Name,Email,Phone,Department,Role\n", ReadFailure::None, ""},
        {"nothing at all", "\n,,\n", ReadFailure::NoRows, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const employee_import::ReadRows read = employee_import::readCsv(r.csv);
        EXPECT_EQ(read.failure, r.failure);
        EXPECT_EQ(lines(read).toStdString(), r.rows);
    }
    // FF can't occur in UTF-8, so the decoder gives no value, and the reader reports that as
    // Unreadable and not as an empty file.
    EXPECT_EQ(employee_import::readCsv(QByteArray("h\n\xFF\xFE,x\n")).failure, ReadFailure::Unreadable);
}

// Builds real workbook bytes in memory with the program's own writer, one sheet per pair and in
// the order given, which matters because only the first sheet is read.
QByteArray workbook(const std::vector<std::pair<QString, std::vector<xlsx::Row>>>& sheets)
{
    xlsx::Workbook book;
    for (const auto& [name, rows] : sheets) {
        const xlsx::Workbook::Sheet sheet = book.addSheet(name);
        for (const xlsx::Row& row : rows)
            book.append(sheet, row);
    }
    const report_export::ExportBytes bytes = book.finish();
    // This has to be an EXPECT: the ASSERT macros return without a value, which doesn't compile in
    // a function that returns a QByteArray.
    EXPECT_TRUE(bytes.ok());
    return bytes.bytes;
}

TEST(EmployeeFile, AWorkbookIsReadFromItsFirstSheetWhateverItsName)
{
    const QByteArray bytes = workbook({
        {QStringLiteral("Staff list"),
         {xlsx::Row{QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Phone")},
          xlsx::Row{QStringLiteral("Ali Raza"), QStringLiteral("ali@x.y"), int64_t(923001234501), QStringLiteral("Kitchen"),
                    QStringLiteral("cashier"), QStringLiteral("ignored sixth")},
          xlsx::Row{},
          xlsx::Row{QStringLiteral("Sara Ahmed")}}},
        {QStringLiteral("Other"), {xlsx::Row{QStringLiteral("h")}, xlsx::Row{QStringLiteral("Not read")}}},
    });
    const employee_import::ReadRows read = employee_import::readWorkbook(bytes);
    ASSERT_EQ(read.failure, employee_import::ReadFailure::None);
    EXPECT_EQ(lines(read).toStdString(), "2:Ali Raza,4:Sara Ahmed");
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].cells.value(2), QStringLiteral("923001234501")) << "a phone typed as a number keeps its digits";
    EXPECT_EQ(employee_import::readWorkbook(QByteArray("Name,Phone\nAli,1\n")).failure, employee_import::ReadFailure::Unreadable)
        << "a CSV named .xlsx is no workbook";
    // A workbook that opens but whose sheet has no rows gives NoRows, as an empty CSV does, and
    // not Unreadable.
    EXPECT_EQ(employee_import::readWorkbook(workbook({{QStringLiteral("Empty"), {}}})).failure,
              employee_import::ReadFailure::NoRows);
}

TEST(EmployeeFile, PhoneCellsInAScientificFormBecomeTheirDigits)
{
    // 9.23001234567E11 moves the point 11 places and gives the 12 digits 923001234567. 9.23E+11 is
    // filled up with zeros, since the digits missing from the cell can't be recovered. 1.5E0 and
    // 1.2345E2 stand for 1.5 and 123.45, not whole numbers, and stay as typed. Outer spaces are
    // cut and inner ones kept.
    const std::pair<const char*, const char*> rows[] = {
        {"9.23001234567E11", "923001234567"}, {"3.001234567E9", "3001234567"}, {"9.23E+11", "923000000000"},
        {"1.5E0", "1.5E0"},                   {"+923001234567", "+923001234567"}, {" 0300 1234567 ", "0300 1234567"},
        {"1.2345E2", "1.2345E2"},
    };
    for (const auto& [cell, phone] : rows)
        EXPECT_EQ(employee_import::phoneText(QString::fromLatin1(cell)).toStdString(), phone) << cell;
}

TEST(EmployeeFile, EachRowBecomesOneActiveAccountWithItsRoleAsWrittenOrSaysWhyNot)
{
    struct Row {
        const char* name;
        QStringList cells;
        const char* role;    // the role sent; empty when the row is not sent
        const char* problem; // empty when it is
    };
    // The role is not looked up nor weighed against the importer's: the back end refuses what it
    // does not take, and the row then counts as failed.
    const Row rows[] = {
        {"a code", {"Ali", "ali@x.y", "+923001234501", "Kitchen", "CASHIER"}, "CASHIER", ""},
        {"a code in lower case", {"Ali", "", "+923001234501", "", "order_taker"}, "order_taker", ""},
        {"a label", {"Ali", "", "+923001234501", "", " order preparing "}, "order preparing", ""},
        {"a role the program does not know", {"Ali", "", "+923001234501", "", "Chef"}, "Chef", ""},
        {"the owner's role", {"Ali", "", "+923001234501", "", "SUPER_ADMIN"}, "SUPER_ADMIN", ""},
        {"no phone", {"Ali", "a@b.c", "", "", "CASHIER"}, "", "Phone number is required."},
        {"no role", {"Ali", "a@b.c", "+923001234501"}, "", "Role is required."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cells are taken by position: name, email, phone, department, role. A row may be shorter
        // than that, and the last case, with three cells, reads its role as empty. The line, here
        // an arbitrary 7, must come through for refused rows too, as it is what ties a failure to
        // the file.
        const employee_import::Candidate c = employee_import::candidateOf({7, r.cells});
        EXPECT_EQ(c.line, 7);
        EXPECT_EQ(c.problem.toStdString(), r.problem);
        // An empty problem text marks a row that will be sent; only then is the account compared.
        // For the other rows the role column of the table is not looked at.
        if (!*r.problem) {
            EXPECT_EQ(c.user.role.toStdString(), r.role);
            EXPECT_EQ(c.user.status, QStringLiteral("01"));
            EXPECT_EQ(c.user.name, r.cells.value(0));
            EXPECT_EQ(c.user.email, r.cells.value(1));
            EXPECT_EQ(c.user.phoneNo, r.cells.value(2));
            EXPECT_EQ(c.user.department, r.cells.value(3));
            // The file has no column for these three, so they must stay empty and not be filled
            // with a made-up value.
            EXPECT_TRUE(c.user.pinCode.isEmpty() && c.user.userId.isEmpty() && c.user.loginMode.isEmpty());
        }
    }
}

TEST(EmployeeFile, TheOutcomeCountsTheFailedRows)
{
    using employee_import::outcomeText;
    std::vector<employee_import::RowFailure> many;
    for (int line = 2; line < 10; ++line)
        many.push_back({line, QStringLiteral("x")});
    // Failures are only counted; their reasons and lines don't reach the text. With nothing
    // imported the text is the same whether no row or eight rows failed.
    const struct {
        int imported;
        std::vector<employee_import::RowFailure> failed;
        const char* text;
    } rows[] = {
        {3, {}, "Imported 3 employee(s) successfully"},
        {3, {{4, QStringLiteral("Role is required.")}, {6, QStringLiteral("Taken.")}}, "Imported 3 employee(s) successfully. 2 failed."},
        {2, many, "Imported 2 employee(s) successfully. 8 failed."},
        {0, {}, "Failed to import employees. Please check the file format."},
        {0, many, "Failed to import employees. Please check the file format."},
    };
    for (const auto& r : rows)
        EXPECT_EQ(outcomeText(r.imported, r.failed).toStdString(), r.text) << r.imported << " of " << r.failed.size();
}

// One import over the fake back end: a phone already used is refused there, every other row sent
// is taken.
class EmployeeImportRun : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        // The reply depends on the body, so one handler serves both outcomes. The name is pasted
        // into the JSON unescaped: test names must not hold quotes or backslashes.
        backend.onRequest("POST", "/api/v1/roles", [](const testsupport::RecordedRequest& r) {
            const boost::json::object body = boost::json::parse(r.body).as_object();
            if (body.at("phoneNo").as_string() == "+923001234599")
                return testsupport::ScriptedReply::json(
                    409, areatest::refusal("ROLE_PHONE_DUPLICATE", "This phone number is already used by another account."));
            return testsupport::ScriptedReply::json(
                200, areatest::envelope(R"({"role":{"id":"usr-new","name":")" + std::string(body.at("name").as_string()) + R"("}})"));
        });
        // The list is one empty page with hasNext false, so reading it again takes a single GET.
        // The count of GETs in the tests relies on that.
        backend.on("GET", "/api/v1/roles",
                   testsupport::ScriptedReply::json(200, areatest::envelope("[]", R"({"pagination":{"page":1,"hasNext":false}})")));
    }
    // Each call also signs in with the given role, so a later call in the same test changes the
    // current user. chosen is what the file picker answers: a path, or nullopt for a cancel. The
    // lambda holds its own copy because it runs after this function has returned.
    std::shared_ptr<EmployeeManagementWebController> controller(const char* role, std::optional<QString> chosen = std::nullopt)
    {
        signInAs(role);
        Business b;
        b.id = QStringLiteral("biz-1");
        EmployeeManagementPorts ports;
        ports.dialogs = std::make_shared<testsupport::AnsweringDialogs>();
        ports.openMemberForm = [](std::optional<User>) -> QCoro::Task<bool> { co_return false; };
        ports.chooseImportFile = [chosen]() -> QCoro::Task<std::optional<QString>> { co_return chosen; };
        return std::make_shared<EmployeeManagementWebController>(b, ports);
    }
    // Counts by method alone, whatever the path, so a request to another address would show up in
    // these numbers too.
    int count(const char* method) const
    {
        int n = 0;
        for (const auto& r : backend.requests())
            n += r.method == method;
        return n;
    }
};

const QByteArray kFile = "Name,Email,Phone,Department,Role\n"
                         "Ali Raza,ali@x.y,+923001234501,Kitchen,Cashier\n"
                         "Sara Ahmed,,+923001234502,Front,ORDER_TAKER\n"
                         "No Role,,+923001234503,,\n"
                         ",,+923001234504,,CASHIER\n"
                         "Taken Phone,,+923001234599,,CASHIER\n"
                         "Omar Farooq,,9.23001234505E11,,Delivery Person\n";

TEST_F(EmployeeImportRun, GoodRowsAreCreatedOneByOneAndTheOthersAreNamedByLine)
{
    auto c = controller("SUPER_ADMIN");
    testsupport::await(c->importFile(kFile, QStringLiteral("staff.csv")));
    const std::vector<boost::json::object> bodies = sent("POST");
    // An assert, because the loop indexes two arrays of four and bodies[3] is read after it. The
    // bodies are compared in file order, which also checks that rows are sent in that order.
    ASSERT_EQ(bodies.size(), 4u) << "the row without a role is never sent; the nameless one is skipped";
    const char* names[] = {"Ali Raza", "Sara Ahmed", "Taken Phone", "Omar Farooq"};
    const char* roles[] = {"Cashier", "ORDER_TAKER", "CASHIER", "Delivery Person"}; // as written
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(bodies[i].at("name").as_string(), names[i]);
        EXPECT_EQ(bodies[i].at("role").as_string(), roles[i]);
        EXPECT_EQ(bodies[i].at("status").as_string(), "01");
        EXPECT_EQ(bodies[i].at("businessId").as_string(), "biz-1");
        EXPECT_EQ(bodies[i].at("pinCode").as_string(), "");
        // The PIN is sent as an empty string, while a password key must not be there at all.
        EXPECT_FALSE(bodies[i].contains("password"));
    }
    EXPECT_EQ(bodies[0].at("department").as_string(), "Kitchen");
    EXPECT_EQ(bodies[3].at("phoneNo").as_string(), "923001234505");
    // The two failures are the row without a role and the refused phone. The nameless row is in
    // neither number.
    EXPECT_EQ(toastTexts().toStdString(), "Imported 3 employee(s) successfully. 2 failed.");
    EXPECT_EQ(count("GET"), 1) << "the list is read again once, after the import";
    EXPECT_FALSE(c->importing.value());
}

TEST_F(EmployeeImportRun, NothingImportedSaysSoAndReadsNothingAgain)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* file;
        int posts;
        const char* toast;
    };
    // A header alone passes the reader and ends in the general outcome text, while a file without
    // rows stops earlier with its own message. For unreadable bytes the message follows the kind
    // taken from the file name, not from the content.
    const Row rows[] = {
        {"only a header", "Name,Email,Phone,Department,Role\n", "staff.csv", 0,
         "Failed to import employees. Please check the file format."},
        {"every row refused", "h\nTaken Phone,,+923001234599,,CASHIER\n", "staff.csv", 1,
         "Failed to import employees. Please check the file format."},
        {"a CSV named as a workbook", "h\nAli,,+923001234501,,CASHIER\n", "staff.xlsx", 0,
         "Failed to process Excel file. Please check the file format."},
        {"not UTF-8", "h\n\xFF\xFE,,+923001234501,,CASHIER\n", "staff.csv", 0,
         "Failed to process CSV file. Please check the file format."},
        {"no rows at all", "\n\n", "staff.csv", 0, "No data found in the file"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // All cases share one fixture, so requests and toasts left by the case before would spoil
        // the exact counts and texts.
        backend.clearRequests();
        toasts.clear();
        auto c = controller("SUPER_ADMIN");
        testsupport::await(c->importFile(r.bytes, QString::fromLatin1(r.file)));
        EXPECT_EQ(count("POST"), r.posts);
        EXPECT_EQ(count("GET"), 0);
        EXPECT_EQ(toastTexts().toStdString(), r.toast);
    }
}

TEST_F(EmployeeImportRun, TheFileIsPickedOnlyWithTheRightAndACancelSaysNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("staff.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("h\nAli Raza,,+923001234501,,ORDER_TAKER\n");
    // Closing flushes the buffered bytes to disk; the controller opens the file by its path and
    // could otherwise read it empty.
    file.close();

    // The picker would hand over a good file here, so the refusal can only come from the role.
    auto cook = controller("ORDER_PREPARATION", path);
    testsupport::await(cook->importEmployees());
    EXPECT_EQ(count("POST"), 0);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("not allowed"), Qt::CaseInsensitive)) << toastTexts().toStdString();

    toasts.clear();
    auto cancelled = controller("SUPER_ADMIN", std::nullopt);
    testsupport::await(cancelled->importEmployees());
    EXPECT_EQ(count("POST"), 0);
    EXPECT_TRUE(toasts.empty()) << toastTexts().toStdString();

    // The directory exists but this file was never created, so the read fails after a file was
    // picked, and unlike a cancel this is reported.
    auto missing = controller("SUPER_ADMIN", dir.filePath(QStringLiteral("gone.csv")));
    testsupport::await(missing->importEmployees());
    EXPECT_EQ(toastTexts().toStdString(), "Failed to read the file. Please try again.");

    toasts.clear();
    auto owner = controller("SUPER_ADMIN", path);
    testsupport::await(owner->importEmployees());
    // Requests are not cleared in this test, so the single POST also confirms that the three
    // attempts before it sent nothing.
    EXPECT_EQ(count("POST"), 1);
    EXPECT_EQ(toastTexts().toStdString(), "Imported 1 employee(s) successfully");
}

} // namespace employee_import_test
