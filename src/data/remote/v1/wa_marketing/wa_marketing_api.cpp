/*
 * Turns each WhatsApp marketing call into one remote::ApiOperation and hands it to
 * remote::V1ApiInvoker::run, whose task is returned as it is. Reads are built by read, with the
 * business in the query; writes by write, a POST whose JSON body starts from withBusiness. The
 * answer's data then goes through record for a single object or records for a list, so the decoder
 * must match the method's result type. No state is kept between calls. A read may still gain query
 * items after it is built, but only before it is moved into the invoker.
 */
#include "data/remote/v1/wa_marketing/wa_marketing_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/wa_marketing/wa_marketing_paths.h"

#include <boost/json.hpp>

namespace wa_marketing_api {

// Boost.JSON has no conversion of its own from QString, so text fields of the bodies pass through
// here. Literals such as "en" are assigned directly.
boost::json::value str(const QString& text)
{
    return boost::json::value(jsonio::toJsonString(text));
}

// Returns a fresh object holding only the business, so a caller can add its own keys without
// touching another request. A later assignment to "businessId" would replace the value set here.
boost::json::object withBusiness(const QString& businessId)
{
    boost::json::object body;
    body["businessId"] = str(businessId);
    return body;
}

// A single record: the data must be an object.
template <typename Record>
remote::Decoded<Record> record(const boost::json::value& data, const boost::json::value&)
{
    // Null, a list or a plain value fails here, before fromMap is reached. Writes use this decoder
    // too, so a write whose answer carries no object in its data ends as a decoding failure.
    if (!data.is_object())
        return remote::Decoded<Record>::fail(QStringLiteral("expected an object"));
    return remote::Decoded<Record>::ok(Record::fromMap(data.get_object()));
}

// Has the same two-argument shape as record so that either can serve as the operation's decoder;
// the second argument is not read. No failure is raised here: whatever listFrom makes of the data,
// even an empty list, is a success.
template <typename Record>
remote::Decoded<std::vector<Record>> records(const boost::json::value& data, const boost::json::value&)
{
    return remote::Decoded<std::vector<Record>>::ok(Record::listFrom(data));
}

// A read of one record or a list, without the loader; the business and the limit (when above 0)
// in the query.
template <typename T>
remote::ApiOperation<T> read(const char* name, std::optional<QString> path, const QString& businessId, int limit, remote::Decoder<T> decode)
{
    // Fills in the name, path, query and decoder and sets no HTTP verb, so the operation's default
    // applies. For example, business "b1" with limit 100 gives the query items businessId=b1 and
    // limit=100; with limit 0 only businessId is added.
    remote::ApiOperation<T> op;
    op.name = QString::fromLatin1(name);
    op.path = std::move(path);
    remote::addQueryItem(op.query, QStringLiteral("businessId"), businessId);
    if (limit > 0)
        remote::addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit));
    op.decode = std::move(decode);
    return op;
}

// Every write of this area is a POST, including cancel, resolve and disconnect; the path tells the
// action. The decoder is fixed to record, so a write can't return a list through this helper.
template <typename Record>
remote::ApiOperation<Record> write(const char* name, std::optional<QString> path, const boost::json::object& body)
{
    return remote::area::bodyOperation<Record>(QString::fromLatin1(name), "POST", std::move(path), body, &record<Record>, true);
}

// Builds the object key by key, so the result is an object whatever the pairs look like.
// Boost.JSON judges bare nested braces by their shape and can read the same text as a list or as
// an object. A key given twice keeps its last value.
boost::json::object node(std::initializer_list<std::pair<boost::json::string_view, boost::json::value>> keys)
{
    boost::json::object out;
    for (const auto& [key, value] : keys)
        out[key] = value;
    return out;
}

// The starter flow, step by step: a welcome, two buttons, then a person of the team.
boost::json::array starterNodes()
{
    // A button holds an id and a title but no "next", so the menu node's own "next" is the one
    // link out of the menu written here, whichever button is chosen.
    boost::json::array buttons{node({{"id", "sales"}, {"title", "Sales"}}), node({{"id", "support"}, {"title", "Support"}})};
    // The nodes are chained by id through "next": start, welcome, menu, assign, end. Renaming or
    // removing an id means changing the "next" that points to it, or the chain breaks there. The
    // end node has no "next".
    return boost::json::array{
        node({{"id", "start"}, {"type", "start"}, {"next", "welcome"}}),
        node({{"id", "welcome"}, {"type", "send_text"}, {"text", "Thanks for messaging us! How can we help?"}, {"next", "menu"}}),
        node({{"id", "menu"}, {"type", "send_buttons"}, {"text", "Choose an option"}, {"buttons", buttons}, {"next", "assign"}}),
        node({{"id", "assign"}, {"type", "assign_agent"}, {"next", "end"}}),
        node({{"id", "end"}, {"type", "end"}}),
    };
}

} // namespace wa_marketing_api

