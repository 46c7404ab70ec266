// The WhatsApp marketing screen's controller: the business's WhatsApp Business number, its
// overview figures, the shared inbox, contacts with their opt-in, segments, broadcast campaigns,
// message templates, keyword flows and the connection, for the session's default business. Each
// tab loads what it shows when it is opened. Loads need the view right and changes the manage
// right; the back end checks both again, keeps Meta's rules and sends nothing but to its outbox.
#pragma once

#include "app/models/user.h"
#include "app/models/wa_marketing.h"
#include "app/modules/base/business_task_scope.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <functional>
#include <optional>
#include <vector>

// In the order of the side navigation and the tab bar.
enum class WaMarketingTab { overview, inbox, contacts, campaigns, templates, automation, settings };

class WhatsAppMarketingController : public fw::Controller {
public:
    static inline const QString kViewTask = QStringLiteral("WHATSAPP_MARKETING_VIEW");
    static inline const QString kManageTask = QStringLiteral("WHATSAPP_MARKETING_MANAGE");
    static inline const QString kViewRefusal = QStringLiteral("You are not allowed to view WhatsApp Marketing.");
    static inline const QString kManageRefusal = QStringLiteral("You are not allowed to manage WhatsApp Marketing.");

    // `signedInUser`: who takes a conversation with "Assign me".
    explicit WhatsAppMarketingController(BusinessTaskScope scope = BusinessTaskScope::ofSession(),
                                         std::function<User()> signedInUser = {});
    ~WhatsAppMarketingController() override;

    fw::Rx<WaMarketingTab> currentTab{WaMarketingTab::overview};
    fw::Rx<WaMarketingBootstrap> bootstrap;
    fw::Rx<WaAnalyticsOverview> analytics;
    fw::Rx<std::vector<WaContact>> contacts;
    fw::Rx<std::vector<WaSegment>> segments;
    fw::Rx<std::vector<WaTemplate>> templates;
    fw::Rx<std::vector<WaCampaign>> campaigns;
    fw::Rx<std::vector<WaConversation>> conversations;
    fw::Rx<std::vector<WaMessage>> messages;
    fw::Rx<std::vector<WaFlow>> flows;
    fw::Rx<QString> selectedConversationId;
    fw::Rx<QString> contactSearch;
    fw::Rx<QString> conversationStatus{QStringLiteral("open")};
    fw::Rx<QString> campaignSegmentId;
    fw::Rx<bool> showManualConnect{false};
    // While the templates are loading (the templates tab's skeleton).
    fw::Rx<bool> isLoading{false};

    fw::FormField replyInput;
    fw::FormField replyTemplateInput;
    fw::FormField accessTokenInput;
    fw::FormField phoneNumberIdInput;
    fw::FormField wabaIdInput;
    fw::FormField displayPhoneInput;
    fw::FormField displayNameInput;
    fw::FormField defaultTemplateInput;
    fw::FormField contactPhoneInput;
    fw::FormField contactNameInput;
    fw::FormField segmentNameInput;
    fw::FormField segmentTagInput;
    fw::FormField campaignTitleInput;
    fw::FormField campaignTemplateInput;
    fw::FormField templateDraftNameInput;
    fw::FormField templateDraftBodyInput;
    fw::FormField flowNameInput;
    fw::FormField flowKeywordInput;

    QString businessId() const;
    bool canManage() const;
    // The listed conversation whose id is selected; none when it dropped out of the list.
    std::optional<WaConversation> selectedConversation() const;

    // The bootstrap and the analytics, together; the refusal is said here, not by every load.
    QCoro::Task<void> refreshAll();
    // Shows the tab and loads what it shows, again when it is already shown.
    void selectTab(WaMarketingTab tab);

    QCoro::Task<void> loadBootstrap();
    QCoro::Task<void> loadAnalytics();
    QCoro::Task<void> loadConversations();
    QCoro::Task<void> loadContacts();
    QCoro::Task<void> loadSegments();
    QCoro::Task<void> loadCampaigns();
    QCoro::Task<void> loadTemplates();
    QCoro::Task<void> loadFlows();

    // The inbox's filter chips: "open", or empty for every conversation.
    void showConversations(const QString& status);
    QCoro::Task<void> openConversation(WaConversation conversation);
    // The narrow inbox's Back: no thread open.
    void closeConversation();
    QCoro::Task<void> sendReply(bool asNote = false);
    QCoro::Task<void> resolveSelected();
    QCoro::Task<void> assignToMe();

    // The contact search field: each change loads the matching contacts; the last typed wins.
    void searchContacts(const QString& text);
    QCoro::Task<void> addContact();
    QCoro::Task<void> optOut(WaContact contact);
    QCoro::Task<void> createSegment();

    QCoro::Task<void> createAndSendCampaign();
    QCoro::Task<void> cancelCampaign(WaCampaign campaign);

    QCoro::Task<void> createTemplate();
    QCoro::Task<void> submitTemplate(WaTemplate draft);

    QCoro::Task<void> createKeywordFlow();
    QCoro::Task<void> toggleFlow(WaFlow flow);

    QCoro::Task<void> connectWhatsapp();
    // The one-click sign-up runs only in a web browser: it says so and opens the manual form.
    void connectWhatsappEmbeddedSignup();
    QCoro::Task<void> disconnectWhatsapp();

protected:
    void onInit() override;
    void onClose() override;

private:
    bool mayView() const;
    bool mayManage();
    // Reads one list of the business in force into `shown` through `request`; a reply for a
    // business switched away from, or a failed one, leaves what is shown.
    template <typename T, typename Request>
    QCoro::Task<void> loadInto(fw::Rx<T>& shown, Request request);
    // The template a new campaign uses: the one typed, else the first approved one listed.
    QString campaignTemplate() const;

    BusinessTaskScope m_scope;
    std::function<User()> m_signedInUser;
    fw::RequestGuard m_conversationLoads{this};
    fw::RequestGuard m_messageLoads{this};
    fw::RequestGuard m_contactLoads{this};
};
