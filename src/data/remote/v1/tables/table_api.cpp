/*
 * Builds the back-end operations for restaurant tables, table QR ordering and reservations, and
 * turns their replies into models. Table and reservation calls by id go through two shared
 * resources, while the rest fill in an operation by hand; both ways end in V1ApiInvoker::run. The
 * QR decoders never fail on missing fields but fall back to defaults, except that an unreadable
 * menu fails the public bootstrap. No method here is itself a coroutine, so ids, bodies and keys
 * are settled at the moment of the call, before the caller awaits the task.
 */
#include "data/remote/v1/tables/table_api.h"
#include "app/base/json/json_read.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/tables/table_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/pos/pos_catalog_api.h"
#include "framework/clock.h"

using namespace remote;

namespace {

// ---- restaurant tables ----

Decoded<RestaurantTable> decodeTable(const jsonio::Value& data, const jsonio::Value&)
{
    // A table may sit under either of two names, looked for in this order, with the empty table as
    // the fallback.
    return area::decodeRecordUnderFirstSet<RestaurantTable>(data, {"restaurantTable", "table"}, &RestaurantTable::fromMap,
                                                            RestaurantTable::empty());
}

// Reading, creating, updating and releasing a table take their path and reply shape from here, so
// a change to decodeTable reaches all of them.
const area::Resource<RestaurantTable> kTablesResource{"restaurant-tables", "restaurant-tables", table_paths::restaurantTableById,
                                                      &decodeTable};

// Common path of merge, split and order transfer: a POST with a JSON body whose reply is passed on
// as a plain map. The floor layout is built separately because it is a PUT.
QCoro::Task<ApiResult<jsonio::JsonMap>> runTableMap(const char* name, const char* path, bool showLoading, jsonio::Object body)
{
    return V1ApiInvoker::run(area::bodyOperation<jsonio::JsonMap>(QString::fromLatin1(name), "POST", QString::fromLatin1(path),
                                                                  body, &area::dataMap, showLoading));
}

// Create and update share this one error object. It is built on first use and lives until the
// program ends, so handing out a reference is sound.
const ApiError& tableNameRequired()
{
    static const ApiError e = area::Guards::local("VALIDATION_ERROR", "tableName is empty", "Table name is required.");
    return e;
}

// ---- table QR ----

QString qrText(const jsonio::Object& map, std::string_view key, const QString& def = {})
{
    // `def` lets a caller pass the model's own default, so that a missing text does not wipe it.
    return jsonio::readAnyAsText(jsonio::find(map, key), def);
}

// For flags that count as on unless the back end says false, so a reply that leaves the flag out
// does not close a table to guests.
bool qrNotFalse(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readNotExactlyFalse(jsonio::find(map, key));
}

// Gives an empty map for a null pointer or a value that is no map, so the decoders below can read
// nested fields without checking each level. The empty map is static because the result is a
// reference; otherwise the reference points into the caller's value and lives only as long as that
// does.
const jsonio::Object& qrMap(const jsonio::Value* v)
{
    static const jsonio::Object empty;
    return v && v->is_object() ? v->get_object() : empty;
}

// A missing key ends in the same empty map: with no "table" in the reply, every table field simply
// reads as its default.
const jsonio::Object& qrMap(const jsonio::Object& map, std::string_view key)
{
    return qrMap(jsonio::find(map, key));
}

// ---- reservations ----

Decoded<Reservation> decodeReservation(const jsonio::Value& data, const jsonio::Value&)
{
    // A reply that is no map is a success with an empty reservation, not a failure.
    const auto* map = data.if_object();
    if (!map)
        return Decoded<Reservation>::ok(Reservation::empty());
    // The inner map is used only when it really is one. {"reservation": {"id": "r1"}} and {"id":
    // "r1"} both read as r1, and a null "reservation" falls back to the outer map.
    const auto* inner = map->if_contains("reservation");
    return Decoded<Reservation>::ok(Reservation::fromMap(inner && inner->is_object() ? inner->get_object() : *map));
}

// Used for reading one reservation and for updating it; list and createFromMap have reply shapes
// of their own.
const area::Resource<Reservation> kReservationsResource{"reservations", "reservations", table_paths::reservationById,
                                                        &decodeReservation};

} // namespace

