// Another till of the demo business: its own sign-in, its own token and its own HTTP client, so
// nothing it does passes through the program's session.
#pragma once

#include "support/async.h"
#include "support/local_backend.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace e2e {

// What a sale of the second till says of itself.
struct TillSale {
    const char* workflowState = "ACCEPTED";
    const char* deliveryType = nullptr; // left out when null
    const char* terminalId = "till-2";
    // Two of one burger; the back end holds every sale against the product's stock, so a long day
    // of sales spreads over several products.
    const char* productId = "prd-001";
    const char* productName = "Classic Beef Burger";
    // The size sold, by its variant's title ("Portion(Half)"); empty for a product without sizes.
    const char* variantKey = "";
    int64_t unitPrice = 650;
    bool paid = true; // false: the bill is still open (a table that pays later)
    // How it is paid: "CASH", or "CREDIT_CARD" / "BANK_TRANSFER", taxed at the demo's card rate.
    const char* method = "CASH";
    // One option chosen on each unit, charged on top of its price (none when `optionId` is null).
    const char* optionGroupId = nullptr;
    const char* optionId = nullptr;
    const char* optionName = nullptr;
    int64_t optionPrice = 0;
    // A dine-in sale's table and guests (none when `tableId` is null).
    const char* tableId = nullptr;
    int64_t tableGuests = 0;
    // A sale on credit to a customer of the business (none when `creditCustomerId` is null): only
    // `creditPaid` is paid now, the rest goes on the customer's credit.
    const char* creditCustomerId = nullptr;
    const char* creditCustomerName = nullptr;
    const char* creditCustomerPhone = nullptr;
    int64_t creditPaid = 0;
    // The rider a sale assigned to a rider goes to (none when null).
    const char* deliveryPersonId = nullptr;
    // The cook a sale assigned to the kitchen goes to (none when null).
    const char* preparingPersonId = nullptr;
    // The sale's special instruction and its reference (a dine-in's table as the till names it);
    // empty when null.
    const char* notes = nullptr;
    const char* reference = nullptr;
};

class SecondTill {
public:
    explicit SecondTill(QString apiRoot) : m_root(apiRoot + QLatin1Char('/')), m_v1(std::move(apiRoot) + QStringLiteral("/v1/"))
    {}

    // The reply's status and body; 0 when no reply came.
    std::pair<int, boost::json::value> call(const QByteArray& method, const QString& path,
                                            const boost::json::value* body = nullptr, const QByteArray& idempotencyKey = {})
    {
        return callAt(m_v1 + path, method, body, idempotencyKey);
    }

    // The same under the API's root, where the batch writer of order documents lives.
    std::pair<int, boost::json::value> callUnderRoot(const QByteArray& method, const QString& path,
                                                     const boost::json::value* body)
    {
        return callAt(m_root + path, method, body, {});
    }

private:
    std::pair<int, boost::json::value> callAt(const QString& url, const QByteArray& method, const boost::json::value* body,
                                              const QByteArray& idempotencyKey)
    {
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!m_token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        if (!idempotencyKey.isEmpty())
            request.setRawHeader("Idempotency-Key", idempotencyKey);
        const QByteArray payload = body ? QByteArray::fromStdString(boost::json::serialize(*body)) : QByteArray("{}");
        QNetworkReply* reply = m_network.sendCustomRequest(request, method, payload);
        const bool finished = testsupport::waitUntil([reply] { return reply->isFinished(); });
        const int status = finished ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        boost::json::value parsed;
        if (finished) {
            boost::system::error_code error;
            parsed = boost::json::parse(reply->readAll().toStdString(), error);
        }
        reply->deleteLater();
        return {status, parsed};
    }

public:
    bool signIn(const QString& loginId) { return signInWithPin(loginId, testsupport::LocalBackend::demoPin(loginId)); }
    // A sign-in with the PIN given (an account the test made).
    bool signInWithPin(const QString& loginId, const QString& pin)
    {
        const boost::json::value body{{"loginId", loginId.toStdString()}, {"pinCode", pin.toStdString()}};
        const auto [status, reply] = call("POST", QStringLiteral("users/auth/login-with-pin"), &body);
        boost::system::error_code error;
        const auto* token = status == 200 ? reply.find_pointer("/data/tokens/accessToken", error) : nullptr;
        if (!token || !token->is_string())
            return false;
        m_token = QString::fromStdString(std::string(token->get_string()));
        return true;
    }

