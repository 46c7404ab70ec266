/*
 * Loads pictures from memory, files, resources or the web, and keeps the decoded results under a
 * key built from the source and the wanted size. load() answers from memory first, then joins a
 * load already running for that key, and otherwise starts fetchAndKeep(), which gets the bytes,
 * decodes them and stores the picture. Web pictures are looked for in the disk cache before a
 * request is sent, and written there after a download. Disk cache access and decoding run on a
 * worker pool with captured values, while the shared state is touched by the coroutines between
 * their waits.
 */
#include "app/core/ui/image_cache.h"
#include "app/core/ui/image_cache_state.h"
#include "framework/log.h"

#include "data/remote/v1/core/http_client.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtGui/QImageReader>

#include <qcoro/qcorofuture.h>

#include <list>

namespace {

struct Bytes {
    QByteArray data;
    QString error; // set on failure
};

ImageResult failed(QString why)
{
    return ImageResult{QImage(), std::move(why)};
}

// The size to decode at: both sides given is that size; one side keeps the aspect. Only ever
// smaller than the picture itself.
QSize targetSize(QSize natural, QSize wanted)
{
    // The invalid size returned here tells the callers not to scale. It also covers a picture
    // whose size the reader cannot tell in advance.
    if (natural.isEmpty() || (wanted.width() <= 0 && wanted.height() <= 0))
        return {};
    // For a 4000x3000 picture and a wanted 200x0, the height becomes 3000 * 200 / 4000 = 150. The
    // 64-bit product avoids overflow, and the minimum of 1 keeps a very flat picture from rounding
    // to nothing: 5000x2 at width 100 gives 0, raised to 1.
    QSize target = wanted;
    if (wanted.width() <= 0)
        target.setWidth(qMax(1, int(qint64(natural.width()) * wanted.height() / natural.height())));
    else if (wanted.height() <= 0)
        target.setHeight(qMax(1, int(qint64(natural.height()) * wanted.width() / natural.width())));
    // For the same 4000x3000 picture, a wanted 5000x0 works out at 5000x3750, so it is left at its
    // own size.
    if (target.width() >= natural.width() && target.height() >= natural.height())
        return {};
    return target;
}

ImageResult decodeImage(const QByteArray& data, QSize decodeSize)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The scaled size has to be set before read(), so the picture is scaled as part of decoding.
    if (const QSize target = targetSize(reader.size(), decodeSize); target.isValid())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return failed(QStringLiteral("not a readable image: ") + reader.errorString());
    return ImageResult{std::move(image), {}};
}

// What a web picture is kept on disk as: as fetched, or re-encoded at most `storeSize` (PNG when
// it has transparency, else JPEG). Empty when it is no picture.
QByteArray storedBytes(const QByteArray& fetched, QSize storeSize)
{
    if (storeSize.width() <= 0 && storeSize.height() <= 0)
        return fetched;
    QBuffer in;
    in.setData(fetched);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    reader.setAutoTransform(true);
    const QSize target = targetSize(reader.size(), storeSize);
    if (!target.isValid())
        return fetched; // already no larger
    reader.setScaledSize(target);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // JPEG cannot hold transparency, so such a picture goes to PNG with the default setting (-1);
    // others are written as JPEG at quality 90.
    if (!image.save(&buffer, image.hasAlphaChannel() ? "PNG" : "JPG", image.hasAlphaChannel() ? -1 : 90))
        return {};
    return out;
}

// A web picture read from the disk cache and decoded; a file that is not a picture is a miss.
struct DiskHit {
    ImageResult result;
    bool hit = false;
};

Bytes readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot open ") + path};
    if (file.size() > ImageCache::kMaxBodyBytes)
        return {{}, QStringLiteral("image too large")};
    // The reported size can be wrong for a file that grows or is not a regular one, so the read is
    // bounded as well. Asking for one byte over the limit is enough to tell a file of exactly the
    // limit, which passes, from a larger one.
    QByteArray data = file.read(ImageCache::kMaxBodyBytes + 1);
    if (data.size() > ImageCache::kMaxBodyBytes)
        return {{}, QStringLiteral("image too large")};
    return {std::move(data), {}};
}

