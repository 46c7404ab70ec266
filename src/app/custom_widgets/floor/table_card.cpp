/*
 * Draws the card of one table and places its action buttons under the painted part. The
 * constructor takes the face, which does not change afterwards, reserves the painted height in
 * m_bodyTop and builds the buttons that the face allows. A hover change reaches liftTo(), which
 * starts a timer; its ticks move the layout's margins and ask for a repaint. paintEvent() and
 * placeActions() both read lift(), so the drawing and the buttons rise together. The heights
 * painted here must agree with m_bodyTop, or the buttons would overlap the stats.
 */
#include "app/custom_widgets/floor/table_card.h"

#include "app/custom_widgets/floor/restaurant_table_look.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// Light value first, as the callers write it; resolveColor() wants the dark one first.
QColor pair(QRgb light, QRgb dark)
{
    return resolveColor(QColor::fromRgb(dark), QColor::fromRgb(light));
}

qreal px(qreal design)
{
    return customSizeScaler(design);
}

// Fast at the start and slow at the end: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way
// is done.
qreal easeOutCubic(qreal t)
{
    const qreal u = 1 - t;
    return 1 - u * u * u;
}

qreal between(qreal from, qreal to, qreal t)
{
    return from + (to - from) * t;
}

// Room around the drawn card for its rise and its shadows, in design sizes.
constexpr qreal kRoomSide = 8;
// A lifted card rises 3 and its drop shadow reaches 18 / 2 - 8 = 1 above it, which uses up these
// 4. A higher lift needs more room here, or the widget's edge cuts the shadow.
constexpr qreal kRoomTop = 4;
constexpr qreal kRoomBottom = 12;

// A soft shadow of `shape`: rings growing out to the blur, each adding a share of the colour.
void drawShadow(QPainter& p, const QRectF& shape, qreal radius, const TableCardShadow& s)
{
    // A transparent glow would paint nothing, so its rings are skipped.
    if (s.color.alpha() == 0)
        return;
    // About one ring for two pixels of blur: a blur of 10 at scale 1 gives 5 rings. The lower
    // bound of 1 keeps the divisions by `steps` valid when the blur is 0.
    const int steps = std::max(1, int(std::ceil(px(s.blur) / 2)));
    QColor ring = s.color;
    // The rings lie over one another, so the colour's opacity is shared out among them: 0.05 over
    // 5 rings is 0.01 a ring. They add up near the card and thin out towards the edge.
    ring.setAlphaF(s.color.alphaF() / steps);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    for (int i = 1; i <= steps; ++i) {
        // With blur 10, 5 steps and no spread the rings grow by 1, 2, 3, 4 and 5, so the outermost
        // stands half the blur away from the shape.
        const qreal grow = px(s.spread) + px(s.blur) * i / (2.0 * steps);
        const QRectF r = shape.adjusted(-grow, -grow, grow, grow).translated(0, px(s.offsetY));
        p.drawRoundedRect(r, radius + grow, radius + grow);
    }
}

} // namespace

// Sizes stay in design units, as drawShadow() scales them. Half-way up, the drop shadow has
// opacity 0.075, blur 14 and offset 6. The glow comes second and is therefore painted over the
// drop shadow.
std::vector<TableCardShadow> tableCardShadows(bool inactive, bool selected, qreal lift, const QColor& glow)
{
    if (inactive)
        return {};
    const qreal t = std::clamp<qreal>(lift, 0, 1);
    QColor drop = pair(0x020617, 0xFFFFFF);
    drop.setAlphaF(between(0.05, 0.10, t));
    std::vector<TableCardShadow> out{{drop, between(10, 18, t), between(4, 8, t), 0}};
    if (selected)
        out.push_back({glow, 14, 0, 1});
    return out;
}

