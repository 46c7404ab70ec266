#include "data/remote/v1/geography/geography_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"

using namespace remote;

namespace geography_detail {

// Every object of a list reply, read in order; other elements are skipped, and data that is not
// a list is an empty list. The readers never fail.
template <typename T>
Decoder<QList<T>> plainListDecoder(T (*read)(const jsonio::Object&))
{
    return [read](const boost::json::value& data, const boost::json::value&) {
        QList<T> out;
        if (const auto* list = data.if_array()) {
            out.reserve(qsizetype(list->size()));
            for (const auto& item : *list)
                if (const auto* map = item.if_object())
                    out.append(read(*map));
        }
        return Decoded<QList<T>>::ok(std::move(out));
    };
}

// The geography list at `path` under `query`, each object read by T::fromMap; `name` is the
// call's name in the logs.
template <typename T>
QCoro::Task<ApiResult<QList<T>>> geographyList(const char* name, const char* path, QUrlQuery query = {})
{
    ApiOperation<QList<T>> op;
    op.name = QString::fromLatin1(name);
    op.path = QString::fromLatin1(path);
    op.query = std::move(query);
    op.decode = plainListDecoder<T>(&T::fromMap);
    return V1ApiInvoker::run(std::move(op));
}

} // namespace geography_detail

QCoro::Task<ApiResult<QList<GeoCountry>>> GeographyApi::listCountries()
{
    return geography_detail::geographyList<GeoCountry>("geography.countries", "geography/countries");
}

QCoro::Task<ApiResult<QList<GeoSubdivision>>> GeographyApi::listSubdivisions(QString countryCode)
{
    QUrlQuery query;
    addQueryItem(query, QStringLiteral("countryCode"), countryCode.trimmed());
    return geography_detail::geographyList<GeoSubdivision>("geography.subdivisions", "geography/subdivisions", std::move(query));
}

QCoro::Task<ApiResult<QList<GeoCity>>> GeographyApi::listCities(QString countryCode, QString subdivisionCode, QString search)
{
    // The country is always sent, even empty; the narrowing keys only when set.
    QUrlQuery query;
    addQueryItem(query, QStringLiteral("countryCode"), countryCode.trimmed());
    if (const QString state = subdivisionCode.trimmed(); !state.isEmpty())
        addQueryItem(query, QStringLiteral("subdivisionCode"), state);
    if (const QString text = search.trimmed(); !text.isEmpty())
        addQueryItem(query, QStringLiteral("search"), text);
    return geography_detail::geographyList<GeoCity>("geography.cities", "geography/cities", std::move(query));
}

QCoro::Task<ApiResult<QList<GeoSubdivision>>> GeographyApi::listAreas(QString cityCode)
{
    QUrlQuery query;
    addQueryItem(query, QStringLiteral("cityCode"), cityCode.trimmed());
    return geography_detail::geographyList<GeoSubdivision>("geography.areas", "geography/areas", std::move(query));
}
