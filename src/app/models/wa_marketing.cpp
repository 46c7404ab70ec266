/*
 * Turns the back end's JSON replies into the records of the WhatsApp marketing area. A single
 * object goes through a record's fromMap, which reads the described members leniently and, for
 * some records, then settles a value that can stand under another key or follow from another
 * field. A list reply goes through listFrom, which finds the entries and runs that same fromMap on
 * each object among them. Nothing is kept between calls.
 */
#include "app/models/wa_marketing.h"

#include "app/base/json/json_fields.h"

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

// Boost.Describe knows only the members named in these lists, so a field added to a struct has to
// be added here too before the generic reader can fill it.
BOOST_DESCRIBE_STRUCT(WaTemplate, (), (id, name, language, category, status, bodyText))
BOOST_DESCRIBE_STRUCT(WaConnectionStatus, (),
                      (connected, displayPhone, displayName, phoneNumberId, wabaId, defaultTemplateName, lastError))
BOOST_DESCRIBE_STRUCT(WaMarketingCounts, (), (contacts, openConversations, campaigns, templates, optedIn))
BOOST_DESCRIBE_STRUCT(WaEmbeddedSignupConfig, (), (enabled, appId, configId, graphVersion))
BOOST_DESCRIBE_STRUCT(WaMarketingBootstrap, (), (whatsappStatus, counts, embeddedSignup))
BOOST_DESCRIBE_STRUCT(WaAnalyticsOverview, (), (messagesToday))
BOOST_DESCRIBE_STRUCT(WaConversation, (), (id, phone, contactName, lastMessagePreview, unreadCount, sessionOpen))
BOOST_DESCRIBE_STRUCT(WaMessage, (), (id, direction, type, body, status, isNote))
BOOST_DESCRIBE_STRUCT(WaContact, (), (id, phone, name, tags, optIn))
BOOST_DESCRIBE_STRUCT(WaSegment, (), (id, name, contactCount))
BOOST_DESCRIBE_STRUCT(WaCampaignStats, (), (total, sent, delivered, read, failed, replied))
BOOST_DESCRIBE_STRUCT(WaCampaign, (), (id, title, templateName, status, stats))
BOOST_DESCRIBE_STRUCT(WaFlow, (), (id, name, trigger, triggerValue, active, nodes))

namespace wa_marketing_read {

// The key's text form; `def` when it is missing or null.
QString text(const jsonio::Object& map, const char* key, const QString& def = {})
{
    return jsonio::readAnyAsText(jsonio::find(map, key), def);
}

// The entries of a list reply: the data when it is a list, else the "records" of an object.
const jsonio::Array* listOf(const jsonio::Value& data)
{
    // The pointer returned leads into `data` itself, so it may be used only while that value
    // lives. A reply of any other shape gives nullptr, which records() turns into an empty vector.
    if (data.is_array())
        return &data.get_array();
    if (data.is_object()) {
        const jsonio::Value* records = jsonio::find(data.get_object(), "records");
        if (records && records->is_array())
            return &records->get_array();
    }
    return nullptr;
}

// `key` when it is there and not null, else `other`.
QString textOr(const jsonio::Object& map, const char* key, const char* other)
{
    // An empty text still counts as set: {"contactName": "", "name": "Ann"} gives the empty text,
    // not "Ann". The second key counts only when the first is missing or null.
    return jsonio::isSet(jsonio::find(map, key)) ? text(map, key) : text(map, other);
}

// Works for any type with a static fromMap that takes an object. The order of the reply is kept
// and entries that are not objects are skipped, so [{...}, 5, null] gives one record.
template <typename Record>
std::vector<Record> records(const jsonio::Value& data)
{
    std::vector<Record> out;
    if (const jsonio::Array* list = listOf(data))
        for (const jsonio::Value& item : *list)
            if (item.is_object())
                out.push_back(Record::fromMap(item.get_object()));
    return out;
}

} // namespace wa_marketing_read

