// The document manager's controller against the fake back end: an upload batch with an empty and
// an oversized file (refused without being read), the selection a refresh keeps or replaces, a
// deletion asked first, a rename that sends only a new name, a share link put on the clipboard, the addresses a download may open, the rights that refuse before any
// request, and the sizes as the table shows them.
#include "remote_fixture.h"

#include "app/core/utils/business_date_time.h"
#include "app/core/utils/url_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/documents/web/controllers/manage_documents_web_controller.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace documents_controller_test {

// The answer is set beforehand and comes back without a window. Each question is recorded, so a
// test can prove that one was put as well as that none was.
class AnsweringDialogs final : public ControllerDialogs {
public:
    bool answer = true;
    QStringList asked;
    QCoro::Task<bool> confirm(QString title, QString message, QString) override
    {
        // Title and message become one string, so a single comparison covers both, as in "Delete
        // document: Delete "lease.pdf"?". The third argument is not recorded.
        asked << title + QStringLiteral(": ") + message;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Returns the preset paths at once. An empty list plays a pick that the user cancelled.
class PickedFiles final : public DocumentFileChooser {
public:
    QStringList paths;
    QCoro::Task<QStringList> chooseDocuments() override { co_return paths; }
};

// The callback is dropped without being called, so a test must not wait for a preview to finish.
class NoPreview final : public DocumentPreviewer {
public:
    void preview(const BusinessDocument&, std::function<void()>) override {}
};

// nullopt plays a cancelled prompt. A string, even one of blanks only, plays a confirmed entry, so
// trimming and comparing are left to the controller.
class AnsweringNamePrompt final : public DocumentNamePrompt {
public:
    std::optional<QString> answer;
    QStringList shown; // the name the field was filled with, each time
    QCoro::Task<std::optional<QString>> askName(QString current) override
    {
        // Recorded before the answer is given, so the size of `shown` counts the cancelled prompts
        // too.
        shown << current;
        co_return answer;
    }
};

// Keeps the addresses in place of opening them. Since canOpen agrees to whatever it is given, a
// refusal seen in a test comes from the controller's side and not from this launcher.
class RecordingLauncher final : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    // An attempt to use the web view fails and leaves no entry in `opened`, so it cannot pass for
    // an opened address.
    bool openInWebView(const QUrl&) override { return false; }
};

// Wraps folder JSON in the envelope the tree request answers with. `folders` is pasted in as it
// stands and must be a valid JSON array. `total` is written as given and not worked out from the
// folders' counts, so the caller keeps the two in step.
std::string tree(const char* folders, int total)
{
    return std::string(R"({"success":true,"data":{"totalDocuments":)") + std::to_string(total)
        + R"(,"modules":[{"key":"m","label":"Finance","folders":)" + folders + "}]}}";
}

// The counts are 3 + 1 + 2 = 6, the total the tests pass along with it. The folders share no year,
// so moving from one to the other forces a new year to be chosen.
const char* kTwoFolders = R"([{"key":"finance/invoices","label":"Invoices","moduleLabel":"Finance","years":[{"year":2025,"count":3}]},
                              {"key":"misc/other","label":"Other","moduleLabel":"Misc","years":[{"year":2024,"count":1},{"year":2026,"count":2}]}])";

