/*
 * Sends picture bytes to the back end as a multipart form and turns the reply into a stored file
 * or an error text. uploadImage wraps uploadStoredObject, which keeps the pending count and the
 * outcome log around send; send does the checks, the token refresh, the form and the judging of
 * the reply. Refusals and transport errors travel back as values in ImageUploadResult. The HTTP
 * client is built by the first upload that gets as far as the request and is then reused.
 */
#include "app/core/services/image_storage_service.h"

#include "app/core/session/v1_auth_token_service.h"
#include "app/core/ui/image_storage_utils.h"
#include "app/core/utils/find_or_register.h"
#include "app/core/session/business_context.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/interceptors/interceptors.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QRandomGenerator>

#include <boost/json.hpp>

// Looks at leading bytes only, so a known kind does not prove that the rest of the picture is
// intact.
ImageKind ImageKind::sniff(const QByteArray& b)
{
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return {QStringLiteral("image/png"), QStringLiteral(".png")};
    if (b.startsWith("\xff\xd8\xff"))
        return {QStringLiteral("image/jpeg"), QStringLiteral(".jpg")};
    // RIFF is a container shared with other formats such as WAV, so the format name at bytes 8 to
    // 11, after the four size bytes, must match too.
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP")
        return {QStringLiteral("image/webp"), QStringLiteral(".webp")};
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return {QStringLiteral("image/gif"), QStringLiteral(".gif")};
    // Two letters are a weak signature, so a minimum length is asked as well: a 10-byte text
    // starting with "BM" stays unknown.
    if (b.startsWith("BM") && b.size() >= 26)
        return {QStringLiteral("image/bmp"), QStringLiteral(".bmp")};
    return {};
}

ImageStorageService& ImageStorageService::instance()
{
    return *findOrRegister<ImageStorageService>();
}

std::shared_ptr<remote::HttpClient> ImageStorageService::client()
{
    if (!m_client) {
        // Every status is a reply (the status is judged here); the credentials step sends the
        // bearer token only to the API root. Silence for kReplyWait ends the upload; steady
        // progress may go on for up to ten minutes in all.
        std::vector<std::unique_ptr<remote::Interceptor>> chain;
        chain.push_back(std::make_unique<remote::V1LoggingInterceptor>());
        chain.push_back(std::make_unique<remote::CredentialsInterceptor>(false));
        remote::HttpClient::Options options;
        options.everyStatusIsAReply = true;
        options.limits = remote::ClientLimits{kReplyWait, std::chrono::minutes(10), 1024 * 1024};
        m_client = remote::HttpClient::create(QString(), std::move(chain), options);
    }
    return m_client;
}

QCoro::Task<ImageUploadResult> ImageStorageService::uploadStoredObject(QByteArray bytes, QString folder, QString sourceModule,
                                                                       std::optional<QString> folderKey)
{
    // Raised before send starts, so the upload counts as pending during its checks and token
    // refresh too, not just during the request.
    pendingUploads.set(pendingUploads.value() + 1);
    qCDebug(lcImages).noquote() << "[IMAGE-UPLOAD] start type=bucket folder=" + folder
            + " bytes=" + QString::number(bytes.size());
    auto sending = send(std::move(bytes), folder, sourceModule, folderKey);
    ImageUploadResult result = co_await std::move(sending);
    // The stored file's address stays out of the log: it may be a signed address that lets
    // anyone who reads the log fetch the picture.
    if (result.ok())
        qCDebug(lcImages).noquote() << "[IMAGE-UPLOAD] stored";
    else if (result.status != 0) // the reply's body stays out of the log
        qCWarning(lcImages).noquote() << QStringLiteral("[IMAGE-UPLOAD] failed: status %1").arg(result.status);
    else
        qCWarning(lcImages).noquote() << "[IMAGE-UPLOAD] failed: " + result.error;
    // send returns its refusals as results, so the count comes down after those as well; the check
    // keeps it from dropping below 0.
    if (pendingUploads.value() > 0)
        pendingUploads.set(pendingUploads.value() - 1);
    co_return result;
}

