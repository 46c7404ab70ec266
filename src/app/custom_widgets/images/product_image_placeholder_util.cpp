/*
 * Turns a business type into a placeholder picture and shows it by two routes: build() makes a
 * widget that paints itself and follows the theme, while paint() draws into a caller's painter and
 * reuses kept drawings. Both take the picture from resolveAsset() and the colour from
 * background(), so a type looks alike on either route. They differ in placing: build() works with
 * a fit and a spacing for each side, paint() contains the picture within one even margin.
 */
#include "app/custom_widgets/images/product_image_placeholder_util.h"

#include "app/core/config/config_readers.h"
#include "app/custom_widgets/visuals/kept_drawing.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/theme/custom_font_style.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/registry.h"
#include "l10n/app_translation.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

namespace {

// These two are both returned by resolveAsset() and compared in isProductPlaceholder(), which
// decides the background, spacing and fit. A new product picture has to be added in both places.
const QLatin1String kFastFood("assets/common/svgs/ic_product_placeholder_fastfood.svg");
const QLatin1String kGeneric("assets/common/svgs/ic_product_placeholder_generic.svg");

// The placeholder box: background, rounded corners and the picture placed by its fit inside
// the inner spacing. Repaints when the theme changes.
class PlaceholderBox final : public QWidget {
public:
    PlaceholderBox(const QString& asset, bool productPicture, qreal radius, ImageFit fit, QMargins spacing, QWidget* parent)
        : QWidget(parent),
          m_productPicture(productPicture),
          m_radius(radius),
          m_fit(fit),
          m_spacing(spacing)
    {
        setObjectName(QStringLiteral("productImagePlaceholder"));
        setProperty("asset", asset);
        // An asset that cannot be resolved leaves the path empty. The renderer is then invalid or
        // the image null, and paintEvent() draws the bare box.
        const QString path = config::resolveConfigAsset(asset).value_or(QString());
        if (asset.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
            m_svg = std::make_unique<QSvgRenderer>(path);
        else
            m_raster = QImage(path);
        // A repaint is enough for a new theme, since the background colour is looked up on each
        // paint and not stored.
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.fillPath(box, ProductImagePlaceholderUtil::background(m_productPicture));
        // Set after the fill so that the box keeps its smooth edge, while a picture that reaches
        // the corners is cut to their curve.
        p.setClipPath(box);
        const QRectF content =
            QRectF(rect()).adjusted(m_spacing.left(), m_spacing.top(), -m_spacing.right(), -m_spacing.bottom());
        if (m_svg && m_svg->isValid()) {
            const QRectF target = fittedRect(m_svg->viewBoxF().size(), content, m_fit);
            // Intersecting keeps the rounded clip set above; replacing it would let the picture
            // run over the corners when there is no spacing.
            p.setClipRect(content, Qt::IntersectClip);
            m_svg->render(&p, target);
        } else if (!m_raster.isNull()) {
            const QRectF target = fittedRect(m_raster.size(), content, m_fit);
            p.setClipRect(content, Qt::IntersectClip);
            p.drawImage(target, m_raster);
        }
    }

private:
    bool m_productPicture;
    qreal m_radius;
    ImageFit m_fit;
    QMargins m_spacing;
    std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_raster;
    fw::Subscription m_theme;
};

} // namespace

QColor ProductImagePlaceholderUtil::background(bool productPicture)
{
    // Two light neutrals of the palette: the lighter behind product pictures.
    const AppColors& colors = AppColors::instance();
    return productPicture ? colors.shade50 : colors.shade100;
}

// A type that is not blank comes back exactly as given, spaces and case included; resolveAsset()
// does the normalising.
QString ProductImagePlaceholderUtil::resolveBusinessType(const QString& businessType)
{
    if (!businessType.trimmed().isEmpty())
        return businessType;
    // The start-up registers where the default business's type is read; nothing known: blank.
    const auto source = fw::Registry::instance().find<l10n::DefaultBusinessType>();
    // With no source registered the blank answer matches no type below, so the generic picture is
    // used.
    return source ? source->defaultBusinessType() : QString();
}

QString ProductImagePlaceholderUtil::resolveAsset(const QString& businessType)
{
    // Normalised after the default has been filled in, so the default type gets the same
    // treatment: " restaurant " becomes "RESTAURANT" and picks the fast-food picture.
    const QString type = resolveBusinessType(businessType).trimmed().toUpper();
    if (type == QLatin1String("RESTAURANT") || type == QLatin1String("FOOD"))
        return kFastFood;
    if (type == QLatin1String("DISTRIBUTOR_WAREHOUSE"))
        return QStringLiteral("assets/common/svgs/ic_buisness_type3.svg");
    if (type == QLatin1String("WHOLESALER"))
        return QStringLiteral("assets/common/svgs/ic_buisness_type4.svg");
    if (type == QLatin1String("RETAILER"))
        return QStringLiteral("assets/common/svgs/ic_buisness_type5.svg");
    if (type == QLatin1String("MANUFACTURER"))
        return QStringLiteral("assets/common/svgs/ic_buisness_type6.svg");
    return kGeneric;
}

bool ProductImagePlaceholderUtil::isProductPlaceholder(const QString& asset)
{
    return asset == kFastFood || asset == kGeneric;
}

// The caller's fit and spacing are kept as they are for business-type pictures and adjusted for
// product placeholders.
QWidget* ProductImagePlaceholderUtil::build(const Options& options, QWidget* parent)
{
    const QString asset = resolveAsset(options.businessType);
    const bool product = isProductPlaceholder(asset);
    const qreal radius = options.borderRadius.value_or(customSizeScaler(10));
    ImageFit fit = options.fit;
    QMargins spacing = options.innerSpacing;
    if (product) {
        // Null means that all four sides are 0. A caller who sets just one side keeps its own
        // values, with the other sides left at 0.
        if (spacing.isNull()) {
            const int side = qRound(customSizeScaler(12));
            spacing = QMargins(side, side, side, side);
        }
        fit = ImageFit::contain;
    }
    auto* box = new PlaceholderBox(asset, product, radius, fit, spacing, parent);
    box->setFixedSize(qMax(0, options.width), qMax(0, options.height));
    return box;
}

void ProductImagePlaceholderUtil::paint(QPainter& painter, const QRectF& rect, qreal radius, const QString& businessType,
                                        qreal margin)
{
    // One renderer per picture, made on first use, from the program's resources.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    const QString asset = resolveAsset(businessType);
    // A new asset gets an empty entry here, which the next step fills; later calls for the same
    // asset find the parsed drawing.
    auto& renderer = renderers[asset];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(SvgColorChanger::resourcePath(asset));
    // Read on each call and made part of the key, so a change of theme leads to a new drawing
    // instead of one kept in the old colour.
    const QColor background = ProductImagePlaceholderUtil::background(isProductPlaceholder(asset));
    // A grid paints the same box in every tile without a picture: drawn once, then copied, as
    // drawing the picture anew (every path of the SVG) was most of what a page of tiles cost.
    QByteArray key = QByteArrayLiteral("placeholder:") + asset.toUtf8();
    // The key has to name everything the drawing below depends on apart from the rectangle, which
    // is passed separately. A value used below but left out here could bring back a box drawn with
    // a different one.
    kit::addToKey(key, radius);
    kit::addToKey(key, margin);
    kit::addToKey(key, background.rgba());
    QSvgRenderer& picture = *renderer;
    kit::paintKept(painter, key, rect, [&](QPainter& onto) {
        onto.save();
        onto.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(rect, radius, radius);
        onto.fillPath(box, background);
        if (picture.isValid()) {
            // The quarter limit leaves at least half of the shorter side for the picture. In a 100
            // by 60 box a margin of 20 becomes min(20, 60 / 4) = 15, and the inner area is 70 by
            // 30.
            const qreal inset = std::min(margin, std::min(rect.width(), rect.height()) / 4);
            const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
            QSizeF size = picture.defaultSize();
            // Scales up as well as down: a 24 by 24 drawing in that 70 by 30 area becomes 30 by
            // 30, and centring puts its corner at (35, 15) of the box.
            size.scale(inner.size(), Qt::KeepAspectRatio);
            picture.render(&onto, QRectF(inner.center() - QPointF(size.width() / 2, size.height() / 2), size));
        }
        onto.restore();
    });
}
