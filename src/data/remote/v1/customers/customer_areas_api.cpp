/*
 * Serves three smaller areas around a customer: shipping addresses, reviews and favourite
 * businesses. Methods trim their ids, build an operation with its query or body, attach the checks
 * that can refuse it and pass it to V1ApiInvoker::run. The listAll methods reuse the paged list of
 * their own area through a small fetch function. FavouriteBusinessSet sits on top of the
 * favourites calls and keeps a local set of ids, which it changes only after the back end has
 * agreed.
 */
#include "data/remote/v1/customers/customer_areas_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/customers/customer_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

#include <utility>

using namespace remote;

namespace {

// Reads one address from the key "shippingAddress", with the empty address handed over as the
// fallback. The meta is not used.
Decoded<ShippingAddress> decodeAddress(const jsonio::Value& data, const jsonio::Value&)
{
    return area::decodeRecord<ShippingAddress>(data, "shippingAddress", &ShippingAddress::fromMap, ShippingAddress::empty());
}

// Shared by the single-address calls, so path, name and decoder are stated once. The paged list
// does not use it, because it is scoped by owner and builds its own query.
const area::Resource<ShippingAddress> kAddressesResource{"shipping-addresses", "shipping-addresses",
                                                         customer_paths::shippingAddressById, &decodeAddress};

// Built on the first call and kept for the life of the program, which is what makes returning a
// reference valid.
const ApiError& addressIdInvalid()
{
    static const ApiError e = area::Guards::local("VALIDATION_ERROR", "id empty", "Invalid address.");
    return e;
}

// Lists under their capitalised key, or a bare list.
template <typename T>
Decoder<PaginatedList<T>> customerPage(std::string_view key, area::RecordReader<T> read)
{
    return area::pageDecoder<T>({key}, area::Paging::Nested, read);
}

// At least one of the business, order or product ids, or item ids, must be set.
bool reviewScopeHolds(const jsonio::Object& q)
{
    // One filled id is enough and ends the search. Texts are trimmed, so an id of spaces does not
    // count.
    for (const char* key : {"businessId", "orderId", "productId"})
        if (const auto* v = q.if_contains(key); v && !jsonio::readAnyAsText(v).trimmed().isEmpty())
            return true;
    // Reached only when the three ids are blank. A list counts when it has an element, a single
    // value when its text is not blank: {"itemId": ["a1"]} passes, {"itemId": []} does not. Other
    // keys are not looked at, so a search text or an order number alone is no scope.
    if (const auto* items = q.if_contains("itemId")) {
        if (const auto* list = items->if_array())
            return !list->empty();
        return !jsonio::readAnyAsText(items).trimmed().isEmpty();
    }
    return false;
}

const ApiError& reviewScopeRequired()
{
    static const ApiError e =
        area::Guards::local("REVIEW_SCOPE_REQUIRED", "missing list scope", "Cannot load reviews without more context.");
    return e;
}

// A coroutine that finishes without waiting, so that a plain function such as removeEntry can
// return a ready success where a task is expected.
QCoro::Task<ApiResult<NoPayload>> favouriteDone()
{
    co_return ApiResult<NoPayload>::success(NoPayload{});
}

} // namespace

// Starts from the address's own map, so what a new address sends follows ShippingAddress::toMap,
// whereas forUpdate names its fields one by one. A field added to the model has to be added there
// by hand.
jsonio::Object ShippingAddressPayload::forCreate(const ShippingAddress& address, const QString& linkedWithId)
{
    return area::newRecordBody(address.toMap(), "linkedWithId", linkedWithId);
}

jsonio::Object ShippingAddressPayload::forUpdate(const ShippingAddress& a, const QString& linkedWithId)
{
    // Only the texts that hold something are sent; a blank one is left out, never sent empty.
    jsonio::Object body{{"linkedWithId", jsonio::str(linkedWithId.trimmed())}};
    // Pairs each JSON key with a pointer to the field, which avoids copying the texts; the
    // pointers are good for as long as `a` is, that is, for this call. With owner "u1", city "
    // Oslo " and a floor of spaces, the body is {"linkedWithId": "u1", "city": "Oslo"}.
    const std::pair<const char*, const QString*> fields[] = {
        {"fullName", &a.fullName}, {"contactNo", &a.contactNo}, {"country", &a.country},
        {"province", &a.province}, {"city", &a.city},           {"area", &a.area},
        {"street", &a.street},     {"floor", &a.floor},         {"address", &a.address},
        {"latitude", &a.latitude}, {"longitude", &a.longitude}, {"deliveryInstruction", &a.deliveryInstruction},
        {"label", &a.label}};
    for (const auto& [key, value] : fields) {
        const QString text = value->trimmed();
        if (!text.isEmpty())
            body[key] = jsonio::str(text);
    }
    return body;
}

