// What the phone's step chips and the desk's tabs of the business form share: a tap that selects
// the step, the red pill a step holding the last failed check is drawn on, the rounded track the
// steps sit in, and the five pages in the order of the steps. How a step draws itself differs on
// purpose: the desk's tab is taller, fills its selected tab dark or white, underlines it and
// elides its label, none of which the phone's fixed-width chip does.
#pragma once

#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QRectF;

namespace onboardingui {

class StepTab : public QWidget {
protected:
    StepTab(int index, std::function<void(int)> onTap, QWidget* parent);
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The red pill of a step that holds the last failed check, over `box`.
    static void paintFlagged(QPainter& p, const QRectF& box);

    const int m_index;

private:
    std::function<void(int)> m_onTap;
};

// The track the steps stand in, rounded by `radius` design units.
QWidget* stepTrack(qreal radius);
// The form's five pages in the order of the steps: the super administrator's settings last for
// the super administrator's layout, else the other settings.
std::vector<QWidget*> stepPages(const std::shared_ptr<Controller>& c, bool superAdminLayout);

} // namespace onboardingui
