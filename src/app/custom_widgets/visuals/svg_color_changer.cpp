#include "app/custom_widgets/visuals/svg_color_changer.h"

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/log.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

bool SvgColorChanger::isRasterPath(const QString& assetPath)
{
    const QString lower = assetPath.toLower();
    return lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".webp"))
           || lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"));
}

QString SvgColorChanger::recolourForDarkMode(const QString& svgText)
{
    static const QString lightFill = QStringLiteral("#eef2f6");
    static const QString darkStroke = QStringLiteral("#1c274c");
    // Only the exact lower- and upper-case spellings are ours; a mixed-case one is left alone.
    auto holds = [&](const QString& lower) {
        return svgText.contains(lower) || svgText.contains(lower.toUpper());
    };
    auto replaced = [](QString text, const QString& lower, const QString& to) {
        return text.replace(lower, to).replace(lower.toUpper(), to);
    };
    if (holds(lightFill) && holds(darkStroke))
        return replaced(replaced(svgText, lightFill, QStringLiteral("#595959")), darkStroke, QStringLiteral("#000000"));
    if (holds(darkStroke))
        return replaced(svgText, darkStroke, QStringLiteral("#ffffff"));
    return svgText;
}

QString SvgColorChanger::resourcePath(const QString& assetPath)
{
    // Resource and absolute paths (files this program wrote itself) are read as given.
    if (assetPath.startsWith(QLatin1String(":/")) || QDir::isAbsolutePath(assetPath))
        return assetPath;
    return QStringLiteral(":/") + assetPath;
}

SvgColorChanger::SvgColorChanger(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    const QString path = resourcePath(m_options.assetPath);
    if (!m_options.alwaysSvg && isRasterPath(m_options.assetPath)) {
        m_raster = QPixmap(path);
        m_state = m_raster.isNull() ? State::failed : State::raster;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcUi).noquote() << "Error loading SVG:" << file.errorString() << m_options.assetPath;
        } else {
            // Dark mode is read once, here.
            const QString text = QString::fromUtf8(file.readAll());
            m_text = appThemeIsDarkMode().value() ? recolourForDarkMode(text) : text;
            m_renderer = new QSvgRenderer(m_text.toUtf8(), this);
            if (!m_renderer->isValid()) {
                qCWarning(lcUi).noquote() << "Error loading SVG: not a valid SVG" << m_options.assetPath;
                m_text.clear();
            } else {
                m_state = State::svg;
            }
        }
    }
    setAttribute(Qt::WA_TranslucentBackground);
    const QSize hint = sizeHint();
    setMinimumSize(hint);
    // Only the fallback icon's colour follows the theme; the SVG keeps the colours it was made with.
    m_theme = appThemeIsDarkMode().subscribe([this](bool) { update(); });
}

const QString& SvgColorChanger::svgText() const
{
    return m_text;
}

SvgColorChanger::~SvgColorChanger() = default;

QSize SvgColorChanger::sizeHint() const
{
    if (m_state == State::failed) {
        // The fallback icon is as large as the width, else the height, else 24.
        const int side = m_options.width.value_or(m_options.height.value_or(24));
        return {m_options.width.value_or(side), m_options.height.value_or(side)};
    }
    const QSize own = m_state == State::svg ? m_renderer->defaultSize()
                                            : m_raster.deviceIndependentSize().toSize();
    return {m_options.width.value_or(own.width()), m_options.height.value_or(own.height())};
}

void SvgColorChanger::paintFallback(QPainter& painter)
{
    const int side = m_options.width.value_or(m_options.height.value_or(24));
    const QColor color = m_options.color.value_or(appThemeIsDarkMode().value() ? QColor(0xF1F5F9) : QColor(0x1E293B));
    const QPixmap glyph = materialicons::pixmap(MaterialIcon::imageNotSupported, side, color, devicePixelRatioF());
    const QRect box(QPoint(0, 0), QSize(side, side));
    painter.drawPixmap(box.translated(rect().center() - box.center()), glyph);
}

void SvgColorChanger::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    switch (m_state) {
    case State::failed:
        paintFallback(painter);
        return;
    case State::raster:
        painter.drawPixmap(fittedRect(m_raster.deviceIndependentSize(), rect(), m_options.fit), m_raster,
                           QRectF(m_raster.rect()));
        return;
    case State::svg:
        break;
    }
    QSvgRenderer* svg = renderer();
    const QRectF target = fittedRect(svg->defaultSize(), rect(), m_options.fit);
    if (!m_options.color) {
        svg->render(&painter, target);
        return;
    }
    // Tint: every drawn pixel takes the colour and keeps its own opacity.
    const qreal dpr = devicePixelRatioF();
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        svg->render(&lp, target);
        lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        lp.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), *m_options.color);
    }
    painter.drawImage(QPointF(0, 0), layer);
}
