/*
 * Draws a selectable tile by hand and sizes it from the same text measurements. One animated level
 * from 0 to 1 drives the look: setSelected moves it, each step asks for a repaint, and paintEvent
 * blends border, fill and mark from it. The hover fill and the chip's colours switch at once
 * instead. Height and painting both take their lines from descriptionLines and their room from
 * textWidth, so they have to change together. The shadow falls outside the tile's own rectangle,
 * so paintChoiceTileShadows draws it on the holder, and the tile repaints its parent whenever the
 * shadow may change.
 */
#include "app/custom_widgets/controls/popup_choice_tile.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

constexpr int kPad = 12;
constexpr int kMark = 22;
constexpr int kGap = 10;

QFont tileTitleFont()
{
    return dialog_parts::dialogFont(14, QFont::DemiBold);
}

QFont tileSmallFont()
{
    return dialog_parts::dialogFont(12, QFont::Normal);
}

// Blends each channel in a straight line, alpha included: t = 0 gives `from`, 1 gives `to`, and
// 0.5 the point halfway. t is expected to stay within 0 to 1.
QColor choiceMix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

PosPopupChoiceTile::PosPopupChoiceTile(Look look, QWidget* parent) : QAbstractButton(parent), m_look(std::move(look))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_look.title);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A narrow tile may wrap its description to a second line, so the layout has to ask for the
    // height at each width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_level = std::make_unique<KitMotion>(0, [this](qreal) {
        update();
        if (m_look.selectedShadow && parentWidget())
            parentWidget()->update();
    });
}

// Defined here, where KitMotion is a complete type, because the unique_ptr needs that to delete
// the motion.
PosPopupChoiceTile::~PosPopupChoiceTile() = default;

qreal PosPopupChoiceTile::selectedLevel() const
{
    return m_level->value();
}

void PosPopupChoiceTile::setSelected(bool selected)
{
    // Setting the same state again must not restart a move under way.
    if (m_selected == selected)
        return;
    // A change during a move starts from the level reached so far: a tile deselected at 0.6 fades
    // from 0.6 to 0 without a jump.
    m_selected = selected;
    // A tile not drawn yet takes its look at once; a shown one changes over the look's time.
    if (m_drawn && m_look.change.count() > 0)
        m_level->animateTo(selected ? 1 : 0, m_look.change, m_look.curve);
    else
        m_level->jumpTo(selected ? 1 : 0);
    // Needed beside the motion's own repaints: an animated move reports nothing before its first
    // tick, while the chip's colours and the hover fill follow m_selected at once.
    update();
    if (m_look.selectedShadow && parentWidget())
        parentWidget()->update();
}

// Looks at direct children only. Their geometry is in the holder's coordinates, so `painter` has
// to be the holder's own, used in its paint event; the tiles paint after their parent and cover
// the inner part of each shadow.
void paintChoiceTileShadows(QWidget& holder, QPainter& painter)
{
    for (QObject* child : holder.children()) {
        auto* tile = dynamic_cast<PosPopupChoiceTile*>(child);
        if (!tile || !tile->isVisible() || !tile->look().selectedShadow || tile->selectedLevel() <= 0)
            continue;
        QColor shadow = AppColors::primary();
        // The opacity follows the level: halfway through a change it is 0.30 * 0.5 = 0.15.
        shadow.setAlphaF(float(0.30 * tile->selectedLevel()));
        paintCardShadow(painter, QRectF(tile->geometry()).adjusted(2, 2, -2, -2), CardCorners::all(10),
                        {shadow, QPointF(0, customSizeScaler(4)), customSizeScaler(6), 0});
    }
}

// What is left for text after the padding on both sides, the mark and its gap and, with a chip,
// the chip and another gap. At width 260 without a chip: 260 - (24 + 22 + 10) = 204. The floor of
// 40 keeps a very narrow tile from getting a zero or negative text width.
int PosPopupChoiceTile::textWidth(int width) const
{
    int used = 2 * kPad + kMark + kGap;
    if (!m_look.chip.isEmpty())
        used += QFontMetrics(tileSmallFont()).horizontalAdvance(m_look.chip) + 16 + kGap;
    return std::max(40, width - used);
}

QStringList PosPopupChoiceTile::descriptionLines(int width) const
{
    const QString text = m_look.description.trimmed();
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics(tileSmallFont());
    const int available = textWidth(width);
    QStringList lines;
    // Words fill each line greedily, and runs of spaces count as one. A word wider than the room
    // gets a line of its own, which the last loop shortens.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= available)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    // At most two lines; the second ends with an ellipsis when text was left out.
    if (lines.size() > 2) {
        // The first word of the third line did not fit on the second, so the two joined are too
        // wide for certain, and eliding keeps as much of them as fits before the ellipsis.
        lines = QStringList{lines[0], lines[1] + QStringLiteral(" ") + lines[2]};
        lines[1] = metrics.elidedText(lines[1] + QStringLiteral("…"), Qt::ElideRight, available);
    }
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, available);
    return lines;
}

int PosPopupChoiceTile::heightForWidth(int width) const
{
    const int title = QFontMetrics(tileTitleFont()).height();
    const int small = QFontMetrics(tileSmallFont()).height();
    // The sums mirror the steps of y in paintEvent: padding, title, description lines, then 2 and
    // a line for a price, and room for the stock pill. A change to one has to be made in the
    // other, or the text no longer fits the tile.
    int height = kPad + title;
    height += static_cast<int>(descriptionLines(width).size()) * small;
    if (!m_look.price.isEmpty())
        height += small + 2;
    if (m_look.stockLabel && !m_look.stockLabel->isEmpty())
        height += 22;
    // The floor leaves the mark its padding in a tile with little text: 22 + 2 * 12 = 46.
    return std::max(height + kPad, kMark + 2 * kPad);
}

