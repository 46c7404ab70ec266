/*
 * Sets the route's back guard on the first show that finds a navigator and a nonzero route;
 * m_guarded keeps later shows from setting it again.
 */
#include "app/modules/dashboard/shared/widgets/double_back_page.h"

namespace dashboard {

DoubleBackPage::DoubleBackPage(const QString& objectName, std::function<bool()> press, fw::Navigator* navigator,
                               fw::RouteId route, QWidget* parent)
    : QWidget(parent),
      m_press(std::move(press)),
      m_navigator(navigator),
      m_route(route)
{
    setObjectName(objectName);
}

void DoubleBackPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_guarded || !m_navigator || m_route == 0)
        return;
    m_guarded = true;
    // The guard copies the rule, so it never reaches into the page.
    m_navigator->setBackGuard(m_route, [press = m_press]() -> QCoro::Task<bool> { co_return press(); });
}

} // namespace dashboard
