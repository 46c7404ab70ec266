/*
 * Measures and paints small labelled pills, either on a caller's painter or through two thin
 * widgets. The lookFor functions choose a look (colours, font size, greatest width), and the same
 * look and label then have to reach both size and paint for the text to fit. The pill's box is
 * kept as a drawing between paints, while its label is drawn anew. The book-now chip has a similar
 * split: bookNowBox measures it and paintBookNow draws into that box.
 */
#include "app/custom_widgets/visuals/catalog_pills.h"

#include "app/custom_widgets/visuals/kept_drawing.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

constexpr qreal kPillPaddingX = 6;
constexpr qreal kPillPaddingY = 2;
// Multiplies the font's full height, not its pixel size.
constexpr qreal kPillLineHeight = 1.1;

QColor argb(QRgb value, qreal opacity = 1.0)
{
    return colourAtOpacity(QColor::fromRgba(value), opacity);
}

QFont pillFont(const PosPillLook& look)
{
    return TextStyle{look.colors.text, 600, customSizeScaler(look.fontSize)}.font();
}

// Asked for at each call because these shades come from the current palette, unlike the fixed
// green below.
PosPillColors neutralPillColors()
{
    const AppColors& palette = AppColors::instance();
    return {palette.shade100, palette.borderSoft, palette.shade700};
}

const PosPillColors kGreen{argb(0xFFECFDF3), argb(0xFF99FDD0, 0.65), argb(0xFF15803D)};

} // namespace

// A negative `available` sets no limit beyond the look's own. At a scale of 1 a label 70 wide
// needs 70 + 12 + 2 = 84, the 2 being the border on both sides. With 60 available the result is
// 60, and paint shortens the label.
QSizeF pos_pills::size(const QString& label, const PosPillLook& look, qreal available)
{
    const QFontMetricsF metrics(pillFont(look));
    qreal width = metrics.horizontalAdvance(label) + 2 * customSizeScaler(kPillPaddingX) + 2;
    qreal limit = customSizeScaler(look.maxWidth);
    if (available >= 0)
        limit = std::min(limit, available);
    width = std::min(width, limit);
    // A font height of 12 gives 13.2 + 4 + 2 = 19.2, rounded up to 20.
    const qreal height = metrics.height() * kPillLineHeight + 2 * customSizeScaler(kPillPaddingY) + 2;
    return {std::ceil(width), std::ceil(height)};
}

