/*
 * Sorts one source text into a kind, checks it as that kind requires, loads it and paints the
 * outcome. The constructor calls start(), which sets m_kind and either fails at once or goes
 * through loadFrom(); results come back to arrived(), which ends in showImage() or showError().
 * Those two set the state, the picture and the content widget together, and paintEvent() draws
 * only when there is no content widget. m_kind also decides the logging, the use of the image
 * builder and the default corners.
 */
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/core/ui/image_storage_utils.h"

#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/picture_loading.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/log.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

// Walks the outline clockwise from the top left corner. Qt counts arc angles counter-clockwise
// from three o'clock, so each corner sweeps -90. A corner of radius zero gets no arc: the lines
// already meet there.
QPainterPath CornerRadii::pathFor(const QRectF& r) const
{
    const CornerRadii& c = *this;
    QPainterPath path;
    if (c.isZero()) {
        path.addRect(r);
        return path;
    }
    // In a box of 100 by 20 the limit is 10, so a radius of 15 becomes 10 and two corners on one
    // side can't overlap. Negative radii become 0.
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal tl = std::clamp(c.topLeft, qreal(0), limit), tr = std::clamp(c.topRight, qreal(0), limit);
    const qreal br = std::clamp(c.bottomRight, qreal(0), limit), bl = std::clamp(c.bottomLeft, qreal(0), limit);
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

namespace {

void cachedImageLoadLog(const QString& line)
{
    qCDebug(lcImages).noquote() << QStringLiteral("[IMAGE-LOAD] ") + line;
}

// Compares text only, so `path` must already be cleaned: a ".." left in it would still match. The
// added slash keeps "/data/app2/x" from counting as inside "/data/app"; the folder itself does not
// count either.
bool cachedImagePathInsideFolder(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    return !base.isEmpty() && path.startsWith(base + QLatin1Char('/'));
}

bool cachedImagePathInsideOwnFolders(const QString& path)
{
    for (const QString& folder : CachedNetworkImageCustomer::ownFolders()) {
        if (cachedImagePathInsideFolder(path, folder))
            return true;
    }
    return false;
}

} // namespace

CachedNetworkImageCustomer::CachedNetworkImageCustomer(Options options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("cachedNetworkImage"));
    // Absent leaves the width to the layout; a negative one becomes 0.
    if (m_options.width)
        setFixedWidth(std::max(0, *m_options.width));
    if (m_options.height)
        setFixedHeight(std::max(0, *m_options.height));
    // Colours are read from the palette at paint time, so a repaint is enough for the parts drawn
    // here.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    // Builders can run before the constructor returns: an empty source calls errorBuilder from
    // here.
    start();
}

CachedNetworkImageCustomer::~CachedNetworkImageCustomer() = default;

// The order of the tests decides, and web is simply what remains. It does not mean the text is a
// usable address; start() checks that separately.
CachedNetworkImageCustomer::Kind CachedNetworkImageCustomer::kindOf(const QString& source)
{
    const QString t = ImageStorageUtils::resolveDisplayUrl(source);
    if (t.isEmpty())
        return Kind::empty;
    if (ImageStorageUtils::isBase64Image(t))
        return Kind::inlineData;
    if (ImageStorageUtils::isLocalFilePath(t))
        return Kind::localFile;
    return Kind::web;
}