// RestaurantTableApi::update sends this same full map, so a caller must pass the complete table
// and not just the changed fields: whatever the model holds is written.
jsonio::Object RestaurantTablePayload::forCreate(const RestaurantTable& t, const QString& businessId)
{
    // A blank status goes out as "AVAILABLE", on an update as well as on a create.
    const QString status = t.status.trimmed();
    jsonio::Array availability;
    for (const auto& slot : t.availability)
        availability.emplace_back(slot.toMap());
    jsonio::Object m{{"businessId", jsonio::str(businessId.trimmed())},
                     {"tableName", jsonio::str(t.tableName.trimmed())},
                     {"tableNumber", jsonio::str(t.tableNumber.trimmed())},
                     {"capacity", t.capacity},
                     {"tableType", jsonio::str(t.tableType.trimmed())},
                     {"isSmoking", t.isSmoking},
                     {"isWindowSeat", t.isWindowSeat},
                     {"isPrivate", t.isPrivate},
                     {"isWheelchairAccessible", t.isWheelchairAccessible},
                     {"status", jsonio::str(status.isEmpty() ? QStringLiteral("AVAILABLE") : status)},
                     {"floorNumber", t.floorNumber},
                     {"isActive", t.isActive},
                     {"availability", std::move(availability)},
                     {"blockedDates", jsonio::textList(t.blockedDates)}};
    // Coordinates are left out for a table that has none, so the back end is not told that it
    // stands at 0, 0. The layout has no such test and is sent each time.
    if (t.coordinates)
        m["coordinates"] = jsonio::Object{{"x", t.coordinates->x}, {"y", t.coordinates->y}};
    m["layout"] = t.layout.toMap();
    // Two tests are needed: the optional may be unset, and a set one may still be blank, which
    // putTrimmedIfSet leaves out.
    if (t.currentReservationId)
        area::putTrimmedIfSet(m, "currentReservationId", *t.currentReservationId);
    return m;
}

QCoro::Task<ApiResult<PaginatedList<RestaurantTable>>> RestaurantTableApi::list(QString businessId, CancelToken cancel,
                                                                                jsonio::JsonMap extraFilters, int limit, int page,
                                                                                QString search, QString view)
{
    // The rows may come under any of three names, and "Tables" and "tables" are both listed
    // because JSON keys are case-sensitive.
    return kTablesResource.page(area::pageQuery(businessId, page, limit, search, view),
                                area::firstSetPageDecoder<RestaurantTable>({"restaurantTables", "Tables", "tables"},
                                                                           area::Paging::Nested, &RestaurantTable::fromMap),
                                {.filters = extraFilters.get(), .cancel = cancel});
}

QCoro::Task<ApiResult<area::AllPages<RestaurantTable>>> RestaurantTableApi::listAll(QString businessId, CancelToken cancel,
                                                                                    jsonio::JsonMap extraFilters)
{
    const QString id = businessId.trimmed();
    // The fetch function gets page before size, but `list` takes limit before page, hence the
    // swap. Both are ints, so the wrong order would compile and ask for page 100 of 1 row instead
    // of page 1 of 100. The captures are copies because later pages are fetched after this method
    // has returned.
    auto fetch = [id, cancel, extraFilters](int page, int size) { return list(id, cancel, extraFilters, size, page); };
    return area::listAll<RestaurantTable>(area::guardBlank(id, area::Guards::businessIdRequired()), {}, fetch);
}

QCoro::Task<ApiResult<RestaurantTable>> RestaurantTableApi::getById(QString id)
{
    const QString tableId = id.trimmed();
    return kTablesResource.getOne(tableId, area::Guards::badRequestId(QStringLiteral("Table id is required.")), true, "getById");
}

