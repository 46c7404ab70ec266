/*
 * Builds the request that asks the server about a cart and reads the report that comes back.
 * validate joins the body from forCartValidate and the reader decodeCartValidation into one
 * operation, attaches its checks and hands it to V1ApiInvoker::run. No state is kept between
 * calls.
 */
#include "data/remote/v1/pos/pos_cart_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/core/area_frame.h"

using namespace remote;

jsonio::Object PosCartPayload::forCartValidate(const QString& businessId, const std::vector<PosCartLine>& lines)
{
    jsonio::Array list;
    list.reserve(lines.size());
    for (const auto& line : lines)
        list.emplace_back(line.toMap());
    return jsonio::Object{{"businessId", jsonio::str(businessId.trimmed())}, {"lines", std::move(list)}};
}

Decoded<PosCartValidation> PosCartPayload::decodeCartValidation(const jsonio::Value& data)
{
    const auto* map = data.if_object();
    if (!map) {
        // No report object: nothing the server names stands in the way.
        PosCartValidation report;
        report.ok = true;
        return Decoded<PosCartValidation>::ok(std::move(report));
    }
    return Decoded<PosCartValidation>::ok(PosCartValidation::fromMap(*map));
}

QCoro::Task<ApiResult<PosCartValidation>> PosCartApi::validate(QString businessId, std::vector<PosCartLine> lines)
{
    const QString id = businessId.trimmed();
    auto op = area::bodyOperation<PosCartValidation>(
        QStringLiteral("pos.cart.validate"), "POST", QStringLiteral("pos/cart/validate"),
        PosCartPayload::forCartValidate(id, lines),
        [](const jsonio::Value& data, const jsonio::Value&) { return PosCartPayload::decodeCartValidation(data); }, true);
    // The body is built before these checks, so forCartValidate must cope with a blank id and with
    // no lines; an empty cart simply gives an empty "lines" array there.
    area::require(op, id, area::Guards::businessIdRequired());
    area::requireThat(op, !lines.empty(), area::Guards::local("VALIDATION_ERROR", "lines is empty", "The cart is empty."));
    return V1ApiInvoker::run(std::move(op));
}
