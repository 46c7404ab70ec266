// A journey's own variant of the demo restaurant's seed data: the demo seed read, changed by the
// journey, and written to a private folder; the path is what LocalBackend::Options::fixture takes
// (empty when it could not be written, which the back end's start then reports).
#pragma once

#include "support/local_backend.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>
#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>

#include <functional>
#include <memory>

namespace journey {

// Where a journey whose seed or checks depend on the business's date starts the back end's clock
// and the program's: 11:00 in Karachi, the demo business's zone (06:00 UTC), of the machine's
// date. Whatever the hour the journey runs at, its day is then one date of the business from the
// morning to the close, with the hours before it already past.
inline QDateTime businessMorning()
{
    return QDateTime(QDateTime::currentDateTimeUtc().date(), QTime(6, 0), QTimeZone::utc());
}
// The same hour on the 15th of the machine's month: for a journey whose checks need yesterday, a
// week ahead and the days around them in one month and one year of the business.
inline QDateTime midMonthMorning()
{
    const QDate today = QDateTime::currentDateTimeUtc().date();
    return QDateTime(QDate(today.year(), today.month(), 15), QTime(6, 0), QTimeZone::utc());
}

inline QString seededFixture(const std::function<void(boost::json::value& seed)>& change)
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders; // kept until the tests end
    folders.push_back(std::make_unique<QTemporaryDir>());
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folders.back()->isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    change(seed);
    const QString path = folders.back()->path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

// A till sale of the demo business as a seed holds it, paid in full in cash and handed over, placed
// at `placedAt` (ISO text in UTC), of one line with no tax.
struct SeededLine {
    const char* productId;
    const char* productName;
    int64_t qty;
    int64_t unitPrice;
};
struct SeededSale {
    const char* id;
    int64_t orderNo;
    const char* deliveryType;
    const char* customerName;
    const char* terminalId;
};

inline boost::json::object seededSale(const SeededSale& s, const SeededLine& l, const QString& placedAt)
{
    const int64_t total = l.qty * l.unitPrice;
    boost::json::object line{{"productId", l.productId}, {"variantKey", ""}, {"name", l.productName}, {"qty", l.qty},
                             {"sellingPrice", l.unitPrice}, {"lineTotal", total}, {"meta", boost::json::object{}}};
    boost::json::object sale{{"id", s.id}, {"businessId", "biz-demo-001"}, {"orderNo", s.orderNo},
                             {"clientOrderId", std::string(s.id) + "-client"}, {"status", "confirmed"},
                             {"workflowState", "DELIVERED"}, {"deliveryType", s.deliveryType}, {"reference", ""},
                             {"lines", boost::json::array{line}}, {"notes", ""}, {"createdBy", "usr-owner-001"},
                             {"statusLogs", boost::json::array{}}};
    sale["totals"] = {{"items", total}, {"discount", 0}, {"tax", 0}, {"serviceCharge", 0},
                      {"total", total}, {"paid", total}, {"change", 0}};
    sale["payment"] = {{"method", "CASH"}, {"status", "paid"}, {"txnRef", ""}};
    sale["customer"] = {{"id", "walk-in"}, {"name", s.customerName}, {"phone", ""}};
    sale["source"] = {{"device", "linux"}, {"terminalId", s.terminalId}, {"cashierId", "usr-owner-001"}, {"appVersion", "0.1.0"}};
    sale["placedAt"] = placedAt.toStdString();
    sale["createdAt"] = placedAt.toStdString();
    return sale;
}

} // namespace journey
