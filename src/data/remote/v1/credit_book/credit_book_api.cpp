/*
 * Builds the credit book requests and turns their replies into JSON maps. Each call fills an
 * ApiOperation with path, query or body and a decoder, attaches the checks that must hold, and
 * hands it to V1ApiInvoker::run, whose task it returns. The page and settlement decoders put empty
 * lists or objects where the reply lacks them, so their readers find the same keys each time.
 */
#include "data/remote/v1/credit_book/credit_book_api.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/customers/customer_paths.h"

using namespace remote;

namespace {

// Gives a pointer into v, not a copy, so it is good only while v lives. Null stands for every
// other kind of value, JSON null included.
const boost::json::object* asObject(const boost::json::value& v)
{
    return v.is_object() ? &v.as_object() : nullptr;
}

// A missing key and a value that is not an array both come back as an empty array. The result is a
// copy and does not depend on the reply.
boost::json::array listAt(const boost::json::object& book, std::string_view key)
{
    const auto it = book.find(key);
    return it != book.end() && it->value().is_array() ? it->value().as_array() : boost::json::array{};
}

// Shared by getById and addSettlement, so a blank id gives the same error in both. The static
// lives on after the first call, which lets it be returned by reference.
const ApiError& summaryIdRequired()
{
    static const ApiError e =
        area::Guards::local("VALIDATION_ERROR", "summaryId is empty", "Could not identify the credit summary.");
    return e;
}

const ApiError& contextRequired()
{
    static const ApiError e =
        area::Guards::local("CREDIT_BOOK_CONTEXT_REQUIRED", "businessId, receiverId, and senderId are empty",
                            "Select a business or sign in to load the credit book.");
    return e;
}

// The caller has already built the path from the same id; id is passed as well only for the blank
// check.
CreditBookApi::MapResult readSummaryPath(const char* name, std::optional<QString> path, const QString& id)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QString::fromLatin1(name);
    op.path = std::move(path);
    op.decode = &area::dataMap;
    area::require(op, id, summaryIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

} // namespace

QUrlQuery CreditBookApi::listQuery(const QString& balanceState, const QString& businessId, int pageSize, int page,
                                   const QString& receiverId, const QString& search)
{
    QUrlQuery query;
    if (!businessId.trimmed().isEmpty())
        addQueryItem(query, QStringLiteral("businessId"), businessId.trimmed());
    if (!receiverId.trimmed().isEmpty())
        addQueryItem(query, QStringLiteral("receiverId"), receiverId.trimmed());
    // Case and outer spaces do not matter: " Pending " is sent as pending. An unknown word such as
    // overdue is dropped, and the request goes out without this filter.
    const QString state = balanceState.trimmed().toLower();
    if (state == QLatin1String("pending") || state == QLatin1String("zero") || state == QLatin1String("all"))
        addQueryItem(query, QStringLiteral("balanceState"), state);
    if (!search.trimmed().isEmpty())
        addQueryItem(query, QStringLiteral("search"), search.trimmed());
    addQueryItem(query, QStringLiteral("view"), QStringLiteral("summary"));
    addQueryItem(query, QStringLiteral("page"), QString::number(page >= 1 ? page : 1));
    // 0 becomes 20, 250 is cut to 100, and 50 stays 50.
    addQueryItem(query, QStringLiteral("limit"), QString::number(pageSize < 1 ? 20 : std::min(pageSize, 100)));
    return query;
}

jsonio::JsonMap CreditBookApi::decodeSnapshot(const boost::json::value& data, const boost::json::value& meta)
{
    boost::json::object out;
    const boost::json::object* envelopeMeta = asObject(meta);
    const boost::json::object* d = asObject(data);
    // Data that is not an object still makes an empty page, so a list reply never fails in this
    // decoder.
    if (!d) {
        out["ReceivingOrders"] = boost::json::array{};
        out["PaymentOrders"] = boost::json::array{};
        out["meta"] = envelopeMeta ? *envelopeMeta : boost::json::object{};
        return jsonio::JsonMap(std::move(out));
    }
    // Two reply shapes are read: the lists under creditBook, or directly in data. When creditBook
    // is missing or not an object, book stays on data itself.
    const boost::json::object* book = d;
    if (const auto it = d->find("creditBook"); it != d->end() && it->value().is_object())
        book = &it->value().as_object();
    out["ReceivingOrders"] = listAt(*book, "ReceivingOrders");
    out["PaymentOrders"] = listAt(*book, "PaymentOrders");
    // A meta inside the credit book object wins over the envelope's.
    if (const auto it = book->find("meta"); it != book->end() && it->value().is_object())
        out["meta"] = it->value();
    else
        out["meta"] = envelopeMeta ? *envelopeMeta : boost::json::object{};
    return jsonio::JsonMap(std::move(out));
}

jsonio::JsonMap CreditBookApi::decodeSettlementResult(const boost::json::value& data)
{
    boost::json::object out;
    const boost::json::object* d = asObject(data);
    // Both keys are written whatever the reply holds: if it carries only updated, settlement
    // becomes an empty object.
    for (std::string_view key : {std::string_view("updated"), std::string_view("settlement")}) {
        const boost::json::value* v = d ? d->if_contains(key) : nullptr;
        out[key] = v && v->is_object() ? *v : boost::json::object{};
    }
    return jsonio::JsonMap(std::move(out));
}

CreditBookApi::MapResult CreditBookApi::list(QString balanceState, QString businessId, CancelToken cancel, int pageSize, int page,
                                             QString receiverId, QString search)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("credit-books.list");
    op.path = QStringLiteral("credit-books");
    op.query = listQuery(balanceState, businessId, pageSize, page, receiverId, search);
    op.cancel = std::move(cancel);
    op.decode = [](const boost::json::value& data, const boost::json::value& meta) {
        return Decoded<jsonio::JsonMap>::ok(decodeSnapshot(data, meta));
    };
    // One of the two ids is enough. The test trims just as listQuery does, so a request that
    // passes carries at least one id in its query.
    area::requireThat(op, !businessId.trimmed().isEmpty() || !receiverId.trimmed().isEmpty(), contextRequired());
    return V1ApiInvoker::run(std::move(op));
}

