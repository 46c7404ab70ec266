#include "app/modules/business_onboarding/shared/widgets/onboarding_step_tab.h"

#include "app/custom_widgets/cards/segment_track.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace onboardingui {

StepTab::StepTab(int index, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent),
      m_index(index),
      m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void StepTab::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap(m_index);
}

void StepTab::paintFlagged(QPainter& p, const QRectF& box)
{
    const QColor red = status_colors::badDot();
    p.setPen(QPen(red, 1));
    p.setBrush(colourAtOpacity(red, 0.10));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

QWidget* stepTrack(qreal radius)
{
    return kit::segmentTrack(radius);
}

std::vector<QWidget*> stepPages(const std::shared_ptr<Controller>& c, bool superAdminLayout)
{
    return {generalTab(c), categoriesTab(c), deliveryTab(c), hoursTab(c),
            superAdminLayout ? superAdminSettingsPanel(c) : otherTab(c)};
}

} // namespace onboardingui
