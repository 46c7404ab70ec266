/*
 * Reads the customer-reach records from JSON without reporting failures, and answers how far a
 * campaign has come. Most records go through readRecordFields with the Rules below, which fills
 * the described members; some fromMap methods then add what the rules do not cover, such as a
 * fallback count or a parsed schedule. Replies enter through listFrom or fromReply, which find the
 * list or record and hand its maps to fromMap. A campaign keeps its counters as a raw map, which
 * is asked first, with the deliveries as the second source.
 */
#include "app/models/customer_reach.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"

#include <boost/describe/class.hpp>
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
    // An unsigned value above INT64_MAX gives nothing, rather than a negative number after the
    // cast.
    if (v && v->is_uint64() && v->get_uint64() <= uint64_t(INT64_MAX))
        return int64_t(v->get_uint64());
    return std::nullopt;
}

// The lenient rules, but for whole numbers, which are taken only as JSON integers, and the
// campaign's counters, kept as their map.
struct Rules : jsonio::LenientRules {
    using LenientRules::read;
    // The using-declaration above keeps the inherited overloads visible, which the ones declared
    // here would otherwise hide. A value that is not a whole number leaves the member untouched,
    // so its default survives: a sortOrder sent as the text "3" stays 0.
    static void read(const jsonio::Object& map, const char* key, int64_t& member)
    {
        if (const auto n = wholeNumber(jsonio::find(map, key)))
            member = *n;
    }
    // Serves the campaign's stats: the map is kept whole, and its numbers are checked only when
    // counted looks one up.
    static void read(const jsonio::Object& map, const char* key, jsonio::Object& member)
    {
        member = jsonio::readMapCopy(jsonio::find(map, key));
    }
};

// Elements that are not maps are dropped, so the result can be shorter than the list: a map, 5,
// null and a map give two records. A null pointer or a value that is not a list gives an empty
// vector. T needs a static fromMap that takes the map alone.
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

// Only members listed here are filled by readRecordFields. CustomerReachChannelCapabilities has no
// list because its flags sit in nested maps and are read by hand.
BOOST_DESCRIBE_STRUCT(WhatsAppBusinessStatus, (),
                      (connected, status, displayPhone, displayName, phoneNumberId, wabaId, defaultTemplateName,
                       defaultTemplateLanguage))
BOOST_DESCRIBE_STRUCT(CustomerReachBootstrap, (), (capabilities, whatsappStatus))
BOOST_DESCRIBE_STRUCT(CustomerReachMember, (), (id, name, phoneNo))
BOOST_DESCRIBE_STRUCT(CustomerReachGroup, (), (id, name, description, memberCount, members))
BOOST_DESCRIBE_STRUCT(CustomerReachDelivery, (),
                      (id, customerName, phone, email, status, personalizedMessage, errorMessage, sortOrder))
BOOST_DESCRIBE_STRUCT(CustomerReachCampaign, (),
                      (id, businessId, groupId, title, messageHtml, messagePlain, imageUrl, channel, sendMode, scheduledAt,
                       status, whatsappTemplateName, whatsappTemplateLanguage, stats, deliveries))

CustomerReachChannelCapabilities CustomerReachChannelCapabilities::fromMap(const jsonio::Object& map)
{
    // Each channel has its own nested map, flattened here: an "sms" map with only "enabled" set to
    // true gives smsEnabled true and smsConfigured false.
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
    WhatsAppBusinessStatus s = jsonio::readRecordFields<rd::Rules, WhatsAppBusinessStatus>(map);
    // Either sign is enough: the status "connected" sets the flag even when the flag is missing.
    // The reverse does not hold, so a true flag without a status leaves the status at
    // "disconnected".
    s.connected = s.connected || s.status == QStringLiteral("connected");
    return s;
}

CustomerReachBootstrap CustomerReachBootstrap::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<rd::Rules, CustomerReachBootstrap>(map);
}

CustomerReachMember CustomerReachMember::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<rd::Rules, CustomerReachMember>(map);
}