QSize PosPopupChoiceTile::sizeHint() const
{
    const int width = 260;
    return {width, heightForWidth(width)};
}

QSize PosPopupChoiceTile::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

void PosPopupChoiceTile::paintEvent(QPaintEvent*)
{
    const AppColors& colors = AppColors::instance();
    const QColor primary = AppColors::primary();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Never cleared: from the first paint on, setSelected may animate.
    m_drawn = true;
    const qreal t = m_level->value();
    // The border widens with the level: with selectedBorder 1.5 and t = 0.5 it is 1.25.
    const qreal line = 1.0 + (m_look.selectedBorder - 1.0) * t;
    // A stroke lies half on each side of its path, so the box is inset by half the line, and half
    // a pixel more, to keep the border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(line / 2 + 0.5, line / 2 + 0.5, -line / 2 - 0.5, -line / 2 - 0.5);
    QColor fill = choiceMix(colors.cardSurface, colourAtOpacity(primary, 0.10), t);
    // The wash replaces the blended fill, so a tile deselected under the pointer shows it at once
    // while the border and mark still fade.
    if (m_hovered && !m_selected)
        fill = colourAtOpacity(primary, m_look.hoverTint);
    painter.setPen(QPen(choiceMix(colors.borderSoft, primary, t), line));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 10, 10);
    if (hasFocus())
        kit::paintFocusRing(painter, box, 10);

    // The selection mark: a neutral outline filling with the brand colour and its white check.
    const int markX = m_look.markTrailing ? width() - kPad - kMark : kPad;
    const QRectF mark(markX, (height() - kMark) / 2.0, kMark, kMark);
    // The outline thins from 2 to 1 as the fill comes in behind it.
    painter.setPen(QPen(choiceMix(colors.gray400, primary, t), 2 - t));
    painter.setBrush(t > 0 ? QBrush(colourAtOpacity(primary, t)) : QBrush(Qt::NoBrush));
    if (m_look.roundMark)
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
    else
        painter.drawRoundedRect(mark.adjusted(1, 1, -1, -1), 5, 5);
    if (t > 0) {
        // The three points are fixed distances from the mark's edges, chosen for a mark of kMark;
        // another size would change the shape of the check.
        QPainterPath check;
        check.moveTo(mark.left() + 6, mark.center().y());
        check.lineTo(mark.left() + 10, mark.bottom() - 7);
        check.lineTo(mark.right() - 5, mark.top() + 7);
        painter.setPen(QPen(colourAtOpacity(AppColors::whiteStatic(), t), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    }

    // Title, description, price, stock.
    const int textX = m_look.markTrailing ? kPad : kPad + kMark + kGap;
    const int available = textWidth(width());
    int y = kPad;
    painter.setFont(tileTitleFont());
    const QFontMetrics titleMetrics(tileTitleFont());
    painter.setPen(dialog_parts::foreground());
    painter.drawText(QRect(textX, y, available, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_look.title, Qt::ElideRight, available));
    y += titleMetrics.height();
    painter.setFont(tileSmallFont());
    const QFontMetrics small(tileSmallFont());
    painter.setPen(colors.shade500);
    for (const QString& line : descriptionLines(width())) {
        painter.drawText(QRect(textX, y, available, small.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += small.height();
    }
    if (!m_look.price.isEmpty()) {
        y += 2;
        QFont priceFont = tileSmallFont();
        priceFont.setWeight(QFont::DemiBold);
        painter.setFont(priceFont);
        painter.setPen(primary);
        painter.drawText(QRect(textX, y, available, small.height()), Qt::AlignLeft | Qt::AlignVCenter, m_look.price);
        y += small.height();
    }
    if (m_look.stockLabel && !m_look.stockLabel->isEmpty()) {
        const PosPillLook pill = PosCatalogStockPill::lookFor(m_look.stockLow, m_look.stockOut);
        const QSizeF size = pos_pills::size(*m_look.stockLabel, pill, available);
        pos_pills::paint(painter, QRectF(QPointF(textX, y + 3), size), *m_look.stockLabel, pill);
    }

    // The price chip.
    if (!m_look.chip.isEmpty()) {
        // The same 16 as in textWidth, 8 at each end of the text. With a leading mark the tile's
        // text then stops kGap before the chip.
        const int chipWidth = small.horizontalAdvance(m_look.chip) + 16;
        const QRectF chip(width() - kPad - chipWidth, (height() - 24) / 2.0, chipWidth, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? colourAtOpacity(primary, 0.16) : colors.gray200);
        painter.drawRoundedRect(chip, 12, 12);
        QFont chipFont = tileSmallFont();
        chipFont.setWeight(QFont::DemiBold);
        painter.setFont(chipFont);
        painter.setPen(m_selected ? primary : dialog_parts::foreground());
        painter.drawText(chip, Qt::AlignCenter, m_look.chip);
    }
}

void PosPopupChoiceTile::keyPressEvent(QKeyEvent* event)
{
    // Enter chooses the tile under the focus, as Space does, instead of reaching the dialog's
    // default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Emits clicked as a mouse tap does; m_selected stays as it is until setSelected is called
        // from outside.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PosPopupChoiceTile::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PosPopupChoiceTile::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