// Takes the page size first and the page third, with the owner between them; callers that think in
// (page, size) have to cross the two.
QCoro::Task<ApiResult<PaginatedList<ShippingAddress>>> ShippingAddressApi::list(int pageSize, QString linkedWithId, int page,
                                                                                QString search, QString view)
{
    const QString owner = linkedWithId.trimmed();
    ApiOperation<PaginatedList<ShippingAddress>> op;
    op.name = QStringLiteral("shipping-addresses.list");
    op.path = QStringLiteral("shipping-addresses");
    area::require(op, owner, area::Guards::linkedWithIdRequired());
    addQueryItem(op.query, QStringLiteral("linkedWithId"), owner);
    area::ListQuery listRequest;
    // Addresses belong to the owner in linkedWithId and not to a business, so the list request is
    // told not to ask for a business id.
    listRequest.businessScoped = false;
    listRequest.page = page;
    listRequest.limit = pageSize;
    listRequest.defaultLimit = 100;
    listRequest.search = search;
    listRequest.view = view;
    const QUrlQuery rest = area::listQuery(listRequest);
    // The items are added one by one because op.query already holds the owner; assigning `rest` to
    // it would drop linkedWithId and with it the scope of the list.
    for (const auto& [key, value] : rest.queryItems(QUrl::PrettyDecoded))
        op.query.addQueryItem(key, value);
    op.decode = customerPage<ShippingAddress>("ShippingAddresses", &ShippingAddress::fromMap);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<area::AllPages<ShippingAddress>>> ShippingAddressApi::listAll(QString linkedWithId)
{
    const QString owner = linkedWithId.trimmed();
    // Captures the trimmed owner by value, since the function is called again for later pages
    // after this method has returned. The default limits of the walk apply.
    auto fetch = [owner](int page, int size) { return list(size, owner, page); };
    return area::listAll<ShippingAddress>(area::guardBlank(owner, area::Guards::linkedWithIdRequired()), {}, fetch);
}

QCoro::Task<ApiResult<ShippingAddress>> ShippingAddressApi::getById(QString id)
{
    const QString aid = id.trimmed();
    // The same error object serves here and in remove, so a blank id reads the same to the user in
    // both.
    return kAddressesResource.getOne(aid, addressIdInvalid(), true, "getById");
}

QCoro::Task<ApiResult<ShippingAddress>> ShippingAddressApi::create(ShippingAddress address, QString linkedWithId,
                                                                   bool showLoading)
{
    const QString owner = linkedWithId.trimmed();
    auto op = kAddressesResource.create(ShippingAddressPayload::forCreate(address, owner));
    op.showLoading = showLoading;
    // Checks the owner only; the address fields themselves are not examined before sending.
    area::require(op, owner, area::Guards::linkedWithIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<ShippingAddress>> ShippingAddressApi::update(QString id, ShippingAddress address, QString linkedWithId,
                                                                   bool showLoading)
{
    const QString aid = id.trimmed();
    const QString owner = linkedWithId.trimmed();
    auto op = kAddressesResource.update(aid, ShippingAddressPayload::forUpdate(address, owner));
    op.showLoading = showLoading;
    // Id and owner share one check and one message, because either one missing means the address
    // cannot be placed.
    area::requireThat(op, !aid.isEmpty() && !owner.isEmpty(),
                      area::Guards::local("VALIDATION_ERROR", "missing id or scope", "Could not save this address."));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> ShippingAddressApi::remove(QString id)
{
    const QString aid = id.trimmed();
    return kAddressesResource.removeOne(aid, addressIdInvalid(), true);
}

jsonio::Object ReviewPayload::forCreate(const Reviews& review, const QString& businessId)
{
    return area::newRecordBody(review.toMap(), "businessId", businessId);
}

QCoro::Task<ApiResult<PaginatedList<Reviews>>> ReviewApi::list(ReviewQuery q)
{
    ApiOperation<PaginatedList<Reviews>> op;
    op.name = QStringLiteral("reviews.list");
    op.path = QStringLiteral("reviews");
    area::ListQuery listRequest;
    listRequest.businessScoped = false;
    listRequest.page = q.page;
    listRequest.limit = q.pageSize;
    // Assigned before the filters are added below; the other way round, this would overwrite them.
    op.query = area::listQuery(listRequest);
    // A second record of the filters that were filled in, kept so the scope check can run on the
    // same keys as it does for the search body. Only the search "good" gives {"search": "good"},
    // which is refused; adding an orderId lets it pass.
    jsonio::Object scope;
    const std::pair<const char*, const QString*> texts[] = {{"businessId", &q.businessId}, {"orderId", &q.orderId},
                                                            {"productId", &q.productId},   {"featureType", &q.featureType},
                                                            {"search", &q.search},         {"view", &q.view}};
    // The pointers lead into `q`, which this function owns by value and which outlives the loop.
    for (const auto& [key, value] : texts)
        if (const QString t = value->trimmed(); !t.isEmpty()) {
            addQueryItem(op.query, QString::fromLatin1(key), t);
            scope[key] = jsonio::str(t);
        }
    area::requireThat(op, reviewScopeHolds(scope), reviewScopeRequired());
    op.decode = customerPage<Reviews>("Reviews", &Reviews::fromMap);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<area::AllPages<Reviews>>> ReviewApi::listAll(QString businessId)
{
    auto fetch = [businessId](int page, int size) {
        ReviewQuery q;
        q.businessId = businessId;
        q.featureType = QStringLiteral("business");
        q.page = page;
        q.pageSize = size;
        return list(q);
    };
    // No guard is passed, yet a blank business id is still refused: the query then holds only
    // featureType, which is no scope, so the check in list fails on the first page.
    auto walk = area::listAll<Reviews>(std::nullopt, {}, fetch);
    co_return co_await std::move(walk);
}

QCoro::Task<ApiResult<PaginatedList<Reviews>>> ReviewApi::search(QStringList itemIds, int64_t orderNumber)
{
    ApiOperation<PaginatedList<Reviews>> op;
    op.name = QStringLiteral("reviews.search");
    op.method = "POST";
    op.path = QStringLiteral("reviews/search");
    // Page 1 with a limit of 1, newest first: the request asks for the latest matching review and
    // no more.
    jsonio::Object body{{"page", 1},
                        {"limit", 1},
                        {"sortBy", "createdDate"},
                        {"sortDir", "desc"},
                        {"orderNumber", orderNumber},
                        {"itemId", jsonio::textList(itemIds)}};
    // The order number does not count as scope, so an empty list of item ids is refused whatever
    // number is given.
    area::requireThat(op, reviewScopeHolds(body), reviewScopeRequired());
    op.body = V1ApiInvoker::encode(body);
    op.decode = customerPage<Reviews>("Reviews", &Reviews::fromMap);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<Reviews>> ReviewApi::create(Reviews review, QString businessId)
{
    const QString id = businessId.trimmed();
    auto op = area::bodyOperation<Reviews>(QStringLiteral("reviews.create"), "POST", QStringLiteral("reviews"),
                                           ReviewPayload::forCreate(review, id),
                                           area::recordDecoder<Reviews>("review", &Reviews::fromMap), true);
    // The id was already used for the body above; this check is what refuses the operation when it
    // is blank.
    area::require(op, id, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::vector<FavouriteBusinessEntry>>> FavouriteBusinessApi::getEntries(QString userId)
{
    using Entries = std::vector<FavouriteBusinessEntry>;
    const QString user = userId.trimmed();
    // Without a user there can be no favourites, so the answer is an empty success and no request
    // is made.
    if (user.isEmpty())
        co_return ApiResult<Entries>::success(Entries{});
    ApiOperation<Entries> op;
    op.name = QStringLiteral("favouriteBusinesses.get");
    op.path = customer_paths::favouriteBusinessesByUser(user);
    // Tells nothing stored from a malformed reply: data that is no map, or "businesses" absent or
    // null, gives an empty list, while "businesses" of another type fails. Within the list, items
    // that are no map or have no id are skipped, but a missing name is accepted. From {"id":
    // "b1"}, {"name": "Cafe"} and 5 only b1 remains.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        Entries entries;
        const auto* map = data.if_object();
        if (!map)
            return Decoded<Entries>::ok(std::move(entries));
        const auto* list = map->if_contains("businesses");
        if (!list || list->is_null())
            return Decoded<Entries>::ok(std::move(entries));
        if (!list->is_array())
            return Decoded<Entries>::fail(QStringLiteral("businesses is not a list"));
        for (const auto& item : list->get_array()) {
            const auto* m = item.if_object();
            if (!m)
                continue;
            const QString id = jsonio::readAnyAsText(jsonio::find(*m, "id"));
            if (!id.isEmpty())
                entries.push_back({id, jsonio::readAnyAsText(jsonio::find(*m, "name"))});
        }
        return Decoded<Entries>::ok(std::move(entries));
    };
    auto task = V1ApiInvoker::run(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<NoPayload>> FavouriteBusinessApi::addEntry(QString userId, QString businessId, QString name)
{
    const QString user = userId.trimmed();
    const QString business = businessId.trimmed();
    ApiOperation<NoPayload> op;
    op.name = QStringLiteral("favouriteBusinesses.add");
    op.method = "POST";
    op.showLoading = true;
    // A blank id is an error here, whereas removeEntry treats it as done: adding nothing would
    // mislead the user, removing nothing leaves things as wanted.
    area::requireThat(op, !user.isEmpty() && !business.isEmpty(),
                      area::Guards::local("VALIDATION_ERROR", "missing ids", "Invalid favourite request."));
    op.path = customer_paths::favouriteBusinessItems(user);
    op.body = V1ApiInvoker::encode(jsonio::Object{{"id", jsonio::str(business)}, {"name", jsonio::str(name)}});
    op.decode = &area::ignoreData;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<NoPayload>> FavouriteBusinessApi::removeEntry(QString userId, QString businessId)
{
    const QString user = userId.trimmed();
    const QString business = businessId.trimmed();
    // Answers success without a request, so callers must not read success as proof that the back
    // end was asked.
    if (user.isEmpty() || business.isEmpty())
        return favouriteDone();
    ApiOperation<NoPayload> op;
    op.name = QStringLiteral("favouriteBusinesses.remove");
    op.method = "DELETE";
    op.showLoading = true;
    op.path = customer_paths::favouriteBusinessItem(user, business);
    op.decode = &area::ignoreData;
    return V1ApiInvoker::run(std::move(op));
}

// Empties and refills the existing set instead of putting a new one in its place, so a toggle
// still waiting for its reply holds the same set and applies its change to the fresh content. Ids
// are trimmed because toggle looks them up trimmed.
void FavouriteBusinessSet::reset(const std::vector<FavouriteBusinessEntry>& entries)
{
    m_ids->clear();
    for (const auto& e : entries)
        m_ids->insert(e.id.trimmed());
}

QCoro::Task<ApiResult<NoPayload>> FavouriteBusinessSet::toggle(QString userId, QString businessId, QString businessName)
{
    const QString id = businessId.trimmed();
    auto ids = m_ids; // the set outlives this call even when its holder does not
    // Decided once, before the request, and used again after it. If reset changes the set in the
    // meantime, the update below still matches the request that was sent.
    const bool removing = ids->contains(id);
    auto task =
        removing ? FavouriteBusinessApi::removeEntry(userId, id) : FavouriteBusinessApi::addEntry(userId, id, businessName);
    ApiResult<NoPayload> result = co_await std::move(task);
    // After the wait only locals are used, not members, since the holder may be gone by then. A
    // failed request leaves the set as it was, so it needs no undoing: with b1 in the set, a
    // failed removal keeps b1.
    if (result.isSuccess()) {
        if (removing)
            ids->remove(id);
        else
            ids->insert(id);
    }
    co_return result;
}