namespace wma = wa_marketing_api;
using wa_marketing_api::str;

QCoro::Task<remote::ApiResult<WaMarketingBootstrap>> WhatsAppMarketingApi::bootstrap(QString businessId)
{
    // The limit is 0 because the answer is one record, so no limit item is sent.
    auto op = wma::read<WaMarketingBootstrap>("wa_mkt.bootstrap", QStringLiteral("whatsapp-marketing/bootstrap"), businessId, 0,
                                              &wma::record<WaMarketingBootstrap>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaAnalyticsOverview>> WhatsAppMarketingApi::analyticsOverview(QString businessId)
{
    auto op = wma::read<WaAnalyticsOverview>("wa_mkt.analytics", QStringLiteral("whatsapp-marketing/analytics/overview"), businessId, 0,
                                             &wma::record<WaAnalyticsOverview>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<std::vector<WaConversation>>> WhatsAppMarketingApi::listConversations(QString businessId, QString status)
{
    // The business and the limit of 50 are already in the query when the status is added, so
    // status "open" gives businessId, limit=50, status=open. The status is compared and sent
    // untrimmed: a blank made of spaces would still go out.
    auto op = wma::read<std::vector<WaConversation>>("wa_mkt.conversations.list", QStringLiteral("whatsapp-marketing/conversations"), businessId,
                                                     50, &wma::records<WaConversation>);
    if (!status.isEmpty())
        remote::addQueryItem(op.query, QStringLiteral("status"), status);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<std::vector<WaMessage>>> WhatsAppMarketingApi::listMessages(QString businessId, QString conversationId)
{
    // Uses the same path as sendMessage; the verb alone separates reading a conversation's
    // messages from adding one. At most 100 messages are asked for, and no page is sent.
    auto op = wma::read<std::vector<WaMessage>>("wa_mkt.messages.list", wa_marketing_paths::conversationMessages(conversationId), businessId, 100,
                                                &wma::records<WaMessage>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaMessage>> WhatsAppMarketingApi::sendMessage(QString businessId, QString conversationId, QString body,
                                                                            QString templateName, bool isNote)
{
    // With body "Hi", no template and isNote false, the request holds businessId, body "Hi",
    // templateLanguage "en" and isNote false. An empty text leaves its key out altogether instead
    // of sending an empty string, while the language and the note flag go with every message.
    boost::json::object json = wma::withBusiness(businessId);
    if (!body.isEmpty())
        json["body"] = str(body);
    if (!templateName.isEmpty())
        json["templateName"] = str(templateName);
    json["templateLanguage"] = "en";
    json["isNote"] = isNote;
    return remote::V1ApiInvoker::run(wma::write<WaMessage>("wa_mkt.messages.send", wa_marketing_paths::conversationMessages(conversationId), json));
}

QCoro::Task<remote::ApiResult<WaConversation>> WhatsAppMarketingApi::resolveConversation(QString businessId, QString conversationId)
{
    // The conversation is named only by the path; the body holds just the business. Opting a
    // contact out, sending or cancelling a campaign and submitting a template have this same
    // shape.
    return remote::V1ApiInvoker::run(wma::write<WaConversation>("wa_mkt.conversations.resolve", wa_marketing_paths::conversationResolve(conversationId),
                                                                wma::withBusiness(businessId)));
}

QCoro::Task<remote::ApiResult<WaConversation>> WhatsAppMarketingApi::assignConversation(QString businessId, QString conversationId, QString userId,
                                                                                        QString userName)
{
    boost::json::object json = wma::withBusiness(businessId);
    // Both the id and the name of the user are sent, as given by the caller; neither is looked up
    // or compared with the other here.
    json["assignedToUserId"] = str(userId);
    json["assignedToName"] = str(userName);
    return remote::V1ApiInvoker::run(
        wma::write<WaConversation>("wa_mkt.conversations.assign", wa_marketing_paths::conversationAssign(conversationId), json));
}

QCoro::Task<remote::ApiResult<std::vector<WaContact>>> WhatsAppMarketingApi::listContacts(QString businessId, QString search)
{
    // The limit passed to read is 0 because this method adds its own limit=100 at the end. Passing
    // a number above 0 here as well would add the item a second time.
    auto op = wma::read<std::vector<WaContact>>("wa_mkt.contacts.list", QStringLiteral("whatsapp-marketing/contacts"), businessId, 0,
                                                &wma::records<WaContact>);
    if (!search.trimmed().isEmpty())
        remote::addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    remote::addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("100"));
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaContact>> WhatsAppMarketingApi::createContact(QString businessId, QString name, QString phone)
{
    boost::json::object json = wma::withBusiness(businessId);
    // The phone and name go as typed, without trimming. The email and the tags are present but
    // empty, so a contact can't be given either through this call.
    json["phone"] = str(phone);
    json["name"] = str(name);
    json["email"] = "";
    json["tags"] = boost::json::array();
    return remote::V1ApiInvoker::run(wma::write<WaContact>("wa_mkt.contacts.create", QStringLiteral("whatsapp-marketing/contacts"), json));
}

QCoro::Task<remote::ApiResult<WaContact>> WhatsAppMarketingApi::optOutContact(QString businessId, QString contactId)
{
    return remote::V1ApiInvoker::run(
        wma::write<WaContact>("wa_mkt.contacts.optOut", wa_marketing_paths::contactOptOut(contactId), wma::withBusiness(businessId)));
}

QCoro::Task<remote::ApiResult<std::vector<WaSegment>>> WhatsAppMarketingApi::listSegments(QString businessId)
{
    auto op = wma::read<std::vector<WaSegment>>("wa_mkt.segments.list", QStringLiteral("whatsapp-marketing/segments"), businessId, 100,
                                                &wma::records<WaSegment>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaSegment>> WhatsAppMarketingApi::createSegment(QString businessId, QString name, WaSegmentRules rules)
{
    // The opt-in rule is placed first and unconditionally, so no segment made here leaves it out.
    // Tag "vip" gives {"all": [{optIn eq true}, {tag in ["vip"]}]}; an empty tag leaves the first
    // rule alone.
    boost::json::array all{wma::node({{"field", "optIn"}, {"op", "eq"}, {"value", true}})};
    // The tag is wrapped in a one-element list because its rule uses the operator "in", unlike the
    // plain value beside "eq".
    if (!rules.tag.isEmpty())
        all.push_back(wma::node({{"field", "tag"}, {"op", "in"}, {"value", boost::json::array{str(rules.tag)}}}));
    boost::json::object json = wma::withBusiness(businessId);
    json["name"] = str(name);
    json["description"] = "";
    json["rules"] = wma::node({{"all", all}});
    return remote::V1ApiInvoker::run(wma::write<WaSegment>("wa_mkt.segments.create", QStringLiteral("whatsapp-marketing/segments"), json));
}

QCoro::Task<remote::ApiResult<std::vector<WaCampaign>>> WhatsAppMarketingApi::listCampaigns(QString businessId)
{
    auto op = wma::read<std::vector<WaCampaign>>("wa_mkt.campaigns.list", QStringLiteral("whatsapp-marketing/campaigns"), businessId, 100,
                                                 &wma::records<WaCampaign>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaCampaign>> WhatsAppMarketingApi::createCampaign(QString businessId, QString title, QString segmentId,
                                                                                QString templateName)
{
    // Sends the title, the segment's id and the template's name, not the contacts or the message
    // text. Sending is a separate call, sendCampaign, which takes the campaign's id.
    boost::json::object json = wma::withBusiness(businessId);
    json["title"] = str(title);
    json["segmentId"] = str(segmentId);
    json["templateName"] = str(templateName);
    json["templateLanguage"] = "en";
    return remote::V1ApiInvoker::run(wma::write<WaCampaign>("wa_mkt.campaigns.create", QStringLiteral("whatsapp-marketing/campaigns"), json));
}

QCoro::Task<remote::ApiResult<WaCampaign>> WhatsAppMarketingApi::sendCampaign(QString businessId, QString campaignId)
{
    return remote::V1ApiInvoker::run(
        wma::write<WaCampaign>("wa_mkt.campaigns.send", wa_marketing_paths::campaignSend(campaignId), wma::withBusiness(businessId)));
}

QCoro::Task<remote::ApiResult<WaCampaign>> WhatsAppMarketingApi::cancelCampaign(QString businessId, QString campaignId)
{
    return remote::V1ApiInvoker::run(
        wma::write<WaCampaign>("wa_mkt.campaigns.cancel", wa_marketing_paths::campaignCancel(campaignId), wma::withBusiness(businessId)));
}

QCoro::Task<remote::ApiResult<std::vector<WaTemplate>>> WhatsAppMarketingApi::listTemplates(QString businessId)
{
    auto op = wma::read<std::vector<WaTemplate>>("wa_mkt.templates.list", QStringLiteral("whatsapp-marketing/templates"), businessId, 100,
                                                 &wma::records<WaTemplate>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaTemplate>> WhatsAppMarketingApi::createTemplate(QString businessId, QString name, QString bodyText)
{
    // The language and category are fixed here, so a caller can choose only the name and the text.
    // Submitting goes through submitTemplate with the template's id.
    boost::json::object body = wma::withBusiness(businessId);
    body["name"] = str(name);
    body["bodyText"] = str(bodyText);
    body["language"] = "en";
    body["category"] = "MARKETING";
    return remote::V1ApiInvoker::run(wma::write<WaTemplate>("wa_mkt.templates.create", QStringLiteral("whatsapp-marketing/templates"), body));
}

QCoro::Task<remote::ApiResult<WaTemplate>> WhatsAppMarketingApi::submitTemplate(QString businessId, QString templateId)
{
    return remote::V1ApiInvoker::run(
        wma::write<WaTemplate>("wa_mkt.templates.submit", wa_marketing_paths::templateSubmit(templateId), wma::withBusiness(businessId)));
}

QCoro::Task<remote::ApiResult<std::vector<WaFlow>>> WhatsAppMarketingApi::listFlows(QString businessId)
{
    auto op = wma::read<std::vector<WaFlow>>("wa_mkt.flows.list", QStringLiteral("whatsapp-marketing/flows"), businessId, 100, &wma::records<WaFlow>);
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaFlow>> WhatsAppMarketingApi::createFlow(QString businessId, QString name, QString keyword)
{
    boost::json::object json = wma::withBusiness(businessId);
    json["name"] = str(name);
    // The trigger kind is fixed and only its keyword varies. Each call builds the starter nodes
    // anew, so two flows differ only by business, name and keyword.
    json["trigger"] = "keyword";
    json["triggerValue"] = str(keyword);
    json["nodes"] = wma::starterNodes();
    return remote::V1ApiInvoker::run(wma::write<WaFlow>("wa_mkt.flows.create", QStringLiteral("whatsapp-marketing/flows"), json));
}

QCoro::Task<remote::ApiResult<WaFlow>> WhatsAppMarketingApi::activateFlow(QString businessId, QString flowId, bool active)
{
    // One path serves both directions: true switches the flow on and false switches it off, so the
    // flag must be sent in either case.
    boost::json::object json = wma::withBusiness(businessId);
    json["active"] = active;
    return remote::V1ApiInvoker::run(wma::write<WaFlow>("wa_mkt.flows.activate", wa_marketing_paths::flowActivate(flowId), json));
}

QCoro::Task<remote::ApiResult<WaConnectionStatus>> WhatsAppMarketingApi::connectWhatsapp(QString businessId, WaConnectRequest request)
{
    // Every field of the request is sent, even when empty, and none is trimmed. The token travels
    // in the body and is not copied into the operation's name or path.
    boost::json::object json = wma::withBusiness(businessId);
    json["accessToken"] = str(request.accessToken);
    json["phoneNumberId"] = str(request.phoneNumberId);
    json["wabaId"] = str(request.wabaId);
    json["displayPhone"] = str(request.displayPhone);
    json["displayName"] = str(request.displayName);
    json["defaultTemplateName"] = str(request.defaultTemplateName);
    json["defaultTemplateLanguage"] = "en";
    return remote::V1ApiInvoker::run(wma::write<WaConnectionStatus>("wa_mkt.wa.connect", QStringLiteral("whatsapp-marketing/whatsapp/connect"), json));
}

QCoro::Task<remote::ApiResult<WaConnectionStatus>> WhatsAppMarketingApi::disconnectWhatsapp(QString businessId)
{
    // Takes no phone number id: the business in the body is all that tells which connection to
    // end. The answer decodes to the same status record as connectWhatsapp.
    return remote::V1ApiInvoker::run(
        wma::write<WaConnectionStatus>("wa_mkt.wa.disconnect", QStringLiteral("whatsapp-marketing/whatsapp/disconnect"), wma::withBusiness(businessId)));
}
