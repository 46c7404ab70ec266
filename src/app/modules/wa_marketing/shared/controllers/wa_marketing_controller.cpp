#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"

#include "data/remote/v1/wa_marketing/wa_marketing_api.h"
#include "framework/feedback.h"

WhatsAppMarketingController::WhatsAppMarketingController(BusinessTaskScope scope) : m_scope(std::move(scope)) {}

WhatsAppMarketingController::~WhatsAppMarketingController() = default;

void WhatsAppMarketingController::onInit()
{
    fw::spawn(refreshTemplates(), QStringLiteral("wa_mkt.templates"));
}

QString WhatsAppMarketingController::businessId() const
{
    return m_scope.business().id.trimmed();
}

bool WhatsAppMarketingController::canManage() const
{
    return m_scope.allowed(kManageTask);
}

bool WhatsAppMarketingController::mayManage()
{
    if (canManage())
        return true;
    fw::toastError(kManageRefusal);
    return false;
}

QCoro::Task<void> WhatsAppMarketingController::refreshTemplates()
{
    if (!m_scope.allowed(kViewTask)) {
        fw::toastError(kViewRefusal);
        co_return;
    }
    auto loading = loadTemplates();
    co_await std::move(loading);
}

QCoro::Task<void> WhatsAppMarketingController::loadTemplates()
{
    const QString business = businessId();
    if (business.isEmpty() || !m_scope.allowed(kViewTask))
        co_return;
    isLoading.set(true);
    auto request = WhatsAppMarketingApi::listTemplates(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    isLoading.set(false);
    // A failed list keeps what is shown; a reply for a business switched away from is dropped.
    if (reply.isSuccess() && businessId() == business)
        templates.set(*reply.data());
}

QCoro::Task<void> WhatsAppMarketingController::createTemplate()
{
    if (!mayManage())
        co_return;
    const QString name = templateDraftNameInput.text.value().trimmed();
    const QString body = templateDraftBodyInput.text.value().trimmed();
    if (name.isEmpty() || body.isEmpty()) {
        fw::toastError(QStringLiteral("Name and body required"));
        co_return;
    }
    auto request = WhatsAppMarketingApi::createTemplate(businessId(), name, body);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    templateDraftNameInput.text.set(QString());
    templateDraftBodyInput.text.set(QString());
    auto reloading = loadTemplates();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    fw::toastSuccess(QStringLiteral("Template draft saved"));
}

QCoro::Task<void> WhatsAppMarketingController::submitTemplate(WaTemplate draft)
{
    if (!mayManage())
        co_return;
    auto request = WhatsAppMarketingApi::submitTemplate(businessId(), draft.id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    auto reloading = loadTemplates();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    fw::toastSuccess(QStringLiteral("Submitted for Meta approval"));
}
