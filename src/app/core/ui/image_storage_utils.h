// Image references as records keep them: a web address, an object key of the storage, an
// inline base64 image or a local file path. ImageStorageUtils tells the kinds apart and decides
// what may be displayed. A reference that came from the server is shown only from an https
// address, inline data or our own resources (":/…", "qrc:/…", "assets/…"): a local path or a
// network share named by a record is never opened, and plain http is fetched only from this
// machine (the rule the REST root follows). A local file is shown only for an image the user
// picked on this device (not yet uploaded).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QSize>
#include <QtCore/QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

struct StoredObject;

// Where a reference came from: a record of the back end, or the user's own pick on this device.
enum class ImageOrigin { serverRecord, localPick };

struct ImageSource {
    enum class Kind { none, bytes, network, localFile, resource };
    Kind kind = Kind::none;
    QByteArray bytes; // decoded inline image
    QUrl url;         // https address
    QString path;     // local file or resource path (":/...")
    // A web address the kit's data image shows as any web address: plain http to any host too
    // (isWebImageAddress), its redirects likewise. Others follow isFetchableAddress.
    bool anyWebHost = false;
    // A web picture is kept on disk at most this size, proportions kept (0 on a side: not limited
    // there; both 0: as fetched).
    QSize storeSize;
};

class ImageStorageUtils {
public:
    static bool isEmpty(const std::optional<QString>& reference);
    // Empty text for the empty kind, else the trimmed reference.
    static QString resolveDisplayUrl(const std::optional<QString>& reference);
    // Starts with "http://" or "https://" exactly (lower case).
    static bool isHttpUrl(const QString& reference);
    static bool isBase64Image(const QString& reference);
    // "file://", "morvessa-file://", a drive path, a path starting with "/" or a network share.
    static bool isLocalFilePath(const QString& reference);
    // The trimmed reference without a leading "morvessa-file://" or "file://".
    static QString normalizeLocalPath(const QString& reference);
    // The bytes of an inline image; nothing when it is not one or does not decode.
    static std::optional<QByteArray> decodeBase64Image(const QString& reference);
    // What can be loaded ahead of display: the decoded bytes of an inline image that decodes to
    // at least one byte, an address for any web address (http or https), else nothing.
    static ImageSource resolveImageProvider(const std::optional<QString>& reference);
    // The image component's rule, tested in order: empty (nothing: the error view), inline data
    // (its bytes), local file (the file at normalizeLocalPath, only for the user's own pick),
    // else a load: our own resource, or any web address (plain http to another host too);
    // anything else nothing.
    static ImageSource resolveDisplaySource(const std::optional<QString>& reference,
                                            ImageOrigin origin = ImageOrigin::serverRecord);
    // https to any host, http only to this machine; never with user credentials in the address.
    static bool isFetchableAddress(const QUrl& url);
    // http or https to any host, without user credentials in the address.
    static bool isWebImageAddress(const QUrl& url);

    // The text to display for a stored-object reference.
    static QString resolveStoredObject(const StoredObject& object);
    // The REST root without its version, "/static-images/" and the key's segments, each percent-encoded. Empty for
    // an empty key, and for a key with a "." or ".." segment (it could leave the folder).
    static QString resolveObjectKeyStaticUrl(const QString& objectKey);
    static QString resolveObjectKeyStaticUrl(const QString& objectKey, const QString& restRoot);
};
