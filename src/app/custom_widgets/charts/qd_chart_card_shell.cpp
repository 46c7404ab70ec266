/*
 * Lays out and paints the frame that chart cards share, along with the legend chips and the empty
 * state that go into it. Lengths and font sizes pass through the size scaler, and a chip's size
 * hint adds up the same design numbers its painting uses, so the two must change together. The
 * shell builds its children in its constructor from the options it keeps; its paintEvent then
 * draws surface, accent strip and divider line beneath them. A tap on a toggle tile goes straight
 * to the owner's onTypeChanged and leaves the shell as it is.
 */
#include "app/custom_widgets/charts/qd_chart_card_shell.h"

#include <algorithm>

#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/custom_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

double qdChartPx(double length)
{
    return customSizeScaler(length);
}

// Takes the unscaled design size: the scaler is applied here, so a size already passed through
// qdChartPx would be scaled twice. The colour stays empty because a QFont carries none; the
// painting code sets its own pen.
QFont qdChartFont(double size, int weight)
{
    return TextStyle{.color = {}, .weight = weight, .size = qdChartPx(size)}.font();
}

double qdAxisLabelBoxLeft(double centre, double boxWidth, double viewWidth)
{
    const double left = centre - boxWidth / 2;
    // A box at least as wide as the view starts at 0 and runs over on the right. Returning here
    // also keeps the clamp below valid, as its upper bound would be negative for a wider box. With
    // a view of 300 and a box of 60, a centre of 10 gives 0 instead of -20, and a centre of 290
    // gives 240 instead of 260.
    if (boxWidth >= viewWidth)
        return 0;
    return std::clamp(left, 0.0, viewWidth - boxWidth);
}

namespace qd_chart_card_shell_detail {

// Rounds to whole pixels for margins, fixed sizes and pixmaps, which take integers; painting uses
// qdChartPx directly and keeps the fraction.
int shellPx(double length)
{
    return int(std::lround(qdChartPx(length)));
}

// A soft glow under a legend swatch: the colour spread a little and offset downward.
void drawChipGlow(QPainter& p, const QRectF& box, double radius, const QColor& colour)
{
    // The painter is left without a pen on return. Both legend chips count on this when they fill
    // their swatch right after the glow: a pen still set would outline it.
    p.setPen(Qt::NoPen);
    QColor faint = colour;
    // The rings overlap, each at a third of the colour's alpha: the rim gets one layer and the
    // middle three, so the glow fades outward without a blur effect. The swatch has to be painted
    // afterwards, on top.
    for (int ring = 3; ring >= 1; --ring) {
        faint.setAlphaF(colour.alphaF() / 3);
        p.setBrush(faint);
        p.drawRoundedRect(box.translated(0, 1).adjusted(-ring * 0.5, -ring * 0.5, ring * 0.5, ring * 0.5), radius + ring * 0.5,
                          radius + ring * 0.5);
    }
}

// The icon tile at the left of the header: the accent's soft tint, a faint accent border and the
// glyph in the accent.
class HeaderIconTile : public QWidget {
public:
    HeaderIconTile(MaterialIcon icon, QColor accent, bool compact, QWidget* parent)
        : QWidget(parent),
          m_icon(icon),
          m_accent(std::move(accent)),
          m_glyph(compact ? 15 : 16)
    {
        setObjectName(QStringLiteral("chartHeaderIcon"));
        const int side = shellPx(compact ? 28 : 30);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colourAtOpacity(m_accent, 0.25), 1));
        p.setBrush(QdChartTheme::accentSoft(m_accent));
        // A 1 pixel pen is centred on its path, so the half-pixel inset keeps the whole border
        // inside the widget; without it the outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), qdChartPx(8), qdChartPx(8));
        const int glyph = shellPx(m_glyph);
        const QPixmap pixmap = materialicons::pixmap(m_icon, glyph, m_accent, devicePixelRatioF());
        p.drawPixmap(QPoint((width() - glyph) / 2, (height() - glyph) / 2), pixmap);
    }

private:
    MaterialIcon m_icon;
    QColor m_accent;
    // A design size, scaled when painting; the tile's side, in contrast, is scaled once in the
    // constructor.
    int m_glyph;
};

