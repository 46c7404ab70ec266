// The customer-facing areas: saved shipping addresses of a person, reviews of businesses and
// items, and the signed-in user's favourite businesses.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/reviews.h"
#include "app/models/shipping_address.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct ShippingAddressPayload {
    // The address map with the owner id, without "id" and "createdDate".
    static jsonio::Object forCreate(const ShippingAddress& address, const QString& linkedWithId);
    // "linkedWithId" then each field trimmed, only when it holds something; no id or date.
    static jsonio::Object forUpdate(const ShippingAddress& address, const QString& linkedWithId);
};

class ShippingAddressApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<ShippingAddress>>>
    list(int pageSize, QString linkedWithId, int page, QString search = {}, QString view = QStringLiteral("summary"));
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<ShippingAddress>>> listAll(QString linkedWithId);
    static QCoro::Task<remote::ApiResult<ShippingAddress>> getById(QString id);
    static QCoro::Task<remote::ApiResult<ShippingAddress>> create(ShippingAddress address, QString linkedWithId,
                                                                  bool showLoading = true);
    static QCoro::Task<remote::ApiResult<ShippingAddress>> update(QString id, ShippingAddress address, QString linkedWithId,
                                                                  bool showLoading = true);
    static QCoro::Task<remote::ApiResult<bool>> remove(QString id);
};

struct ReviewQuery {
    int pageSize = 10;
    int page = 1;
    QString businessId;
    QString orderId;
    QString productId;
    QString featureType;
    QString view;
    QString search;
};

struct ReviewPayload {
    static jsonio::Object forCreate(const Reviews& review, const QString& businessId);
};

class ReviewApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Reviews>>> list(ReviewQuery query);
    // Every business review of the business, page by page.
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<Reviews>>> listAll(QString businessId);
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Reviews>>> search(QStringList itemIds, int64_t orderNumber);
    static QCoro::Task<remote::ApiResult<Reviews>> create(Reviews review, QString businessId);
};

struct FavouriteBusinessEntry {
    QString id;
    QString name;
    bool operator==(const FavouriteBusinessEntry&) const = default;
};

class FavouriteBusinessApi {
public:
    // A blank user id: an empty list at once.
    static QCoro::Task<remote::ApiResult<std::vector<FavouriteBusinessEntry>>> getEntries(QString userId);
    static QCoro::Task<remote::ApiResult<remote::NoPayload>> addEntry(QString userId, QString businessId, QString name);
    // A blank user or business id: done at once, nothing sent.
    static QCoro::Task<remote::ApiResult<remote::NoPayload>> removeEntry(QString userId, QString businessId);
};

// The signed-in user's favourite business ids as a screen holds them. A toggle changes the set
// only once the server accepted the change, so the heart shown always matches what is stored.
class FavouriteBusinessSet {
public:
    FavouriteBusinessSet() : m_ids(std::make_shared<QSet<QString>>()) {}
    bool contains(const QString& businessId) const { return m_ids->contains(businessId.trimmed()); }
    void reset(const std::vector<FavouriteBusinessEntry>& entries);
    QSet<QString> ids() const { return *m_ids; }
    // Adds or removes the business on the server, then in the set when that succeeded.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> toggle(QString userId, QString businessId, QString businessName);

private:
    std::shared_ptr<QSet<QString>> m_ids; // shared with a toggle in flight
};
