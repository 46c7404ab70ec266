/*
 * Arranges items row by row in slots of equal width. placements() does all the measuring for a
 * given width; heightForWidth() takes the lowest edge from its rectangles and setGeometry() shifts
 * the same rectangles to the layout's position, so the height asked for and the places given
 * agree. StaggeredGrid hands its children to such a layout, and the border functions wrap a panel
 * in a widget without margins.
 */
#include "app/custom_widgets/layout/staggered_grid.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// A count of at least 1 keeps slotWidth() from dividing by zero and the row loop in placements()
// moving forward.
UniformGridLayout::UniformGridLayout(int count, int horizontalGap, int verticalGap, QWidget* parent)
    : ItemListLayout(parent),
      m_count(std::clamp(count, 1, 24)),
      m_hGap(std::max(0, horizontalGap)),
      m_vGap(std::max(0, verticalGap))
{
    setContentsMargins(0, 0, 0, 0);
}

int UniformGridLayout::slotWidth(int width) const
{
    // Three slots with gaps of 10 in a width of 320 get (320 - 20) / 3 = 100 each. Pixels lost to
    // the integer division stay empty at the right.
    return std::max(0, (width - (m_count - 1) * m_hGap) / m_count);
}

std::vector<QRect> UniformGridLayout::placements(int width) const
{
    std::vector<QRect> out;
    const int slot = slotWidth(width);
    int top = 0;
    for (size_t first = 0; first < items().size(); first += size_t(m_count)) {
        const size_t end = std::min(items().size(), first + size_t(m_count));
        int rowHeight = 0;
        for (size_t i = first; i < end; ++i) {
            QLayoutItem* item = items()[i];
            const int h = item->hasHeightForWidth() ? item->heightForWidth(slot) : item->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
        }
        // A second pass, because the row's height is known only once each of its items has been
        // measured.
        for (size_t i = first; i < end; ++i) {
            const int column = int(i - first);
            QLayoutItem* item = items()[i];
            const int h = item->hasHeightForWidth() ? item->heightForWidth(slot) : item->sizeHint().height();
            out.emplace_back(column * (slot + m_hGap), top, slot, std::min(h, rowHeight));
        }
        top += rowHeight;
        // A gap is added only when another row follows, so none trails below the last one.
        if (end < items().size())
            top += m_vGap;
    }
    return out;
}

int UniformGridLayout::heightForWidth(int width) const
{
    const std::vector<QRect> rects = placements(width);
    int bottom = 0;
    // QRect::bottom() would be one less than top plus height.
    for (const QRect& r : rects)
        bottom = std::max(bottom, r.top() + r.height());
    return bottom;
}

QSize UniformGridLayout::sizeHint() const
{
    int slot = 0;
    for (QLayoutItem* item : items())
        slot = std::max(slot, item->sizeHint().width());
    const int width = items().empty() ? 0 : m_count * slot + (m_count - 1) * m_hGap;
    return {width, heightForWidth(width)};
}

QSize UniformGridLayout::minimumSize() const
{
    // The width may shrink to nothing, but the height is the one needed at the preferred width.
    return {0, items().empty() ? 0 : heightForWidth(sizeHint().width())};
}

void UniformGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const std::vector<QRect> rects = placements(rect.width());
    // placements() returns one rectangle per item in the same order, so the index fits both.
    for (size_t i = 0; i < items().size(); ++i)
        items()[i]->setGeometry(rects[i].translated(rect.topLeft()));
}

StaggeredGrid::StaggeredGrid(int count, const std::vector<QWidget*>& children, int horizontalGap, int verticalGap,
                             QWidget* parent)
    : QWidget(parent),
      m_layout(new UniformGridLayout(count, horizontalGap, verticalGap, this))
{
    setObjectName(QStringLiteral("staggeredGrid"));
    for (QWidget* child : children)
        m_layout->addWidget(child);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

QWidget* squareClip(QWidget* panel, const char* name)
{
    // The clip has no parent yet, so the caller must place it; adding the panel to its layout
    // makes the panel its child.
    auto* clip = new QWidget;
    clip->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(clip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return clip;
}

} // namespace

QWidget* leftPanelBorder(QWidget* panel)
{
    return squareClip(panel, "leftPanelBorder");
}

QWidget* rightPanelBorder(QWidget* panel)
{
    return squareClip(panel, "rightPanelBorder");
}

QWidget* leftRightPanelBorder(QWidget* panel)
{
    return squareClip(panel, "leftRightPanelBorder");
}
