/*
 * Shows a static map picture of one point, with a pin over its middle, and covers the other cases
 * with a spinner or a short text. Each change ends in rebuild(), which asks view() for the current
 * state and creates, shows or hides the child widgets to match. The picture's address is fetched
 * by a coroutine started from reload(), first when the widget is shown and later when the point
 * moves. A ticket number ties each reply to the request it answers, so a late one cannot replace
 * newer data.
 */
#include "app/shell/location/platform_map_preview.h"

#include "app/theme/custom_font_style.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

// The placeholder: the light fill, a map icon and a short text, centred with 16 around.
class MapPreviewPlaceholder final : public QWidget {
public:
    MapPreviewPlaceholder(QString text, CornerRadii corners, QWidget* parent)
        : QWidget(parent),
          m_text(std::move(text)),
          m_corners(corners)
    {
        setObjectName(QStringLiteral("mapPreviewPlaceholder"));
        setAccessibleName(m_text);
        // The colours are read from the palette in paintEvent(), so a repaint is all a theme
        // change needs.
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }
    const QString& text() const { return m_text; }
    void setText(const QString& text)
    {
        m_text = text;
        setAccessibleName(text);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const AppColors& palette = AppColors::instance();
        painter.fillPath(m_corners.pathFor(QRectF(rect())), palette.shade200);
        const qreal margin = customSizeScaler(16);
        const QRectF inner = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
        const int icon = qRound(customSizeScaler(36));
        const QFont font = TextStyle{QColor(), 500, customSizeScaler(14)}.font();
        // The height of 10000 leaves the text free to wrap by width alone, and the minimum width
        // of 1 keeps the rectangle valid when the widget is narrower than its two margins.
        const QRectF textBounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max<qreal>(1, inner.width()), 10000),
                                                                   Qt::AlignHCenter | Qt::TextWordWrap, m_text);
        const qreal gap = customSizeScaler(8);
        const qreal total = icon + gap + textBounds.height();
        // Icon, gap and text are centred as one block: at a scale of 1 with text 20 high, the
        // total is 36 + 8 + 20 = 64, so the icon starts 32 above the centre.
        const qreal top = inner.center().y() - total / 2;
        const QColor ink = palette.shade700;
        QRect iconBox(0, 0, icon, icon);
        iconBox.moveCenter(QPoint(rect().center().x(), qRound(top + icon / 2.0)));
        painter.drawPixmap(iconBox, materialicons::pixmap(MaterialIcon::map, icon, ink, devicePixelRatioF()));
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(inner.left(), top + icon + gap, inner.width(), textBounds.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }

private:
    QString m_text;
    CornerRadii m_corners;
    fw::Subscription m_theme;
};

// The light fill with the brand-coloured spinner in its middle.
class MapPreviewSpinnerBox final : public QWidget {
public:
    MapPreviewSpinnerBox(CornerRadii corners, QWidget* parent) : QWidget(parent), m_corners(corners)
    {
        setObjectName(QStringLiteral("mapPreviewSpinner"));
        const qreal side = customSizeScaler(32);
        m_spinner = new KitSpinner(side, customSizeScaler(3), AppColors::primary(), this);
        // No layout manages the spinner, so its size is fixed here and resizeEvent() only moves it
        // to the middle.
        m_spinner->setFixedSize(m_spinner->sizeHint());
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        QRect box(QPoint(), m_spinner->size());
        box.moveCenter(rect().center());
        m_spinner->setGeometry(box);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(m_corners.pathFor(QRectF(rect())), AppColors::instance().shade200);
    }

private:
    CornerRadii m_corners;
    KitSpinner* m_spinner;
    fw::Subscription m_theme;
};

// The pin: a location pin in the brand colour whose middle (not its tip) sits on the centre.
class MapPreviewPin final : public QWidget {
public:
    explicit MapPreviewPin(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("mapPreviewPin"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int side = qRound(customSizeScaler(40));
        QRect box(0, 0, side, side);
        box.moveCenter(rect().center());
        painter.drawPixmap(box, materialicons::pixmap(MaterialIcon::place, side, AppColors::primary(), devicePixelRatioF()));
    }
};

} // namespace

PlatformMapPreview::PlatformMapPreview(Config config, QWidget* parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("platformMapPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // a preview: no gestures
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(customSizeScaler(m_config.height)));
    rebuild();
}

PlatformMapPreview::~PlatformMapPreview() = default;

// Tells whether a point can be mapped. NaN and infinities are refused, and so is exactly 0, 0,
// which counts as no point chosen though it lies within the ranges; 0, 10 passes. The limits 90
// and 180 themselves are accepted.
bool PlatformMapPreview::isValidPoint(double latitude, double longitude)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return false;
    if (latitude == 0 && longitude == 0)
        return false;
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

// Takes new settings. A moved point is fetched again only once the widget has been shown; before
// that it just waits in m_config for showEvent(). Other changes redraw from the address already
// held.
void PlatformMapPreview::setConfig(Config config)
{
    // Must be worked out before the next line, which overwrites the old point.
    const bool moved = config.latitude != m_config.latitude || config.longitude != m_config.longitude;
    m_config = std::move(config);
    setFixedHeight(qRound(customSizeScaler(m_config.height)));
    if (moved && m_shownOnce)
        reload();
    else
        rebuild();
}

// The order of the checks matters. m_address may still belong to an earlier point, so an invalid
// point and a running fetch are both tested before it; otherwise the old map would show for the
// new place.
PlatformMapPreview::View PlatformMapPreview::view() const
{
    if (!isValidPoint(m_config.latitude, m_config.longitude))
        return View::invalidPoint;
    if (m_loading)
        return View::loading;
    if (m_address && !m_address->isEmpty())
        return View::image;
    return View::unavailable;
}

