// What the phone's step chips and the desk's tabs of the business form share: a tap that selects
// the step, the kit's chip tab they are drawn as (the red chip of a step holding the last failed
// check, the chip's padding), the kit's track the steps sit in, and the five pages in the order
// of the steps. What a step shows inside its chip differs on purpose: the desk's tab underlines
// its selected tab and elides its label, and only the phone's current step takes the selected chip.
#pragma once

#include "app/custom_widgets/controls/button_tabs.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace onboardingui {

class StepTab : public ChipTab {
protected:
    StepTab(int index, std::function<void(int)> onTap, QWidget* parent);
    void mouseReleaseEvent(QMouseEvent* event) override;

    const int m_index;

private:
    std::function<void(int)> m_onTap;
};

// The track the steps stand in.
ChipTabTrack* stepTrack();
// The form's five pages in the order of the steps: the super administrator's settings last for
// the super administrator's layout, else the other settings.
std::vector<QWidget*> stepPages(const std::shared_ptr<Controller>& c, bool superAdminLayout);

} // namespace onboardingui
