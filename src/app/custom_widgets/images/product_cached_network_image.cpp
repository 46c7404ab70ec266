/*
 * Resolves the reference once, in the constructor, and settles in either the image or the failed
 * state. Every outcome passes through showImage() or showFailure(), which set the state, the kept
 * image and the child view together. A child view takes precedence over the widget's own drawing:
 * paintEvent() draws the image only when no view covers it.
 */
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/core/ui/image_storage_utils.h"

#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/picture_loading.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"

#include <QtGui/QPainter>

ProductCachedNetworkImage::ProductCachedNetworkImage(Options options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("productCachedNetworkImage"));
    // The size must be fixed before anything is shown: a cached picture or a failure installs its
    // view while the constructor still runs, and that view takes its geometry from this widget
    // once. A negative size counts as 0.
    setFixedSize(qMax(0, m_options.width), qMax(0, m_options.height));

    const ImageSource source = ImageStorageUtils::resolveDisplaySource(m_options.imageUrl, m_options.origin);
    if (source.kind == ImageSource::Kind::none) {
        showFailure();
        return;
    }
    // Capturing `this` is sound here since the waiting step runs within this call and the answer
    // is delivered only while the widget lives. For a cached picture the state is already `image`
    // when the constructor returns.
    picture_loading::load(
        this, source, QSize(m_options.memCacheWidth, m_options.memCacheHeight),
        [this] {
            if (m_options.placeholderBuilder)
                setContent(m_options.placeholderBuilder(this));
        },
        [this](const ImageResult& result) { apply(result); }, QStringLiteral("ProductCachedNetworkImage"));
}

ProductCachedNetworkImage::~ProductCachedNetworkImage() = default;

void ProductCachedNetworkImage::apply(const ImageResult& result)
{
    if (result.ok())
        showImage(result.image);
    else
        showFailure();
}

void ProductCachedNetworkImage::showImage(QImage image)
{
    m_state = State::image;
    m_image = std::move(image);
    // Without a builder the null content removes the placeholder view, which is what lets
    // paintEvent() draw the image. The image is stored first because the builder is given the
    // stored one.
    setContent(m_options.imageBuilder ? m_options.imageBuilder(m_image, this) : nullptr);
    update();
}

void ProductCachedNetworkImage::showFailure()
{
    m_state = State::failed;
    m_image = QImage();
    if (m_options.errorBuilder) {
        setContent(m_options.errorBuilder(this));
        update();
        return;
    }
    ProductImagePlaceholderUtil::Options options;
    options.fit = m_options.placeholderFit;
    options.innerSpacing = m_options.placeholderInnerSpacing;
    options.businessType = m_options.businessType;
    // The widget's own size is passed on rather than the options' width and height, as it has
    // negative values already raised to 0.
    options.width = width();
    options.height = height();
    setContent(ProductImagePlaceholderUtil::build(options, this));
    update();
}

void ProductCachedNetworkImage::setContent(QWidget* content)
{
    picture_loading::replaceContent(this, m_content, content);
}

void ProductCachedNetworkImage::paintEvent(QPaintEvent*)
{
    if (m_state != State::image || m_content || m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    p.drawImage(fittedRect(m_image.size(), QRectF(rect()), m_options.fit), m_image);
}