CustomText* chartShellText(const QString& text, double size, int weight, bool strong, int maxLines, const char* name,
                           qreal letterSpacing, qreal lineHeight)
{
    CustomTextOptions options;
    // The style is handed over as a function, so the theme colour and the scaler are read again at
    // each call. Its captures are plain copies, since it outlives this function's parameters.
    options.liveStyle = [size, weight, strong, letterSpacing, lineHeight] {
        return TextStyle{.color = strong ? QdChartTheme::textStrong() : QdChartTheme::textMuted(),
                         .weight = weight,
                         .size = qdChartPx(size),
                         .letterSpacing = letterSpacing,
                         .lineHeight = lineHeight};
    };
    options.maxLines = maxLines;
    options.overflow = TextOverflow::Ellipsis;
    // Created without a parent; the label gets one when the layout holding it is attached to the
    // shell's column.
    auto* label = new CustomText(text, options);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace qd_chart_card_shell_detail

using namespace qd_chart_card_shell_detail;

QdChartEmptyState::QdChartEmptyState(const QString& message, QWidget* parent) : QWidget(parent), m_message(message)
{
    setObjectName(QStringLiteral("chartEmptyState"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shellPx(12), 0, shellPx(12), 0);
    // The equal stretches above and below share the spare height, which centres the message
    // vertically in whatever height the body area has.
    layout->addStretch();
    layout->addWidget(new NoRecordBody(QStringLiteral("No data yet"), message, nullptr, 72));
    layout->addStretch();
}

QdChartDotLegend::QdChartDotLegend(const QColor& color, const QString& label, QWidget* parent)
    : QWidget(parent),
      m_color(color),
      m_label(label)
{
    setObjectName(QStringLiteral("chartDotLegend"));
    setAccessibleName(label);
    // Fixed in both directions holds the chip at its size hint. paintEvent draws the label without
    // eliding it, so a narrower chip would cut the name off.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A repaint is enough on a theme change, because the dot and text colours are looked up inside
    // paintEvent and not stored.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QColor QdChartDotLegend::dotColor() const
{
    return QdChartTheme::enhanceSeriesColor(m_color);
}

QSize QdChartDotLegend::sizeHint() const
{
    // The font must be the one paintEvent draws with, or the measured width no longer fits the
    // text. Besides the label, the width is 10 + 10 inset, 8 dot and 6 gap, 34 design units in
    // all; the sum is rounded up so the last letter keeps its room.
    const QFontMetricsF metrics(qdChartFont(11, 600));
    const double w = qdChartPx(10) * 2 + qdChartPx(8) + qdChartPx(6) + metrics.horizontalAdvance(m_label);
    const double h = qdChartPx(5) * 2 + std::max(qdChartPx(8), metrics.height());
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void QdChartDotLegend::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor e = dotColor();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colourAtOpacity(e, 0.22), 1));
    p.setBrush(colourAtOpacity(e, 0.1));
    // Capping the radius at half the height turns the ends into half circles on a chip lower than
    // 40 design units.
    p.drawRoundedRect(box, std::min(qdChartPx(20), box.height() / 2), std::min(qdChartPx(20), box.height() / 2));
    const double dot = qdChartPx(8);
    const QRectF dotBox(qdChartPx(10), (height() - dot) / 2, dot, dot);
    drawChipGlow(p, dotBox, dot / 2, colourAtOpacity(e, 0.4));
    p.setBrush(e);
    p.drawEllipse(dotBox);
    p.setFont(qdChartFont(11, 600));
    p.setPen(QdChartTheme::textStrong());
    const QRectF textBox(dotBox.right() + qdChartPx(6), 0, width() - dotBox.right() - qdChartPx(6), height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_label);
}

QdChartPillLegendRow::QdChartPillLegendRow(const QString& label, const QColor& color, const QString& trailing, QWidget* parent)
    : QWidget(parent),
      m_label(label),
      m_color(color),
      m_trailing(trailing)
{
    setObjectName(QStringLiteral("chartPillLegendRow"));
    // Carries the full label, so assistive tools read the whole name even where the drawn one is
    // cut.
    setAccessibleName(label + QLatin1Char(' ') + trailing);
    // Maximum lets a layout make the row narrower than its hint but not wider, so a short row does
    // not stretch across the legend.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

void QdChartPillLegendRow::setLabelUncapped(bool uncapped)
{
    if (m_uncapped == uncapped)
        return;
    m_uncapped = uncapped;
    // The size hint depends on the flag, so the layout has to ask for it again; a repaint alone
    // would keep the old width.
    updateGeometry();
    update();
}

double QdChartPillLegendRow::fixedWidth() const
{
    const QFontMetricsF trailing(qdChartFont(12, 700));
    // Insets of 8 on both sides, the 8 swatch and a 6 gap before and after the label make 36
    // design units. The trailing text is measured at weight 700, as it is drawn.
    return qdChartPx(8) * 2 + qdChartPx(8) + qdChartPx(6) + qdChartPx(6) + trailing.horizontalAdvance(m_trailing);
}

QString QdChartPillLegendRow::shownLabel() const
{
    const QFontMetricsF metrics(qdChartFont(12, 600));
    // The capped label does not depend on the row's width, while the uncapped one follows it. At
    // scale 1, an uncapped row 200 wide with 40 of trailing text leaves 200 - 1 - 76 = 123 for the
    // label; a row too narrow for its fixed parts leaves 0.
    if (!m_uncapped)
        return metrics.elidedText(m_label, Qt::ElideRight, qdChartPx(140));
    // The room the row was given, less what the chip needs besides its label.
    return metrics.elidedText(m_label, Qt::ElideRight, std::max(0.0, width() - 1 - fixedWidth()));
}

QSize QdChartPillLegendRow::sizeHint() const
{
    const QFontMetricsF label(qdChartFont(12, 600));
    // Uncapped, the full label is measured instead of shownLabel, which reads the current width.
    // Otherwise a row once squeezed would keep asking for its squeezed width and not grow back.
    const double w = fixedWidth() + label.horizontalAdvance(m_uncapped ? m_label : shownLabel());
    const double h = qdChartPx(5) * 2 + std::max(label.height(), qdChartPx(8)) + qdChartPx(4);
    // The extra pixel is the one shownLabel takes off again, so a row given exactly its hint shows
    // its label uncut despite rounding.
    return {int(std::ceil(w)) + 1, int(std::ceil(h))};
}

void QdChartPillLegendRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The chip leaves 4 below it, so rows stacked in a list keep apart.
    const QRectF chip = QRectF(0, 0, width(), height() - qdChartPx(4)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colourAtOpacity(m_color, 0.22), 1));
    p.setBrush(colourAtOpacity(m_color, 0.1));
    p.drawRoundedRect(chip, qdChartPx(8), qdChartPx(8));
    const double swatch = qdChartPx(8);
    const QRectF swatchBox(qdChartPx(8), chip.center().y() - swatch / 2, swatch, swatch);
    drawChipGlow(p, swatchBox, qdChartPx(2), colourAtOpacity(m_color, 0.35));
    p.setBrush(m_color);
    p.drawRoundedRect(swatchBox, qdChartPx(2), qdChartPx(2));
    p.setPen(QdChartTheme::textStrong());
    p.setFont(qdChartFont(12, 600));
    const double labelLeft = swatchBox.right() + qdChartPx(6);
    const QString label = shownLabel();
    // Measured with the painter's current font, so this has to come after the label font is set
    // and before the switch to the bolder one.
    const double labelWidth = QFontMetricsF(p.font()).horizontalAdvance(label);
    p.drawText(QRectF(labelLeft, chip.top(), labelWidth + 1, chip.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    p.setFont(qdChartFont(12, 700));
    // The trailing text follows the label as drawn, not the right edge, so an elided label leaves
    // no hole before it.
    const double trailingLeft = labelLeft + labelWidth + qdChartPx(6);
    p.drawText(QRectF(trailingLeft, chip.top(), chip.right() - trailingLeft, chip.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_trailing);
}

QdChartCardShell::QdChartCardShell(Options options, QWidget* body, QWidget* legend, QdChartEmptyState* emptyState,
                                   QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("chartCardShell"));
    setFixedHeight(shellPx(m_options.height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(qdChartPx(16));
    shadow->setOffset(0, qdChartPx(4));
    shadow->setColor(colourAtOpacity(AppColors::blackStatic(), 0.04));
    setGraphicsEffect(shadow);

    const bool compact = m_options.compact;
    auto* column = new QVBoxLayout(this);
    // The top margin is the accent strip's 3.5 rounded up, 4 pixels at scale 1, so that no child
    // covers the strip painted there.
    column->setContentsMargins(0, int(std::ceil(qdChartPx(3.5))), 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    // A subtitle of blanks counts as none: no label is made, and the header keeps its larger
    // bottom margin.
    const bool subtitled = !m_options.subtitle.trimmed().isEmpty();
    header->setContentsMargins(shellPx(compact ? 12 : 16), shellPx(compact ? 10 : 12), shellPx(compact ? 12 : 16),
                               shellPx(subtitled ? 8 : (compact ? 10 : 12)));
    header->setSpacing(0);
    header->addWidget(new HeaderIconTile(headerIcon(), m_options.accentColor, compact, this), 0, Qt::AlignTop);
    header->addSpacing(shellPx(8));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(chartShellText(m_options.title, compact ? 14 : 18, 700, true, compact ? 2 : 1, "chartTitle", -0.2, 1.2));
    if (subtitled) {
        titles->addSpacing(shellPx(3));
        titles->addWidget(chartShellText(m_options.subtitle.trimmed(), 11, 400, false, 1, "chartSubtitle", 0, 1.25));
    }
    // The titles take the spare width, which pushes the toggle tiles to the right edge.
    header->addLayout(titles, 1);
    if (m_options.showTypeToggle) {
        header->addSpacing(shellPx(8));
        m_barTile = buildToggleTile(QdBarLineChartType::bar, MaterialIcon::barChart);
        header->addWidget(m_barTile, 0, Qt::AlignTop);
        header->addSpacing(shellPx(6));
        m_lineTile = buildToggleTile(QdBarLineChartType::line, MaterialIcon::showChart);
        header->addWidget(m_lineTile, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    // The owner's control (a period filter) on a line of its own under the title, at the right,
    // so a phone-wide card keeps its title readable beside the toggle.
    if (m_options.headerAction) {
        auto* actions = new QHBoxLayout;
        actions->setContentsMargins(shellPx(compact ? 12 : 16), 0, shellPx(compact ? 12 : 16), shellPx(8));
        actions->addStretch(1);
        // From here on the control is destroyed with the shell. An owner that wants to keep it
        // longer has to give it another parent before the shell is deleted.
        m_options.headerAction->setParent(this);
        actions->addWidget(m_options.headerAction);
        column->addLayout(actions);
    }

    auto* divider = new QWidget(this);
    // The widget just holds one pixel of height in the column. paintEvent finds it by this name
    // and fills its geometry, so the name must be the same in both places.
    divider->setObjectName(QStringLiteral("chartDivider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(false);
    column->addWidget(divider);

    QWidget* shown = emptyState ? static_cast<QWidget*>(emptyState) : body;
    // A body that is not shown enters no layout and would be left without an owner, so it is
    // disposed of here. The caller must not use its pointer afterwards.
    if (emptyState && body)
        body->deleteLater();
    // With neither body nor empty state, the stretch takes the free height, keeping the header at
    // the top and the legend at the bottom.
    if (shown)
        column->addWidget(shown, 1);
    else
        column->addStretch(1);
    if (legend) {
        // Replaces any object name the legend came with, including the one a legend chip gives
        // itself.
        legend->setObjectName(QStringLiteral("chartLegend"));
        column->addWidget(legend);
    }
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

MaterialIcon QdChartCardShell::headerIcon() const
{
    if (m_options.icon)
        return *m_options.icon;
    if (m_options.showTypeToggle)
        return m_options.chartType == QdBarLineChartType::line ? MaterialIcon::showChart : MaterialIcon::barChart;
    return MaterialIcon::donutLarge;
}

CustomIcon* QdChartCardShell::buildToggleTile(QdBarLineChartType type, MaterialIcon icon)
{
    // Selection is read once, while the tile is built, and decides the glyph, fill and border
    // colours. A tap does not restyle the tiles.
    const bool selected = m_options.chartType == type;
    const QColor accent = m_options.accentColor;
    auto* glyph = new QLabel;
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setPixmap(
        materialicons::pixmap(icon, shellPx(16), selected ? accent : QdChartTheme::textMuted(), devicePixelRatioF()));
    CustomIcon::Options tile;
    tile.kind = ImageType::customWidget;
    tile.customWidget = glyph;
    // The tile is 30 across: the 16 icon and 7 of padding on each side.
    tile.width = qdChartPx(16);
    tile.height = qdChartPx(16);
    tile.padding = QMargins(shellPx(7), shellPx(7), shellPx(7), shellPx(7));
    tile.decoration = BoxDecoration{.color = selected ? QdChartTheme::accentSoft(accent) : QdChartTheme::cardSurface(),
                                    .radius = qdChartPx(8),
                                    .borderColor = selected ? accent : AppColors::instance().borderStrong,
                                    .borderWidth = 1.5};
    tile.hoverScale = 1;
    tile.clickCursor = true;
    // The handler holds copies of the callback and the type. The test is needed because calling an
    // empty std::function throws.
    tile.onTap = [callback = m_options.onTypeChanged, type] {
        if (callback)
            callback(type);
    };
    auto* widget = new CustomIcon(std::move(tile), this);
    widget->setObjectName(type == QdBarLineChartType::bar ? QStringLiteral("chartToggleBar") : QStringLiteral("chartToggleLine"));
    widget->setAccessibleName(type == QdBarLineChartType::bar ? QStringLiteral("Bar chart") : QStringLiteral("Line chart"));
    return widget;
}

void QdChartCardShell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qdChartPx(14);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, QdChartTheme::cardSurface());
    p.save();
    // The clip trims the strip to the card's rounded top corners. It is lifted before the border
    // is drawn, since it would cut away the outer half of the border's pen.
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, width(), qdChartPx(3.5)), m_options.accentColor);
    // The divider is a direct child, so its geometry is already in the shell's coordinates.
    if (auto* divider = findChild<QWidget*>(QStringLiteral("chartDivider")))
        p.fillRect(divider->geometry(), AppColors::instance().borderStrong);
    p.restore();
    p.setPen(QPen(QdChartTheme::cardBorder(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}