QCoro::Task<ApiResult<RestaurantTable>> RestaurantTableApi::create(RestaurantTable table, QString businessId)
{
    const QString business = businessId.trimmed();
    // The guards are added after the body is built but before run, so a refused table costs only
    // some unused JSON.
    auto op = kTablesResource.create(RestaurantTablePayload::forCreate(table, business));
    area::require(op, business, area::Guards::businessIdRequired());
    area::require(op, table.tableName, tableNameRequired());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<RestaurantTable>> RestaurantTableApi::update(QString id, RestaurantTable table, QString businessId)
{
    const QString tableId = id.trimmed();
    const QString business = businessId.trimmed();
    auto op = kTablesResource.update(tableId, RestaurantTablePayload::forCreate(table, business));
    // Three guards where create has two: here the id is part of the path and must not be blank
    // either.
    area::require(op, tableId, area::Guards::badRequestId(QStringLiteral("Table id is required for update.")));
    area::require(op, business, area::Guards::businessIdRequired());
    area::require(op, table.tableName, tableNameRequired());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> RestaurantTableApi::remove(QString id)
{
    const QString tableId = id.trimmed();
    return kTablesResource.removeOne(tableId, area::Guards::badRequestId(QStringLiteral("Table id is required for delete.")));
}

RestaurantTableApi::MapResult RestaurantTableApi::bulkUpdateFloorLayout(QString businessId, int floorNumber,
                                                                        jsonio::JsonList tables)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("restaurant-tables.layoutBulk");
    op.method = "PUT";
    op.path = QStringLiteral("restaurant-tables/layout/bulk");
    // One floor per call: `floorNumber` stands once beside the tables and so applies to the whole
    // list. The rows are sent as the caller built them.
    op.body = V1ApiInvoker::encode(jsonio::Object{
        {"businessId", jsonio::str(businessId.trimmed())}, {"floorNumber", floorNumber}, {"tables", tables.get()}});
    op.decode = &area::dataMap;
    return V1ApiInvoker::run(std::move(op));
}

RestaurantTableApi::MapResult RestaurantTableApi::mergeTables(QString businessId, QStringList tableIds)
{
    // Blank ids are dropped, while order and duplicates are kept: [" t1 ", "", "t2"] is sent as
    // ["t1", "t2"].
    QStringList ids;
    for (const QString& id : tableIds)
        if (const QString t = id.trimmed(); !t.isEmpty())
            ids << t;
    return runTableMap("restaurant-tables.merge", "restaurant-tables/merge", true,
                       jsonio::Object{{"businessId", jsonio::str(businessId.trimmed())}, {"tableIds", jsonio::textList(ids)}});
}

RestaurantTableApi::MapResult RestaurantTableApi::splitMergedGroup(QString businessId, QString mergedGroupId, QString tableId)
{
    jsonio::Object body{{"businessId", jsonio::str(businessId.trimmed())}};
    // The group may be named by one of its tables or by its own id; a blank one is left out, so
    // the back end sees only what the caller knows.
    area::putTrimmedIfSet(body, "tableId", tableId);
    area::putTrimmedIfSet(body, "mergedGroupId", mergedGroupId);
    return runTableMap("restaurant-tables.split", "restaurant-tables/split", true, std::move(body));
}

// Three of the ids follow each other as plain strings around the guest count, with the order id
// before the target table. A mix-up would compile, so check the order at each call.
RestaurantTableApi::MapResult RestaurantTableApi::transferOrder(QString businessId, QString fromTableId, int guestCount,
                                                                QString orderId, QString toTableId)
{
    jsonio::Object body{{"businessId", jsonio::str(businessId.trimmed())},
                        {"fromTableId", jsonio::str(fromTableId.trimmed())},
                        {"toTableId", jsonio::str(toTableId.trimmed())},
                        {"orderId", jsonio::str(orderId.trimmed())}};
    // 0 or less means the caller gave no count; the key is then left out instead of telling the
    // back end that nobody sits there.
    if (guestCount > 0)
        body["guestCount"] = guestCount;
    return runTableMap("restaurant-tables.transferOrder", "restaurant-tables/transfer-order", true, std::move(body));
}

QCoro::Task<ApiResult<RestaurantTable>> RestaurantTableApi::releaseForPos(QString orderId, bool showLoading, QString tableId)
{
    const QString id = tableId.trimmed();
    auto op = kTablesResource.at(table_paths::restaurantTableReleaseById, id, "POST", "release");
    op.showLoading = showLoading;
    area::require(op, id, area::Guards::badRequestId(QStringLiteral("Table id is required.")));
    // The order id is optional. Without it the body is still a JSON map, only an empty one.
    jsonio::Object body;
    area::putTrimmedIfSet(body, "orderId", orderId);
    op.body = V1ApiInvoker::encode(body);
    return V1ApiInvoker::run(std::move(op));
}

TableQrToken TableQrPayload::decodeToken(const jsonio::Value& data)
{
    // `data` need not be a map: qrMap then gives the empty one and the token keeps its defaults,
    // so this function cannot fail.
    const jsonio::Object& m = qrMap(&data);
    TableQrToken t;
    t.id = qrText(m, "id");
    t.businessId = qrText(m, "businessId");
    t.restaurantTableId = qrText(m, "restaurantTableId");
    t.publicSlug = qrText(m, "publicSlug");
    t.qrUrl = qrText(m, "qrUrl");
    t.tableName = qrText(m, "tableName");
    t.tableNumber = qrText(m, "tableNumber");
    // The token's own preset value is passed as the fallback, so a reply without a payment mode
    // leaves it unchanged.
    t.paymentMode = qrText(m, "paymentMode", t.paymentMode);
    t.isActive = qrNotFalse(m, "isActive");
    return t;
}

TableQrPublicContext TableQrPayload::decodePublicContext(const jsonio::Value& data)
{
    const jsonio::Object& m = qrMap(&data);
    // The three parts are read separately, so one missing part blanks only its own fields.
    const jsonio::Object& business = qrMap(m, "business");
    const jsonio::Object& table = qrMap(m, "table");
    const jsonio::Object& token = qrMap(m, "token");
    TableQrPublicContext c;
    c.businessName = qrText(business, "name");
    c.businessId = qrText(business, "id");
    c.tableName = qrText(table, "tableName");
    c.tableId = qrText(table, "id");
    // 2 seats are assumed when the reply holds no usable capacity.
    c.capacity = jsonio::coerceToInt(jsonio::find(table, "capacity"), 2);
    c.publicSlug = qrText(token, "publicSlug");
    c.paymentMode = qrText(token, "paymentMode", c.paymentMode);
    // Both flags stand at the top level of the context, not inside "business" or "table".
    c.orderingEnabled = qrNotFalse(m, "orderingEnabled");
    c.businessDayOpen = qrNotFalse(m, "businessDayOpen");
    return c;
}

Decoded<TableQrPublicBootstrap> TableQrPayload::decodePublicBootstrap(const jsonio::Value& data)
{
    const jsonio::Object& m = qrMap(&data);
    TableQrPublicBootstrap b;
    const auto* context = jsonio::find(m, "context");
    // A missing context is passed on as a JSON null and comes back with defaults. The temporary is
    // gone after this line, which is fine because the context is returned by value.
    b.context = decodePublicContext(context ? *context : jsonio::Value());
    // Without a menu the bootstrap still succeeds and `b.menu` stays as it was made, so the page
    // can show the table even when there is nothing to order.
    if (const auto* menu = jsonio::find(m, "menu"); jsonio::isSet(menu)) {
        TableQrPublicMenu out;
        // Read with the same decoder as the POS catalogue, so guests and staff see products read
        // by the same rules. Its failure fails the whole bootstrap, with its own message.
        auto catalogue = PosCatalogPayload::decodeCatalog(*menu);
        if (!catalogue.value)
            return Decoded<TableQrPublicBootstrap>::fail(catalogue.problem);
        out.products = std::move(catalogue.value->products);
        // The same map a second time: the catalogue decoder supplies the products, and the two
        // fields beside them are read here.
        const jsonio::Object& menuMap = qrMap(menu);
        out.businessId = qrText(menuMap, "businessId");
        out.paymentMode = qrText(menuMap, "paymentMode", out.paymentMode);
        b.menu = std::move(out);
    }
    return Decoded<TableQrPublicBootstrap>::ok(std::move(b));
}

TableQrGuestOrderResult TableQrPayload::decodeGuestOrderResult(const jsonio::Value& data)
{
    const jsonio::Object& m = qrMap(&data);
    TableQrGuestOrderResult r;
    // "orderId" wins and "id" is used only when the first is not set: {"id": "o1"} gives o1, while
    // {"orderId": "o2", "id": "o1"} gives o2.
    const auto* orderId = jsonio::find(m, "orderId");
    r.orderId = jsonio::readAnyAsText(jsonio::isSet(orderId) ? orderId : jsonio::find(m, "id"));
    r.orderNo = jsonio::coerceToInt(jsonio::find(m, "orderNo"), 0);
    r.message = qrText(m, "message", r.message);
    // The opposite rule to qrNotFalse: here a missing or odd value must read as false, so the
    // guest is not told that an existing order was extended.
    r.appended = jsonio::readExactlyTrue(jsonio::find(m, "appended"));
    r.paymentMode = qrText(m, "paymentMode", r.paymentMode);
    return r;
}

QCoro::Task<ApiResult<TableQrToken>> TableQrApi::generateToken(QString businessId, QString restaurantTableId)
{
    const jsonio::Object body{{"businessId", jsonio::str(businessId.trimmed())},
                              {"restaurantTableId", jsonio::str(restaurantTableId.trimmed())}};
    // Wraps decodeToken, which takes only the data and cannot fail, into the form an operation
    // expects.
    auto decode = [](const jsonio::Value& data, const jsonio::Value&) {
        return Decoded<TableQrToken>::ok(TableQrPayload::decodeToken(data));
    };
    return V1ApiInvoker::run(area::bodyOperation<TableQrToken>(QStringLiteral("table-qr.generate"), "POST",
                                                               QStringLiteral("table-qr/tokens/generate"), body, decode, true));
}

QCoro::Task<ApiResult<TableQrToken>> TableQrApi::regenerateToken(QString tableId)
{
    ApiOperation<TableQrToken> op;
    op.name = QStringLiteral("table-qr.regenerate");
    op.method = "POST";
    op.showLoading = true;
    // The path alone names the table, so no body is set.
    op.path = table_paths::tableQrTokenRegenerate(tableId.trimmed());
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        return Decoded<TableQrToken>::ok(TableQrPayload::decodeToken(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::optional<TableQrToken>>> TableQrApi::getTokenForTable(QString tableId)
{
    using Token = std::optional<TableQrToken>;
    ApiOperation<Token> op;
    op.name = QStringLiteral("table-qr.get");
    op.showLoading = true;
    op.path = table_paths::tableQrTokenForTable(tableId.trimmed());
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        // A null or an empty map means that the table has no token yet. Without this test
        // decodeToken would turn it into a token with blank fields, and the caller could not tell
        // the two apart.
        if (data.is_null() || (data.is_object() && data.get_object().empty()))
            return Decoded<Token>::ok(Token());
        return Decoded<Token>::ok(Token(TableQrPayload::decodeToken(data)));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<TableQrPublicBootstrap>> TableQrApi::getPublicBootstrap(QString slug)
{
    ApiOperation<TableQrPublicBootstrap> op;
    op.name = QStringLiteral("table-qr.public.bootstrap");
    op.path = table_paths::publicTableQrBootstrap(slug.trimmed());
    // Set on the two public calls, this one and placeGuestOrder, which name the table by its slug;
    // the token calls above do not set it.
    op.extra.anonymous = true;
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) { return TableQrPayload::decodePublicBootstrap(data); };
    return V1ApiInvoker::run(std::move(op));
}

// Joins the time and the slug's hash. For "ab" at 1000 the hash is 97 * 31 + 98 = 3105, so the key
// is "1000-3105"; an empty slug gives "1000-0". A long slug overflows 32 bits, which is well
// defined for unsigned numbers and simply wraps.
QString TableQrApi::guestOrderKey(const QString& slug, qint64 nowMs)
{
    // The 32-bit text hash of its UTF-16 units (h = 31 h + unit, kept unsigned), the same on every run.
    uint32_t hash = 0;
    for (const QChar unit : slug)
        hash = hash * 31u + unit.unicode();
    return QString::number(nowMs) + QLatin1Char('-') + QString::number(hash);
}

QCoro::Task<ApiResult<TableQrGuestOrderResult>> TableQrApi::placeGuestOrder(jsonio::JsonList lines, QString slug,
                                                                            QString guestName, QString notes)
{
    // Made once per call and stored in the headers, so whatever repeats this operation repeats the
    // key. A later call reads the clock again and counts as a new order.
    const QString key = guestOrderKey(slug, fw::Clock::instance().now().toMSecsSinceEpoch());
    ApiOperation<TableQrGuestOrderResult> op;
    op.name = QStringLiteral("table-qr.public.order");
    op.method = "POST";
    op.path = table_paths::publicTableQrOrders(slug.trimmed());
    op.extra.anonymous = true;
    op.headers.append({QByteArrayLiteral("Idempotency-Key"), key.toUtf8()});
    jsonio::Object body{{"lines", lines.get()}};
    // Name and notes are optional for a guest and are left out when blank.
    area::putTrimmedIfSet(body, "guestName", guestName);
    area::putTrimmedIfSet(body, "notes", notes);
    op.body = V1ApiInvoker::encode(body);
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        return Decoded<TableQrGuestOrderResult>::ok(TableQrPayload::decodeGuestOrderResult(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::vector<Reservation>>> ReservationApi::list(ReservationFilter f)
{
    using Rows = std::vector<Reservation>;
    ApiOperation<Rows> op;
    op.name = QStringLiteral("reservations.list");
    op.path = QStringLiteral("reservations");
    // At least one of these three must be filled in. A status, product or date alone is not
    // enough, as it would ask for reservations across all customers and businesses.
    area::requireThat(
        op, !f.customerId.trimmed().isEmpty() || !f.businessId.trimmed().isEmpty() || !f.customerPhone.trimmed().isEmpty(),
        area::Guards::local("VALIDATION_ERROR", "filter required", "Cannot load reservations without a filter."));
    // Pairs each query key with a pointer to its field, which avoids copying the texts. The
    // pointers hold because `f` is this method's own copy and the loop ends before it returns. A
    // new text filter needs only a line here.
    const std::pair<const char*, const QString*> texts[] = {{"customerId", &f.customerId},
                                                            {"businessId", &f.businessId},
                                                            {"customerPhone", &f.customerPhone},
                                                            {"productId", &f.productId},
                                                            {"status", &f.status},
                                                            {"reservationDate", &f.reservationDate},
                                                            {"view", &f.view}};
    for (const auto& [key, value] : texts)
        if (const QString t = value->trimmed(); !t.isEmpty())
            addQueryItem(op.query, QString::fromLatin1(key), t);
    // The list is read with a single request, the first page of up to 500 rows; no further page is
    // asked for.
    addQueryItem(op.query, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("500"));
    if (f.startDate)
        addQueryItem(op.query, QStringLiteral("startDate"), jsonio::toMapTimeStamp(*f.startDate));
    if (f.endDate)
        addQueryItem(op.query, QStringLiteral("endDate"), jsonio::toMapTimeStamp(*f.endDate));
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        // Two shapes are accepted: a bare list, or a map that holds the list under one of three
        // names.
        const jsonio::Value* list = &data;
        if (const auto* map = data.if_object()) {
            // Cleared because the map itself is not the list; if no key matches it stays null and
            // the result is empty.
            list = nullptr;
            for (const char* key : {"Reservations", "records", "data"})
                if (const auto* v = map->if_contains(key); v && !v->is_null()) {
                    // The first key that is not null decides, even when its type is wrong:
                    // {"Reservations": null, "records": [...]} reads the records, but
                    // {"Reservations": "x", "records": [...]} fails, so that a changed reply is
                    // noticed and not shown as an empty day.
                    if (!v->is_array())
                        return Decoded<Rows>::fail(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
                    list = v;
                    break;
                }
        }
        Rows rows;
        // A reply without any list is a success with no rows. Entries that are not maps are
        // skipped, so the result can be shorter than the list received.
        if (list && list->is_array())
            for (const auto& item : list->get_array())
                if (const auto* m = item.if_object())
                    rows.push_back(Reservation::fromMap(*m));
        return Decoded<Rows>::ok(std::move(rows));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<Reservation>> ReservationApi::getById(QString id)
{
    // Trimmed first, so an id of spaces is refused like an empty one.
    const QString rid = id.trimmed();
    return kReservationsResource.getOne(rid, area::Guards::local("VALIDATION_ERROR", "id empty", "Invalid reservation."), false,
                                        "getById");
}

QCoro::Task<ApiResult<QString>> ReservationApi::createFromMap(jsonio::JsonMap reservation, QString idempotencyKey)
{
    ApiOperation<QString> op;
    // Here the caller owns the key, unlike in placeGuestOrder, and must keep it for a repeat of
    // the same booking. Without a key the header is left out, since an empty one would be shared
    // by unrelated bookings.
    if (!idempotencyKey.isEmpty())
        op.headers.append({QByteArrayLiteral("Idempotency-Key"), idempotencyKey.toUtf8()});
    op.name = QStringLiteral("reservations.create");
    op.method = "POST";
    op.path = QStringLiteral("reservations");
    op.showLoading = true;
    op.body = V1ApiInvoker::encode(reservation.get());
    // Only the new id is read from the reply. A reply that is no map gives an empty id and still a
    // success, so callers should test for empty before using it.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        const auto* map = data.if_object();
        return Decoded<QString>::ok(map ? jsonio::readAnyAsText(jsonio::find(*map, "id")) : QString());
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<Reservation>> ReservationApi::update(QString id, jsonio::JsonMap changes)
{
    const QString rid = id.trimmed();
    // Sends the caller's map as it is, so it can hold just the changed fields, unlike a table
    // update.
    auto op = kReservationsResource.update(rid, changes.get());
    op.showLoading = true;
    area::require(op, rid, area::Guards::local("VALIDATION_ERROR", "id empty", "Invalid reservation."));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<QMap<QString, int64_t>>> ReservationApi::countsByProduct(QString businessId)
{
    using Counts = QMap<QString, int64_t>;
    const QString id = businessId.trimmed();
    auto op = area::businessOperation<Counts>(
        QStringLiteral("reservations.countsByProduct"), QStringLiteral("reservations/counts-by-product"), id,
        area::Guards::local("BUSINESS_ID_REQUIRED", "businessId is required", "Please select a business first."));
    // A missing "counts", or one that is no map, gives an empty result and not a failure, so a
    // product without an entry has to be read as having no reservations.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        Counts counts;
        if (const auto* map = data.if_object())
            if (const auto* c = map->if_contains("counts"); c && c->is_object())
                for (const auto& kv : c->get_object()) {
                    // Keys are trimmed and blank ones dropped: {" p1 ": 3, "": 9} becomes p1 = 3.
                    // If two keys are equal after trimming, the later one replaces the earlier. A
                    // value that cannot be read as a number counts as 0.
                    const QString key = jsonio::toQString(kv.key()).trimmed();
                    if (!key.isEmpty())
                        counts.insert(key, jsonio::readIntOrParsedText(&kv.value(), 0));
                }
        return Decoded<Counts>::ok(std::move(counts));
    };
    return V1ApiInvoker::run(std::move(op));
}

// The reply is passed on as a plain map, so reading its fields is left to the caller.
QCoro::Task<ApiResult<jsonio::JsonMap>> ReservationApi::availability(int maxPartySize, QString productId)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("reservations.availability");
    op.method = "POST";
    op.path = QStringLiteral("reservations/availability");
    op.body =
        V1ApiInvoker::encode(jsonio::Object{{"productId", jsonio::str(productId.trimmed())}, {"maxPartySize", maxPartySize}});
    op.decode = &area::dataMap;
    return V1ApiInvoker::run(std::move(op));
}
