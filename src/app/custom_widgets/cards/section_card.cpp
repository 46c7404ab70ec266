/*
 * Lays out a titled card and paints its frame with a soft shadow inside the widget's own
 * rectangle. The constructor adds shadowRoom() to the layout margins and paintEvent() takes the
 * same margins off to find the card's face, so both have to go on using that one function. Colours
 * are held as pairs for light and dark mode, and the frame picks from them while painting. The
 * free functions at the end share matching looks and inks with other widgets.
 */
#include "app/custom_widgets/cards/section_card.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>

#include <cmath>

namespace kitcards {

namespace {

CardFrameLook sectionCardLook()
{
    CardFrameLook look;
    look.borderWidth = 1;
    look.border = sectionRuleInk();
    look.radius = customSizeScaler(12);
    look.fill = ModeColor{QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0x1E293B)};
    return look;
}

// The shadow: 8 of blur, 2 down, black at 5 % (a dark card's at 30 %), in design sizes.
constexpr qreal kShadowBlur = 8;
constexpr qreal kShadowDown = 2;

int shadowPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

} // namespace

// Half the blur on each side, moved down by the shadow's offset. At a scale of 1 that is 4 left
// and right, 2 above and 6 below; the top never goes under 0.
QMargins SectionCard::shadowRoom()
{
    const int side = shadowPx(kShadowBlur / 2);
    const int down = shadowPx(kShadowDown);
    return {side, std::max(0, side - down), side, side + down};
}

void SectionCard::paintEvent(QPaintEvent*)
{
    const CardFrameLook& card = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom()));
    // Rings growing out to the blur, each adding a share of the colour, so the shadow fades out.
    const bool dark = ThemeState::instance().isDark().value();
    // At a scale of 1 this gives 4 rings that grow by 1, 2, 3 and 4 pixels, each with a quarter of
    // the opacity. At least one ring is kept, since the count is divided by below.
    const int steps = std::max(1, shadowPx(kShadowBlur) / 2);
    QColor ring = Qt::black;
    ring.setAlphaF((dark ? 0.30f : 0.05f) / float(steps));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    for (int i = 1; i <= steps; ++i) {
        const qreal grow = customSizeScaler(kShadowBlur) * i / (2.0 * steps);
        // The last ring grows by half the blur and moves down by the offset, which is just what
        // shadowRoom() leaves free; a larger ring would be cut off at the widget's edge.
        const QRectF r = face.adjusted(-grow, -grow, grow, grow).translated(0, customSizeScaler(kShadowDown));
        painter.drawRoundedRect(r, card.radius + grow, card.radius + grow);
    }
    // Half the border's width of inset keeps the stroke within the face. The fill comes after the
    // rings because they are filled shapes that overlap beneath the face.
    const qreal inset = card.borderWidth / 2;
    QPainterPath path;
    path.addRoundedRect(face.adjusted(inset, inset, -inset, -inset), card.radius, card.radius);
    if (card.fill)
        painter.fillPath(path, card.fill->now());
    if (card.borderWidth > 0) {
        painter.setPen(QPen(card.border.now(), card.borderWidth));
        painter.drawPath(path);
    }
}

SectionCard::SectionCard(const QString& title, MaterialIcon icon, QWidget* body, qreal bodyInset, QWidget* parent)
    : ThemedCard(sectionCardLook(), parent),
      m_body(body)
{
    const int inset = int(std::lround(customSizeScaler(bodyInset)));
    auto* column = new QVBoxLayout(this);
    // The inset counts from the drawn face, not from the widget's edge, hence the added shadow
    // room.
    column->setContentsMargins(QMargins(inset, inset, inset, inset) + shadowRoom());
    column->setSpacing(int(std::lround(customSizeScaler(10))));
    auto* header = new QHBoxLayout;
    header->setSpacing(int(std::lround(customSizeScaler(8))));
    m_icon = new GlyphIcon(icon, 18, ModeColor{AppColors::primary(), AppColors::primary()}, this);
    m_title = new CardText(title, 14, 700, ModeColor{QColor::fromRgb(0x0F172A), QColor::fromRgb(0xF1F5F9)},
                           CardText::Lines::OneLineElided, this);
    header->addWidget(m_icon, 0, Qt::AlignVCenter);
    // The stretch gives the title the width the icon leaves, and longer text is elided within it.
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    column->addLayout(header);
    // A null body is allowed and leaves just the header; body() then returns null.
    if (m_body) {
        m_body->setParent(this);
        column->addWidget(m_body, 1);
    }
}

QString SectionCard::title() const
{
    return m_title->text();
}

MaterialIcon SectionCard::icon() const
{
    return m_icon->icon();
}

CardFrameLook sectionInnerBoxLook()
{
    CardFrameLook look;
    look.borderWidth = 1;
    look.border = sectionRuleInk();
    look.radius = customSizeScaler(12);
    return look;
}

ModeColor sectionMutedInk()
{
    return {QColor::fromRgb(0x94A3B8), QColor::fromRgb(0x64748B)};
}

ModeColor sectionRuleInk()
{
    return {QColor::fromRgb(0xE2E8F0), QColor::fromRgb(0x334155)};
}

ModeColor headerIconInk()
{
    return {QColor::fromRgb(0x334155), QColor::fromRgb(0xE2E8F0)};
}

} // namespace kitcards
