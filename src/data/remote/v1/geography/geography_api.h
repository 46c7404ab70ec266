// The back end's reference lists of countries, their states or provinces, their cities and the
// cities' delivery areas, for the business address form and the delivery area choice. Plain
// lists, no paging; nothing is checked before sending.
#pragma once

#include "app/models/geo_country.h"
#include "app/models/shipping_address.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class GeographyApi {
public:
    static QCoro::Task<remote::ApiResult<QList<GeoCountry>>> listCountries();
    // countryCode: a country's two-letter code.
    static QCoro::Task<remote::ApiResult<QList<GeoSubdivision>>> listSubdivisions(QString countryCode);
    // The cities of a whole country when subdivisionCode is blank; search narrows by name.
    static QCoro::Task<remote::ApiResult<QList<GeoCity>>> listCities(QString countryCode, QString subdivisionCode = {},
                                                                     QString search = {});
    // The delivery areas of a city (its code from the city list).
    static QCoro::Task<remote::ApiResult<QList<GeoSubdivision>>> listAreas(QString cityCode);
};
