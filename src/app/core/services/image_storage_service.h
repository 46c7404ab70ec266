// ImageStorageService: uploads image bytes to the back end's object storage and hands back the
// stored file's reference. It counts the uploads in flight, so an editor can refuse to save while
// one of its images is still on its way.
//
// The file part carries the image's real type: the bytes are recognised by their signature (PNG,
// JPEG, WebP, GIF, BMP) and named and typed to match; bytes of any other kind, and images above
// kMaxImageBytes, are refused before anything is sent. The bearer token goes through the one
// credentials step of the HTTP layer (only to the API root); the refresh token is not sent.
#pragma once

#include "app/models/stored_object.h"
#include "framework/rx.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace remote {
class HttpClient;
}

// The result of an upload: the stored file, or the failure's text.
struct ImageUploadResult {
    std::optional<StoredObject> stored;
    QString error;
    int status = 0; // the refusing reply's status, when the back end refused the upload
    bool ok() const { return stored.has_value(); }
};

// The type an image's bytes show, with its file extension; empty when not a known image.
struct ImageKind {
    QString mimeType;  // "image/png"
    QString extension; // ".png"
    bool isKnown() const { return !mimeType.isEmpty(); }
    static ImageKind sniff(const QByteArray& bytes);
};

class ImageStorageService {
public:
    static constexpr qint64 kMaxImageBytes = 10LL * 1024 * 1024;
    // How long the back end may stay silent (nothing sent or received) before the upload fails.
    static constexpr std::chrono::seconds kReplyWait{120};

    // The process-wide instance, kept in the service registry and created on first use.
    static ImageStorageService& instance();

    // Uploads started and not yet finished; never below 0.
    fw::Rx<int> pendingUploads{0};
    bool hasPendingUploads() const { return pendingUploads.value() > 0; }

    // Sends the bytes to "<REST root>/v1/uploads/image" in the given folder. Blank folder keys and
    // source modules are left out of the request.
    QCoro::Task<ImageUploadResult> uploadStoredObject(QByteArray bytes, QString folder, QString sourceModule,
                                                      std::optional<QString> folderKey = std::nullopt);
    // The same, giving the stored file's display reference (empty on failure, with the error).
    QCoro::Task<std::pair<QString, QString>> uploadImage(QByteArray bytes, QString folder,
                                                         std::optional<QString> folderKey = std::nullopt,
                                                         QString sourceModule = QStringLiteral("image_upload"));

private:
    QCoro::Task<ImageUploadResult> send(QByteArray bytes, QString folder, QString sourceModule, std::optional<QString> folderKey);
    std::shared_ptr<remote::HttpClient> client();
    std::shared_ptr<remote::HttpClient> m_client;
};