namespace wmr = wa_marketing_read;

// The struct's defaults show through for missing keys: a map with only an id gives an "en"
// template of category "MARKETING" in status "DRAFT", which submittable() accepts.
WaTemplate WaTemplate::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaTemplate>(map);
}

std::vector<WaTemplate> WaTemplate::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaTemplate>(data);
}

WaConnectionStatus WaConnectionStatus::fromMap(const jsonio::Object& map)
{
    WaConnectionStatus s = jsonio::readRecordFields<jsonio::LenientRules, WaConnectionStatus>(map);
    // "status" is no member of the record, so it is read from the map here. It can only raise the
    // flag: a true "connected" stays true whatever the status text says. The comparison is
    // case-sensitive.
    s.connected = s.connected || wmr::text(map, "status") == QStringLiteral("connected");
    return s;
}

WaMarketingCounts WaMarketingCounts::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaMarketingCounts>(map);
}

WaEmbeddedSignupConfig WaEmbeddedSignupConfig::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaEmbeddedSignupConfig>(map);
}

WaMarketingBootstrap WaMarketingBootstrap::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaMarketingBootstrap>(map);
}

WaAnalyticsOverview WaAnalyticsOverview::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaAnalyticsOverview>(map);
}

WaConversation WaConversation::fromMap(const jsonio::Object& map)
{
    // contactName is left out of the generic read because it has a second source, "name". With
    // neither key set it stays empty and title() shows the phone.
    WaConversation c =
        jsonio::readRecordFields<jsonio::LenientRules, WaConversation>(map, jsonio::Except<&WaConversation::contactName>{});
    c.contactName = wmr::textOr(map, "contactName", "name");
    return c;
}

std::vector<WaConversation> WaConversation::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaConversation>(data);
}

WaMessage WaMessage::fromMap(const jsonio::Object& map)
{
    WaMessage m = jsonio::readRecordFields<jsonio::LenientRules, WaMessage>(map);
    // A message of type "system" counts as a note even when the reply has isNote false. This must
    // follow the generic read, which fills both fields it uses.
    m.isNote = m.isNote || m.type == QStringLiteral("system");
    return m;
}

std::vector<WaMessage> WaMessage::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaMessage>(data);
}

WaContact WaContact::fromMap(const jsonio::Object& map)
{
    WaContact c = jsonio::readRecordFields<jsonio::LenientRules, WaContact>(map, jsonio::Except<&WaContact::id>{});
    // {"_id": "a1"} gives the id "a1"; when both keys are set, "id" wins.
    c.id = wmr::textOr(map, "id", "_id");
    return c;
}

std::vector<WaContact> WaContact::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaContact>(data);
}

WaSegment WaSegment::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaSegment>(map);
}

std::vector<WaSegment> WaSegment::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaSegment>(data);
}

WaCampaignStats WaCampaignStats::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaCampaignStats>(map);
}

// Without a status the campaign is a "draft", which cancellable() refuses.
WaCampaign WaCampaign::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::LenientRules, WaCampaign>(map);
}

std::vector<WaCampaign> WaCampaign::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaCampaign>(data);
}

// The steps are kept as JSON texts: a list of any maps the flow editor sends on unchanged.
WaFlow WaFlow::fromMap(const jsonio::Object& map)
{
    WaFlow f = jsonio::readRecordFields<jsonio::LenientRules, WaFlow>(map, jsonio::Except<&WaFlow::nodes>{});
    const jsonio::Value* nodes = jsonio::find(map, "nodes");
    // Missing or non-list nodes leave the flow without steps. Unlike records(), this loop keeps
    // entries of every kind, in order: [{"a":1}, 2] becomes the two texts {"a":1} and 2.
    if (nodes && nodes->is_array())
        for (const jsonio::Value& node : nodes->get_array())
            f.nodes.push_back(QByteArray::fromStdString(boost::json::serialize(node)));
    return f;
}

std::vector<WaFlow> WaFlow::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaFlow>(data);
}
