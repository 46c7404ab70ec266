/*
 * Turns a left click on a step chip into a call with that chip's index, and builds the track and
 * page list the steps use.
 */
#include "app/modules/business_onboarding/shared/widgets/onboarding_step_tab.h"

#include <QtGui/QMouseEvent>

namespace onboardingui {

StepTab::StepTab(int index, std::function<void(int)> onTap, QWidget* parent)
    : ChipTab(parent),
      m_index(index),
      m_onTap(std::move(onTap))
{}

void StepTab::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt keeps sending mouse events to the widget that took the press, so a release dragged off
    // the chip must be dropped here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap(m_index);
}

ChipTabTrack* stepTrack()
{
    return new ChipTabTrack;
}

std::vector<QWidget*> stepPages(const std::shared_ptr<Controller>& c, bool superAdminLayout)
{
    return {generalTab(c), categoriesTab(c), deliveryTab(c), hoursTab(c),
            superAdminLayout ? superAdminSettingsPanel(c) : otherTab(c)};
}

} // namespace onboardingui