// The count the back end gives, else the length of the group's "customerIds".
CustomerReachGroup CustomerReachGroup::fromMap(const jsonio::Object& map)
{
    CustomerReachGroup g =
        jsonio::readRecordFields<rd::Rules, CustomerReachGroup>(map, jsonio::Except<&CustomerReachGroup::memberCount>{});
    // The count is left out of the general read so that an unusable one can be told from a real 0.
    // A given 0 wins even when "customerIds" holds 12 entries; without a count those 12 give 12,
    // and with neither the default 0 stays. The members list is not consulted.
    if (const auto count = rd::wholeNumber(jsonio::find(map, "memberCount")))
        g.memberCount = *count;
    else if (const jsonio::Value* ids = jsonio::find(map, "customerIds"); ids && ids->is_array())
        g.memberCount = int64_t(ids->get_array().size());
    return g;
}

std::vector<CustomerReachGroup> CustomerReachGroup::listFrom(const jsonio::Value& data)
{
    if (data.is_array())
        return rd::objects<CustomerReachGroup>(&data);
    // A map without "records" is fine: objects takes the null pointer and returns an empty list.
    if (data.is_object())
        return rd::objects<CustomerReachGroup>(jsonio::find(data.get_object(), "records"));
    return {};
}

CustomerReachDelivery CustomerReachDelivery::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<rd::Rules, CustomerReachDelivery>(map);
}

bool CustomerReachDelivery::isWaiting() const
{
    return status == QStringLiteral("pending") || status == QStringLiteral("opening");
}

// The schedule is any value's text, read as a date when it is not empty.
CustomerReachCampaign CustomerReachCampaign::fromMap(const jsonio::Object& map)
{
    CustomerReachCampaign c =
        jsonio::readRecordFields<rd::Rules, CustomerReachCampaign>(map, jsonio::Except<&CustomerReachCampaign::scheduledAt>{});
    const QString scheduled = rd::text(map, "scheduledAt");
    // A missing or null schedule arrives as empty text and skips the parser, so scheduledAt stays
    // unset.
    if (!scheduled.isEmpty())
        c.scheduledAt = jsonio::parseIsoDateTime(scheduled);
    return c;
}

CustomerReachCampaign CustomerReachCampaign::fromReply(const jsonio::Object& data)
{
    const jsonio::Value* inner = jsonio::find(data, "campaign");
    // Without an inner campaign map the data itself is the campaign, and its "deliveries" are read
    // by fromMap.
    if (!inner || !inner->is_object())
        return fromMap(data);
    CustomerReachCampaign c = fromMap(inner->get_object());
    // This replaces the deliveries read from the inner map, even when the outer list is empty. If
    // the outer value is missing or not a list, the inner ones stay.
    if (const jsonio::Value* list = jsonio::find(data, "deliveries"); list && list->is_array())
        c.deliveries = rd::objects<CustomerReachDelivery>(list);
    return c;
}

namespace customer_reach_read {
// The stored counter wins even when the deliveries disagree: a "sent" of 40 gives 40 with only
// three deliveries held. Without a usable counter the predicate is asked for each delivery: the
// states "sent", "failed" and "delivered" make a sentCount of 2.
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
    // The predicate accepts every status, so the fallback is simply the number of deliveries held.
    return rd::counted(*this, "total", [](const QString&) { return true; });
}

int64_t CustomerReachCampaign::sentCount() const
{
    // The fallback counts "delivered" too, since a delivery that has moved on from "sent" still
    // went out.
    return rd::counted(*this, "sent", [](const QString& s) { return s == QStringLiteral("sent") || s == QStringLiteral("delivered"); });
}

int64_t CustomerReachCampaign::failedCount() const
{
    return rd::counted(*this, "failed", [](const QString& s) { return s == QStringLiteral("failed"); });
}

bool CustomerReachCampaign::isFinished() const
{
    // Static, so the list is built once, on the first call. The match is case-sensitive, and an
    // empty or unlisted status counts as not finished.
    static const QStringList kFinal = {QStringLiteral("completed"), QStringLiteral("partial_failed"), QStringLiteral("failed"),
                                       QStringLiteral("cancelled")};
    return kFinal.contains(status);
}
