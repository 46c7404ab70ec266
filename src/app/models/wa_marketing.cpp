#include "app/models/wa_marketing.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

namespace wa_marketing_read {

// The key's text form; `def` when it is missing or null.
QString text(const jsonio::Object& map, const char* key, const QString& def = {})
{
    return jsonio::readAnyAsText(jsonio::find(map, key), def);
}

// The entries of a list reply: the data when it is a list, else the "records" of an object.
const jsonio::Array* listOf(const jsonio::Value& data)
{
    if (data.is_array())
        return &data.get_array();
    if (data.is_object()) {
        const jsonio::Value* records = jsonio::find(data.get_object(), "records");
        if (records && records->is_array())
            return &records->get_array();
    }
    return nullptr;
}

// The integer rule: an integer as it is, other values by their decimal text, else 0.
int64_t integer(const jsonio::Object& map, const char* key)
{
    return jsonio::readIntOrParsedText(jsonio::find(map, key), 0);
}

bool exactlyTrue(const jsonio::Object& map, const char* key)
{
    return jsonio::readExactlyTrue(jsonio::find(map, key));
}

// `key` when it is there and not null, else `other`.
QString textOr(const jsonio::Object& map, const char* key, const char* other)
{
    return jsonio::isSet(jsonio::find(map, key)) ? text(map, key) : text(map, other);
}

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

WaTemplate WaTemplate::fromMap(const jsonio::Object& map)
{
    WaTemplate t;
    t.id = wmr::text(map, "id");
    t.name = wmr::text(map, "name");
    t.language = wmr::text(map, "language", t.language);
    t.category = wmr::text(map, "category", t.category);
    t.status = wmr::text(map, "status", t.status);
    t.bodyText = wmr::text(map, "bodyText");
    return t;
}

std::vector<WaTemplate> WaTemplate::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaTemplate>(data);
}

WaConnectionStatus WaConnectionStatus::fromMap(const jsonio::Object& map)
{
    WaConnectionStatus s;
    s.connected = wmr::exactlyTrue(map, "connected") || wmr::text(map, "status") == QStringLiteral("connected");
    s.displayPhone = wmr::text(map, "displayPhone");
    s.displayName = wmr::text(map, "displayName");
    s.phoneNumberId = wmr::text(map, "phoneNumberId");
    s.wabaId = wmr::text(map, "wabaId");
    s.defaultTemplateName = wmr::text(map, "defaultTemplateName");
    s.lastError = wmr::text(map, "lastError");
    return s;
}

WaMarketingCounts WaMarketingCounts::fromMap(const jsonio::Object& map)
{
    WaMarketingCounts c;
    c.contacts = wmr::integer(map, "contacts");
    c.openConversations = wmr::integer(map, "openConversations");
    c.campaigns = wmr::integer(map, "campaigns");
    c.templates = wmr::integer(map, "templates");
    c.optedIn = wmr::integer(map, "optedIn");
    return c;
}

WaEmbeddedSignupConfig WaEmbeddedSignupConfig::fromMap(const jsonio::Object& map)
{
    WaEmbeddedSignupConfig e;
    e.enabled = wmr::exactlyTrue(map, "enabled");
    e.appId = wmr::text(map, "appId");
    e.configId = wmr::text(map, "configId");
    e.graphVersion = wmr::text(map, "graphVersion", e.graphVersion);
    return e;
}

WaMarketingBootstrap WaMarketingBootstrap::fromMap(const jsonio::Object& map)
{
    WaMarketingBootstrap b;
    b.whatsappStatus = WaConnectionStatus::fromMap(jsonio::findObject(map, "whatsappStatus"));
    b.counts = WaMarketingCounts::fromMap(jsonio::findObject(map, "counts"));
    b.embeddedSignup = WaEmbeddedSignupConfig::fromMap(jsonio::findObject(map, "embeddedSignup"));
    return b;
}

