// What the back end recorded of an order a journey made, read back with a till's own sign-in: the
// journeys compare the amounts, the tax, the lines with their names and options and the status
// log with what the program showed and sent.
#pragma once

#include "e2e/second_till.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace journey {

struct Recorded {
    boost::json::value order; // null when the back end has no such order

    bool found() const { return order.is_object(); }

    // The whole number at a JSON pointer ("/totals/tax"); -1 when absent or not a whole number.
    int64_t whole(const char* pointer) const
    {
        boost::system::error_code error;
        const auto* v = order.find_pointer(pointer, error);
        return v && v->is_int64() ? v->as_int64() : v && v->is_uint64() ? int64_t(v->as_uint64()) : -1;
    }

    // The text at a JSON pointer; empty when absent or not a text.
    std::string text(const char* pointer) const
    {
        boost::system::error_code error;
        const auto* v = order.find_pointer(pointer, error);
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    }

    // A till order's lines as "2 × Classic Beef Burger (Fries and drink) = 2000", in order: the
    // quantity, the name the line was sold under, its chosen options' names and its total.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        if (!found() || !order.as_object().contains("lines"))
            return out;
        for (const auto& value : order.at("lines").as_array()) {
            const Recorded line{value};
            std::string options;
            boost::system::error_code error;
            if (const auto* chosen = value.find_pointer("/meta/chosenOptions", error); chosen && chosen->is_array())
                for (const auto& option : chosen->as_array())
                    options += (options.empty() ? "" : ", ") + Recorded{option}.text("/name");
            out.push_back(std::to_string(line.whole("/qty")) + " × " + line.text("/name")
                          + (options.empty() ? std::string() : " (" + options + ")") + " = "
                          + std::to_string(line.whole("/lineTotal")));
        }
        return out;
    }

    // The statuses of the order's status log, oldest first.
    std::vector<std::string> statusTrail() const
    {
        std::vector<std::string> out;
        if (found() && order.as_object().contains("statusLogs"))
            for (const auto& entry : order.at("statusLogs").as_array())
                out.push_back(Recorded{entry}.text("/orderStatus"));
        return out;
    }
};

// The till order `id` as the back end keeps it.
inline Recorded recordedSale(e2e::SecondTill& reader, const QString& id)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders/") + id);
    return status == 200 ? Recorded{reply.at("data")} : Recorded{};
}

// The business's newest till order as the back end keeps it.
inline Recorded newestRecordedSale(e2e::SecondTill& reader, const QString& businessId)
{
    const auto [status, reply] =
        reader.call("GET", QStringLiteral("pos/orders?businessId=") + businessId + QStringLiteral("&limit=1&page=1"));
    if (status != 200 || !reply.at("data").is_array() || reply.at("data").as_array().empty())
        return Recorded{};
    return Recorded{reply.at("data").as_array().front()};
}

// The online order `id` of `businessId` as the back end keeps it.
inline Recorded recordedOnlineOrder(e2e::SecondTill& reader, const QString& businessId, const QString& id)
{
    const auto [status, reply] =
        reader.call("GET", QStringLiteral("workflow/orders/") + id + QStringLiteral("?businessId=") + businessId);
    boost::system::error_code error;
    const auto* order = status == 200 ? reply.find_pointer("/data/Order", error) : nullptr;
    return order ? Recorded{*order} : Recorded{};
}

} // namespace journey
