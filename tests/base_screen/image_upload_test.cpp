// Image uploads against the fake back end over real HTTP: the multipart form as the back end
// receives it, the reply statuses, the refusals before sending, the token steps and the reply
// wait on the virtual clock.
#include "app/core/services/image_storage_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/ui/image_storage_utils.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace {

using testsupport::ScriptedReply;

// Keeps the order of arrival and any repeated name, so comparing the whole list catches a part
// that is missing, extra or out of place.
std::vector<std::string> partNames(const testsupport::RecordedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& p : request.formParts)
        names.push_back(p.name);
    return names;
}

// Encodes a real picture in memory, so the bytes start with a true PNG signature and the upload
// can be typed from its content. The buffer writes straight into the returned array and must be
// open before save.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A reply the service accepts. The form test reads the key and bucket back from its data object.
const char* kStored = R"({"success":true,"data":{"key":"b1/products/1.png","bucket":"media","mimeType":"image/png"}})";

// Every test starts with an open box, a default business and an access token that has not expired.
// Tests that need another token state call holdTokens again or clear the tokens themselves.
class ImageUploadTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // Goes first, since the store, folder and token helper used below come with the base
        // fixture.
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        // The spaces around the id and after the name are there to be trimmed: the form must carry
        // "b1" and "Corner Cafe".
        business.id = QStringLiteral(" b1 ");
        business.name = QStringLiteral("Corner Cafe ");
        SharedPrefQuery::storeDefaultBusiness(business);
        holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future());
    }

    // Runs one upload to its end. The optional may come back empty, so tests check it before they
    // read the result. The bytes are taken by value and moved on, which leaves a caller's own
    // array intact for comparing with what arrived.
    std::optional<ImageUploadResult> upload(QByteArray bytes, QString folderKey = {},
                                            QString module = QStringLiteral("image_upload"))
    {
        return testsupport::await(ImageStorageService::instance().uploadStoredObject(
            std::move(bytes), QStringLiteral("b1/productImages"), module, folderKey));
    }

    static constexpr const char* kPath = "/api/v1/uploads/image";
};

TEST_F(ImageUploadTest, SendsTheFormInOrderWithTheImagesRealTypeAndReadsTheStoredFile)
{
    backend.on("POST", kPath, ScriptedReply::json(201, kStored));
    const QByteArray image = pngBytes();
    auto result = upload(image, QStringLiteral("  "), QStringLiteral("image_upload"));
    ASSERT_TRUE(result && result->ok()) << (result ? result->error.toStdString() : "");
    EXPECT_EQ(result->stored->key, QStringLiteral("b1/products/1.png"));
    EXPECT_EQ(result->stored->bucket, QStringLiteral("media"));
    // The count is already back to none by the time the awaited result is in hand.
    EXPECT_FALSE(ImageStorageService::instance().hasPendingUploads());

    const auto sent = backend.requestsTo("POST", kPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("authorization"), "Bearer acc-1");
    EXPECT_FALSE(sent[0].hasHeader("refreshtoken")); // the refresh token goes only to the auth calls
    const auto& parts = sent[0].formParts;
    // A blank folder key is left out; the file comes last.
    const std::vector<std::string> expected{"folder", "storageType",  "businessId", "businessName",
                                            "year",   "sourceModule", "file"};
    EXPECT_EQ(partNames(sent[0]), expected);
    // Guards the fixed positions read below, 0 to 6; a shorter form stops the test here instead of
    // reading past the end.
    ASSERT_EQ(parts.size(), expected.size());
    EXPECT_EQ(parts[0].content, "b1/productImages");
    EXPECT_EQ(parts[1].content, "bucket");
    EXPECT_EQ(parts[2].content, "b1");
    EXPECT_EQ(parts[3].content, "Corner Cafe");
    // Asks the app's own clock and turns it to local time: around New Year the UTC year can differ
    // from the local one.
    EXPECT_EQ(parts[4].content, std::to_string(fw::Clock::instance().now().toLocalTime().date().year())) << "the local year";
    EXPECT_EQ(parts[5].content, "image_upload");
    EXPECT_EQ(parts[6].contentType, "image/png");
    EXPECT_TRUE(QString::fromStdString(parts[6].fileName).endsWith(QStringLiteral(".png")));
    EXPECT_EQ(parts[6].content, image.toStdString());
}

// The key " menu " arrives trimmed, between the business name and the year. With the source module
// blank, the file follows the year directly.
TEST_F(ImageUploadTest, AFolderKeyIsSentAndABlankSourceModuleIsLeftOut)
{
    backend.on("POST", kPath, ScriptedReply::json(200, kStored));
    auto result = upload(pngBytes(), QStringLiteral(" menu "), QStringLiteral("   "));
    ASSERT_TRUE(result && result->ok());
    const auto sent = backend.requestsTo("POST", kPath);
    ASSERT_EQ(sent.size(), 1u);
    const auto& parts = sent[0].formParts;
    EXPECT_EQ(partNames(sent[0]),
              (std::vector<std::string>{"folder", "storageType", "businessId", "businessName", "folderKey", "year", "file"}));
    ASSERT_GE(parts.size(), 5u);
    EXPECT_EQ(parts[4].content, "menu");
}

