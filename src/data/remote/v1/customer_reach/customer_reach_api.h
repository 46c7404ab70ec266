// The back end's "customer-reach" area: the channels it can use, the business's WhatsApp Business
// connection, customer groups with their members, and campaigns with their deliveries. Reads show
// no loader; writes show it (the delivery action excepted).
#pragma once

#include "app/models/customer_reach.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/object.hpp>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// What a new campaign is made of; written into the request body in the back end's key order.
struct CustomerReachCampaignRequest {
    QString businessId;
    QString groupId;
    QString title;
    QString messageHtml;
    QString messagePlain;
    QString imageUrl;
    QString imageRelativeKey;
    QString channel;
    QString sendMode;
    std::optional<QDateTime> scheduledAt; // sent only for "schedule"
    QString whatsappTemplateName;         // these two only for "whatsapp_api"
    QString whatsappTemplateLanguage;

    boost::json::object toBody() const;
};

// The business's own credentials for its WhatsApp Business account. The access token is a secret:
// it goes into the connect request's body and nowhere else.
struct WhatsAppConnectRequest {
    QString businessId;
    QString accessToken;
    QString phoneNumberId;
    QString wabaId;
    QString displayPhone;
    QString displayName;
    QString defaultTemplateName;
    QString defaultTemplateLanguage;

    boost::json::object toBody() const;
};

class CustomerReachApi {
public:
    static QCoro::Task<remote::ApiResult<CustomerReachBootstrap>> bootstrap(QString businessId);
    static QCoro::Task<remote::ApiResult<WhatsAppBusinessStatus>> whatsappStatus(QString businessId);
    static QCoro::Task<remote::ApiResult<CustomerReachChannelCapabilities>> channelCapabilities(QString businessId);
    // The first 100 groups; a blank search is not sent.
    static QCoro::Task<remote::ApiResult<std::vector<CustomerReachGroup>>> listGroups(QString businessId, QString search = {});
    static QCoro::Task<remote::ApiResult<CustomerReachGroup>> getGroup(QString businessId, QString groupId);
    static QCoro::Task<remote::ApiResult<CustomerReachGroup>> createGroup(QString businessId, QString name, QString description,
                                                                          QStringList customerIds);
    static QCoro::Task<remote::ApiResult<CustomerReachGroup>> updateGroup(QString businessId, QString groupId, QString name,
                                                                          QString description);
    static QCoro::Task<remote::ApiResult<remote::NoPayload>> deleteGroup(QString businessId, QString groupId);
    static QCoro::Task<remote::ApiResult<CustomerReachGroup>> addMembers(QString businessId, QString groupId, QStringList customerIds);
    static QCoro::Task<remote::ApiResult<CustomerReachGroup>> removeMembers(QString businessId, QString groupId,
                                                                            QStringList customerIds);
    static QCoro::Task<remote::ApiResult<CustomerReachCampaign>> createCampaign(CustomerReachCampaignRequest request);
    // `view`: "summary" (the whole campaign) or "status" (its counters).
    static QCoro::Task<remote::ApiResult<CustomerReachCampaign>> getCampaign(QString businessId, QString campaignId, QString view);
    // `action`: "opened", "sent" or "skipped".
    static QCoro::Task<remote::ApiResult<CustomerReachDelivery>> deliveryAction(QString businessId, QString campaignId,
                                                                                QString deliveryId, QString action);
    // None when nothing is pending.
    static QCoro::Task<remote::ApiResult<std::optional<CustomerReachDelivery>>> getNextPendingDelivery(QString businessId,
                                                                                                       QString campaignId);
    static QCoro::Task<remote::ApiResult<WhatsAppBusinessStatus>> whatsappConnect(WhatsAppConnectRequest request);
    static QCoro::Task<remote::ApiResult<remote::NoPayload>> whatsappDisconnect(QString businessId);
};
