#include "app/modules/business_onboarding/shared/widgets/business_form_when_ready.h"

#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace {

QCoro::Task<void> buildWhenReady(std::weak_ptr<CreateUpdateBusinessBaseController> weak, QPointer<QWidget> page, QWidget* waiting,
                                 std::function<QWidget*(QWidget*)> body)
{
    auto controller = weak.lock();
    if (!controller)
        co_return;
    auto ready = controller->initialized();
    controller.reset();
    co_await std::move(ready);
    if (weak.expired() || !page)
        co_return;
    QWidget* built = body(page);
    waiting->hide();
    page->layout()->addWidget(built);
}

} // namespace

void showBusinessFormWhenReady(const std::weak_ptr<CreateUpdateBusinessBaseController>& controller, QWidget* page,
                               QWidget* waiting, std::function<QWidget*(QWidget* page)> body, QString tag)
{
    fw::spawn(buildWhenReady(controller, QPointer<QWidget>(page), waiting, std::move(body)), std::move(tag));
}
