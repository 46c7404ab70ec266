/*
 * Turns a reference kept as text into an ImageSource, or into the address to display. The tests
 * run in a fixed order because the textual forms overlap, and the first match decides; a match
 * that cannot be used gives a source of kind none instead of trying the next form. Stored objects
 * are first reduced to text here, with bare object keys placed under the REST root. Nothing is
 * opened or fetched at this stage.
 */
#include "app/core/ui/image_storage_utils.h"

#include "app/core/config/config_readers.h"
#include "app/models/stored_object.h"
#include "data/remote/api_root_policy.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "framework/log.h"

#include <QtCore/QRegularExpression>

namespace {
const QLatin1String kAppFileScheme("morvessa-file://");
const QLatin1String kFileScheme("file://");

bool isResourcePath(const QString& t)
{
    return t.startsWith(QLatin1String(":/")) || t.startsWith(QLatin1String("qrc:/"));
}
} // namespace

bool ImageStorageUtils::isEmpty(const std::optional<QString>& reference)
{
    return !reference || reference->trimmed().isEmpty();
}

QString ImageStorageUtils::resolveDisplayUrl(const std::optional<QString>& reference)
{
    return isEmpty(reference) ? QString() : reference->trimmed();
}

bool ImageStorageUtils::isHttpUrl(const QString& reference)
{
    const QString t = reference.trimmed();
    return t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://"));
}

bool ImageStorageUtils::isBase64Image(const QString& reference)
{
    return StoredObject::isBase64Image(reference);
}

bool ImageStorageUtils::isLocalFilePath(const QString& reference)
{
    const QString t = reference.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(kFileScheme) || t.startsWith(kAppFileScheme))
        return true;
    // These tests must precede the path tests: base64 text may begin with "/", and a web address
    // may contain ":\" further on, since the drive test looks anywhere in the text.
    if (isHttpUrl(t) || isBase64Image(t))
        return false;
    return t.contains(QLatin1String(":\\")) || t.startsWith(u'/') || t.startsWith(QLatin1String("\\\\"));
}

QString ImageStorageUtils::normalizeLocalPath(const QString& reference)
{
    const QString t = reference.trimmed();
    if (t.startsWith(kAppFileScheme))
        return t.mid(kAppFileScheme.size());
    if (t.startsWith(kFileScheme))
        return t.mid(kFileScheme.size());
    return t;
}

std::optional<QByteArray> ImageStorageUtils::decodeBase64Image(const QString& reference)
{
    QString t = reference.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1String("data:image/"))) {
        const qsizetype comma = t.indexOf(u',');
        if (comma < 0)
            return std::nullopt;
        // Only the part after the first comma is base64; text without the "data:image/" prefix is
        // decoded whole.
        t = t.mid(comma + 1);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Decoding aborts on any character outside the alphabet, so data wrapped over several lines
    // would fail without this.
    t.remove(blanks);
    const auto decoded = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        qCDebug(lcImages) << "ImageStorageUtils.decodeBase64Image failed: "
                          << "not base64 data";
        return std::nullopt;
    }
    // May be an empty array, for instance when nothing follows the comma; bytesSource checks for
    // that separately.
    return *decoded;
}

bool ImageStorageUtils::isFetchableAddress(const QUrl& url)
{
    // The REST root's rule: https anywhere, plain http only to this machine.
    return url.isValid() && url.userInfo().isEmpty()
        && remote::checkApiRoot(url.toString(QUrl::FullyEncoded), false) == remote::RootRefusal::None;
}

bool ImageStorageUtils::isWebImageAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && url.userInfo().isEmpty() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

namespace {

ImageSource bytesSource(const QString& reference)
{
    ImageSource source;
    // On failure the kind stays none, so broken inline data is never retried as a path or an
    // address.
    if (auto bytes = ImageStorageUtils::decodeBase64Image(reference); bytes && !bytes->isEmpty()) {
        source.kind = ImageSource::Kind::bytes;
        source.bytes = std::move(*bytes);
    }
    return source;
}

// Any web address, plain http to another host too (never one with credentials in it).
ImageSource webSource(const QString& reference)
{
    ImageSource source;
    // Tolerant: an address with a blank in its path is still the picture's address.
    const QUrl url(reference, QUrl::TolerantMode);
    // This check also lets resolveDisplaySource pass any leftover text here: a bare object key has
    // no http or https scheme and comes back as none.
    if (ImageStorageUtils::isWebImageAddress(url)) {
        source.kind = ImageSource::Kind::network;
        source.url = url;
        // Travels with the source so that the loader can apply the wider host rule to this
        // address, not the one in isFetchableAddress.
        source.anyWebHost = true;
    }
    return source;
}

} // namespace