// The reply's status is dropped here: a caller that must tell a server's refusal from a local
// failure needs uploadStoredObject.
QCoro::Task<std::pair<QString, QString>> ImageStorageService::uploadImage(QByteArray bytes, QString folder,
                                                                          std::optional<QString> folderKey, QString sourceModule)
{
    auto upload = uploadStoredObject(std::move(bytes), folder, sourceModule, folderKey);
    ImageUploadResult result = co_await std::move(upload);
    if (!result.ok())
        co_return std::pair<QString, QString>{QString(), result.error};
    co_return std::pair<QString, QString>{ImageStorageUtils::resolveStoredObject(*result.stored), QString()};
}

namespace image_upload_detail {

// Each part ends with a line break so that the next boundary starts on its own line; the closing
// boundary is written by send after the file.
void appendTextPart(QByteArray& body, const QByteArray& boundary, const char* name, const QString& value)
{
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    body += value.toUtf8() + "\r\n";
}

// Leaves status at 0, which makes uploadStoredObject log the message itself. A message holding
// reply content therefore needs its status set afterwards.
ImageUploadResult failure(const QString& message)
{
    return ImageUploadResult{std::nullopt, message};
}

} // namespace image_upload_detail

// The order goes from cheap to costly: size, then tokens, then the form and the request. An image
// of exactly 10485760 bytes passes the size check; one byte more is refused before any token is
// refreshed.
QCoro::Task<ImageUploadResult> ImageStorageService::send(QByteArray bytes, QString folder, QString sourceModule,
                                                         std::optional<QString> folderKey)
{
    using image_upload_detail::failure;
    // The stored file is named and typed after its bytes: a picture sent as it was picked (a PNG
    // or JPEG on the desktop) labelled as WebP would be stored and served as what it is not.
    // Bytes of no kind known here go as the WebP the pictures are made into.
    ImageKind kind = ImageKind::sniff(bytes);
    if (!kind.isKnown())
        kind = {QStringLiteral("image/webp"), QStringLiteral(".webp")};
    // A picked file is read up to one byte past the cap (a huge file is never read whole): one
    // that long was cut short, and is refused rather than stored as a broken picture.
    if (bytes.size() > kMaxImageBytes)
        co_return failure(
            QStringLiteral("Image upload failed: the image is larger than %1 MB.").arg(kMaxImageBytes / (1024 * 1024)));

    const QString address = UrlContants::BASE_URL() + QStringLiteral("/v1/uploads/image");
    // The extension follows the detected kind: PNG bytes sent at clock value 1700000000000 are
    // named "1700000000000.png".
    const QString fileName = QString::number(fw::Clock::instance().now().toMSecsSinceEpoch()) + kind.extension;
    // Copied before the first suspension, so a change of the default business during the token
    // refresh does not redirect this upload.
    const Business business = BusinessContext::getDefaultBusiness();
    const QString businessId = business.id.trimmed();
    const QString businessName = business.name.trimmed();

    auto& tokens = V1AuthTokenService::instance();
    if (remote::switches().apiAuthEnabled) {
        // A refresh is tried only with a refresh token at hand, and its result is not examined:
        // what decides is whether a non-blank access token is there afterwards. With
        // apiAuthEnabled off, both checks are skipped.
        if (tokens.isAccessTokenExpired() && !tokens.refreshToken().trimmed().isEmpty()) {
            auto refreshing = tokens.refreshTokens(false);
            co_await std::move(refreshing);
        }
        if (tokens.accessToken().trimmed().isEmpty())
            co_return failure(QStringLiteral("Image upload failed: not authenticated (missing access token)."));
    }

    // The 64 random bits make it very unlikely that the boundary occurs inside the picture's
    // bytes. The header and each part must use this same value.
    const QByteArray boundary = "----morvessa" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray body;
    image_upload_detail::appendTextPart(body, boundary, "folder", folder);
    image_upload_detail::appendTextPart(body, boundary, "storageType", QStringLiteral("bucket"));
    if (!businessId.isEmpty())
        image_upload_detail::appendTextPart(body, boundary, "businessId", businessId);
    if (!businessName.isEmpty())
        image_upload_detail::appendTextPart(body, boundary, "businessName", businessName);
    const QString key = folderKey.value_or(QString()).trimmed();
    if (!key.isEmpty())
        image_upload_detail::appendTextPart(body, boundary, "folderKey", key);
    // The year is that of the device's local time: 23:30 UTC on 31 December 2024 is sent as 2025
    // at UTC+2.
    image_upload_detail::appendTextPart(body, boundary, "year", QString::number(fw::Clock::instance().now().toLocalTime().date().year()));
    const QString module = sourceModule.trimmed();
    if (!module.isEmpty())
        image_upload_detail::appendTextPart(body, boundary, "sourceModule", module);
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName.toUtf8()
        + "\"\r\nContent-Type: " + kind.mimeType.toUtf8() + "\r\n\r\n";
    body += bytes;
    // The line break before the boundary belongs to the delimiter, not to the picture, so the file
    // part holds exactly the given bytes. The trailing "--" ends the form.
    body += "\r\n--" + boundary + "--\r\n";

    remote::HttpRequest request;
    request.method = "POST";
    request.path = address;
    request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.body = std::move(body);
    // Used for the log line only; the token itself is added by the client's credentials step.
    const bool withAuth = !tokens.accessToken().trimmed().isEmpty();
    qCDebug(lcImages).noquote() << "[IMAGE-UPLOAD] request POST " + address + " folder=" + folder + " businessId=" + businessId
            + " storageType=bucket file=" + fileName + " bytes=" + QString::number(bytes.size())
            + " auth=" + (withAuth ? QStringLiteral("true") : QStringLiteral("false"));

    // The local shared pointer keeps the client alive while this coroutine is suspended in the
    // request.
    auto http = client();
    auto sending = http->send(std::move(request));
    remote::HttpOutcome outcome = co_await std::move(sending);
    // Since the client treats every status as a reply, a 404 or 500 does not land here but in the
    // status check below.
    if (outcome.error) {
        if (outcome.error->kind == remote::HttpErrorKind::ConnectionTimeout
            || outcome.error->kind == remote::HttpErrorKind::ReceiveTimeout
            || outcome.error->kind == remote::HttpErrorKind::SendTimeout)
            co_return failure(QStringLiteral("Image upload timed out."));
        co_return failure(QStringLiteral("Image upload failed: ") + outcome.error->message);
    }
    const remote::HttpResponse& reply = *outcome.response;
    // The body is not logged: an upload reply may carry signed addresses.
    qCDebug(lcImages).noquote() << "[IMAGE-UPLOAD] response status=" + QString::number(reply.status)
            + " bytes=" + QString::number(reply.body.size());
    if (reply.status < 200 || reply.status > 299) {
        ImageUploadResult refused = failure(
            QStringLiteral("Image upload failed (%1): %2").arg(reply.status).arg(QString::fromUtf8(reply.body)));
        // Makes uploadStoredObject log the status alone; the error text contains the reply's body,
        // which must stay out of the log.
        refused.status = reply.status;
        co_return refused;
    }
    // A 2xx reply without usable data is still a failure, because there is no stored file to hand
    // back.
    if (reply.body.trimmed().isEmpty())
        co_return failure(QStringLiteral("Upload succeeded but response data missing"));
    const boost::json::value* json = reply.json();
    if (!json)
        co_return failure(QStringLiteral("Image upload failed: the reply is not JSON."));
    // A top-level array, a missing "data" and {"data": null} all end in the same error below.
    const boost::json::value* data = json->is_object() ? json->as_object().if_contains("data") : nullptr;
    if (!data || !data->is_object())
        co_return failure(QStringLiteral("Upload succeeded but response data missing"));
    co_return ImageUploadResult{StoredObject::fromUploadResponse(data->as_object()), QString()};
}
