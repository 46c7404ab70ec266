#include "data/remote/v1/business_day/business_day_api.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/business_day/business_day_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace business_day_area {

// The balance as its two-place text reads back: the number as sent, formatted with two decimal
// places. Written as a plain decimal where it fits one, else as the number read back.
boost::json::object withRoundedBalance(boost::json::object body, std::string_view key)
{
    if (auto* balance = body.if_contains(key))
        if (balance->is_number()) {
            const QString fixed = QString::number(balance->to_number<double>(), 'f', 2);
            if (const auto amount = Decimal::parse(fixed))
                *balance = jsonio::decimalValue(*amount);
            else
                *balance = fixed.toDouble();
        }
    return body;
}

Decoded<BusinessDay> decodeDayReply(const boost::json::value& data, const boost::json::value&)
{
    QString problem;
    auto day = BusinessDayPayload::decode(data, &problem);
    if (!day)
        return Decoded<BusinessDay>::fail(problem);
    return Decoded<BusinessDay>::ok(std::move(*day));
}

bool isNoData(const boost::json::value& data)
{
    return data.is_null() || (data.is_object() && data.get_object().empty());
}

ApiError invalidDayId()
{
    return area::Guards::validationId(QStringLiteral("Invalid business day id."));
}

const area::Resource<BusinessDay> kBusinessDayResource{"businessDays", "business-days", business_day_paths::businessDayById,
                                                       &decodeDayReply};

ApiOperation<BusinessDay> onDay(const char* action, QByteArray method, const QString& dayId, IdPath path)
{
    const QString id = dayId.trimmed();
    ApiOperation<BusinessDay> op = kBusinessDayResource.at(path, id, std::move(method), action);
    area::require(op, id, invalidDayId());
    return op;
}

// A question about the business's open day at `path`: the business id is required and sent.
template <typename T>
ApiOperation<T> activeDayOp(const char* name, const char* path, const QString& businessId, bool showLoading)
{
    auto op = area::businessOperation<T>(QString::fromLatin1(name), QString::fromLatin1(path), businessId);
    op.showLoading = showLoading;
    return op;
}

template <typename T>
QCoro::Task<ApiResult<T>> runDay(ApiOperation<T> op)
{
    return V1ApiInvoker::run<T>(std::move(op));
}

} // namespace business_day_area

using namespace business_day_area;

boost::json::object BusinessDayPayload::forOpen(const boost::json::object& body)
{
    return withRoundedBalance(body, "openingBalance");
}

boost::json::object BusinessDayPayload::forClose(const boost::json::object& body)
{
    return withRoundedBalance(body, "actualClosingBalance");
}

std::optional<BusinessDay> BusinessDayPayload::decode(const boost::json::value& data, QString* problem)
{
    Decoded<BusinessDay> d = area::decodeRecord<BusinessDay>(data, "businessDay", &BusinessDay::fromMap, BusinessDay::empty());
    if (!d.value && problem)
        *problem = d.problem;
    return d.value;
}

QCoro::Task<ApiResult<BusinessDay>> BusinessDayApi::openDay(boost::json::object body)
{
    ApiOperation<BusinessDay> op;
    op.name = QStringLiteral("businessDays.open");
    op.method = "POST";
    op.path = QStringLiteral("business-days/open");
    op.showLoading = true;
    op.body = V1ApiInvoker::encode(BusinessDayPayload::forOpen(body));
    op.decode = &decodeDayReply;
    return runDay(std::move(op));
}

QCoro::Task<ApiResult<BusinessDay>> BusinessDayApi::closeDay(QString dayId, boost::json::object body)
{
    ApiOperation<BusinessDay> op = onDay("close", "POST", dayId, business_day_paths::businessDayClose);
    op.showLoading = true;
    op.body = V1ApiInvoker::encode(BusinessDayPayload::forClose(body));
    return runDay(std::move(op));
}

QCoro::Task<ApiResult<BusinessDay>> BusinessDayApi::getActive(QString businessId, bool showLoading)
{
    auto op = activeDayOp<BusinessDay>("businessDays.getActive", "business-days/active", businessId.trimmed(), showLoading);
    op.decode = [](const boost::json::value& data, const boost::json::value& meta) {
        if (isNoData(data))
            return Decoded<BusinessDay>::ok(BusinessDay::empty());
        return decodeDayReply(data, meta);
    };
    return runDay(std::move(op));
}

QCoro::Task<ApiResult<BusinessDayStatusSnapshot>> BusinessDayApi::getActiveStatus(QString businessId, bool showLoading)
{
    const QString id = businessId.trimmed();
    auto op =
        activeDayOp<BusinessDayStatusSnapshot>("businessDays.getActiveStatus", "business-days/active/status", id, showLoading);
    op.decode = [id](const boost::json::value& data, const boost::json::value&) {
        if (isNoData(data))
            return Decoded<BusinessDayStatusSnapshot>::ok(BusinessDayStatusSnapshot::closed(id));
        static const boost::json::object kEmpty;
        jsonio::ReadStatus status;
        BusinessDayStatusSnapshot snapshot =
            BusinessDayStatusSnapshot::fromMap(data.is_object() ? data.get_object() : kEmpty, status);
        if (!status.ok())
            return Decoded<BusinessDayStatusSnapshot>::fail(status.message());
        return Decoded<BusinessDayStatusSnapshot>::ok(std::move(snapshot));
    };
    return runDay(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<BusinessDay>>> BusinessDayApi::list(QString businessId)
{
    return kBusinessDayResource.page(
        area::pageQuery(businessId, 1, 10),
        area::pageDecoder<BusinessDay>({"businessDays"}, area::Paging::Flexible, &BusinessDay::fromMap));
}

QCoro::Task<ApiResult<BusinessDay>> BusinessDayApi::getById(QString dayId)
{
    ApiOperation<BusinessDay> op = onDay("getById", "GET", dayId, business_day_paths::businessDayById);
    return runDay(std::move(op));
}