// One picture over the network. The client follows no redirect itself: each one is checked here
// against the same rule as the first address, at most five of them; the time limit covers the
// whole chain.
QCoro::Task<Bytes> downloadImage(std::shared_ptr<remote::HttpClient> client, QUrl url, bool anyWebHost)
{
    const auto allowed = [anyWebHost](const QUrl& address) {
        return anyWebHost ? ImageStorageUtils::isWebImageAddress(address) : ImageStorageUtils::isFetchableAddress(address);
    };
    if (!allowed(url))
        co_return Bytes{{}, QStringLiteral("address refused")};

    constexpr int kMaxRedirects = 5;
    remote::CancelToken overall;
    // Started once, before the loop: a timer per request would let a chain of six requests take
    // six times the limit.
    fw::Timer timer = fw::Clock::instance().singleShot(ImageCache::kLoadTimeout, nullptr,
                                                       [overall]() mutable { overall.cancel(QStringLiteral("timed out")); });
    for (int redirects = 0;; ++redirects) {
        remote::HttpRequest request;
        request.path = url.toString(QUrl::FullyEncoded);
        request.setHeader("Accept", "*/*");
        request.cancel = overall;
        auto send = client->send(std::move(request));
        const remote::HttpOutcome outcome = co_await std::move(send);
        if (outcome.error) {
            timer.cancel();
            switch (outcome.error->kind) {
            case remote::HttpErrorKind::ResponseTooLarge: co_return Bytes{{}, QStringLiteral("image too large")};
            // The token is cancelled by the timer above, so a cancelled request is reported as a
            // timeout.
            case remote::HttpErrorKind::Cancel:
            case remote::HttpErrorKind::ConnectionTimeout:
            case remote::HttpErrorKind::SendTimeout:
            case remote::HttpErrorKind::ReceiveTimeout: co_return Bytes{{}, QStringLiteral("timed out")};
            default: co_return Bytes{{}, outcome.error->message};
            }
        }
        const remote::HttpResponse& reply = *outcome.response;
        // A redirect status without a location is not followed and ends below as a plain HTTP
        // status error.
        const bool redirect =
            (reply.status == 301 || reply.status == 302 || reply.status == 303 || reply.status == 307 || reply.status == 308)
            && !reply.location.isEmpty();
        if (redirect) {
            // The count starts at 0, so five redirects are followed and a sixth is refused, after
            // six requests in all.
            if (redirects >= kMaxRedirects) {
                timer.cancel();
                co_return Bytes{{}, QStringLiteral("too many redirects")};
            }
            // The location may be relative: "c.png" in the answer for "/a/b.png" becomes
            // "/a/c.png". The rule is applied to the resolved address, since a relative one has no
            // host to check.
            const QUrl target = url.resolved(QUrl::fromEncoded(reply.location));
            if (!allowed(target)) {
                timer.cancel();
                co_return Bytes{{}, QStringLiteral("redirect refused")};
            }
            url = target;
            continue;
        }
        timer.cancel();
        if (reply.status < 200 || reply.status > 299)
            co_return Bytes{{}, QStringLiteral("HTTP status %1").arg(reply.status)};
        co_return Bytes{reply.body, {}};
    }
}

} // namespace

ImageCache& ImageCache::instance()
{
    // Never destroyed: its network manager must not outlive the application object at exit.
    static ImageCache* cache = [] {
        auto* made = new ImageCache();
        made->d->programsOwn = true;
        return made;
    }();
    return *cache;
}

// The state is shared rather than owned outright: a running load holds its own reference, so it
// can finish after this object is gone.
ImageCache::ImageCache() : d(std::make_shared<State>()) {}

ImageCache::~ImageCache() = default;

void ImageCache::setLimits(int maxImages, qint64 maxBytes)
{
    // Negative limits count as 0. Trimming follows at once, so lowered limits do not wait for the
    // next picture to be added.
    d->maxImages = qMax(0, maxImages);
    d->maxBytes = qMax<qint64>(0, maxBytes);
    d->trim();
}

int ImageCache::maxImages() const
{
    return d->maxImages;
}