// Joins the real controller to the fakes above and to the fixture's back end. Tests steer it
// through the members, before or after open(), and read the outcome from the same members, the
// recorded requests and the toasts.
class DocumentsControllerTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Karachi Grill");
        // The launcher is set through a static call and so outlasts this object. TearDown has to
        // take it out again, or a later test would record into this one's list.
        UrlUtilsProbe::setLauncher(launcher);
    }
    // Undone in the reverse order of the set-up: the controller is closed and released while the
    // launcher and the base fixture are still in place.
    void TearDown() override
    {
        // A test that ends before calling open() has no controller to close.
        if (controller)
            controller->close();
        controller.reset();
        UrlUtilsProbe::setLauncher(nullptr);
        RemoteFixture::TearDown();
    }
    // Kept out of SetUp because start() begins loading at once: replies and rights that matter to
    // the first load must be in place before this call. It does not wait for that load, so callers
    // wait for isBootstrapping to fall. The reference stays good until TearDown.
    ManageDocumentsWebController& open()
    {
        // Both lambdas read the fixture's members when they are called, not now. A right removed
        // in the middle of a test therefore counts from the controller's next question on.
        DocumentsScope scope{[this] { return business; }, [this](const QString& task) { return rights.contains(task); }};
        // The last argument takes the place of the clipboard, so a test run does not touch the
        // real one.
        controller = std::make_shared<ManageDocumentsWebController>(dialogs, files, std::make_shared<NoPreview>(), scope, names,
                                                                    [this](const QString& text) { copied << text; });
        controller->start();
        return *controller;
    }
    // Counts requests recorded since the last clearRequests(). The path is compared whole and
    // without its query, so "/api/v1/documents" does not count the tree or upload requests.
    int sent(const std::string& method, const std::string& path) const
    {
        int n = 0;
        for (const auto& r : backend.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    // Creates a file in the test's directory and returns its path. A negative size leaves the file
    // as long as `bytes`. Any other size sets the length after writing, so huge.pdf holds four
    // real bytes and is still over the limit.
    QString writeFile(const QString& name, const QByteArray& bytes, qint64 size = -1)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size >= 0) {
            EXPECT_TRUE(file.resize(size)); // sparse: nothing of it is written
        }
        return path;
    }

    Business business;
    // The rights a test starts with. DOCUMENTS_SHARE is not among them, so the share test has to
    // add it.
    QSet<QString> rights{QStringLiteral("DOCUMENTS_VIEW"), QStringLiteral("DOCUMENTS_UPLOAD"), QStringLiteral("DOCUMENTS_DELETE")};
    // The fakes are held by shared pointer so that the test keeps its own handle to them after
    // passing them to the controller, and can change an answer between two calls.
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<PickedFiles> files = std::make_shared<PickedFiles>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<AnsweringNamePrompt> names = std::make_shared<AnsweringNamePrompt>();
    QStringList copied; // what reached the clipboard
    // Null until open() has run.
    std::shared_ptr<ManageDocumentsWebController> controller;
};

TEST_F(DocumentsControllerTest, ABatchUploadsWhatItCanAndReportsEachFileItRefuses)
{
    // A tree without folders leaves nothing to select, so the upload has to find its own folder
    // and year.
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree("[]", 0)));
    backend.on("POST", "/api/v1/documents/upload", ScriptedReply::json(200, R"({"data":{"id":"d1"}})"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    EXPECT_TRUE(c.selectedFolderKey.value().isEmpty()) << "an empty store chooses no folder";
    // Zero has to count as no choice here, or the upload would be filed under year 0.
    c.selectedYear.set(0); // a tree year that was not a number

    // huge.pdf is a single byte over the limit, which tests the refusal right at its border.
    files->paths = {writeFile(QStringLiteral("empty.pdf"), {}),
                    writeFile(QStringLiteral("huge.pdf"), "%PDF", ManageDocumentsWebController::kMaxUploadBytes + 1),
                    writeFile(QStringLiteral("lease.pdf"), "%PDF-1.4 lease")};
    ASSERT_TRUE(await(c.pickAndUploadFiles()));
    // The whole list is compared, so each refused file gives exactly one message, in the order of
    // the pick.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error),
              (QStringList{QStringLiteral("Could not read empty.pdf"), QStringLiteral("huge.pdf exceeds 25 MB limit.")}));
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Document uploaded")});
    // A single POST for three picked files: neither refused file reached the back end.
    EXPECT_EQ(sent("POST", "/api/v1/documents/upload"), 1);
    // Kept in a local because both ends of the search and the iterator it finds must belong to the
    // same list.
    const auto uploads = backend.requests();
    const auto upload = std::find_if(uploads.begin(), uploads.end(), [](const auto& r) { return r.method == "POST"; });
    ASSERT_NE(upload, uploads.end());
    std::map<std::string, std::string> fields;
    // A file part is entered by its file name and a plain field by its content. That is why "file"
    // is compared with "lease.pdf" below and not with the bytes.
    for (const auto& p : upload->formParts)
        fields[p.name] = p.fileName.empty() ? p.content : p.fileName;
    EXPECT_EQ(fields["folderKey"], "misc/other") << "no folder chosen: the catch-all folder";
    // The business's year, not this computer's: the two differ around New Year.
    EXPECT_EQ(fields["year"], std::to_string(BusinessDateTime::today().year())) << "no year chosen: this year";
    EXPECT_EQ(fields["file"], "lease.pdf");
    // One read comes from start() and one from the batch.
    EXPECT_EQ(sent("GET", "/api/v1/documents/tree"), 2) << "the tree is read again after the upload";
    EXPECT_FALSE(c.isUploading.value());

    // A cancelled pick changes nothing and sends nothing.
    backend.clearRequests();
    // The list is empty, as after a cancelled dialog. Not even the tree is read again, which the
    // empty request list shows.
    files->paths.clear();
    ASSERT_TRUE(await(c.pickAndUploadFiles()));
    EXPECT_TRUE(backend.requests().empty());
}

