/*
 * Keeps one box layout around a fixed set of children and replaces it when the widget's own width
 * crosses the breakpoint. The constructor starts with the column; after that a resize asks
 * orientationFor() for the direction and calls rebuild() only when it differs from the current
 * one. rebuild() sets the layout, the orientation and the gap count together, so the three
 * describe the same arrangement.
 */
#include "app/custom_widgets/layout/responsive_flex.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>

#include <cmath>

namespace {

Qt::Alignment responsiveFlexCrossAlignment(FlexCrossAxisAlignment cross, Qt::Orientation orientation)
{
    const bool row = orientation == Qt::Horizontal;
    switch (cross) {
    case FlexCrossAxisAlignment::start: return row ? Qt::AlignTop : Qt::AlignLeft;
    case FlexCrossAxisAlignment::center: return row ? Qt::AlignVCenter : Qt::AlignHCenter;
    case FlexCrossAxisAlignment::end: return row ? Qt::AlignBottom : Qt::AlignRight;
    case FlexCrossAxisAlignment::stretch: break;
    }
    // An empty alignment makes the box layout fill the cross axis with the child, which is how
    // stretch works here.
    return {};
}

} // namespace

ResponsiveFlex::ResponsiveFlex(std::vector<QWidget*> children, ResponsiveFlexOptions options, QWidget* parent)
    : QWidget(parent),
      m_children(std::move(children)),
      m_options(options)
{
    // Null entries go first, because the loop below and the one in rebuild() use the pointers
    // unchecked.
    std::erase(m_children, nullptr);
    for (QWidget* child : m_children)
        child->setParent(this);
    rebuild(Qt::Vertical);
}

Qt::Orientation ResponsiveFlex::orientationFor(std::optional<double> availableWidth, double breakpoint)
{
    if (!availableWidth || !std::isfinite(*availableWidth))
        return Qt::Vertical;
    return *availableWidth >= breakpoint ? Qt::Horizontal : Qt::Vertical;
}

void ResponsiveFlex::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With the default breakpoint, going from 999 to 1000 rebuilds as a row; going on from 1000 to
    // 1200 rebuilds nothing.
    const Qt::Orientation wanted = orientationFor(double(event->size().width()), m_options.breakpoint);
    if (wanted != m_orientation)
        rebuild(wanted);
}

void ResponsiveFlex::rebuild(Qt::Orientation orientation)
{
    m_orientation = orientation;
    // The old layout must be gone before the next line: a QWidget holds one layout at a time, and
    // Qt refuses a second.
    delete m_layout; // the children stay; only the arrangement goes
    const bool row = orientation == Qt::Horizontal;
    m_layout = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_gaps = 0;
    if (!row) {
        // In the column the children keep their heights; the main axis places the block.
        switch (m_options.mainAxisAlignment) {
        case FlexMainAxisAlignment::start: m_layout->setAlignment(Qt::AlignTop); break;
        case FlexMainAxisAlignment::center: m_layout->setAlignment(Qt::AlignVCenter); break;
        case FlexMainAxisAlignment::end: m_layout->setAlignment(Qt::AlignBottom); break;
        }
    }
    const Qt::Alignment cross = responsiveFlexCrossAlignment(m_options.crossAxisAlignment, orientation);
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (i > 0 && m_options.spacing > 0) {
            m_layout->addSpacing(m_options.spacing);
            ++m_gaps;
        }
        m_layout->addWidget(m_children[i], row ? 1 : 0, cross);
    }
}
