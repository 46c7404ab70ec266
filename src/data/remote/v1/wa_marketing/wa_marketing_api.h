// The back end's "whatsapp-marketing" area: the overview figures, the shared inbox, contacts,
// segments, broadcast campaigns, message templates, keyword flows and the connection of the
// business's number. Reads show no loader; writes show it. The template language of every write
// is "en". The access token goes only into the connect request's body.
#pragma once

#include "app/models/wa_marketing.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

// A segment's rules and a flow's steps, built by the controller and sent as they are.
struct WaSegmentRules {
    QString tag; // empty: every opted-in contact
};

struct WaConnectRequest {
    QString accessToken;
    QString phoneNumberId;
    QString wabaId;
    QString displayPhone;
    QString displayName;
    QString defaultTemplateName;
};

class WhatsAppMarketingApi {
public:
    static QCoro::Task<remote::ApiResult<WaMarketingBootstrap>> bootstrap(QString businessId);
    static QCoro::Task<remote::ApiResult<WaAnalyticsOverview>> analyticsOverview(QString businessId);
    // The first 50 conversations; `status` empty: every status.
    static QCoro::Task<remote::ApiResult<std::vector<WaConversation>>> listConversations(QString businessId, QString status);
    static QCoro::Task<remote::ApiResult<std::vector<WaMessage>>> listMessages(QString businessId, QString conversationId);
    // The body and the template name go only when not empty.
    static QCoro::Task<remote::ApiResult<WaMessage>> sendMessage(QString businessId, QString conversationId, QString body, QString templateName,
                                                                 bool isNote);
    static QCoro::Task<remote::ApiResult<WaConversation>> resolveConversation(QString businessId, QString conversationId);
    static QCoro::Task<remote::ApiResult<WaConversation>> assignConversation(QString businessId, QString conversationId, QString userId,
                                                                             QString userName);

    // The first 100 contacts; `search` trimmed, sent only when not empty.
    static QCoro::Task<remote::ApiResult<std::vector<WaContact>>> listContacts(QString businessId, QString search);
    static QCoro::Task<remote::ApiResult<WaContact>> createContact(QString businessId, QString name, QString phone);
    static QCoro::Task<remote::ApiResult<WaContact>> optOutContact(QString businessId, QString contactId);
    static QCoro::Task<remote::ApiResult<std::vector<WaSegment>>> listSegments(QString businessId);
    // Rules: opted in, and holding the tag when one is given.
    static QCoro::Task<remote::ApiResult<WaSegment>> createSegment(QString businessId, QString name, WaSegmentRules rules);

    static QCoro::Task<remote::ApiResult<std::vector<WaCampaign>>> listCampaigns(QString businessId);
    static QCoro::Task<remote::ApiResult<WaCampaign>> createCampaign(QString businessId, QString title, QString segmentId, QString templateName);
    static QCoro::Task<remote::ApiResult<WaCampaign>> sendCampaign(QString businessId, QString campaignId);
    static QCoro::Task<remote::ApiResult<WaCampaign>> cancelCampaign(QString businessId, QString campaignId);

    // The first 100 templates, every status.
    static QCoro::Task<remote::ApiResult<std::vector<WaTemplate>>> listTemplates(QString businessId);
    // A new draft, category "MARKETING".
    static QCoro::Task<remote::ApiResult<WaTemplate>> createTemplate(QString businessId, QString name, QString bodyText);
    static QCoro::Task<remote::ApiResult<WaTemplate>> submitTemplate(QString businessId, QString templateId);

    static QCoro::Task<remote::ApiResult<std::vector<WaFlow>>> listFlows(QString businessId);
    // The starter flow: welcome, two buttons, then an agent.
    static QCoro::Task<remote::ApiResult<WaFlow>> createFlow(QString businessId, QString name, QString keyword);
    static QCoro::Task<remote::ApiResult<WaFlow>> activateFlow(QString businessId, QString flowId, bool active);

    static QCoro::Task<remote::ApiResult<WaConnectionStatus>> connectWhatsapp(QString businessId, WaConnectRequest request);
    static QCoro::Task<remote::ApiResult<WaConnectionStatus>> disconnectWhatsapp(QString businessId);
};