// Goes through three states: the choice made at the start, one the user changed and a refresh
// keeps, and one that is lost because its folder has vanished.
TEST_F(DocumentsControllerTest, ARefreshKeepsAFolderThatStillExistsAndOtherwiseChoosesTheFirst)
{
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree(kTwoFolders, 6)));
    backend.on("GET", "/api/v1/documents",
               ScriptedReply::json(200, R"({"data":{"records":[{"id":"d1"}]},"meta":{"pagination":{"page":1,"limit":20,"total":41}}})"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    // With nothing chosen before, the load takes the first folder of the tree and that folder's
    // first year.
    EXPECT_EQ(c.selectedFolderKey.value(), QStringLiteral("finance/invoices"));
    EXPECT_EQ(c.selectedYear.value(), 2025);
    // 41 / 20 leaves a remainder of one document, which needs a third page.
    EXPECT_EQ(c.totalPages(), 3) << "41 documents at 20 a page";
    // The order is business, year, module, folder, with the labels shown and not the keys.
    EXPECT_EQ(c.breadcrumbSegments(),
              (QStringList{QStringLiteral("Karachi Grill"), QStringLiteral("2025"), QStringLiteral("Finance"), QStringLiteral("Invoices")}));

    // Another folder: a year it does not hold moves to its first year; one it holds stays.
    ASSERT_TRUE(await(c.onSelectFolder(QStringLiteral("misc/other"))));
    // 2025 was selected but misc/other holds only 2024 and 2026, so the selection falls to 2024.
    EXPECT_EQ(c.selectedYear.value(), 2024);
    // 2026 is the folder's second year on purpose: a refresh that went back to the first year
    // would give 2024 and fail below.
    ASSERT_TRUE(await(c.onSelectYear(QStringLiteral("misc/other"), 2026)));
    ASSERT_TRUE(await(c.refreshTree(false)));
    EXPECT_EQ(c.selectedFolderKey.value(), QStringLiteral("misc/other"));
    EXPECT_EQ(c.selectedYear.value(), 2026);
    EXPECT_TRUE(c.expandedFolderKeys.value().contains(QStringLiteral("misc/other")));

    // The folder is gone from the tree: the first folder is chosen, expanded alone.
    backend.on("GET", "/api/v1/documents/tree",
               ScriptedReply::json(200, tree(R"([{"key":"hr/contracts","label":"Contracts","years":[2023]}])", 1)));
    // The tree now answers with one other folder. Its years are plain numbers and not objects with
    // a count, and 2023 is still read from them.
    ASSERT_TRUE(await(c.refreshTree(false)));
    EXPECT_EQ(c.selectedFolderKey.value(), QStringLiteral("hr/contracts"));
    EXPECT_EQ(c.selectedYear.value(), 2023);
    // Compared as a whole set, so misc/other must have left it along with its folder.
    EXPECT_EQ(c.expandedFolderKeys.value(), QSet<QString>{QStringLiteral("hr/contracts")});
    // The copy must outlive `last`, which refers into it.
    const auto requests = backend.requests();
    const auto& last = requests.back();
    EXPECT_EQ(last.path, "/api/v1/documents");
    // The slash in the key has to arrive as %2F within the query.
    EXPECT_NE(last.target.find("folderKey=hr%2Fcontracts"), std::string::npos) << last.target;
    // The closing "&" matters: without it page=10 would match as well.
    EXPECT_NE(last.target.find("page=1&"), std::string::npos) << "back to the first page: " << last.target;
}

// The same document goes through a refusal, a confirmation and a missing right, in that order.
TEST_F(DocumentsControllerTest, ADeletionIsAskedFirstAndSentOnlyWhenConfirmed)
{
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree(kTwoFolders, 6)));
    backend.on("GET", "/api/v1/documents", ScriptedReply::json(200, R"({"data":[{"id":"d1","name":"lease.pdf"}]})"));
    backend.on("DELETE", "/api/v1/documents/d1", ScriptedReply::json(200, R"({"data":{"id":"d1"}})"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    ASSERT_EQ(c.documents.value().size(), 1u);
    // A copy, because the controller's list is loaded anew once the deletion succeeds and a
    // reference into it could dangle.
    const BusinessDocument lease = c.documents.value().front();

    // The question is put, but a "no" must end the matter before the DELETE.
    dialogs->answer = false;
    ASSERT_TRUE(await(c.deleteDocument(lease)));
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("Delete document: Delete \"lease.pdf\"?")});
    EXPECT_EQ(sent("DELETE", "/api/v1/documents/d1"), 0);

    dialogs->answer = true;
    // Forgets the tree read of the start, so that the count of 1 below stands for the read after
    // the deletion alone.
    backend.clearRequests();
    ASSERT_TRUE(await(c.deleteDocument(lease)));
    EXPECT_EQ(sent("DELETE", "/api/v1/documents/d1"), 1);
    EXPECT_EQ(sent("GET", "/api/v1/documents/tree"), 1) << "the counts are read again";
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Document deleted")});

    // Without the right nothing is asked and nothing sent.
    rights.remove(QStringLiteral("DOCUMENTS_DELETE"));
    // The two earlier questions are still on the list and would hide whether a third was asked.
    dialogs->asked.clear();
    backend.clearRequests();
    ASSERT_TRUE(await(c.deleteDocument(lease)));
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_TRUE(backend.requests().empty());
    // The right is checked before the dialog, so the user gets this message and no question.
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).contains(QStringLiteral("You are not allowed to delete documents.")));
}

