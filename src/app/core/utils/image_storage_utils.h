// Image references as records keep them: a web address, an object key of the storage, an
// inline base64 image or a local file path. ImageStorageUtils tells the kinds apart and decides
// what may be displayed. A reference that came from the server is shown only from an https
// address, inline data or our own resources: a plain http address, a local path or a network
// share named by a record is never opened. A local file is shown only for an image the user
// picked on this device (not yet uploaded).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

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
    // What the image component shows, tested in order: empty, inline data, local file, network.
    static ImageSource resolveImageProvider(const std::optional<QString>& reference,
                                            ImageOrigin origin = ImageOrigin::serverRecord);

    // The text to display for a stored-object reference.
    static QString resolveStoredObject(const StoredObject& object);
    // The REST root without its version, "/static-images/" and the key's segments, each percent-encoded. Empty for
    // an empty key, and for a key with a "." or ".." segment (it could leave the folder).
    static QString resolveObjectKeyStaticUrl(const QString& objectKey);
    static QString resolveObjectKeyStaticUrl(const QString& objectKey, const QString& restRoot);
};

class ProductImagePlaceholderUtil {
public:
    // The given type when not blank, else the default business's type.
    static QString resolveBusinessType(const QString& businessType = {});
    // The placeholder picture for the type, trimmed and upper-cased.
    static QString resolveAsset(const QString& businessType = {});
    // The fast-food and generic pictures are product placeholders; the others are business-type
    // pictures.
    static bool isProductPlaceholder(const QString& asset);
};