// Collects every message written while it lives.
class UploadLog {
public:
    // Installing a handler returns the earlier one, kept for the destructor. The list is declared
    // before m_previous, so it already exists when the handler goes in; a message that came before
    // s_lines is set would be dropped by the null check.
    UploadLog() : m_previous(qInstallMessageHandler(&UploadLog::handle)) { s_lines = &m_lines; }
    ~UploadLog()
    {
        // The earlier handler goes back first and the pointer is cleared after it, so no later
        // message is sent to a list that dies with this object.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    // Qt takes a plain function pointer here, so the handler is static and reaches the list
    // through s_lines. That allows one live UploadLog at a time. Messages are not passed on to the
    // earlier handler, so they are not printed meanwhile.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (s_lines)
            s_lines->append(message);
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

TEST_F(ImageUploadTest, TheAddressTheReplyGivesIsNeverLogged)
{
    // A signed address lets anyone who reads the log fetch the picture until it expires.
    backend.on(
        "POST", kPath,
        ScriptedReply::json(201, R"({"success":true,"data":{"url":"https://cdn.example/b1/menu.png?X-Amz-Signature=s3cr3t"}})"));
    std::optional<ImageUploadResult> result;
    QString logged;
    {
        // The block ends the capture as soon as the upload is over; the text is copied out because
        // the lines go with the log.
        UploadLog log;
        result = upload(pngBytes());
        logged = log.all();
    }
    ASSERT_TRUE(result && result->ok());
    // The caller still gets the whole address, signature included; it is kept out of the log, not
    // out of the result.
    EXPECT_EQ(ImageStorageUtils::resolveStoredObject(*result->stored),
              QStringLiteral("https://cdn.example/b1/menu.png?X-Amz-Signature=s3cr3t"));
    // Shows that the upload did log while it was being watched. Without this, an empty log would
    // pass both checks below.
    EXPECT_TRUE(logged.contains(QStringLiteral("[IMAGE-UPLOAD]"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("cdn.example"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("s3cr3t"))) << logged.toStdString();
}

// One scripted reply and the exact error text expected for it. The name becomes part of the test's
// name, where GoogleTest allows no spaces or punctuation.
struct ReplyCase {
    const char* name;
    int status;
    const char* body;
    const char* error;
};

class ImageUploadReplies : public ImageUploadTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ImageUploadReplies, FailuresNameTheCauseAndTheCounterDropsBack)
{
    const ReplyCase& c = GetParam();
    backend.on("POST", kPath, ScriptedReply::json(c.status, c.body));
    auto result = upload(pngBytes());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok());
    EXPECT_EQ(result->error, QString::fromUtf8(c.error));
    // A 200 whose body cannot be used reports status 0, while a refusal keeps its own: 413 gives
    // 413.
    EXPECT_EQ(result->status, c.status == 200 ? 0 : c.status);
    // Failed uploads must also give back their place in the count, or it would stay above zero for
    // good.
    EXPECT_EQ(ImageStorageService::instance().pendingUploads.value(), 0);
}

// Two kinds of failure. On a 200 the message tells a body without a data object from one that is
// not JSON. On other statuses it holds the code and the raw body, so 413 with "too big" ends in
// "(413): too big", and the empty 302 body leaves a trailing space.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ImageUploadReplies,
    ::testing::Values(ReplyCase{"EmptyBodyOn200", 200, "", "Upload succeeded but response data missing"},
                      ReplyCase{"DataNotAnObject", 200, R"({"data":"x"})", "Upload succeeded but response data missing"},
                      ReplyCase{"NotJson", 200, "<html>", "Image upload failed: the reply is not JSON."},
                      ReplyCase{"ServerError", 500, R"({"error":"disk"})", R"(Image upload failed (500): {"error":"disk"})"},
                      ReplyCase{"Refused", 413, "too big", "Image upload failed (413): too big"},
                      ReplyCase{"Redirect", 302, "", "Image upload failed (302): "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageUploadTest, RefusedBeforeSendingWithoutATokenAndAboveTheCap)
{
    // A good reply is ready all the same, so an upload that did go out would succeed and fail the
    // checks below.
    backend.on("POST", kPath, ScriptedReply::json(200, kStored));
    struct Row {
        const char* name;
        QByteArray bytes;
        bool withToken;
        QString error;
    };
    QByteArray tooBig = pngBytes();
    // The padding alone equals the cap, so the total is over it by the size of the PNG. The
    // signature stays in front, which leaves size as the reason for refusal.
    tooBig.append(QByteArray(ImageStorageService::kMaxImageBytes, '\0'));
    const std::vector<Row> rows{
        {"no access token", pngBytes(), false, QStringLiteral("Image upload failed: not authenticated (missing access token).")},
        {"above the cap", tooBig, true, QStringLiteral("Image upload failed: the image is larger than 10 MB.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row clears the tokens, so the second has to hold them again; otherwise it
        // would be refused for the missing token and not for its size.
        if (!row.withToken)
            ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().clear()));
        else
            holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future());
        auto result = upload(row.bytes);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error, row.error);
        EXPECT_TRUE(backend.requestsTo("POST", kPath).empty());
    }
}

// Bytes of no kind the service knows go as the WebP pictures are made into; a JPEG goes as a JPEG.
TEST_F(ImageUploadTest, TheFileIsNamedAndTypedAfterItsBytes)
{
    backend.on("POST", kPath, ScriptedReply::json(200, kStored));
    // The first row matches no picture signature and the second opens with the JPEG one. The
    // letter after \xe0 is no hex digit, so the escape ends there; a letter from a to f would be
    // read as part of it.
    const struct {
        QByteArray bytes;
        const char* type;
        const char* extension;
    } rows[] = {{QByteArray("made elsewhere"), "image/webp", ".webp"}, {QByteArray("\xff\xd8\xff\xe0jfif"), "image/jpeg", ".jpg"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // Leaves one request for each pass; without it the second row would find two. The scripted
        // reply stays in force.
        backend.clearRequests();
        auto result = upload(row.bytes);
        ASSERT_TRUE(result && result->ok()) << (result ? result->error.toStdString() : "");
        const auto sent = backend.requestsTo("POST", kPath);
        ASSERT_EQ(sent.size(), 1u);
        const auto& file = sent[0].formParts.back();
        EXPECT_EQ(file.contentType, row.type);
        EXPECT_TRUE(QString::fromStdString(file.fileName).endsWith(QLatin1String(row.extension))) << file.fileName;
        EXPECT_EQ(file.content, row.bytes.toStdString());
    }
}

TEST_F(ImageUploadTest, AnExpiredAccessTokenIsRefreshedBeforeTheUpload)
{
    // Replaces the token from SetUp with one whose expiry has passed, while the refresh token is
    // still held.
    holdTokens(QStringLiteral("old-access"), QStringLiteral("ref-1"), past());
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, remotetest::kRotatedTokens));
    backend.on("POST", kPath, ScriptedReply::json(200, kStored));
    auto result = upload(pngBytes());
    ASSERT_TRUE(result && result->ok()) << result->error.toStdString();
    const auto requests = backend.requests();
    // Exactly two requests, refresh first: the upload is not tried with the old token, and it
    // carries the new one.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/api/v1/auth/refresh");
    EXPECT_EQ(requests[1].header("authorization"), "Bearer new-access");
}

TEST_F(ImageUploadTest, TwoUploadsCountTwoThenOneThenNoneAndASilentBackEndTimesOutOnTheVirtualClock)
{
    // From here the service's reply wait follows this clock, while the delays scripted below pass
    // in real time on the back end.
    fw::ScopedVirtualClock clock;
    // The first reply comes after a real pause; the second never comes in time.
    backend.onSequence("POST", kPath,
                       {[] {
                            auto r = ScriptedReply::json(201, kStored);
                            r.delay = std::chrono::milliseconds(200);
                            return r;
                        }(),
                        [] {
                            auto r = ScriptedReply::json(201, kStored);
                            r.delay = std::chrono::seconds(20);
                            return r;
                        }()});
    auto& service = ImageStorageService::instance();
    std::optional<ImageUploadResult> first, second;
    // The coroutine reads its captures through this lambda object, so the lambda and both result
    // slots must live until the two uploads have ended.
    auto run = [&](std::optional<ImageUploadResult>& into) -> QCoro::Task<void> {
        auto t = service.uploadStoredObject(pngBytes(), QStringLiteral("f"), QStringLiteral("image_upload"));
        into = co_await std::move(t);
    };
    auto a = run(first);
    // The second upload starts only once the first has reached the back end, which settles which
    // of them takes the short reply and which the long one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() >= 1; }));
    auto b = run(second);
    // Read with no waiting after the second start, so an upload counts from its start and not from
    // the arrival of its request.
    EXPECT_EQ(service.pendingUploads.value(), 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(first->ok());
    EXPECT_EQ(service.pendingUploads.value(), 1);
    // The second request must have arrived before the clock moves, so that the time advanced is
    // spent waiting for its reply.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() >= 2; }));
    // Stops one second short of the wait; the two seconds added below end one second past it.
    clock->advance(ImageStorageService::kReplyWait - std::chrono::seconds(1));
    EXPECT_FALSE(second.has_value()); // still within the wait
    clock->advance(std::chrono::seconds(2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.has_value(); }));
    EXPECT_EQ(second->error, QStringLiteral("Image upload timed out."));
    EXPECT_EQ(service.pendingUploads.value(), 0);
}

} // namespace
