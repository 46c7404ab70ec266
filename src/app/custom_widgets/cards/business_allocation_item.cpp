#include "app/custom_widgets/cards/business_allocation_item.h"

#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace allocation_item {
const kitcards::ModeColor kBorder{QColor(0xCBD5E1), QColor(0x475569)};
const kitcards::ModeColor kTitle{QColor(0x0F172A), QColor(0xF8FAFC)};
const kitcards::ModeColor kDescription{QColor(0x64748B), QColor(0x94A3B8)};
} // namespace allocation_item

BusinessAllocationItem::BusinessAllocationItem(Content content, std::function<void()> onTap, QWidget* parent)
    : kit::KeyActivated<kitcards::ThemedCard>({.borderWidth = 1, .border = allocation_item::kBorder, .radius = customSizeScaler(12)},
                                              parent),
      m_onTap(std::move(onTap))
{
    setKeyAction(m_onTap);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(content.title);
    const int pad = qRound(customSizeScaler(14));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(qRound(customSizeScaler(12)));
    const int iconSize = qRound(customSizeScaler(24));
    auto* icon = new SvgColorChanger({.assetPath = content.icon, .width = iconSize, .height = iconSize}, this);
    icon->setObjectName(QStringLiteral("allocationItemIcon"));
    // An option without a picture shows its words from the card's edge.
    icon->setVisible(!content.icon.isEmpty());
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(customSizeScaler(4)));
    m_title = new kitcards::CardText(content.title, 15, 600, allocation_item::kTitle,
                                     kitcards::CardText::Lines::OneLineElided, this);
    m_title->setObjectName(QStringLiteral("allocationItemTitle"));
    m_description = new kitcards::CardText(content.description, 13, 400, allocation_item::kDescription,
                                           kitcards::CardText::Lines::Wrap, this);
    m_description->setObjectName(QStringLiteral("allocationItemDescription"));
    // Two lines at most; a longer description is cut rather than growing the tile.
    m_description->setMaximumHeight(m_description->fontMetrics().lineSpacing() * 2);
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    row->addLayout(texts, 1);

    auto* arrow = new kitcards::GlyphIcon(MaterialIcon::chevronRight, 22, allocation_item::kDescription, this);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
}

void BusinessAllocationItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
        return;
    }
    kitcards::ThemedCard::mouseReleaseEvent(event);
}
