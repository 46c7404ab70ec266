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

template <typename T>
QCoro::Task<ApiResult<QList<T>>> runGeographyList(ApiOperation<QList<T>> op)
{
    return V1ApiInvoker::run(std::move(op));
}

} // namespace geography_detail

QCoro::Task<ApiResult<QList<GeoCountry>>> GeographyApi::listCountries()
{
    ApiOperation<QList<GeoCountry>> op;
    op.name = QStringLiteral("geography.countries");
    op.path = QStringLiteral("geography/countries");
    op.decode = geography_detail::plainListDecoder<GeoCountry>(&GeoCountry::fromMap);
    return geography_detail::runGeographyList(std::move(op));
}

QCoro::Task<ApiResult<QList<GeoSubdivision>>> GeographyApi::listSubdivisions(QString countryCode)
{
    ApiOperation<QList<GeoSubdivision>> op;
    op.name = QStringLiteral("geography.subdivisions");
    op.path = QStringLiteral("geography/subdivisions");
    op.query.addQueryItem(QStringLiteral("countryCode"), countryCode.trimmed());
    op.decode = geography_detail::plainListDecoder<GeoSubdivision>(&GeoSubdivision::fromMap);
    return geography_detail::runGeographyList(std::move(op));
}

QCoro::Task<ApiResult<QList<GeoCity>>> GeographyApi::listCities(QString countryCode, QString subdivisionCode, QString search)
{
    ApiOperation<QList<GeoCity>> op;
    op.name = QStringLiteral("geography.cities");
    op.path = QStringLiteral("geography/cities");
    // The country is always sent, even empty; the narrowing keys only when set.
    op.query.addQueryItem(QStringLiteral("countryCode"), countryCode.trimmed());
    if (const QString state = subdivisionCode.trimmed(); !state.isEmpty())
        op.query.addQueryItem(QStringLiteral("subdivisionCode"), state);
    if (const QString text = search.trimmed(); !text.isEmpty())
        op.query.addQueryItem(QStringLiteral("search"), text);
    op.decode = geography_detail::plainListDecoder<GeoCity>(&GeoCity::fromMap);
    return geography_detail::runGeographyList(std::move(op));
}

QCoro::Task<ApiResult<QList<GeoSubdivision>>> GeographyApi::listAreas(QString cityCode)
{
    ApiOperation<QList<GeoSubdivision>> op;
    op.name = QStringLiteral("geography.areas");
    op.path = QStringLiteral("geography/areas");
    op.query.addQueryItem(QStringLiteral("cityCode"), cityCode.trimmed());
    op.decode = geography_detail::plainListDecoder<GeoSubdivision>(&GeoSubdivision::fromMap);
    return geography_detail::runGeographyList(std::move(op));
}