TableCard::TableCard(TableCardFace face, QWidget* parent) : kit::Hoverable<QPushButton>(parent), m_face(std::move(face))
{
    // From here on the texts come from m_face, because `face` was moved into it and may be empty.
    setObjectName(QStringLiteral("tableCard_") + m_face.key);
    setAccessibleName(m_face.name);
    setFlat(true);
    setCursor(m_face.inactive ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The grid decides the width: Ignored lets the card shrink or grow without regard to its hint.
    // The height is fixed to sizeHint().
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* v = new QVBoxLayout(this);
    m_layout = v;
    // The stripe, the header and the stats are painted; the actions sit under them.
    m_bodyTop = int(px(4) + px(64) + px(52));
    // Needs m_layout and m_bodyTop, so it comes after both. At scale 1 the body top is 4 + 64 + 52
    // = 120, where the 52 holds the gap of 8, the stats box of 38 and 6 below it.
    placeActions();
    v->setSpacing(int(px(6)));
    if (!m_face.splitLine.isEmpty()) {
        auto* line = new QPushButton(m_face.splitLine, this);
        line->setObjectName(QStringLiteral("tableCardSplitLine_") + m_face.key);
        line->setFlat(true);
        // The line is a button for its look alone; disabled, it cannot be pressed.
        line->setEnabled(false);
        v->addWidget(line);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(int(px(8)));
    // Adds a button only when the face shows the action and also gives something to run. The
    // ignored width and the equal stretch let the buttons share the row evenly, however long their
    // texts are.
    auto action = [this, row](bool shown, const QString& text, const QString& name, const std::function<void()>& run) {
        if (!shown || !run)
            return;
        auto* b = new QPushButton(text, this);
        b->setObjectName(name + m_face.key);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(0);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, b, [run] { run(); });
        row->addWidget(b, 1);
    };
    action(m_face.showQr, QStringLiteral("▦ Table QR"), QStringLiteral("tableCardQr_"), m_face.onQr);
    action(m_face.showSplit, QStringLiteral("⇹ Split"), QStringLiteral("tableCardSplit_"), m_face.onSplit);
    action(m_face.showTransfer, QStringLiteral("⇄ Transfer"), QStringLiteral("tableCardTransfer_"), m_face.onTransfer);
    // A layout that was never added has no owner, so the empty row is deleted here instead of
    // being leaked.
    if (row->count() > 0)
        v->addLayout(row);
    else
        delete row;
    // Spare height goes under the buttons, which keeps them right below the stats.
    v->addStretch(1);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_face.onTap)
            m_face.onTap();
    });
}

QSize TableCard::sizeHint() const
{
    const int actions = (m_face.showQr || m_face.showSplit || m_face.showTransfer) ? int(px(40)) : 0;
    const int split = m_face.splitLine.isEmpty() ? 0 : int(px(28));
    return {int(px(220) + 2 * px(kRoomSide)), m_bodyTop + actions + split + int(px(14) + px(kRoomTop) + px(kRoomBottom))};
}

QSize TableCard::minimumSizeHint() const
{
    return {int(px(150)), sizeHint().height()};
}

// Works from the clock and not from a count of frames, so a late frame does not slow the rise. A
// length of 0 means no animation: the target is returned at once, and the division below is never
// made with 0. After the end the clamp holds the result at the target.
qreal TableCard::lift() const
{
    if (m_liftLength.count() <= 0)
        return m_liftTo;
    const qreal t =
        std::clamp<qreal>(qreal((fw::Clock::instance().elapsed() - m_liftStart).count()) / m_liftLength.count(), 0, 1);
    return between(m_liftFrom, m_liftTo, easeOutCubic(t));
}

// Hovering again towards the same target changes nothing, so a running rise is not restarted.
void TableCard::liftTo(qreal target)
{
    if (target == m_liftTo)
        return;
    // A change half-way starts from where the card stands, not from either end.
    m_liftFrom = lift();
    // Set only after lift() has been read, because lift() still needs the old target, start and
    // length to tell where the card stands.
    m_liftTo = target;
    m_liftStart = fw::Clock::instance().elapsed();
    m_liftLength = fw::animationDuration(kLiftDuration);
    m_liftFrames.cancel();
    if (m_liftLength.count() > 0)
        m_liftFrames = fw::Clock::instance().every(fw::Millis(16), this, [this] {
            placeActions();
            update();
            // Tested after the frame is placed, so the last tick still draws the end position.
            // With ticks of 16 and a length of 220 that is the 14th, at 224, which lift() clamps
            // to the target.
            if (fw::Clock::instance().elapsed() - m_liftStart >= m_liftLength)
                m_liftFrames.cancel();
        });
    // Shows the new state without waiting for a tick; when the length is 0, this is the only
    // update there is.
    placeActions();
    update();
}

