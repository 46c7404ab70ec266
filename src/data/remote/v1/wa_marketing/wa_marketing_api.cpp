#include "data/remote/v1/wa_marketing/wa_marketing_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/wa_marketing/wa_marketing_paths.h"

#include <boost/json.hpp>

namespace wa_marketing_api {

boost::json::value str(const QString& text)
{
    return boost::json::value(jsonio::toJsonString(text));
}

remote::Decoded<WaTemplate> templateRecord(const boost::json::value& data, const boost::json::value&)
{
    if (!data.is_object())
        return remote::Decoded<WaTemplate>::fail(QStringLiteral("expected an object"));
    return remote::Decoded<WaTemplate>::ok(WaTemplate::fromMap(data.get_object()));
}

remote::ApiOperation<WaTemplate> templateWrite(const char* name, std::optional<QString> path, const boost::json::object& body)
{
    remote::ApiOperation<WaTemplate> op;
    op.name = QString::fromLatin1(name);
    op.method = "POST";
    op.path = std::move(path);
    op.body = remote::V1ApiInvoker::encode(body);
    op.showLoading = true;
    op.decode = &templateRecord;
    return op;
}

} // namespace wa_marketing_api

namespace wma = wa_marketing_api;

QCoro::Task<remote::ApiResult<std::vector<WaTemplate>>> WhatsAppMarketingApi::listTemplates(QString businessId)
{
    remote::ApiOperation<std::vector<WaTemplate>> op;
    op.name = QStringLiteral("wa_mkt.templates.list");
    op.path = QStringLiteral("whatsapp-marketing/templates");
    remote::addQueryItem(op.query, QStringLiteral("businessId"), businessId);
    remote::addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("100"));
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return remote::Decoded<std::vector<WaTemplate>>::ok(WaTemplate::listFrom(data));
    };
    return remote::V1ApiInvoker::run(std::move(op));
}

QCoro::Task<remote::ApiResult<WaTemplate>> WhatsAppMarketingApi::createTemplate(QString businessId, QString name, QString bodyText)
{
    boost::json::object body;
    body["businessId"] = wma::str(businessId);
    body["name"] = wma::str(name);
    body["bodyText"] = wma::str(bodyText);
    body["language"] = "en";
    body["category"] = "MARKETING";
    return remote::V1ApiInvoker::run(wma::templateWrite("wa_mkt.templates.create", QStringLiteral("whatsapp-marketing/templates"), body));
}

QCoro::Task<remote::ApiResult<WaTemplate>> WhatsAppMarketingApi::submitTemplate(QString businessId, QString templateId)
{
    boost::json::object body;
    body["businessId"] = wma::str(businessId);
    return remote::V1ApiInvoker::run(wma::templateWrite("wa_mkt.templates.submit", wa_marketing_paths::templateSubmit(templateId), body));
}
