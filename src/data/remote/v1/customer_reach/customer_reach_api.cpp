/*
 * Builds the customer reach requests and decodes their replies into typed models. The calls start
 * from one of two helpers: read puts the business id into the query, write puts a JSON body
 * together and asks for the loader. Both leave the decoder unset, so each call must set op.decode
 * before it moves the operation into V1ApiInvoker::run. Single records mostly share one decoder
 * that insists on an object; campaigns, the group list and the next pending delivery bring their
 * own. No state is kept between calls.
 */
#include "data/remote/v1/customer_reach/customer_reach_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/customer_reach/customer_reach_paths.h"

#include <boost/json.hpp>

using namespace remote;

namespace customer_reach_api {

// The one conversion for the texts in this area's bodies, so that they are all written the same
// way.
boost::json::value str(const QString& text)
{
    return boost::json::value(jsonio::toJsonString(text));
}

// Order and duplicates are kept as given. An empty list becomes an empty array, so a group created
// without customers still sends its customerIds key.
boost::json::array ids(const QStringList& list)
{
    boost::json::array out;
    for (const QString& id : list)
        out.push_back(str(id));
    return out;
}

// A single record's reader: data must be an object.
template <typename T>
Decoded<T> record(const boost::json::value& data, const boost::json::value&)
{
    // get_object below does no check of its own and must not be called on another kind of value,
    // so null, arrays and plain values are turned into a decode failure first.
    if (!data.is_object())
        return Decoded<T>::fail(QStringLiteral("expected an object"));
    return Decoded<T>::ok(T::fromMap(data.get_object()));
}

// Leaves the method and the loader flag at their defaults; deleteGroup relies on this and then
// changes both. The path is optional because some callers pass one built from ids.
template <typename T>
ApiOperation<T> read(const char* name, std::optional<QString> path, const QString& businessId)
{
    ApiOperation<T> op;
    op.name = QString::fromLatin1(name);
    op.path = std::move(path);
    addQueryItem(op.query, QStringLiteral("businessId"), businessId);
    return op;
}

// Takes the method as a parameter so that POST and PUT share it. The last argument, true, turns
// the loader on; deliveryAction turns it off again on the finished operation.
template <typename T>
ApiOperation<T> write(const char* name, const char* method, std::optional<QString> path, const boost::json::object& body)
{
    // The area sets the decoder of each write.
    return area::bodyOperation<T>(QString::fromLatin1(name), method, std::move(path), body, {}, true);
}

} // namespace customer_reach_api

namespace cra = customer_reach_api;
namespace crp = customer_reach_paths;

// A Boost object keeps its keys in the order they were inserted, so the order of these lines is
// the order in the request. The first nine keys are written even when their text is empty; only
// the schedule and template keys depend on other fields.
boost::json::object CustomerReachCampaignRequest::toBody() const
{
    boost::json::object body;
    body["businessId"] = cra::str(businessId);
    body["groupId"] = cra::str(groupId);
    body["title"] = cra::str(title);
    body["messageHtml"] = cra::str(messageHtml);
    body["messagePlain"] = cra::str(messagePlain);
    body["imageUrl"] = cra::str(imageUrl);
    body["imageRelativeKey"] = cra::str(imageRelativeKey);
    body["channel"] = cra::str(channel);
    body["sendMode"] = cra::str(sendMode);
    // Both conditions are needed: a time left over from an earlier choice is not sent in another
    // mode, and schedule without a time sends no key. The time is converted to UTC first, so 11:30
    // at two hours ahead of UTC goes out as 09:30:00.000Z.
    if (sendMode == QStringLiteral("schedule") && scheduledAt)
        body["scheduledAt"] = cra::str(scheduledAt->toUTC().toString(Qt::ISODateWithMs));
    // For any other channel the template fields are ignored, even if they are filled.
    if (channel == QStringLiteral("whatsapp_api")) {
        body["whatsappTemplateName"] = cra::str(whatsappTemplateName);
        body["whatsappTemplateLanguage"] = cra::str(whatsappTemplateLanguage);
    }
    return body;
}

// Every field is written, empty ones included, so the back end sees the whole set of keys. The
// result holds the access token in plain text and belongs in the connect request alone.
boost::json::object WhatsAppConnectRequest::toBody() const
{
    boost::json::object body;
    body["businessId"] = cra::str(businessId);
    body["accessToken"] = cra::str(accessToken);
    body["phoneNumberId"] = cra::str(phoneNumberId);
    body["wabaId"] = cra::str(wabaId);
    body["displayPhone"] = cra::str(displayPhone);
    body["displayName"] = cra::str(displayName);
    body["defaultTemplateName"] = cra::str(defaultTemplateName);
    body["defaultTemplateLanguage"] = cra::str(defaultTemplateLanguage);
    return body;
}