TEST_F(DocumentsControllerTest, ARenameSendsOnlyANewNameAndReadsTheSamePageAgain)
{
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree(kTwoFolders, 6)));
    // Each list request is answered as page 2, so the controller stands on page 2 as soon as it
    // has loaded. 30 documents at 20 a page make that a real page. Reading again must then ask for
    // page 2, which tells "the same page" apart from "the first page".
    backend.on("GET", "/api/v1/documents",
               ScriptedReply::json(200, R"({"data":[{"id":"d1","name":"lease.pdf"}],"meta":{"pagination":{"page":2,"limit":20,"total":30}}})"));
    backend.on("PATCH", "/api/v1/documents/d1", ScriptedReply::json(200, R"({"data":{"id":"d1","name":"Lease 2026.pdf"}})"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    ASSERT_EQ(c.documents.value().size(), 1u);
    const BusinessDocument lease = c.documents.value().front();
    EXPECT_TRUE(c.offersRename());

    // Three answers that must end without a request. The entry is trimmed before it is judged: "
    // " becomes empty, and " lease.pdf " becomes the name the document already has.
    const struct {
        const char* name;
        std::optional<QString> answer;
    } nothingSent[] = {
        {"cancelled", std::nullopt},
        {"left empty", QStringLiteral("   ")},
        {"unchanged", QStringLiteral(" lease.pdf ")},
    };
    for (const auto& row : nothingSent) {
        names->answer = row.answer;
        backend.clearRequests();
        ASSERT_TRUE(await(c.renameDocument(lease))) << row.name;
        EXPECT_TRUE(backend.requests().empty()) << row.name;
    }
    // The prompt came up in all three rows, so it was the answer that stopped them and not an
    // earlier check.
    EXPECT_EQ(names->shown.size(), 3);
    EXPECT_EQ(names->shown.front(), QStringLiteral("lease.pdf")) << "the field starts with the current name";

    names->answer = QStringLiteral("  Lease 2026.pdf ");
    backend.clearRequests();
    ASSERT_TRUE(await(c.renameDocument(lease)));
    const auto sentNow = backend.requests();
    // Just the PATCH and one list read: a new name leaves the folder counts alone, so the tree is
    // not asked for. The assertion also guards the two index accesses below.
    ASSERT_EQ(sentNow.size(), 2u);
    EXPECT_EQ(sentNow[0].method, "PATCH");
    // Compared as text, so the order of the keys counts too. The blanks around the typed name are
    // gone, while the one inside it stays.
    EXPECT_EQ(sentNow[0].body, R"({"name":"Lease 2026.pdf","businessId":"b1"})");
    EXPECT_EQ(sentNow[1].method, "GET");
    EXPECT_NE(sentNow[1].target.find("page=2"), std::string::npos) << "the page shown is read again: " << sentNow[1].target;
    EXPECT_EQ(toastTexts(fw::ToastKind::Success), QStringList{QStringLiteral("Document renamed")});

    // Without the upload right nothing is asked and nothing sent.
    rights.remove(QStringLiteral("DOCUMENTS_UPLOAD"));
    EXPECT_FALSE(c.offersRename());
    names->shown.clear();
    backend.clearRequests();
    ASSERT_TRUE(await(c.renameDocument(lease)));
    EXPECT_TRUE(names->shown.isEmpty());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).contains(QStringLiteral("You are not allowed to rename documents.")));
}

