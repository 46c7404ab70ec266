// The back end's promo codes: pages and the whole list of a business's codes, one code, lookup
// by the typed code, create, update, usage totals of many codes and the statistics of one.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/promo_code.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct PromoCodePayload {
    // The code's map with the business id, without "id" and "createdDate".
    static jsonio::Object forCreate(const PromoCode& promo, const QString& businessId);
    // Field by field: the four texts trimmed and only when they hold something (the form asks
    // for all four); the numbers, flags, dates and products always.
    static jsonio::Object forUpdate(const PromoCode& promo, const QString& businessId);
};

class PromoCodeApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<PromoCode>>> list(QString businessId, jsonio::JsonMap filters,
                                                                                 int limit, int page, QString search);
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<PromoCode>>>
    listAll(QString businessId, bool showLoading, jsonio::JsonMap extraFilters = {}, QString search = {});
    static QCoro::Task<remote::ApiResult<PromoCode>> getById(QString id);
    static QCoro::Task<remote::ApiResult<std::vector<PromoCode>>> findByCode(QString businessId, QString code);
    static QCoro::Task<remote::ApiResult<PromoCode>> create(PromoCode promo, QString businessId);
    static QCoro::Task<remote::ApiResult<PromoCode>> update(QString id, PromoCode promo, QString businessId);
    // A blank business id or no usable code: an empty list without a request.
    static QCoro::Task<remote::ApiResult<std::vector<PromoTotals>>> getUsageTotalsBatch(QString businessId, QStringList codes);
    // `cancel`: ends the request when its asker no longer waits for the figures.
    static QCoro::Task<remote::ApiResult<PromoUsageStats>> getUsageStats(QString businessId, QString code,
                                                                         std::optional<remote::CancelToken> cancel = {});
};
