// Restaurant tables (list, read, write, floor layout, merge and split, order transfer, release
// of a held order's table), table QR tokens and the guest's public menu and order, and
// reservations.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/pos_catalog_delta.h"
#include "app/models/reservation.h"
#include "app/models/restaurant_table.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct RestaurantTablePayload {
    static jsonio::Object forCreate(const RestaurantTable& table, const QString& businessId);
};

class RestaurantTableApi {
public:
    using MapResult = QCoro::Task<remote::ApiResult<jsonio::JsonMap>>;

    static QCoro::Task<remote::ApiResult<remote::PaginatedList<RestaurantTable>>>
    list(QString businessId, remote::CancelToken cancel, jsonio::JsonMap extraFilters, int limit, int page, QString search = {},
         QString view = QStringLiteral("summary"));
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<RestaurantTable>>>
    listAll(QString businessId, remote::CancelToken cancel = {}, jsonio::JsonMap extraFilters = {});
    static QCoro::Task<remote::ApiResult<RestaurantTable>> getById(QString id);
    static QCoro::Task<remote::ApiResult<RestaurantTable>> create(RestaurantTable table, QString businessId);
    static QCoro::Task<remote::ApiResult<RestaurantTable>> update(QString id, RestaurantTable table, QString businessId);
    static QCoro::Task<remote::ApiResult<bool>> remove(QString id);
    static MapResult bulkUpdateFloorLayout(QString businessId, int floorNumber, jsonio::JsonList tables);
    static MapResult mergeTables(QString businessId, QStringList tableIds);
    static MapResult splitMergedGroup(QString businessId, QString mergedGroupId, QString tableId);
    static MapResult transferOrder(QString businessId, QString fromTableId, int guestCount, QString orderId, QString toTableId);
    static QCoro::Task<remote::ApiResult<RestaurantTable>> releaseForPos(QString orderId, bool showLoading, QString tableId);
};

struct TableQrToken {
    QString id;
    QString businessId;
    QString restaurantTableId;
    QString publicSlug;
    QString qrUrl;
    QString tableName;
    QString tableNumber;
    QString paymentMode = QStringLiteral("pay_at_counter");
    bool isActive = true;
};

struct TableQrPublicContext {
    QString businessName;
    QString businessId;
    QString tableName;
    QString tableId;
    int64_t capacity = 2;
    QString publicSlug;
    QString paymentMode = QStringLiteral("pay_at_counter");
    bool orderingEnabled = true;
    // False only when the back end says the restaurant's business day is not open.
    bool businessDayOpen = true;
};

struct TableQrPublicMenu {
    std::vector<Product> products;
    QString businessId;
    QString paymentMode = QStringLiteral("pay_at_counter");
};

struct TableQrPublicBootstrap {
    TableQrPublicContext context;
    std::optional<TableQrPublicMenu> menu;
};

struct TableQrGuestOrderResult {
    QString orderId;
    int64_t orderNo = 0;
    QString message = QStringLiteral("Order placed");
    bool appended = false;
    QString paymentMode = QStringLiteral("pay_at_counter");
};

struct TableQrPayload {
    static TableQrToken decodeToken(const jsonio::Value& data);
    static TableQrPublicContext decodePublicContext(const jsonio::Value& data);
    static remote::Decoded<TableQrPublicBootstrap> decodePublicBootstrap(const jsonio::Value& data);
    static TableQrGuestOrderResult decodeGuestOrderResult(const jsonio::Value& data);
};

class TableQrApi {
public:
    static QCoro::Task<remote::ApiResult<TableQrToken>> generateToken(QString businessId, QString restaurantTableId);
    static QCoro::Task<remote::ApiResult<TableQrToken>> regenerateToken(QString tableId);
    // None when the table has no token (data null or an empty map).
    static QCoro::Task<remote::ApiResult<std::optional<TableQrToken>>> getTokenForTable(QString tableId);
    static QCoro::Task<remote::ApiResult<TableQrPublicBootstrap>> getPublicBootstrap(QString slug);
    // Anonymous, with the header "Idempotency-Key" made by guestOrderKey for this call.
    static QCoro::Task<remote::ApiResult<TableQrGuestOrderResult>> placeGuestOrder(jsonio::JsonList lines, QString slug,
                                                                                   QString guestName = {}, QString notes = {});
    // The milliseconds since the epoch at `nowMs`, "-", and a stable whole-number hash of the slug
    // as given (untrimmed).
    static QString guestOrderKey(const QString& slug, qint64 nowMs);
};

struct ReservationFilter {
    QString businessId;
    QString customerId;
    QString customerPhone;
    QString productId;
    QString status;
    QString reservationDate;
    QString view;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
};

class ReservationApi {
public:
    static QCoro::Task<remote::ApiResult<std::vector<Reservation>>> list(ReservationFilter filter);
    static QCoro::Task<remote::ApiResult<Reservation>> getById(QString id);
    // The new id ("" when the reply has none). With `idempotencyKey`, a resend of the same
    // booking (after a lost reply) is stored once.
    static QCoro::Task<remote::ApiResult<QString>> createFromMap(jsonio::JsonMap reservation, QString idempotencyKey = {});
    static QCoro::Task<remote::ApiResult<Reservation>> update(QString id, jsonio::JsonMap changes);
    static QCoro::Task<remote::ApiResult<QMap<QString, int64_t>>> countsByProduct(QString businessId);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> availability(int maxPartySize, QString productId);
};