// The clipboard may change only in the first row. The other two stand for an answer that succeeds
// without a link and for one that fails.
TEST_F(DocumentsControllerTest, AShareLinkReachesTheClipboardOnlyWhenTheBackEndGaveOne)
{
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree("[]", 0)));
    rights.insert(QStringLiteral("DOCUMENTS_SHARE"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    // Built by hand, as sharing does not need the document to be in the loaded list.
    BusinessDocument lease;
    lease.id = QStringLiteral("d1");
    lease.name = QStringLiteral("lease.pdf");
    EXPECT_TRUE(c.offersShare());

    // The link arrives with blanks around it and must be copied without them. In the refusal row
    // the back end's own message is what the user reads.
    const struct {
        const char* name;
        int status;
        const char* reply;
        const char* copied; // null: the clipboard is left alone
        const char* toast;
        fw::ToastKind kind;
    } cases[] = {
        {"a link", 200, R"({"data":{"shareUrl":" https://files.example/s/1 ","expiresAt":"2026-06-08T10:00:00Z"}})",
         "https://files.example/s/1", "Share link copied to clipboard", fw::ToastKind::Success},
        {"an answer without a link", 200, R"({"data":{"expiresAt":"2026-06-08T10:00:00Z"}})", nullptr, "Share link unavailable.",
         fw::ToastKind::Error},
        {"a refusal", 403, R"({"success":false,"error":{"code":"TASK_NOT_ALLOWED","message":"You are not allowed to share documents."}})",
         nullptr, "You are not allowed to share documents.", fw::ToastKind::Error},
    };
    for (const auto& row : cases) {
        backend.on("POST", "/api/v1/documents/d1/share", ScriptedReply::json(row.status, row.reply));
        copied.clear();
        backend.clearRequests();
        // Toasts pile up from row to row, so the test counts this text before the call and expects
        // exactly one more after it.
        const int before = int(toastTexts(row.kind).count(QString::fromUtf8(row.toast)));
        ASSERT_TRUE(await(c.shareDocument(lease))) << row.name;
        EXPECT_EQ(sent("POST", "/api/v1/documents/d1/share"), 1) << row.name;
        // A null `copied` turns into an empty list, which checks that nothing was written.
        EXPECT_EQ(copied, row.copied ? QStringList{QString::fromUtf8(row.copied)} : QStringList{}) << row.name;
        EXPECT_EQ(int(toastTexts(row.kind).count(QString::fromUtf8(row.toast))), before + 1) << row.name;
    }

    // Once the right is gone the share is no longer offered, and a direct call is still refused
    // before it sends anything.
    rights.remove(QStringLiteral("DOCUMENTS_SHARE"));
    EXPECT_FALSE(c.offersShare());
    backend.clearRequests();
    ASSERT_TRUE(await(c.shareDocument(lease)));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(copied.isEmpty());
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).contains(QStringLiteral("You are not allowed to share documents.")));
}