// The buttons rise with the card they sit on.
void TableCard::placeActions()
{
    const int side = int(px(12) + px(kRoomSide));
    const qreal rise = px(kLiftHeight) * lift();
    // What the top margin loses the bottom one gains, so the buttons move without changing height.
    // At scale 1 the margins go from 124 and 24 at rest to 121 and 27 when lifted.
    m_layout->setContentsMargins(side, int(std::lround(m_bodyTop + px(kRoomTop) - rise)), side,
                                 int(std::lround(px(12) + px(kRoomBottom) + rise)));
}

// The push button's own painting is not called, so the whole face is drawn here, from back to
// front. The theme's colours are fetched at each paint.
void TableCard::paintEvent(QPaintEvent*)
{
    const table_look::CardTheme look = table_look::card(m_face.inactive, m_face.occupied, m_face.statusCode);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = px(16);
    const qreal lifted = lift();
    QRectF card = QRectF(rect()).adjusted(px(kRoomSide), px(kRoomTop), -px(kRoomSide), -px(kRoomBottom));
    card.translate(0, -px(kLiftHeight) * lifted);
    // Drawn before the surface, which then covers the inner part of the rings.
    for (const TableCardShadow& shadow : tableCardShadows(m_face.inactive, m_face.selected, lifted, look.glow))
        drawShadow(p, card, r, shadow);
    QPainterPath shape;
    shape.addRoundedRect(card, r, r);
    const QColor surface = m_face.inactive ? pair(0xF1F5F9, 0x1E293B) : pair(0xFFFFFF, 0x1E293B);
    p.fillPath(shape, surface);
    p.save();
    // The clip cuts the square stripe and header to the rounded corners. It is lifted by restore()
    // before the border is drawn, since it would cut off the outer half of that pen.
    p.setClipPath(shape);
    // The stripe and the header in the state's colours.
    p.fillRect(QRectF(card.left(), card.top(), card.width(), px(4)), look.accent);
    const QRectF header(card.left(), card.top() + px(4), card.width(), px(64));
    p.fillRect(header, look.headerBg);
    const QRectF icon(header.left() + px(12), header.top() + px(12), px(40), px(40));
    p.setPen(QPen(colourAtOpacity(look.accent, 0.2), 1));
    p.setBrush(look.accentSoft);
    p.drawRoundedRect(icon, px(12), px(12));
    QFont glyph = font();
    glyph.setPixelSize(int(px(20)));
    p.setFont(glyph);
    p.setPen(look.accent);
    p.drawText(icon, Qt::AlignCenter, QStringLiteral("▤"));
    // The name over the state pill; the type pill at the end.
    QFont nameFont = font();
    nameFont.setPixelSize(int(px(18)));
    nameFont.setWeight(QFont::Bold);
    QFont pillFont = font();
    pillFont.setPixelSize(int(px(13)));
    pillFont.setWeight(QFont::DemiBold);
    const QFontMetricsF pillMetrics(pillFont);
    const QString type = m_face.typeLabel;
    const qreal textLeft = icon.right() + px(10);
    const qreal rowEnd = header.right() - px(12);
    const QString name = m_face.name.trimmed().isEmpty() ? QStringLiteral("—") : m_face.name.trimmed();
    // The table's name is what staff look for: the type pill takes only the room the name leaves,
    // and goes when too little is left to read it.
    const qreal nameNeeds = QFontMetricsF(nameFont).horizontalAdvance(name);
    // With a card 220 wide at scale 1 the row has 146 for the name and this pill. A name of 90
    // leaves 146 - 90 - 8 = 48, so the pill is at most 48 wide. A name of 100 leaves 38, below 40,
    // and the pill goes. A very long name makes the value negative, which the next test also
    // catches.
    qreal typeWidth = std::min({px(88), pillMetrics.horizontalAdvance(type) + px(16), rowEnd - textLeft - nameNeeds - px(8)});
    if (type.isEmpty() || typeWidth < px(40))
        typeWidth = 0;
    const QRectF typePill(rowEnd - typeWidth, header.top() + px(8), typeWidth, px(24));
    // Without a type pill the name may run to the end of the row; what still does not fit is
    // elided.
    const qreal textWidth = (typeWidth > 0 ? typePill.left() - px(8) : rowEnd) - textLeft;
    p.setFont(nameFont);
    p.setPen(m_face.inactive ? pair(0x334155, 0xE2E8F0) : pair(0x020617, 0xFFFFFF));
    p.drawText(QRectF(textLeft, header.top() + px(8), textWidth, px(24)), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, textWidth));
    const QString status = m_face.inactive ? QStringLiteral("Inactive") : m_face.statusLabel;
    const QColor pillBg = m_face.inactive ? pair(0xCBD5E1, 0x475569) : look.pillBg;
    const QColor pillText = m_face.inactive ? pair(0x334155, 0xE2E8F0) : look.pillText;
    const QColor dot = m_face.inactive ? pair(0x475569, 0xCBD5E1) : look.pillText;
    // The pill stands under the type pill's row, so it may run to the header's end.
    const qreal statusWidth = std::min(header.right() - px(12) - textLeft, pillMetrics.horizontalAdvance(status) + px(26));
    // The text is inset by 17 on the left, past the dot, and by 6 on the right, 23 in all. The 26
    // added to the text's width leaves 3 spare, so rounding does not elide a text that fits.
    const QRectF statusPill(textLeft, header.top() + px(36), statusWidth, px(22));
    p.setPen(Qt::NoPen);
    p.setBrush(pillBg);
    p.drawRoundedRect(statusPill, px(11), px(11));
    p.setBrush(dot);
    p.drawEllipse(QPointF(statusPill.left() + px(10), statusPill.center().y()), px(3), px(3));
    p.setFont(pillFont);
    p.setPen(pillText);
    p.drawText(statusPill.adjusted(px(17), 0, -px(6), 0), Qt::AlignLeft | Qt::AlignVCenter,
               pillMetrics.elidedText(status, Qt::ElideRight, statusPill.width() - px(23)));
    if (typeWidth > 0) {
        p.setPen(QPen(m_face.inactive ? pair(0x64748B, 0x94A3B8) : colourAtOpacity(look.accent, 0.28), 1));
        p.setBrush(m_face.inactive ? pair(0x94A3B8, 0x64748B) : colourAtOpacity(look.accent, 0.12));
        p.drawRoundedRect(typePill, px(12), px(12));
        p.setPen(m_face.inactive ? pair(0x334155, 0xE2E8F0) : look.accent);
        p.drawText(typePill, Qt::AlignCenter, pillMetrics.elidedText(type, Qt::ElideRight, typePill.width() - px(8)));
    }
    // The seats and the guests.
    const QRectF stats(card.left() + px(12), header.bottom() + px(8), card.width() - px(24), px(38));
    const QColor statColour = m_face.inactive ? pair(0x475569, 0xCBD5E1) : look.accent;
    p.setPen(QPen(colourAtOpacity(statColour, m_face.inactive ? 0.10 : 0.14), 1));
    p.setBrush(m_face.inactive ? pair(0xE2E8F0, 0x334155)
                               : resolveColor(colourAtOpacity(look.accent, 0.10), colourAtOpacity(look.accentSoft, 0.35)));
    p.drawRoundedRect(stats, px(10), px(10));
    p.setPen(QPen(m_face.inactive ? pair(0x94A3B8, 0x64748B) : colourAtOpacity(pair(0xCBD5E1, 0x475569), 0.9), 1));
    p.drawLine(QPointF(stats.center().x(), stats.center().y() - px(12)),
               QPointF(stats.center().x(), stats.center().y() + px(12)));
    QFont statFont = font();
    statFont.setPixelSize(int(px(14)));
    statFont.setWeight(QFont::DemiBold);
    p.setFont(statFont);
    p.setPen(m_face.inactive ? pair(0x475569, 0xCBD5E1) : pair(0x0F172A, 0xF8FAFC));
    p.drawText(QRectF(stats.left(), stats.top(), stats.width() / 2, stats.height()), Qt::AlignCenter,
               QStringLiteral("🪑 ") + m_face.seats);
    // The seats are already drawn, so the bold font and the red colour touch the guests figure
    // alone.
    if (m_face.occupied) {
        statFont.setWeight(QFont::Bold);
        p.setFont(statFont);
        p.setPen(pair(0xC43308, 0xEF4444));
    }
    p.drawText(QRectF(stats.center().x(), stats.top(), stats.width() / 2, stats.height()), Qt::AlignCenter,
               QStringLiteral("👥 ") + m_face.guests);
    p.restore();
    // The border: the accent when chosen.
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the edge of the shape, so half of its width lies outside the filled
    // card.
    p.setPen(QPen(m_face.selected ? look.accent : look.border, m_face.selected ? 2 : 1));
    p.drawPath(shape);
}

} // namespace kit