// Narrower than resolveDisplaySource: local files, resources and "assets/" references give none.
// The prefix test is case-sensitive, so an address with an upper-case scheme gives none here too,
// while resolveDisplaySource hands it to webSource, where case does not matter.
ImageSource ImageStorageUtils::resolveImageProvider(const std::optional<QString>& reference)
{
    if (isEmpty(reference))
        return {};
    const QString t = reference->trimmed();
    if (isBase64Image(t))
        return bytesSource(t);
    if (isHttpUrl(t))
        return webSource(t);
    return {};
}

ImageSource ImageStorageUtils::resolveDisplaySource(const std::optional<QString>& reference, ImageOrigin origin)
{
    if (isEmpty(reference))
        return {};
    const QString t = reference->trimmed();
    if (isBase64Image(t))
        return bytesSource(t);
    ImageSource source;
    // Tested before the web fallback and returned from in both cases, so a path in a server record
    // ends as none whatever it looks like.
    if (isLocalFilePath(t)) {
        // A server record never names a file of this machine or a share to open.
        if (origin == ImageOrigin::localPick) {
            source.kind = ImageSource::Kind::localFile;
            source.path = normalizeLocalPath(t);
        }
        return source;
    }
    if (isResourcePath(t)) {
        source.kind = ImageSource::Kind::resource;
        // Dropping three characters keeps the colon: "qrc:/icons/a.png" becomes ":/icons/a.png",
        // the form QFile and QImage open.
        source.path = t.startsWith(QLatin1String("qrc:")) ? t.mid(3) : t;
        return source;
    }
    if (t.startsWith(QLatin1String("assets/"))) {
        // An asset that does not resolve leaves the kind none; it is not tried as a web address.
        if (auto path = config::resolveConfigAsset(t)) {
            source.kind = ImageSource::Kind::resource;
            source.path = *path;
        }
        return source;
    }
    // Any other reference is loaded from the network.
    return webSource(t);
}

QString ImageStorageUtils::resolveStoredObject(const StoredObject& object)
{
    const QString address = object.url.value_or(QString()).trimmed();
    const QString key = object.key.trimmed();
    if (key.isEmpty() && address.isEmpty())
        return {};
    // A stored address wins over the key, even when both are set.
    if (!address.isEmpty())
        return address;
    // Such keys already are the picture or its full address; percent-encoding them as path
    // segments would spoil them.
    if (isBase64Image(key) || isHttpUrl(key) || object.bucket.trimmed() == QLatin1String("inline"))
        return key;
    return resolveObjectKeyStaticUrl(key);
}

QString ImageStorageUtils::resolveObjectKeyStaticUrl(const QString& objectKey)
{
    return resolveObjectKeyStaticUrl(objectKey, UrlContants::BASE_URL());
}

QString ImageStorageUtils::resolveObjectKeyStaticUrl(const QString& objectKey, const QString& restRoot)
{
    QString key = objectKey;
    // Done before splitting, so that "a\..\b" yields a ".." segment and is refused below.
    key.replace(u'\\', u'/');
    while (key.startsWith(u'/'))
        key.remove(0, 1);
    if (key.isEmpty())
        return {};
    QStringList encoded;
    for (const QString& segment : key.split(u'/')) {
        // Checked before encoding, since percent-encoding leaves dots as they are. A segment
        // written "%2e%2e" passes, but its percent signs are encoded again, so it stays a plain
        // name.
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return {};
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    }
    QString root = restRoot;
    while (root.endsWith(u'/'))
        root.chop(1);
    // With a root ending in "/api/" and the key "\a b\c.png", the slashes are turned and the
    // leading one dropped, the segments become "a%20b" and "c.png", and the result ends in
    // "/api/static-images/a%20b/c.png".
    return root + QStringLiteral("/static-images/") + encoded.join(u'/');
}
