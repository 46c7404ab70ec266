/*
 * Loads one picture from the resources, as SVG or bitmap by its suffix, and paints it scaled to
 * the widget. Both kinds leave their size in m_natural, which the size hint, the height for a
 * width and the drawn rectangle are worked out from. An empty m_natural is also the mark of a
 * failed load: nothing is painted then.
 */
#include "app/custom_widgets/images/intro_picture.h"

#include "app/core/constants/assets_constants.h"
#include "app/theme/custom_font_style.h"
#include "framework/log.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cmath>

namespace {
// Bitmap pixels per logical pixel: an 800 by 600 image counts as 400 by 300.
constexpr qreal kIntroBitmapDensity = 2.0;
}

IntroPicture::IntroPicture(const QString& assetPath, QWidget* parent) : QWidget(parent), m_path(assetPath)
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QString resource = AssetsConstants::resourcePath(assetPath);
    if (assetPath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = std::make_unique<QSvgRenderer>(resource);
        if (m_svg->isValid())
            m_natural = m_svg->viewBoxF().size();
    } else {
        QImageReader reader(resource);
        m_image = reader.read();
        if (!m_image.isNull())
            m_natural = QSizeF(m_image.size()) / kIntroBitmapDensity;
    }
    if (!isLoaded())
        qCWarning(lcUi) << "IntroPicture: cannot read" << assetPath;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts call heightForWidth() only when the policy says so.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

IntroPicture::~IntroPicture() = default;

bool IntroPicture::isLoaded() const
{
    return !m_natural.isEmpty();
}

QSizeF IntroPicture::shownSize() const
{
    // The scale is asked for on each call, not stored with the size.
    return m_natural * customSizeScaler(1.0);
}

QSize IntroPicture::sizeHint() const
{
    return shownSize().toSize();
}

int IntroPicture::heightForWidth(int width) const
{
    if (m_natural.isEmpty())
        return 0;
    const QSizeF shown = shownSize();
    // The width is capped at the shown size. Shown at 400 by 300, a width of 200 gives 150, and a
    // width of 600 still gives 300.
    return int(std::lround(std::min<qreal>(width, shown.width()) * shown.height() / shown.width()));
}

void IntroPicture::setStretched(bool stretched)
{
    m_stretched = stretched;
    update();
}

QRectF IntroPicture::drawnRect() const
{
    if (m_natural.isEmpty())
        return {};
    if (m_stretched)
        return QRectF(rect());
    QSizeF size = m_natural;
    // Fits the whole picture in the widget, enlarging it past its natural size when there is room.
    size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void IntroPicture::paintEvent(QPaintEvent*)
{
    if (!isLoaded())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF target = drawnRect();
    if (m_svg) {
        // The renderer has its own aspect rule, which must agree with the target or a stretched
        // picture would keep its shape.
        m_svg->setAspectRatioMode(m_stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
        m_svg->render(&painter, target);
    } else
        painter.drawImage(target, m_image);
}
