/*
 * Lets the owner decide which tile of a row is chosen and paints each tile by hand. A click only
 * passes the tile's key to onSelect; the look changes once the owner calls setSelected, which goes
 * through setChosen into a KitMotion. That motion's value, 0 to 1, blends the border, tint, ink
 * and badge in paintEvent. The label, the badge and the painting all take their geometry from
 * bodyRect, so a change there moves them together. Colours are read while painting, so a change of
 * theme needs only a repaint.
 */
#include "app/custom_widgets/controls/choice_tiles.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>

namespace kit {

namespace choice_tiles {

constexpr int kBadge = 18;     // the check badge's diameter
constexpr int kOverhang = 6;   // how far the badge stands outside the body
constexpr int kPad = 10;       // inside the body, around the glyph and the label
constexpr int kGap = 4;        // between the glyph and the label
constexpr fw::Millis kEase{180};

// Straight-line blend of each channel, alpha included: t = 0 gives from, t = 1 gives to, and red
// 0.2 to 1.0 at t = 0.5 gives 0.6. t is not clamped here, so callers keep it within 0 to 1.
QColor mixed(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// The weight does not blend: it jumps from Medium to DemiBold when chosen reaches 0.5. Code that
// measures passes 1.0 to get the wider font.
QFont labelFont(const QFont& base, qreal chosen)
{
    QFont f = base;
    f.setPixelSize(13);
    f.setWeight(chosen >= 0.5 ? QFont::DemiBold : QFont::Medium);
    return f;
}

QFont glyphFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(18);
    return f;
}

} // namespace choice_tiles

// The choice has been moved into m_choice by the time the body runs, so the body reads the member.
// The motion starts at 0, matching m_chosen = false.
ChoiceTile::ChoiceTile(TileChoice choice, QWidget* parent)
    : QAbstractButton(parent),
      m_choice(std::move(choice)),
      m_motion(std::make_unique<KitMotion>(0, [this](qreal) { update(); }))
{
    setText(m_choice.label);
    setAccessibleName(m_choice.label);
    // A click must not toggle anything in the button itself; m_chosen, set by the owner, is the
    // one record of the choice.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab (Space chooses); a press does not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    // Every tile of a row takes the same share of it, whatever its label.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Defined here because the header only forward-declares KitMotion, and unique_ptr needs the full
// type to delete it.
ChoiceTile::~ChoiceTile() = default;

void ChoiceTile::setChosen(bool chosen)
{
    // Setting the same state again must not start the easing anew, as setSelected visits every
    // tile on each call.
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    m_motion->animateTo(chosen ? 1.0 : 0.0, choice_tiles::kEase, QEasingCurve::OutCubic);
    update();
}

qreal ChoiceTile::chosenness() const
{
    return m_motion->value();
}

// For a widget of 96 by 80 the body is 88 by 72 at (1, 7). That leaves 7 free on the right and
// above for the badge, and 1 on the left and below.
QRectF ChoiceTile::bodyRect() const
{
    using namespace choice_tiles;
    // Room above and to the right for the rim of the badge that stands outside the body.
    return QRectF(1, kOverhang + 1, width() - kOverhang - 2, height() - kOverhang - 2);
}

QRectF ChoiceTile::badgeRect() const
{
    using namespace choice_tiles;
    const QRectF body = bodyRect();
    // The badge's centre sits inside the corner, so most of it covers the body and a rim stands out.
    const QPointF centre(body.right() - kBadge / 2.0 + kOverhang, body.top() + kBadge / 2.0 - kOverhang);
    // With the body's right edge at 89 and its top at 7, the centre is (86, 10) and the badge
    // covers 77 to 95 across and 1 to 19 down. The pixel left over in a 96 wide tile holds the
    // outer half of the badge's 1.5 wide outline.
    return QRectF(centre.x() - kBadge / 2.0, centre.y() - kBadge / 2.0, kBadge, kBadge);
}

QStringList ChoiceTile::labelLines() const
{
    using namespace choice_tiles;
    // Measured in the heavier font even when not chosen, so the line break stays put while the
    // weight changes.
    const QFontMetrics fm(labelFont(font(), 1.0));
    // A very narrow tile would otherwise give a zero or negative width to fit the text in.
    const int room = qMax(1, int(bodyRect().width()) - 2 * kPad);
    const QStringList words = m_choice.label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    for (; used < words.size(); ++used) {
        const QString tried = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        // The first word is accepted even when it is too wide, so the loop always moves on; that
        // word is cut below instead.
        if (!first.isEmpty() && fm.horizontalAdvance(tried) > room)
            break;
        first = tried;
    }
    // An empty label still yields one empty line.
    QStringList lines{fm.elidedText(first, Qt::ElideRight, room)};
    // Whatever did not fit on the first line goes on the second as one string, however many words
    // are left.
    if (used < words.size())
        lines.push_back(fm.elidedText(words.mid(used).join(QLatin1Char(' ')), Qt::ElideRight, room));
    return lines;
}

// Reserves two label lines whatever the label needs, so tiles with short and long labels ask for
// the same height. The last 2 is the one pixel bodyRect leaves above and below.
QSize ChoiceTile::sizeHint() const
{
    using namespace choice_tiles;
    const QFontMetrics label(labelFont(font(), 1.0));
    const QFontMetrics glyph(glyphFont(font()));
    const int body = kPad + glyph.height() + kGap + 2 * label.height() + kPad;
    return QSize(96, body + kOverhang + 2);
}

QSize ChoiceTile::minimumSizeHint() const
{
    return QSize(64, sizeHint().height());
}

void ChoiceTile::paintEvent(QPaintEvent*)
{
    using namespace choice_tiles;
    // Read once, so every part of this frame shows the same step of the easing.
    const qreal t = chosenness();
    const bool dark = ThemeState::instance().isDark().value();
    const QColor primary = AppColors::primary();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyRect();
    const qreal edgeWidth = 1.0 + t;
    QColor tint = primary;
    tint.setAlphaF(float((dark ? 0.20 : 0.10) * t));
    p.setPen(QPen(mixed(formBorder().now(), primary, t), edgeWidth));
    p.setBrush(tint);
    // A pen is centred on its path, so moving in by half its width keeps the stroke inside the
    // body as it grows from 1 to 2.
    const qreal inset = edgeWidth / 2.0;
    p.drawRoundedRect(body.adjusted(inset, inset, -inset, -inset), theme::radius::chip, theme::radius::chip);

    const QFontMetrics glyphMetrics(glyphFont(font()));
    const QFont labelFontNow = labelFont(font(), t);
    const QFontMetrics labelMetrics(labelFontNow);
    const QStringList lines = labelLines();
    const qreal content = glyphMetrics.height() + kGap + lines.size() * labelMetrics.height();
    // The glyph and the actual number of lines are centred as one block, so a one-line label sits
    // lower than the first of two.
    qreal y = body.center().y() - content / 2.0;
    p.setFont(glyphFont(font()));
    // This pen also serves the label lines further down.
    p.setPen(mixed(formInk().now(), primary, t));
    p.drawText(QRectF(body.left(), y, body.width(), glyphMetrics.height()), Qt::AlignCenter, m_choice.glyph);
    y += glyphMetrics.height() + kGap;
    p.setFont(labelFontNow);
    for (const QString& line : lines) {
        p.drawText(QRectF(body.left() + kPad, y, body.width() - 2 * kPad, labelMetrics.height()), Qt::AlignCenter, line);
        y += labelMetrics.height();
    }

    if (t > 0) {
        p.setOpacity(t);
        const QRectF badge = badgeRect();
        p.setPen(QPen(dark ? formBorder().dark : AppColors::whiteStatic(), 1.5));
        p.setBrush(primary);
        p.drawEllipse(badge);
        // The tick's points are fractions of the badge, so it scales with kBadge; at 18 across it
        // starts about 5 in and 9.4 down.
        QPainterPath tick;
        tick.moveTo(badge.left() + badge.width() * 0.28, badge.top() + badge.height() * 0.52);
        tick.lineTo(badge.left() + badge.width() * 0.44, badge.top() + badge.height() * 0.68);
        tick.lineTo(badge.left() + badge.width() * 0.73, badge.top() + badge.height() * 0.35);
        p.setPen(QPen(AppColors::whiteStatic(), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    if (hasFocus()) {
        // The badge may have left the opacity at t, which would fade the ring during the easing.
        p.setOpacity(1.0);
        QColor ring = primary;
        ring.setAlphaF(0.5f);
        p.setPen(QPen(ring, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(3, 3, -3, -3), theme::radius::chip, theme::radius::chip);
    }
}

ChoiceTiles::ChoiceTiles(std::vector<TileChoice> choices, const QString& names, std::function<void(const QString& key)> onSelect,
                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(names);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(theme::space::m);
    for (TileChoice& choice : choices) {
        auto* tile = new ChoiceTile(std::move(choice), this);
        // The key is read from the tile, since the choice itself has just been moved into it.
        tile->setObjectName(names + QLatin1Char('_') + tile->key());
        // A press asks for the choice; the owner's setSelected shows it.
        QObject::connect(tile, &QAbstractButton::clicked, tile, [key = tile->key(), onSelect] {
            if (onSelect)
                onSelect(key);
        });
        // Equal stretch together with the tiles' Ignored width policy gives equal widths.
        row->addWidget(tile, 1);
        m_tiles.push_back(tile);
    }
    m_watch += ThemeState::instance().isDark().subscribe([this](const bool&) {
        for (ChoiceTile* tile : m_tiles)
            tile->update();
    });
}

void ChoiceTiles::setSelected(const QString& key)
{
    // Every tile is told, so the old one eases out while the new one eases in. The test for an
    // empty key keeps a tile whose own key is empty from matching.
    for (ChoiceTile* tile : m_tiles)
        tile->setChosen(!key.isEmpty() && tile->key() == key);
}

void ChoiceTiles::setPressable(bool pressable)
{
    // Only the enabled flag and the cursor change; paintEvent does not look at either, so the
    // chosen tile keeps its look.
    for (ChoiceTile* tile : m_tiles) {
        tile->setEnabled(pressable);
        tile->setCursor(pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

} // namespace kit
