// CachedNetworkImageCustomer: the kit's image for pictures named by data (product and category
// photos, logos, user photos, receipt uploads). Its source is one text: a web address, inline
// base64 data, a local path or one of our own resources. It tells them apart, loads through the
// process-wide image cache, shows a placeholder while the picture is on its way and an error
// view (never a broken picture) when the source is empty, refused, missing or undecodable.
//
// Every source that is neither inline nor a local path is a web address (http or https), or one
// of our own resources. A local file the caller says the user picked on this device is shown
// wherever it is; one named by server data only from this program's own folders: any other
// local path, network share or device path named by data is refused without touching it.
// Its "[IMAGE-LOAD]" debug lines name the kind, and for addresses only the scheme and host,
// never the path, query or inline payload.
#pragma once

#include "app/custom_widgets/images/image_fit.h"
#include "app/core/ui/image_cache.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

struct ImageResult;
class QPainterPath;

// Corner radii, one per corner.
struct CornerRadii {
    qreal topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static CornerRadii all(qreal r) { return {r, r, r, r}; }
    bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
    bool operator==(const CornerRadii&) const = default;
    // A path of `rect` with these corners (each at most half the shorter side).
    QPainterPath pathFor(const QRectF& rect) const;
};

class CachedNetworkImageCustomer : public QWidget {
public:
    // Builds the view of a loaded web or file picture (in place of the default rounded picture).
    using ImageBuilder = std::function<QWidget*(const QImage& image, QWidget* parent)>;
    // Builds the view shown while the picture loads; null falls back to the grey box.
    using PlaceholderBuilder = std::function<QWidget*(const QString& source, QWidget* parent)>;
    // Builds the view shown on failure; null falls back to the default error view.
    using ErrorBuilder = std::function<QWidget*(const QString& source, const QString& error, QWidget* parent)>;

    struct Options {
        QString source;
        std::optional<int> width;  // absent: no width constraint
        std::optional<int> height; // absent: no height constraint
        ImageFit fit = ImageFit::cover;
        // Absent: 5 on every corner for a web picture, 10 for the error view.
        std::optional<CornerRadii> radius;
        ImageBuilder imageBuilder; // not used for inline pictures
        PlaceholderBuilder placeholderBuilder;
        ErrorBuilder errorBuilder;
        // Web pictures are decoded at most this size (0: not limited on that side).
        int memCacheWidth = 0;
        int memCacheHeight = 0;
        // Web pictures are kept on disk at most this size (0: not limited on that side).
        int maxWidthDiskCache = 0;
        int maxHeightDiskCache = 0;
        // A local file named by server data is shown only from the program's own folders.
        ImageOrigin origin = ImageOrigin::serverRecord;
    };

    enum class Kind { empty, inlineData, localFile, web };
    enum class State { loading, image, failed };

    explicit CachedNetworkImageCustomer(Options options, QWidget* parent = nullptr);
    ~CachedNetworkImageCustomer() override;

    // The kind of a source, in the component's order: empty, inline, local path, else web.
    static Kind kindOf(const QString& source);
    // The folders this program writes its own files to (where a picked picture may be shown from).
    static QStringList ownFolders();
    // What a log line may say about a source: the kind, and for an address its scheme and host.
    static QString describeForLog(const QString& source);

    Kind kind() const { return m_kind; }
    State state() const { return m_state; }
    const QString& error() const { return m_error; }
    const QImage& image() const { return m_image; }
    // The placeholder, built image view or error view shown now (null while the default picture
    // or a default view is drawn by the component itself).
    QWidget* content() const { return m_content; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void start();
    void loadFrom(const ImageSource& source, QSize decodeSize);
    void arrived(const ImageResult& result);
    void showImage(QImage image);
    void showError(const QString& error);
    void setContent(QWidget* content);
    CornerRadii pictureRadius() const;
    CornerRadii errorRadius() const;

    Options m_options;
    Kind m_kind = Kind::empty;
    State m_state = State::loading;
    QString m_error;
    QImage m_image;
    QWidget* m_content = nullptr;
    fw::Subscription m_theme;
};