qint64 ImageCache::maxBytes() const
{
    return d->maxBytes;
}

int ImageCache::count() const
{
    return int(d->entries.size());
}

qint64 ImageCache::bytes() const
{
    return d->bytes;
}

void ImageCache::setDiskCache(QString folder, qint64 maxBytes)
{
    // An empty folder leaves no disk cache but still records that a choice was made. A load
    // already under way keeps the disk cache it started with, through its own shared pointer.
    d->diskChosen = true;
    d->disk = folder.isEmpty() ? nullptr : std::make_shared<const ImageDiskCache>(std::move(folder), maxBytes);
}

QString ImageCache::diskFolder() const
{
    const auto disk = d->diskCache();
    return disk ? disk->folder() : QString();
}

void ImageCache::clear()
{
    // The entries, their order and the byte total describe the same pictures, so they are reset
    // together. Running loads are not stopped and still add their pictures afterwards; files on
    // disk stay.
    d->entries.clear();
    d->order.clear();
    d->bytes = 0;
}

QString ImageCache::keyFor(const ImageSource& source, QSize decodeSize)
{
    // The key separates what would decode differently. A web picture with a store size of 0x300
    // and a decode size of 120x0 gets its address followed by "#kept0x300@120x0". Sides below zero
    // are written as 0, matching targetSize(), which treats both as not given.
    QString key;
    switch (source.kind) {
    case ImageSource::Kind::none: return {};
    case ImageSource::Kind::bytes:
        // Pictures given as bytes have no address, so a digest of their content stands in, and
        // equal bytes share one entry.
        key = QStringLiteral("data:")
            + QString::fromLatin1(QCryptographicHash::hash(source.bytes, QCryptographicHash::Sha256).toHex());
        break;
    case ImageSource::Kind::network:
        key = source.url.toString(QUrl::FullyEncoded);
        if (source.storeSize.width() > 0 || source.storeSize.height() > 0)
            key += QStringLiteral("#kept%1x%2").arg(qMax(0, source.storeSize.width())).arg(qMax(0, source.storeSize.height()));
        break;
    case ImageSource::Kind::localFile: key = QStringLiteral("file:") + source.path; break;
    case ImageSource::Kind::resource: key = QStringLiteral("qrc:") + source.path; break;
    }
    if (decodeSize.width() > 0 || decodeSize.height() > 0)
        key += QStringLiteral("@%1x%2").arg(qMax(0, decodeSize.width())).arg(qMax(0, decodeSize.height()));
    return key;
}

QImage ImageCache::cached(const QString& key)
{
    return d->touch(key);
}

bool ImageCache::contains(const QString& key) const
{
    return d->entries.contains(key);
}

QCoro::Task<ImageResult> ImageCache::load(ImageSource source, QSize decodeSize)
{
    const QString key = keyFor(source, decodeSize);
    if (key.isEmpty())
        co_return failed(QStringLiteral("nothing to load"));
    if (QImage image = d->touch(key); !image.isNull())
        co_return ImageResult{std::move(image), {}};

    // Callers asking for the same key while it is loading wait for the same task, so the picture
    // is fetched and decoded once.
    fw::SharedTask<ImageResult> shared = d->inflight.value(key);
    if (!shared.valid()) {
        std::shared_ptr<State> state = d;
        shared = fw::SharedTask<ImageResult>(
            [state, source = std::move(source), decodeSize, key] { return fetchAndKeep(state, source, decodeSize, key); });
        // A load that ended at once (nothing to wait for) has already left the table.
        if (!shared.isReady())
            d->inflight.insert(key, shared);
    }
    auto wait = shared.get();
    ImageResult result = co_await std::move(wait);
    co_return result;
}

