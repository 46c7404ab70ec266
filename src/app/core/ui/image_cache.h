// The process-wide cache of decoded images that image views and pre-loading share. Images are
// kept by key, the least recently used dropped first once the count or byte budget is passed.
// One load per key runs at a time: views asking for the same picture while it loads wait for
// that one load. Network loads fetch only addresses ImageStorageUtils allows (redirects are
// checked against the same rule), send no cookies, credentials or tokens, stop at 20 MB of body
// and give up after 30 seconds on fw::Clock. A web picture is kept on disk too (ImageDiskCache),
// at the source's store size when it names one, and read from there before the network.
#pragma once

#include "app/core/ui/image_storage_utils.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

struct ImageResult {
    QImage image;  // null on failure
    QString error; // why it failed; empty on success
    bool ok() const { return !image.isNull(); }
};

class ImageCache {
public:
    // One for every image view, so an image is fetched and kept once per run.
    static ImageCache& instance();
    // Loads the reference into the cache ahead of display. Never fails: nothing to load ends
    // quietly, and a failure is only printed. With `decodeSize`, kept at that size, as the view
    // that draws it at that size asks for it.
    static QCoro::Task<void> tryPrecacheImage(std::optional<QString> reference, QSize decodeSize = {});

    ImageCache();
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    static constexpr int kDefaultMaxImages = 200;
    static constexpr qint64 kDefaultMaxBytes = 100LL * 1024 * 1024;
    static constexpr qint64 kMaxBodyBytes = 20LL * 1024 * 1024;
    static constexpr std::chrono::milliseconds kLoadTimeout{30000};

    // Lowering a limit drops images at once.
    void setLimits(int maxImages, qint64 maxBytes);
    // Where web pictures are kept on disk between runs, within `maxBytes`; an empty folder keeps
    // none. Until set: the program's own cache folder for instance(), none for another cache.
    void setDiskCache(QString folder, qint64 maxBytes = 200LL * 1024 * 1024);
    QString diskFolder() const;
    int maxImages() const;
    qint64 maxBytes() const;
    int count() const;
    qint64 bytes() const;
    void clear();

    // The key a source is kept under; `decodeSize` (either side may be 0) asks for the picture
    // decoded smaller, aspect kept. Empty for a source with nothing to load.
    static QString keyFor(const ImageSource& source, QSize decodeSize = {});
    // The kept image (marked as recently used), or a null image.
    QImage cached(const QString& key);
    bool contains(const QString& key) const;

    // The image of `source`, from the cache or loaded into it. Failures are values; never throws.
    QCoro::Task<ImageResult> load(ImageSource source, QSize decodeSize = {});

private:
    friend struct ImageCacheProbe; // counts the loads in flight
    struct State;
    static QCoro::Task<ImageResult> fetchAndKeep(std::shared_ptr<State> state, ImageSource source, QSize decodeSize, QString key);
    std::shared_ptr<State> d;
};