QString PlatformMapPreview::message() const
{
    switch (view()) {
    case View::invalidPoint: return QStringLiteral("Select an address to preview the map.");
    case View::unavailable: return QStringLiteral("Map preview unavailable");
    case View::image:
        // view() stays at image when the picture itself fails to load, since an address is there;
        // the failure is known only to the image widget, whose error builder draws this same text.
        return m_image && m_image->state() == CachedNetworkImageCustomer::State::failed
            ? QStringLiteral("Map preview unavailable")
            : QString();
    case View::loading: return {};
    }
    return {};
}

CornerRadii PlatformMapPreview::corners() const
{
    const CornerRadii design = m_config.corners.value_or(CornerRadii::all(10));
    return {customSizeScaler(design.topLeft), customSizeScaler(design.topRight), customSizeScaler(design.bottomRight),
            customSizeScaler(design.bottomLeft)};
}

// The first fetch waits until the widget is really shown, so a preview that is never opened asks
// for nothing. Hiding and showing it again keeps what it has.
void PlatformMapPreview::showEvent(QShowEvent*)
{
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    reload();
}

void PlatformMapPreview::reload()
{
    // If the point changes while ticket 4 is out, m_ticket becomes 5 and reply 4 is dropped in
    // fetch(). This comes before the validity check so that clearing the point also discards a
    // pending reply.
    const quint64 ticket = ++m_ticket; // any reply still on its way is now stale
    if (!isValidPoint(m_config.latitude, m_config.longitude)) {
        // The dropped reply will not reset this flag, so it has to be done here.
        m_loading = false;
        rebuild();
        return;
    }
    m_loading = true;
    rebuild();
    fw::spawn(fetch(QPointer<PlatformMapPreview>(this), ticket, m_config.latitude, m_config.longitude, m_config.zoom),
              QStringLiteral("PlatformMapPreview"));
}

// Everything is passed by value and the widget through a QPointer, because the widget may be
// destroyed or given another point while the request is out.
QCoro::Task<void> PlatformMapPreview::fetch(QPointer<PlatformMapPreview> view, quint64 ticket, double latitude, double longitude,
                                            int zoom)
{
    auto request = MapsIntegrationClient::staticMapUrl(latitude, longitude, latitude, longitude, zoom);
    std::optional<QString> address = co_await std::move(request);
    if (!view || view->m_ticket != ticket)
        co_return;
    // A failed request stores an empty optional, which also removes the previous point's address,
    // and view() then gives unavailable.
    view->m_address = std::move(address);
    view->m_loading = false;
    view->rebuild();
}

// Brings the children in line with view(). They are created when first needed, and those not in
// use are hidden rather than deleted. It can be called at any time and repeatedly.
void PlatformMapPreview::rebuild()
{
    const View now = view();
    const CornerRadii radii = corners();
    const bool placeholder = now == View::invalidPoint || now == View::unavailable;
    if (placeholder) {
        const QString text = now == View::invalidPoint ? QStringLiteral("Select an address to preview the map.")
                                                       : QStringLiteral("Map preview unavailable");
        // Made anew on each pass, since both the text and the corners may have changed.
        delete m_placeholder;
        m_placeholder = new MapPreviewPlaceholder(text, radii, this);
    }
    if (m_placeholder)
        m_placeholder->setVisible(placeholder);

    if (now == View::loading) { // built anew, so it takes the corners in force
        delete m_spinnerBox;
        m_spinnerBox = new MapPreviewSpinnerBox(radii, this);
    }
    if (m_spinnerBox)
        m_spinnerBox->setVisible(now == View::loading);

    // The image widget is kept while its address and corners are unchanged, so a rebuild for
    // another reason does not load the picture again.
    if (now == View::image && (!m_image || m_imageFor != *m_address || m_imageCorners != radii)) {
        delete m_image;
        CachedNetworkImageCustomer::Options options;
        options.source = *m_address;
        options.fit = ImageFit::cover;
        options.radius = radii;
        // The radii are copied into both builders, which are stored with the image and can run
        // after this function has returned.
        options.placeholderBuilder = [radii](const QString&, QWidget* parent) -> QWidget* {
            return new MapPreviewSpinnerBox(radii, parent);
        };
        options.errorBuilder = [radii](const QString&, const QString&, QWidget* parent) -> QWidget* {
            return new MapPreviewPlaceholder(QStringLiteral("Map preview unavailable"), radii, parent);
        };
        m_image = new CachedNetworkImageCustomer(std::move(options), this);
        m_imageFor = *m_address;
        m_imageCorners = radii;
    }
    if (m_image)
        m_image->setVisible(now == View::image);

    if (!m_pin)
        m_pin = new MapPreviewPin(this);
    m_pin->setVisible(now == View::image || now == View::unavailable);
    // The pin is created once, while the other children may be newer and would then be stacked
    // above it.
    m_pin->raise();
    // Called by hand because new children have no geometry yet and the widget's own size may not
    // have changed. The event is never read, so null will do.
    resizeEvent(nullptr);
}

void PlatformMapPreview::resizeEvent(QResizeEvent*)
{
    // Children not created yet are null and are skipped.
    for (QWidget* child : {m_placeholder, m_spinnerBox, static_cast<QWidget*>(m_image), m_pin}) {
        if (child)
            child->setGeometry(rect());
    }
}

QSize PlatformMapPreview::sizeHint() const
{
    // The height repeats the fixed height set from the configuration; 360 is only a preferred
    // width, as the size policy lets the widget expand.
    return {qRound(customSizeScaler(360)), qRound(customSizeScaler(m_config.height))};
}

// Nothing is drawn here: the placeholder, spinner box or image fills the whole area.
void PlatformMapPreview::paintEvent(QPaintEvent*) {}