WaAnalyticsOverview WaAnalyticsOverview::fromMap(const jsonio::Object& map)
{
    return WaAnalyticsOverview{wmr::integer(map, "messagesToday")};
}

WaConversation WaConversation::fromMap(const jsonio::Object& map)
{
    WaConversation c;
    c.id = wmr::text(map, "id");
    c.phone = wmr::text(map, "phone");
    c.contactName = wmr::textOr(map, "contactName", "name");
    c.lastMessagePreview = wmr::text(map, "lastMessagePreview");
    c.unreadCount = wmr::integer(map, "unreadCount");
    c.sessionOpen = wmr::exactlyTrue(map, "sessionOpen");
    return c;
}

std::vector<WaConversation> WaConversation::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaConversation>(data);
}

WaMessage WaMessage::fromMap(const jsonio::Object& map)
{
    WaMessage m;
    m.id = wmr::text(map, "id");
    m.direction = wmr::text(map, "direction", m.direction);
    m.type = wmr::text(map, "type", m.type);
    m.body = wmr::text(map, "body");
    m.status = wmr::text(map, "status", m.status);
    m.isNote = wmr::exactlyTrue(map, "isNote") || m.type == QStringLiteral("system");
    return m;
}

std::vector<WaMessage> WaMessage::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaMessage>(data);
}

WaContact WaContact::fromMap(const jsonio::Object& map)
{
    WaContact c;
    c.id = wmr::textOr(map, "id", "_id");
    c.phone = wmr::text(map, "phone");
    c.name = wmr::text(map, "name");
    const jsonio::Value* tags = jsonio::find(map, "tags");
    if (tags && tags->is_array())
        c.tags = jsonio::readItemTexts(tags);
    c.optIn = jsonio::readNotExactlyFalse(jsonio::find(map, "optIn"));
    return c;
}

std::vector<WaContact> WaContact::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaContact>(data);
}

WaSegment WaSegment::fromMap(const jsonio::Object& map)
{
    WaSegment s;
    s.id = wmr::text(map, "id");
    s.name = wmr::text(map, "name");
    s.contactCount = wmr::integer(map, "contactCount");
    return s;
}

std::vector<WaSegment> WaSegment::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaSegment>(data);
}

WaCampaignStats WaCampaignStats::fromMap(const jsonio::Object& map)
{
    WaCampaignStats s;
    s.total = wmr::integer(map, "total");
    s.sent = wmr::integer(map, "sent");
    s.delivered = wmr::integer(map, "delivered");
    s.read = wmr::integer(map, "read");
    s.failed = wmr::integer(map, "failed");
    s.replied = wmr::integer(map, "replied");
    return s;
}

WaCampaign WaCampaign::fromMap(const jsonio::Object& map)
{
    WaCampaign c;
    c.id = wmr::text(map, "id");
    c.title = wmr::text(map, "title");
    c.templateName = wmr::text(map, "templateName");
    c.status = wmr::text(map, "status", c.status);
    c.stats = WaCampaignStats::fromMap(jsonio::findObject(map, "stats"));
    return c;
}

std::vector<WaCampaign> WaCampaign::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaCampaign>(data);
}

WaFlow WaFlow::fromMap(const jsonio::Object& map)
{
    WaFlow f;
    f.id = wmr::text(map, "id");
    f.name = wmr::text(map, "name");
    f.trigger = wmr::text(map, "trigger", f.trigger);
    f.triggerValue = wmr::text(map, "triggerValue");
    f.active = wmr::exactlyTrue(map, "active");
    const jsonio::Value* nodes = jsonio::find(map, "nodes");
    if (nodes && nodes->is_array())
        for (const jsonio::Value& node : nodes->get_array())
            f.nodes.push_back(QByteArray::fromStdString(boost::json::serialize(node)));
    return f;
}

std::vector<WaFlow> WaFlow::listFrom(const jsonio::Value& data)
{
    return wmr::records<WaFlow>(data);
}