QStringList CachedNetworkImageCustomer::ownFolders()
{
    QStringList folders;
    for (const auto location :
         {QStandardPaths::AppLocalDataLocation, QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Some platforms give the same folder for both data locations, so repeats are skipped. An
        // empty one means that the platform named no such folder.
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QString CachedNetworkImageCustomer::describeForLog(const QString& source)
{
    const QString t = ImageStorageUtils::resolveDisplayUrl(source);
    switch (kindOf(t)) {
    case Kind::empty: return QStringLiteral("empty");
    case Kind::inlineData: return QStringLiteral("inline(%1 chars)").arg(t.size());
    case Kind::localFile: return QStringLiteral("local file");
    case Kind::web: break;
    }
    // kindOf() puts resource names under web too, so they are told apart here before the text is
    // read as an address.
    if (t.startsWith(QLatin1String(":/")) || t.startsWith(QLatin1String("qrc:")) || t.startsWith(QLatin1String("assets/")))
        return QStringLiteral("resource");
    const QUrl url(t, QUrl::TolerantMode);
    if (url.scheme().isEmpty() || url.host().isEmpty())
        return QStringLiteral("address without scheme or host");
    // host() also leaves out any user name, password and port.
    return url.scheme() + QStringLiteral("://") + url.host();
}

void CachedNetworkImageCustomer::start()
{
    const QString source = ImageStorageUtils::resolveDisplayUrl(m_options.source);
    // Set before anything can fail or load, since arrived(), showImage() and pictureRadius() all
    // read it.
    m_kind = kindOf(source);
    if (m_kind == Kind::empty) {
        showError(QStringLiteral("empty image source"));
        return;
    }
    cachedImageLoadLog(QStringLiteral("source=") + describeForLog(source));
    switch (m_kind) {
    // Already answered above; listed so that the switch covers every kind.
    case Kind::empty: break;
    case Kind::inlineData: {
        cachedImageLoadLog(QStringLiteral("mode=base64 len=%1").arg(source.size()));
        std::optional<QByteArray> bytes = ImageStorageUtils::decodeBase64Image(source);
        if (!bytes || bytes->isEmpty()) {
            showError(QStringLiteral("base64 decode returned empty bytes"));
            return;
        }
        ImageSource inlineSource;
        inlineSource.kind = ImageSource::Kind::bytes;
        inlineSource.bytes = std::move(*bytes);
        // The empty size means that memCacheWidth and memCacheHeight are not applied to inline
        // pictures, nor to local files below.
        loadFrom(inlineSource, {});
        return;
    }
    case Kind::localFile: {
        cachedImageLoadLog(QStringLiteral("mode=local"));
        // A path the user picked on this device is theirs to show. One named by server data
        // steers where we read, so it is shown only from this program's own folders; it is judged
        // as text first, so a share or device named by data is never touched.
        const bool picked = m_options.origin == ImageOrigin::localPick;
        const QString path = ImageStorageUtils::normalizeLocalPath(source);
        const QString cleaned = QDir::cleanPath(path);
        // A relative path would depend on the working directory, so it is refused. Cleaning first
        // folds ".." away: "/data/app/../x" becomes "/data/x" and fails the folder test before the
        // disk is asked about it.
        if (!picked && (!QDir::isAbsolutePath(cleaned) || !cachedImagePathInsideOwnFolders(cleaned))) {
            showError(QStringLiteral("local file refused"));
            return;
        }
        const QFileInfo file(picked ? path : cleaned);
        if (!file.isFile()) {
            showError(QStringLiteral("local file not found: ") + path);
            return;
        }
        // The text test passes a link that lies in our folders but points elsewhere.
        // canonicalFilePath() follows links, so the second test judges the real target; it needs
        // an existing file, hence its place after isFile().
        if (!picked && !cachedImagePathInsideOwnFolders(file.canonicalFilePath())) { // a link out of our folders
            showError(QStringLiteral("local file refused"));
            return;
        }
        ImageSource fileSource;
        fileSource.kind = ImageSource::Kind::localFile;
        // The resolved path is loaded, so what is read is the path that was judged, not the link
        // that led to it.
        fileSource.path = file.canonicalFilePath();
        loadFrom(fileSource, {});
        return;
    }
    case Kind::web: {
        cachedImageLoadLog(QStringLiteral("mode=network url=") + describeForLog(source));
        // Whatever is neither inline nor a path is a web address, plain http to another host as
        // well; the program's own pictures are shown by their callers, never from data. One
        // without a scheme or host (a bundled resource's name among them) is no address anything
        // can be fetched from, and fails as a request to it would.
        const QUrl url(source, QUrl::TolerantMode);
        if (!ImageStorageUtils::isWebImageAddress(url)) {
            // Goes through arrived() rather than showError() so that the failure is logged like
            // any other failed web picture.
            arrived(ImageResult{QImage(), QStringLiteral("not a web address")});
            return;
        }
        ImageSource web{.kind = ImageSource::Kind::network, .url = url, .anyWebHost = true};
        // Two separate limits: storeSize travels with the source and bounds the copy on disk,
        // while the size given to loadFrom() bounds the decoded picture. Negative values become 0,
        // no limit.
        web.storeSize = QSize(std::max(0, m_options.maxWidthDiskCache), std::max(0, m_options.maxHeightDiskCache));
        loadFrom(web, QSize(std::max(0, m_options.memCacheWidth), std::max(0, m_options.memCacheHeight)));
        return;
    }
    }
}

// Hands the loader two callbacks: the first marks the start of loading and puts up the
// placeholder, the second delivers the result. Without a placeholder builder the content stays
// unset and paintEvent() fills the grey box.
void CachedNetworkImageCustomer::loadFrom(const ImageSource& source, QSize decodeSize)
{
    picture_loading::load(
        this, source, decodeSize,
        [this] {
            m_state = State::loading;
            if (m_options.placeholderBuilder)
                setContent(m_options.placeholderBuilder(ImageStorageUtils::resolveDisplayUrl(m_options.source), this));
        },
        [this](const ImageResult& result) { arrived(result); }, QStringLiteral("CachedNetworkImageCustomer"));
}

// Web pictures log both outcomes, the other kinds only failures. m_options.source is described
// again here because the log may hold only its short form.
void CachedNetworkImageCustomer::arrived(const ImageResult& result)
{
    const QString where = describeForLog(m_options.source);
    if (m_kind == Kind::web) {
        if (result.ok())
            cachedImageLoadLog(QStringLiteral("network OK url=") + where);
        else
            cachedImageLoadLog(QStringLiteral("network FAILED url=") + where + QStringLiteral(" error=") + result.error);
    } else if (!result.ok()) {
        qCDebug(lcImages).noquote() << (m_kind == Kind::inlineData
                                            ? QStringLiteral("CachedNetworkImageCustomer base64 render failed: ")
                                            : QStringLiteral("CachedNetworkImageCustomer local file render failed: "))
                + result.error;
    }
    if (result.ok())
        showImage(result.image);
    else
        showError(result.error);
}

void CachedNetworkImageCustomer::showImage(QImage image)
{
    m_state = State::image;
    m_error.clear();
    m_image = std::move(image);
    QWidget* built = nullptr;
    // Inline pictures skip the builder. With `built` left null, paintEvent() draws the picture
    // itself.
    if (m_options.imageBuilder && m_kind != Kind::inlineData)
        built = m_options.imageBuilder(m_image, this);
    setContent(built);
    // sizeHint() follows the picture's size, so the layout has to ask again.
    updateGeometry();
    update();
}

void CachedNetworkImageCustomer::showError(const QString& error)
{
    m_state = State::failed;
    m_error = error;
    // Without a picture, sizeHint() falls back to 32 by 32.
    m_image = QImage();
    setContent(m_options.errorBuilder
                   ? m_options.errorBuilder(ImageStorageUtils::resolveDisplayUrl(m_options.source), error, this)
                   : nullptr);
    update();
}

void CachedNetworkImageCustomer::setContent(QWidget* content)
{
    picture_loading::replaceContent(this, m_content, content);
}

void CachedNetworkImageCustomer::resizeEvent(QResizeEvent*)
{
    // The content is in no layout, so it is kept at the full box by hand.
    if (m_content)
        m_content->setGeometry(rect());
}

// A radius given in the options wins, even one of zero. Otherwise only web pictures are rounded;
// inline and local ones keep square corners.
CornerRadii CachedNetworkImageCustomer::pictureRadius() const
{
    if (m_options.radius)
        return *m_options.radius;
    return m_kind == Kind::web ? CornerRadii::all(5) : CornerRadii{};
}

CornerRadii CachedNetworkImageCustomer::errorRadius() const
{
    return m_options.radius.value_or(CornerRadii::all(10));
}

// Each side given in the options replaces only that side, without keeping the aspect: a 400 by 300
// picture with width 100 hints 100 by 300.
QSize CachedNetworkImageCustomer::sizeHint() const
{
    QSize natural = m_image.isNull() ? QSize(32, 32) : m_image.size();
    if (m_options.width)
        natural.setWidth(*m_options.width);
    if (m_options.height)
        natural.setHeight(*m_options.height);
    return natural;
}

void CachedNetworkImageCustomer::paintEvent(QPaintEvent*)
{
    if (m_content)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const AppColors& palette = AppColors::instance();
    const QRectF box(rect());
    switch (m_state) {
    case State::loading: painter.fillRect(box, palette.shade300); return;
    case State::image: {
        // With cover and some other fits the drawn rectangle is larger than the box; the clip cuts
        // the overflow as well as the corners.
        const QPainterPath clip = pictureRadius().pathFor(box);
        painter.setClipPath(clip);
        painter.drawImage(fittedRect(QSizeF(m_image.size()), box, m_options.fit), m_image);
        return;
    }
    case State::failed: {
        painter.fillPath(errorRadius().pathFor(box), palette.shade200);
        const int side = 32;
        // The glyph is made for the screen's pixel ratio but placed in logical pixels, so it stays
        // 32 wide and sharp on dense screens.
        const QPixmap glyph = materialicons::pixmap(MaterialIcon::imageNotSupported, side, palette.shade600, devicePixelRatioF());
        QRect target(0, 0, side, side);
        target.moveCenter(rect().center());
        painter.drawPixmap(target, glyph);
        return;
    }
    }
}