void pos_pills::paint(QPainter& painter, const QRectF& box, const QString& label, const PosPillLook& look)
{
    // The painter belongs to the caller, so its pen, font and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = box.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = customSizeScaler(5);
    // A grid shows the same few pills on its tiles: each one's box is drawn once and copied (its
    // label is drawn on it each time).
    QByteArray key = QByteArrayLiteral("pos-pill");
    // Whatever changes the look of the box belongs in the key, or one pill could be shown with
    // another's drawing. The text colour stays out because the kept part holds no text.
    kit::addToKey(key, radius);
    kit::addToKey(key, look.colors.background.rgba());
    kit::addToKey(key, look.colors.border.rgba());
    // The kept area reaches a pixel beyond the box to leave room for smoothed edges.
    kit::paintKept(painter, key, box.adjusted(-1, -1, 1, 1), [&](QPainter& onto) {
        QPainterPath path;
        path.addRoundedRect(pill, radius, radius);
        onto.fillPath(path, look.colors.background);
        onto.setPen(QPen(look.colors.border, 1));
        onto.drawPath(path);
    });
    const QFont font = pillFont(look);
    painter.setFont(font);
    painter.setPen(look.colors.text);
    // A box from size leaves a pixel to spare: a label of 70 gets a box of 84, a pill of 83 and 71
    // for its text. The ellipsis therefore appears only where the width was limited.
    const QRectF text = pill.adjusted(customSizeScaler(kPillPaddingX), 0, -customSizeScaler(kPillPaddingX), 0);
    const QString shown = QFontMetricsF(font).elidedText(label, Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

PosPillLook PosCatalogTypePill::lookFor(const QString& label)
{
    struct Row {
        const char* label;
        PosPillColors colors;
    };
    static const Row rows[] = {
        {"Simple", kGreen},
        {"Deal", {argb(0xFFFFF7ED), argb(0xFFFED7AA), argb(0xFFFD7E14)}},
        {"Deal/Variation", {argb(0xFFF3E8FF), argb(0xFFE9D5FF), argb(0xFF6B21A8)}},
        {"Variation", {argb(0xFFCDE1FF), argb(0xFF2563EB, 0.35), argb(0xFF1D4ED8)}},
        {"Composite", {argb(0xFFECFEFF), argb(0xFFA5F3FC), argb(0xFF0E7490)}},
        {"Composite/Variation", {argb(0xFFE0E7FF), argb(0xFFC7D2FE), argb(0xFF4338CA)}},
        {"Composite/Deal", {argb(0xFFE0E7FF), argb(0xFFC7D2FE), argb(0xFF4338CA)}},
    };
    // Starts from the neutral colours, which remain when no row matches. The comparison is exact,
    // capitals included.
    PosPillLook look;
    look.colors = neutralPillColors();
    for (const Row& row : rows)
        if (label == QLatin1String(row.label))
            look.colors = row.colors;
    // Goes by the slash alone, so a combined label missing from the table is set smaller too.
    look.fontSize = label.contains(QLatin1Char('/')) ? 8.5 : 10;
    look.maxWidth = 92;
    return look;
}

PosCatalogTypePill::PosCatalogTypePill(QString label, QWidget* parent) : QWidget(parent), m_label(std::move(label))
{
    setObjectName(QStringLiteral("posCatalogTypePill"));
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize PosCatalogTypePill::sizeHint() const
{
    // size has already rounded up to whole numbers, so the conversion cuts nothing off.
    return pos_pills::size(m_label, lookFor(m_label)).toSize();
}

void PosCatalogTypePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    pos_pills::paint(painter, rect(), m_label, lookFor(m_label));
}

PosPillLook PosCatalogStockPill::lookFor(bool low, bool out)
{
    PosPillLook look;
    look.fontSize = 9;
    look.maxWidth = 110;
    // Out of stock is tested first and wins when both flags are set.
    if (out)
        look.colors = {argb(0xFFFFF5F5), argb(0xFFEF4444), argb(0xFFDC2626)};
    else if (low)
        look.colors = {argb(0xFFFFF4E5), argb(0xFFFCD34D), argb(0xFFB45309)};
    else
        look.colors = kGreen;
    return look;
}

PosCatalogStockPill::PosCatalogStockPill(QString label, bool low, bool out, QWidget* parent)
    : QWidget(parent),
      m_label(std::move(label)),
      m_low(low),
      m_out(out)
{
    setObjectName(QStringLiteral("posCatalogStockPill"));
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize PosCatalogStockPill::sizeHint() const
{
    return pos_pills::size(m_label, lookFor(m_low, m_out)).toSize();
}

void PosCatalogStockPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    pos_pills::paint(painter, rect(), m_label, lookFor(m_low, m_out));
}

namespace {

// Shared by measuring and painting, so that the chip is as wide as its words need.
QFont bookNowFont()
{
    return TextStyle{QColor(), 600, customSizeScaler(11)}.font();
}

} // namespace

QRectF pos_pills::bookNowBox(const QRectF& area, Qt::Alignment alignment)
{
    const qreal icon = customSizeScaler(14);
    const qreal pad = customSizeScaler(8);
    const qreal height = customSizeScaler(24);
    // At a scale of 1 a text 50 wide gives 8 + 14 + 4 + 50 + 8 = 84. The width is held to the
    // area's below, but the height stays at the scaled 24 even in a lower area.
    const qreal width = pad + icon + customSizeScaler(4) + QFontMetricsF(bookNowFont()).horizontalAdvance(kBookNow) + pad;
    // Any alignment without AlignHCenter starts at the left edge; vertically the chip is centred
    // in either case.
    const qreal x = (alignment & Qt::AlignHCenter) ? area.center().x() - width / 2 : area.left();
    return QRectF(x, area.center().y() - height / 2, std::min(width, area.width()), height);
}

QRectF pos_pills::paintBookNow(QPainter& painter, const QRectF& area, Qt::Alignment alignment)
{
    const QRectF chip = bookNowBox(area, alignment);
    const qreal icon = customSizeScaler(14);
    const qreal pad = customSizeScaler(8);
    const qreal height = chip.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor button = AppColors::colorButton();
    painter.setPen(QPen(button, 1));
    painter.setBrush(colourAtOpacity(button, 0.08));
    painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), height / 2, height / 2);
    // The icon is a character of an icon font, drawn as text. The size is cut to whole pixels, so
    // 15.4 becomes 15, while its box keeps the full width.
    painter.setFont(materialicons::font(int(icon)));
    painter.setPen(button);
    const QRectF iconBox(chip.left() + pad, chip.top(), icon, height);
    painter.drawText(iconBox, Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::restaurant))));
    painter.setFont(bookNowFont());
    painter.drawText(QRectF(iconBox.right() + customSizeScaler(4), chip.top(), chip.right() - iconBox.right(), height),
                     Qt::AlignVCenter | Qt::AlignLeft, kBookNow);
    painter.restore();
    return chip;
}
