/*
 * Hands the page to one region whose builder records the width it builds at, so a later resize
 * asks for another build only when the recorded width and the new one fall in different layout
 * steps.
 */
#include "app/modules/dashboard/web/views/dashboard_page.h"

#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "framework/region.h"

DashboardPage::DashboardPage(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
}

DashboardPage::~DashboardPage() = default;

void DashboardPage::start(const std::function<void(fw::Region&)>& watch)
{
    m_region = dashboard_ui::wholePageRegion(this, [this](QVBoxLayout* into) {
        m_builtWidth = width();
        rebuild(into);
    });
    watch(*m_region);
}

void DashboardPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_region && (m_builtWidth < 0 || widthStep(width()) != widthStep(m_builtWidth)))
        m_region->rebuildSoon();
}