QCoro::Task<ImageResult> ImageCache::fetchAndKeep(std::shared_ptr<State> state, ImageSource source, QSize decodeSize, QString key)
{
    Bytes bytes;
    switch (source.kind) {
    case ImageSource::Kind::bytes:
        bytes.data = source.bytes; // already in memory: the body limit is for what is fetched
        break;
    case ImageSource::Kind::localFile:
    case ImageSource::Kind::resource: bytes = readFile(source.path); break;
    case ImageSource::Kind::network: {
        // A refused address is refused at once, kept on disk or not.
        const bool allowed = source.anyWebHost ? ImageStorageUtils::isWebImageAddress(source.url)
                                               : ImageStorageUtils::isFetchableAddress(source.url);
        // The disk cache is fetched once and reused for the later write, so changing the folder
        // during the download does not split one load between two folders.
        const std::shared_ptr<const ImageDiskCache> disk = allowed ? state->diskCache() : nullptr;
        if (disk) {
            // Kept from an earlier load: read and decoded by a worker, no request sent.
            auto fromDisk = [disk, url = source.url, store = source.storeSize, decodeSize] {
                DiskHit found;
                if (std::optional<QByteArray> kept = disk->read(url, store, ImageCache::kMaxBodyBytes)) {
                    found.result = decodeImage(*kept, decodeSize);
                    // Kept bytes that no longer decode leave this false, and the load goes on to
                    // the network as if nothing had been kept.
                    found.hit = found.result.ok();
                }
                return found;
            };
            QFuture<DiskHit> reading = QtConcurrent::run(&fw::workPool(), fw::asWorker(std::move(fromDisk)));
            DiskHit found = co_await reading;
            if (found.hit) {
                state->insert(key, found.result.image);
                state->inflight.remove(key);
                co_return found.result;
            }
        }
        auto fetch = downloadImage(state->client(), source.url, source.anyWebHost);
        bytes = co_await std::move(fetch);
        if (bytes.error.isEmpty() && disk) {
            // The bytes are captured by value because they are decoded further down as well. This
            // load decodes them as fetched; later ones served from disk decode the stored copy,
            // which may be smaller.
            auto keep = [disk, url = source.url, store = source.storeSize, data = bytes.data] {
                const QByteArray stored = storedBytes(data, store);
                if (!stored.isEmpty())
                    disk->write(url, store, stored);
            };
            QFuture<void> keeping = QtConcurrent::run(&fw::workPool(), fw::asWorker(std::move(keep)));
            // The write is waited for, so the picture is returned after its file has been dealt
            // with. The outcome of the write is not looked at here.
            co_await keeping;
        }
        break;
    }
    case ImageSource::Kind::none: bytes.error = QStringLiteral("nothing to load"); break;
    }

    ImageResult result;
    if (!bytes.error.isEmpty()) {
        result = failed(bytes.error);
    } else {
        // Decoding a large picture takes long enough to stall the window: a worker does it.
        auto job = [data = std::move(bytes.data), decodeSize] { return decodeImage(data, decodeSize); };
        QFuture<ImageResult> decoding = QtConcurrent::run(&fw::workPool(), fw::asWorker(std::move(job)));
        result = co_await decoding;
    }
    // Failures are not kept, so the next load of this key tries again.
    if (result.ok())
        state->insert(key, result.image);
    // Both ways out of this function take the key off the table, after a failure too. A key left
    // there would hand later callers the old finished result instead of starting a new load.
    state->inflight.remove(key);
    co_return result;
}

QCoro::Task<void> ImageCache::tryPrecacheImage(std::optional<QString> reference, QSize decodeSize)
{
    ImageSource source = ImageStorageUtils::resolveImageProvider(reference);
    if (source.kind == ImageSource::Kind::none)
        co_return;
    // Precaching is optional work, so failed results and exceptions from the load end in the debug
    // log and do not reach the caller.
    try {
        // The picture itself is dropped; what counts is the entry left in the cache. The decode
        // size is part of the key, so this helps later loads that ask for the same size.
        auto load = instance().load(source, decodeSize);
        const ImageResult result = co_await std::move(load);
        if (!result.ok())
            qCDebug(lcImages).noquote() << "ImageStorageUtils.tryPrecacheImage failed: " + result.error;
    } catch (const std::exception& e) {
        qCDebug(lcImages).noquote() << "ImageStorageUtils.tryPrecacheImage failed: " + QString::fromUtf8(e.what());
    } catch (...) {
        qCDebug(lcImages).noquote() << "ImageStorageUtils.tryPrecacheImage failed: unknown error";
    }
}