TEST_F(DocumentsControllerTest, ADownloadOpensOnlyAWebAddress)
{
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree("[]", 0)));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    // The scheme decides. https opens, and so does http, for this machine as well as for another
    // host; file and javascript addresses are refused. Only the two rows with an empty address
    // make the controller ask the back end.
    const struct {
        const char* name;
        const char* address;      // the document's own address
        const char* askedAddress; // the back end's answer when it has none (null: not asked)
        const char* toast;        // null: opened
    } cases[] = {
        {"https", "https://files.example/a.pdf", nullptr, nullptr},
        {"http to this machine", "http://127.0.0.1:9/a.pdf", nullptr, nullptr},
        {"a local file", "file:///etc/passwd", nullptr, "Invalid download URL."},
        {"a script", "javascript:alert(1)", nullptr, "Invalid download URL."},
        {"http elsewhere", "http://files.example/a.pdf", nullptr, nullptr},
        {"asked and answered", "", R"({"data":{"url":"https://files.example/b.pdf"}})", nullptr},
        {"asked and answered with nothing", "", R"({"data":{}})", "Download URL unavailable."},
    };
    for (const auto& row : cases) {
        // Adds the row's name to each failure inside the loop body, which the single checks do not
        // print themselves.
        SCOPED_TRACE(row.name);
        // Emptied for each row, so the checks below can compare the complete list of errors.
        toasts.clear();
        launcher->opened.clear();
        if (row.askedAddress)
            backend.on("GET", "/api/v1/documents/d1/download", ScriptedReply::json(200, row.askedAddress));
        BusinessDocument d;
        d.id = QStringLiteral("d1");
        d.url = QString::fromLatin1(row.address);
        ASSERT_TRUE(await(c.downloadDocument(d)));
        if (row.toast) {
            // A refused address must not reach the launcher at all, and it gives one message and
            // no more.
            EXPECT_TRUE(launcher->opened.isEmpty());
            EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QString::fromLatin1(row.toast)});
        } else {
            EXPECT_EQ(launcher->opened.size(), 1);
            EXPECT_TRUE(toastTexts(fw::ToastKind::Error).isEmpty());
        }
    }
}

