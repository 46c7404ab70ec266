// The WhatsApp marketing screen's controller, as far as its templates go: the business's
// message templates of every status, the draft being written, and a draft sent to Meta for
// review. Loads need the view right and changes the manage right of the default business; the
// back end checks both again, and refuses any send with a template Meta has not approved.
#pragma once

#include "app/models/wa_marketing.h"
#include "app/modules/base/business_task_scope.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <vector>

class WhatsAppMarketingController : public fw::Controller {
public:
    static inline const QString kViewTask = QStringLiteral("WHATSAPP_MARKETING_VIEW");
    static inline const QString kManageTask = QStringLiteral("WHATSAPP_MARKETING_MANAGE");
    static inline const QString kViewRefusal = QStringLiteral("You are not allowed to view WhatsApp Marketing.");
    static inline const QString kManageRefusal = QStringLiteral("You are not allowed to manage WhatsApp Marketing.");

    explicit WhatsAppMarketingController(BusinessTaskScope scope = BusinessTaskScope::ofSession());
    ~WhatsAppMarketingController() override;

    fw::Rx<std::vector<WaTemplate>> templates;
    fw::Rx<bool> isLoading{false};
    fw::FormField templateDraftNameInput;
    fw::FormField templateDraftBodyInput;

    QString businessId() const;
    bool canManage() const;

    // Refusals are said once, here, not by every load.
    QCoro::Task<void> refreshTemplates();
    QCoro::Task<void> loadTemplates();
    QCoro::Task<void> createTemplate();
    QCoro::Task<void> submitTemplate(WaTemplate draft);

protected:
    void onInit() override;

private:
    bool mayManage();

    BusinessTaskScope m_scope;
};
