#include "app/custom_widgets/cards/section_card.h"

#include "app/shell/theme/custom_font_style.h"
#include "app/shell/theme/app_colors.h"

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

} // namespace

SectionCard::SectionCard(const QString& title, MaterialIcon icon, QWidget* body, qreal bodyInset, QWidget* parent)
    : ThemedCard(sectionCardLook(), parent),
      m_body(body)
{
    const int inset = int(std::lround(customSizeScaler(bodyInset)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(int(std::lround(customSizeScaler(10))));
    auto* header = new QHBoxLayout;
    header->setSpacing(int(std::lround(customSizeScaler(8))));
    m_icon = new GlyphIcon(icon, 18, ModeColor{AppColors::primary(), AppColors::primary()}, this);
    m_title = new CardText(title, 14, 700, ModeColor{QColor::fromRgb(0x0F172A), QColor::fromRgb(0xF1F5F9)},
                           CardText::Lines::OneLineElided, this);
    header->addWidget(m_icon, 0, Qt::AlignVCenter);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    column->addLayout(header);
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