// The rights are emptied before open(), so the very first load is already refused.
TEST_F(DocumentsControllerTest, WithoutTheViewRightNothingIsAsked)
{
    rights.clear();
    auto& c = open();
    // The flag has to fall after a refusal too, or the page would stay in its loading state and
    // this wait would fail.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    ASSERT_TRUE(await(c.pickAndUploadFiles()));
    EXPECT_TRUE(backend.requests().empty());
    // The first message comes from start() and the second from the upload attempt.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), (QStringList{QStringLiteral("You are not allowed to view documents."),
                                                             QStringLiteral("You are not allowed to upload documents.")}));
}

TEST_F(DocumentsControllerTest, TheSearchLoadsOnceTheTypingHasRestedForItsDelay)
{
    using namespace std::chrono_literals;
    // In place before open(), so that the controller's delay runs on this clock and the test need
    // not sleep.
    fw::ScopedVirtualClock clock;
    backend.on("GET", "/api/v1/documents/tree", ScriptedReply::json(200, tree(kTwoFolders, 6)));
    backend.on("GET", "/api/v1/documents", ScriptedReply::json(200, R"({"data":[]})"));
    auto& c = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isBootstrapping.value(); }));
    // Drops the requests of the first load, which go to the same path as a search.
    backend.clearRequests();
    // Each keystroke comes 200 ms after the one before, too soon for the delay to run out, so it
    // has to start afresh each time. The last entry has blanks around it to show that the term is
    // trimmed.
    for (const char* typed : {"l", "le", "lea", " lease "}) {
        c.onSearchChanged(QString::fromLatin1(typed));
        clock->advance(200ms);
    }
    // Together with the 200 ms after the last key this makes 349 ms and then 350 ms of rest.
    clock->advance(149ms);
    clock->advance(1ms);
    // Collects the full targets, because the path alone does not show the search term or the page.
    const auto searched = [&] {
        std::vector<std::string> targets;
        for (const auto& r : backend.requests())
            if (r.method == "GET" && r.path == "/api/v1/documents")
                targets.push_back(r.target);
        return targets;
    };
    // The request goes out asynchronously, so it may be recorded a little after the clock has
    // moved.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !searched().empty(); }));
    // Had each keystroke loaded, "l" and "le" would have gone out first.
    const std::vector<std::string> targets = searched();
    ASSERT_EQ(targets.size(), 1u) << targets.front();
    EXPECT_NE(targets[0].find("&search=lease"), std::string::npos) << targets[0];
    EXPECT_NE(targets[0].find("page=1&"), std::string::npos) << "a new search starts at its first page";
}

// The type an upload's file part is labelled with, by the name's extension in any case.
TEST(DocumentUploadTypes, TheTypeFollowsTheExtension)
{
    // Only the last extension counts: archive.tar.gz is judged by "gz". A name without an
    // extension, or with one the function does not know, such as xlsx, gets the general type
    // application/octet-stream.
    const std::pair<const char*, const char*> cases[] = {
        {"SCAN.JPG", "image/jpeg"},
        {"a.jpeg", "image/jpeg"},
        {"floor.png", "image/png"},
        {"anim.gif", "image/gif"},
        {"x.webp", "image/webp"},
        {"lease 2026.pdf", "application/pdf"},
        {"letter.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"old.DOC", "application/msword"},
        {"stock.xlsx", "application/octet-stream"},
        {"notes", "application/octet-stream"},
        {"archive.tar.gz", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(ManageDocumentsWebController::guessMime(QString::fromUtf8(name)), QString::fromUtf8(type)) << name;
}

TEST(DocumentSizes, ShownInBytesKilobytesOrMegabytes)
{
    // Zero and negative sizes show a dash. The unit is chosen before rounding: 1048575 is one byte
    // short of a megabyte, so it stays in kilobytes, where 1023.999 rounds to "1024.0 KB". 1536 /
    // 1024 gives 1.5 and 26214400 / 1048576 gives 25.0.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "—"}, {-5, "—"}, {500, "500 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {26214400, "25.0 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ManageDocumentsWebController::formatSize(bytes), QString::fromUtf8(text)) << bytes;
}

} // namespace documents_controller_test
