#include "app/models/customer_reach.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

#include <functional>

namespace customer_reach_read {

// The key's text form; `def` when it is missing or null.
QString text(const jsonio::Object& map, const char* key, const QString& def = {})
{
    return jsonio::readAnyAsText(jsonio::find(map, key), def);
}

bool flag(const jsonio::Object& map, const char* key)
{
    return jsonio::readExactlyTrue(jsonio::find(map, key));
}

// A JSON integer; nothing for anything else (a fraction, a text, null).
std::optional<int64_t> wholeNumber(const jsonio::Value* v)
{
    if (v && v->is_int64())
        return v->get_int64();
    if (v && v->is_uint64() && v->get_uint64() <= uint64_t(INT64_MAX))
        return int64_t(v->get_uint64());
    return std::nullopt;
}

template <typename T>
std::vector<T> objects(const jsonio::Value* list)
{
    std::vector<T> out;
    if (list && list->is_array())
        for (const jsonio::Value& item : list->get_array())
            if (item.is_object())
                out.push_back(T::fromMap(item.get_object()));
    return out;
}

} // namespace customer_reach_read

namespace rd = customer_reach_read;

CustomerReachChannelCapabilities CustomerReachChannelCapabilities::fromMap(const jsonio::Object& map)
{
    CustomerReachChannelCapabilities c;
    const jsonio::Object& sms = jsonio::findObject(map, "sms");
    c.smsEnabled = rd::flag(sms, "enabled");
    c.smsConfigured = rd::flag(sms, "configured");
    c.emailEnabled = rd::flag(jsonio::findObject(map, "email"), "enabled");
    c.whatsappApiConnected = rd::flag(jsonio::findObject(map, "whatsappApi"), "connected");
    return c;
}

WhatsAppBusinessStatus WhatsAppBusinessStatus::fromMap(const jsonio::Object& map)
{
    WhatsAppBusinessStatus s;
    s.status = rd::text(map, "status", QStringLiteral("disconnected"));
    s.connected = rd::flag(map, "connected") || s.status == QStringLiteral("connected");
    s.displayPhone = rd::text(map, "displayPhone");
    s.displayName = rd::text(map, "displayName");
    s.phoneNumberId = rd::text(map, "phoneNumberId");
    s.wabaId = rd::text(map, "wabaId");
    s.defaultTemplateName = rd::text(map, "defaultTemplateName");
    s.defaultTemplateLanguage = rd::text(map, "defaultTemplateLanguage", QStringLiteral("en"));
    return s;
}

CustomerReachBootstrap CustomerReachBootstrap::fromMap(const jsonio::Object& map)
{
    return {CustomerReachChannelCapabilities::fromMap(jsonio::findObject(map, "capabilities")),
            WhatsAppBusinessStatus::fromMap(jsonio::findObject(map, "whatsappStatus"))};
}

CustomerReachMember CustomerReachMember::fromMap(const jsonio::Object& map)
{
    return {rd::text(map, "id"), rd::text(map, "name"), rd::text(map, "phoneNo")};
}

CustomerReachGroup CustomerReachGroup::fromMap(const jsonio::Object& map)
{
    CustomerReachGroup g;
    g.id = rd::text(map, "id");
    g.name = rd::text(map, "name");
    g.description = rd::text(map, "description");
    if (const auto count = rd::wholeNumber(jsonio::find(map, "memberCount")))
        g.memberCount = *count;
    else if (const jsonio::Value* ids = jsonio::find(map, "customerIds"); ids && ids->is_array())
        g.memberCount = int64_t(ids->get_array().size());
    g.members = rd::objects<CustomerReachMember>(jsonio::find(map, "members"));
    return g;
}

std::vector<CustomerReachGroup> CustomerReachGroup::listFrom(const jsonio::Value& data)
{
    if (data.is_array())
        return rd::objects<CustomerReachGroup>(&data);
    if (data.is_object())
        return rd::objects<CustomerReachGroup>(jsonio::find(data.get_object(), "records"));
    return {};
}

CustomerReachDelivery CustomerReachDelivery::fromMap(const jsonio::Object& map)
{
    CustomerReachDelivery d;
    d.id = rd::text(map, "id");
    d.customerName = rd::text(map, "customerName");
    d.phone = rd::text(map, "phone");
    d.email = rd::text(map, "email");
    d.status = rd::text(map, "status");
    d.personalizedMessage = rd::text(map, "personalizedMessage");
    d.errorMessage = rd::text(map, "errorMessage");
    d.sortOrder = rd::wholeNumber(jsonio::find(map, "sortOrder")).value_or(0);
    return d;
}

bool CustomerReachDelivery::isWaiting() const
{
    return status == QStringLiteral("pending") || status == QStringLiteral("opening");
}

CustomerReachCampaign CustomerReachCampaign::fromMap(const jsonio::Object& map)
{
    CustomerReachCampaign c;
    c.id = rd::text(map, "id");
    c.businessId = rd::text(map, "businessId");
    c.groupId = rd::text(map, "groupId");
    c.title = rd::text(map, "title");
    c.messageHtml = rd::text(map, "messageHtml");
    c.messagePlain = rd::text(map, "messagePlain");
    c.imageUrl = rd::text(map, "imageUrl");
    c.channel = rd::text(map, "channel");
    c.sendMode = rd::text(map, "sendMode", QStringLiteral("now"));
    const QString scheduled = rd::text(map, "scheduledAt");
    if (!scheduled.isEmpty())
        c.scheduledAt = jsonio::parseIsoDateTime(scheduled);
    c.status = rd::text(map, "status");
    c.whatsappTemplateName = rd::text(map, "whatsappTemplateName");
    c.whatsappTemplateLanguage = rd::text(map, "whatsappTemplateLanguage", QStringLiteral("en"));
    c.stats = jsonio::readMapCopy(jsonio::find(map, "stats"));
    c.deliveries = rd::objects<CustomerReachDelivery>(jsonio::find(map, "deliveries"));
    return c;
}

CustomerReachCampaign CustomerReachCampaign::fromReply(const jsonio::Object& data)
{
    const jsonio::Value* inner = jsonio::find(data, "campaign");
    if (!inner || !inner->is_object())
        return fromMap(data);
    CustomerReachCampaign c = fromMap(inner->get_object());
    if (const jsonio::Value* list = jsonio::find(data, "deliveries"); list && list->is_array())
        c.deliveries = rd::objects<CustomerReachDelivery>(list);
    return c;
}

namespace customer_reach_read {
int64_t counted(const CustomerReachCampaign& c, const char* key, const std::function<bool(const QString&)>& counts)
{
    if (const auto n = wholeNumber(jsonio::find(c.stats, key)))
        return *n;
    int64_t out = 0;
    for (const CustomerReachDelivery& d : c.deliveries)
        out += counts(d.status) ? 1 : 0;
    return out;
}
} // namespace customer_reach_read

int64_t CustomerReachCampaign::total() const
{
    return rd::counted(*this, "total", [](const QString&) { return true; });
}

int64_t CustomerReachCampaign::sentCount() const
{
    return rd::counted(*this, "sent", [](const QString& s) { return s == QStringLiteral("sent") || s == QStringLiteral("delivered"); });
}

int64_t CustomerReachCampaign::failedCount() const
{
    return rd::counted(*this, "failed", [](const QString& s) { return s == QStringLiteral("failed"); });
}

bool CustomerReachCampaign::isFinished() const
{
    static const QStringList kFinal = {QStringLiteral("completed"), QStringLiteral("partial_failed"), QStringLiteral("failed"),
                                       QStringLiteral("cancelled")};
    return kFinal.contains(status);
}