CreditBookApi::MapResult CreditBookApi::getById(QString summaryId)
{
    const QString id = summaryId.trimmed();
    return readSummaryPath("credit-books.getById", customer_paths::creditBookById(id), id);
}

CreditBookApi::MapResult CreditBookApi::addSettlement(std::vector<StoredObject> attachments, QString businessId,
                                                      QString paymentMethod, int64_t settlementAmount, QString summaryId,
                                                      QString idempotencyKey)
{
    const QString id = summaryId.trimmed();
    boost::json::object body;
    body["settlementAmount"] = settlementAmount;
    // A blank method is sent as CASH, whereas a blank business or an empty attachment list leaves
    // its key out of the body.
    body["paymentMethod"] = paymentMethod.trimmed().isEmpty() ? std::string("CASH") : paymentMethod.trimmed().toStdString();
    if (!businessId.trimmed().isEmpty())
        body["businessId"] = businessId.trimmed().toStdString();
    if (!attachments.empty())
        body["attachments"] = StoredObject::listToMaps(attachments);
    auto decode = [](const boost::json::value& data, const boost::json::value&) {
        return Decoded<jsonio::JsonMap>::ok(decodeSettlementResult(data));
    };
    auto op = area::bodyOperation<jsonio::JsonMap>(QStringLiteral("credit-books.addSettlement"), "POST",
                                                   customer_paths::creditBookSettlements(id), body, decode, true);
    // No key is made up here, so a caller that repeats a settlement after a lost reply must pass
    // the same key again.
    if (!idempotencyKey.trimmed().isEmpty())
        op.headers.append({QByteArrayLiteral("Idempotency-Key"), idempotencyKey.trimmed().toUtf8()});
    // The id is checked before the amount.
    area::require(op, id, summaryIdRequired());
    area::requireThat(op, settlementAmount > 0,
                      area::Guards::local("VALIDATION_ERROR", "settlementAmount must be greater than zero",
                                          "Enter a valid settlement amount."));
    return V1ApiInvoker::run(std::move(op));
}