    // Checks the signed-in person, `employeeId`, in at the demo business at `at`, as their own
    // check-in screen would; true when the back end took it. Riders and order takers are handed
    // orders only while signed in and checked in.
    bool checkIn(const QString& employeeId, const QDateTime& at = QDateTime::currentDateTimeUtc())
    {
        const QString day = at.toTimeZone(QTimeZone("Asia/Karachi")).date().toString(QStringLiteral("yyyyMMdd"));
        const boost::json::value body{{"businessId", "biz-demo-001"},
                                      {"employeeId", employeeId.toStdString()},
                                      {"attendanceDate", day.toStdString()},
                                      {"checkIn", at.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                                      {"status", "Checked In"}};
        const auto [status, reply] = call("POST", QStringLiteral("attendances"), &body);
        return status == 200;
    }

    // A cash sale of two burgers at the counter with the demo tax, placed now under a fresh key (the
    // business's day must be open); its order number,
    // or -1 when the back end refused it.
    int64_t sell(const TillSale& sale = {})
    {
        const std::string key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        const std::string placedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        const int64_t unit = sale.unitPrice + (sale.optionId ? sale.optionPrice : 0);
        boost::json::object meta;
        if (sale.optionId)
            meta["chosenOptions"] = boost::json::array{{{"groupId", sale.optionGroupId},
                                                        {"optionId", sale.optionId},
                                                        {"qty", 1},
                                                        {"name", sale.optionName ? sale.optionName : ""},
                                                        {"price", sale.optionPrice},
                                                        {"isFree", false}}};
        // The demo restaurant's tax, 16 % on cash and 5 % by card or transfer, rounded half up as
        // the till rounds it.
        const bool cash = std::string(sale.method) == "CASH";
        const int64_t tax = (2 * unit * (cash ? 16 : 5) + 50) / 100;
        boost::json::object body = {
            {"businessId", "biz-demo-001"},
            {"channel", "pos"},
            {"status", "confirmed"},
            {"lines",
             {{{"productId", sale.productId},
               {"variantKey", sale.variantKey},
               {"name", sale.productName},
               {"qty", 2},
               {"sellingPrice", sale.unitPrice},
               {"lineTotal", 2 * unit},
               {"meta", meta}}}},
            {"totals",
             {{"items", 2 * unit},
              {"discount", 0},
              {"tax", tax},
              {"serviceCharge", 0},
              {"total", 2 * unit + tax},
              {"paid", sale.paid ? 2 * unit + tax : 0},
              {"change", 0}}},
            {"payment", {{"method", sale.method}, {"status", sale.paid ? "paid" : "pending"}, {"txnRef", ""}}},
            // The demo restaurant's own walk-in customer, the one its till sells to.
            {"customer", {{"id", "walk-in-biz-demo-001"}, {"name", "Walk-in"}, {"phone", ""}}},
            {"source", {{"device", "linux"}, {"terminalId", sale.terminalId}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
            {"notes", sale.notes ? sale.notes : ""},
            {"workflowState", sale.workflowState},
            {"placedAt", placedAt},
            {"clientOrderId", key}};
        if (sale.creditCustomerId) {
            body["customer"] = {{"id", sale.creditCustomerId},
                                {"name", sale.creditCustomerName ? sale.creditCustomerName : ""},
                                {"phone", sale.creditCustomerPhone ? sale.creditCustomerPhone : ""}};
            body["payment"].as_object()["status"] = "partial";
            body["totals"].as_object()["paid"] = sale.creditPaid;
        }
        if (sale.deliveryType)
            body["deliveryType"] = sale.deliveryType;
        if (sale.deliveryPersonId)
            body["deliveryPersonInfo"] = {{"id", sale.deliveryPersonId}};
        if (sale.preparingPersonId)
            body["preparingPersonInfo"] = {{"id", sale.preparingPersonId}};
        if (sale.reference)
            body["reference"] = sale.reference;
        if (sale.tableId) {
            body["restaurantTableId"] = sale.tableId;
            body["tableGuestCount"] = sale.tableGuests;
        }
        // A delivery goes to a customer of the business at an address, added once for this till.
        if (sale.deliveryType && std::string(sale.deliveryType) == "HOME_DELIVERY") {
            if (m_deliveryCustomer.empty()) {
                const boost::json::value customer{
                    {"businessId", "biz-demo-001"}, {"name", "Second Till Guest"}, {"phoneNo", "+92 300 7770001"}};
                const auto [made, created] = call("POST", QStringLiteral("customers"), &customer);
                boost::system::error_code missing;
                const auto* id = made == 200 ? created.find_pointer("/data/id", missing) : nullptr;
                if (!id || !id->is_string())
                    return -1;
                m_deliveryCustomer = std::string(id->get_string());
            }
            body["customer"] = {{"id", m_deliveryCustomer}, {"name", "Second Till Guest"}, {"phone", "+923007770001"}};
            body["shippingAddress"] = {
                {"fullName", "Second Till Guest"}, {"address", "House 1, Street 1"}, {"city", "Islamabad"}};
        }
        const boost::json::value sent = body;
        const auto [status, reply] = call("POST", QStringLiteral("pos/orders"), &sent, QByteArray::fromStdString(key));
        boost::system::error_code error;
        const auto* number = status == 200 ? reply.find_pointer("/data/orderNo", error) : nullptr;
        return number && number->is_int64() ? number->get_int64() : -1;
    }

    // Opens the demo business's day with 500 in the drawer, as the signed-in owner; true when a day
    // is open afterwards (also when one already was).
    // An open day is read first, so that no refusal of a second opening stands in the back end's log.
    bool openDay()
    {
        const auto [known, active] = call("GET", QStringLiteral("business-days/active?businessId=biz-demo-001"));
        if (known == 200 && active.at("data").is_object() && !active.at("data").as_object().empty())
            return true;
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"openingBalance", 500}};
        const auto [status, reply] = call("POST", QStringLiteral("business-days/open"), &body);
        return status == 200 || status == 409;
    }

private:
    QNetworkAccessManager m_network;
    QString m_root;
    QString m_v1;
    QString m_token;
    std::string m_deliveryCustomer;
};

// The demo business's day opened by its owner from a till of their own, for journeys whose sales
// start before anyone opened it on screen.
inline bool openDemoDay(const QString& apiRoot)
{
    SecondTill owner(apiRoot);
    return owner.signIn(QStringLiteral("owner")) && owner.openDay();
}

// A demo rider or order taker signed in on a till of their own and checked in, so that they may be
// handed orders; true when both went through.
inline bool putOnShift(const QString& apiRoot, const QString& loginId, const QString& employeeId)
{
    SecondTill person(apiRoot);
    return person.signIn(loginId) && person.checkIn(employeeId);
}

// What the back end answers the demo owner for `path` (a failed call fails the test).
inline boost::json::value askAsDemoOwner(const QString& apiRoot, const QString& path)
{
    SecondTill owner(apiRoot);
    EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, body] = owner.call("GET", path);
    EXPECT_EQ(status, 200) << path.toStdString();
    return body;
}

// The demo business's stock of a product, as the back end holds it.
inline int64_t demoOnHand(const QString& apiRoot, const QString& productId)
{
    const auto body =
        askAsDemoOwner(apiRoot, QStringLiteral("inventory-reads/info?businessId=biz-demo-001&productIds=") + productId);
    return body.at("data").at("InventoryInfo").at(productId.toStdString()).at("totalQuantity").as_int64();
}

} // namespace e2e