// Fetches the area's starting data in one read; a reply whose data is not an object comes back as
// a decode failure.
QCoro::Task<ApiResult<CustomerReachBootstrap>> CustomerReachApi::bootstrap(QString businessId)
{
    auto op = cra::read<CustomerReachBootstrap>("customer_reach.bootstrap", QStringLiteral("customer-reach/bootstrap"), businessId);
    op.decode = &cra::record<CustomerReachBootstrap>;
    return V1ApiInvoker::run(std::move(op));
}

// Yields the same type as whatsappConnect, so one piece of calling code can take in the status
// from either.
QCoro::Task<ApiResult<WhatsAppBusinessStatus>> CustomerReachApi::whatsappStatus(QString businessId)
{
    auto op = cra::read<WhatsAppBusinessStatus>("customer_reach.whatsapp.status", QStringLiteral("customer-reach/whatsapp/status"),
                                                businessId);
    op.decode = &cra::record<WhatsAppBusinessStatus>;
    return V1ApiInvoker::run(std::move(op));
}

// Asks per business, as the business id in the query is the request's only parameter.
QCoro::Task<ApiResult<CustomerReachChannelCapabilities>> CustomerReachApi::channelCapabilities(QString businessId)
{
    auto op = cra::read<CustomerReachChannelCapabilities>("customer_reach.channels.capabilities",
                                                          QStringLiteral("customer-reach/channels/capabilities"), businessId);
    op.decode = &cra::record<CustomerReachChannelCapabilities>;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::vector<CustomerReachGroup>>> CustomerReachApi::listGroups(QString businessId, QString search)
{
    auto op = cra::read<std::vector<CustomerReachGroup>>("customer_reach.groups.list", QStringLiteral("customer-reach/groups"),
                                                         businessId);
    // The search is trimmed before it is sent, so " vip " looks for vip.
    if (!search.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    // The limit is fixed and no page is asked for, so a caller cannot reach further groups through
    // this call except by narrowing the search.
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("100"));
    // Unlike the single record decoder, this one makes no check of the data's kind and reports no
    // failure itself; what odd data yields is up to listFrom.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return Decoded<std::vector<CustomerReachGroup>>::ok(CustomerReachGroup::listFrom(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

// The group is named by the path and the business by the query, so this read needs no body.
QCoro::Task<ApiResult<CustomerReachGroup>> CustomerReachApi::getGroup(QString businessId, QString groupId)
{
    auto op = cra::read<CustomerReachGroup>("customer_reach.groups.get", crp::groupById(groupId), businessId);
    op.decode = &cra::record<CustomerReachGroup>;
    return V1ApiInvoker::run(std::move(op));
}

// Group and first members go out in one request, so no addMembers call has to follow.
QCoro::Task<ApiResult<CustomerReachGroup>> CustomerReachApi::createGroup(QString businessId, QString name, QString description,
                                                                         QStringList customerIds)
{
    auto op = cra::write<CustomerReachGroup>("customer_reach.groups.create", "POST", QStringLiteral("customer-reach/groups"),
                                             {{"businessId", cra::str(businessId)},
                                              {"name", cra::str(name)},
                                              {"description", cra::str(description)},
                                              {"customerIds", cra::ids(customerIds)}});
    op.decode = &cra::record<CustomerReachGroup>;
    return V1ApiInvoker::run(std::move(op));
}

// Name and description are both sent each time, an empty one as empty text, so pass the current
// value of the one that is to stay. Members are not part of this body; they change through
// addMembers and removeMembers.
QCoro::Task<ApiResult<CustomerReachGroup>> CustomerReachApi::updateGroup(QString businessId, QString groupId, QString name,
                                                                         QString description)
{
    auto op = cra::write<CustomerReachGroup>(
        "customer_reach.groups.update", "PUT", crp::groupById(groupId),
        {{"businessId", cra::str(businessId)}, {"name", cra::str(name)}, {"description", cra::str(description)}});
    op.decode = &cra::record<CustomerReachGroup>;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<NoPayload>> CustomerReachApi::deleteGroup(QString businessId, QString groupId)
{
    // Starts from read although it changes data, because the business id goes into the query and
    // there is no body. The method and the loader, which write would have set, are therefore set
    // by hand below.
    auto op = cra::read<NoPayload>("customer_reach.groups.delete", crp::groupById(groupId), businessId);
    op.method = "DELETE";
    op.showLoading = true;
    op.decode = &area::ignoreData;
    return V1ApiInvoker::run(std::move(op));
}

// Sends only the customers to add, not the full member list, and yields the group as the reply
// describes it.
QCoro::Task<ApiResult<CustomerReachGroup>> CustomerReachApi::addMembers(QString businessId, QString groupId, QStringList customerIds)
{
    auto op = cra::write<CustomerReachGroup>("customer_reach.groups.add_members", "POST", crp::groupAddMembers(groupId),
                                             {{"businessId", cra::str(businessId)}, {"customerIds", cra::ids(customerIds)}});
    op.decode = &cra::record<CustomerReachGroup>;
    return V1ApiInvoker::run(std::move(op));
}

// A POST to a path of its own, not a DELETE, with the ids in the body, so several members can be
// removed by one request.
QCoro::Task<ApiResult<CustomerReachGroup>> CustomerReachApi::removeMembers(QString businessId, QString groupId,
                                                                           QStringList customerIds)
{
    auto op = cra::write<CustomerReachGroup>("customer_reach.groups.remove_members", "POST", crp::groupRemoveMembers(groupId),
                                             {{"businessId", cra::str(businessId)}, {"customerIds", cra::ids(customerIds)}});
    op.decode = &cra::record<CustomerReachGroup>;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<CustomerReachCampaign>> CustomerReachApi::createCampaign(CustomerReachCampaignRequest request)
{
    auto op = cra::write<CustomerReachCampaign>("customer_reach.campaigns.create", "POST", QStringLiteral("customer-reach/campaigns"),
                                                request.toBody());
    // Campaigns are read with fromReply, while the shared record decoder calls fromMap, so the
    // object check is repeated here. The lambda captures nothing and so keeps no reference to this
    // call's request.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        if (!data.is_object())
            return Decoded<CustomerReachCampaign>::fail(QStringLiteral("expected an object"));
        return Decoded<CustomerReachCampaign>::ok(CustomerReachCampaign::fromReply(data.get_object()));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<CustomerReachCampaign>> CustomerReachApi::getCampaign(QString businessId, QString campaignId, QString view)
{
    auto op = cra::read<CustomerReachCampaign>("customer_reach.campaigns.get", crp::campaignById(campaignId), businessId);
    // The view goes out as given, without a check. Both views pass through the same decoder, so a
    // caller must remember which one it asked for when reading the result.
    addQueryItem(op.query, QStringLiteral("view"), view);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        if (!data.is_object())
            return Decoded<CustomerReachCampaign>::fail(QStringLiteral("expected an object"));
        return Decoded<CustomerReachCampaign>::ok(CustomerReachCampaign::fromReply(data.get_object()));
    };
    return V1ApiInvoker::run(std::move(op));
}

// The campaign and the delivery are named by the path; the body carries only the business and the
// action, which is not checked here.
QCoro::Task<ApiResult<CustomerReachDelivery>> CustomerReachApi::deliveryAction(QString businessId, QString campaignId,
                                                                               QString deliveryId, QString action)
{
    auto op = cra::write<CustomerReachDelivery>("customer_reach.delivery.action", "POST",
                                                crp::deliveryAction(campaignId, deliveryId),
                                                {{"businessId", cra::str(businessId)}, {"action", cra::str(action)}});
    op.showLoading = false; // the wizard moves on by itself; an overlay would flash per customer
    op.decode = &cra::record<CustomerReachDelivery>;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::optional<CustomerReachDelivery>>> CustomerReachApi::getNextPendingDelivery(QString businessId,
                                                                                                      QString campaignId)
{
    using Next = std::optional<CustomerReachDelivery>;
    auto op = cra::read<Next>("customer_reach.campaigns.next_pending_delivery", crp::nextPendingDelivery(campaignId), businessId);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        // Data that is not an object, null for example, counts as success with an empty optional,
        // not as a failure. Callers therefore have to tell three outcomes apart: an error, nothing
        // pending, and a delivery. Using the shared record decoder here would turn the end of the
        // queue into an error.
        if (!data.is_object())
            return Decoded<Next>::ok(Next{});
        return Decoded<Next>::ok(Next{CustomerReachDelivery::fromMap(data.get_object())});
    };
    return V1ApiInvoker::run(std::move(op));
}

// The body comes whole from toBody, business id included, so nothing is added to the query.
QCoro::Task<ApiResult<WhatsAppBusinessStatus>> CustomerReachApi::whatsappConnect(WhatsAppConnectRequest request)
{
    auto op = cra::write<WhatsAppBusinessStatus>("customer_reach.whatsapp.connect", "POST",
                                                 QStringLiteral("customer-reach/whatsapp/connect"), request.toBody());
    op.decode = &cra::record<WhatsAppBusinessStatus>;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<NoPayload>> CustomerReachApi::whatsappDisconnect(QString businessId)
{
    auto op = cra::write<NoPayload>("customer_reach.whatsapp.disconnect", "POST", QStringLiteral("customer-reach/whatsapp/disconnect"),
                                    {{"businessId", cra::str(businessId)}});
    // The reply's data is not read, so a caller that wants the state after disconnecting has to
    // ask whatsappStatus.
    op.decode = &area::ignoreData;
    return V1ApiInvoker::run(std::move(op));
}
