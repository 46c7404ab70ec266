/*
 * Builds the waste requests and decodes their answers. Listing and removal go through one shared
 * resource description; the other calls assemble an operation, attach their input guards and pass
 * it to V1ApiInvoker::run. Ids are trimmed before they are checked or sent in these assembled
 * operations, so a value of spaces counts as empty. Guards are attached to the operation instead
 * of returning early, so a refused input comes back through the same task as any other result. The
 * decoders differ in strictness: waste records can fail an answer, while eligible orders are
 * filtered without failing.
 */
#include "data/remote/v1/waste/waste_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/waste/waste_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

using namespace remote;

namespace {

// The one place that picks the blank-business error for list, reportSummary and
// listEligibleOrders. The remaining methods name their own guard, so a change here does not reach
// them.
const ApiError& wasteTenantEmpty()
{
    return area::Guards::tenantIdEmpty();
}

// Shared by list and remove. The decoder reads the data and ignores the second argument.
const area::Resource<Waste> kWastesResource{
    "wastes", "wastes", waste_paths::wasteById,
    [](const jsonio::Value& data, const jsonio::Value&) { return WastePayload::decode(data); }};

} // namespace

Decoded<std::vector<Waste>> WastePayload::decodeList(const jsonio::Value& data)
{
    // The shared reader fills the rows and, when it returns false, the problem text; the rows are
    // then dropped and only the problem is returned. The copy at the end is needed because the
    // reader fills a QList and callers get a std::vector.
    QList<Waste> rows;
    QString problem;
    if (!area::readRecords<Waste>(area::findList(data, {"Wastes"}), &Waste::fromMap, rows, problem))
        return Decoded<std::vector<Waste>>::fail(problem);
    return Decoded<std::vector<Waste>>::ok(std::vector<Waste>(rows.begin(), rows.end()));
}

Decoded<Waste> WastePayload::decode(const jsonio::Value& data)
{
    return area::decodeRecord<Waste>(data, "Waste", &Waste::fromMap, Waste::empty());
}

Decoded<WasteManualCompleteResult> WastePayload::decodeComplete(const jsonio::Value& data)
{
    // Data that is not an object still counts as success and gives a default result, since the
    // completion itself was answered. A missing or null "created" likewise leaves the list empty;
    // only a value of another kind fails.
    WasteManualCompleteResult result;
    const auto* map = data.if_object();
    if (!map)
        return Decoded<WasteManualCompleteResult>::ok(std::move(result));
    if (const auto* created = map->if_contains("created"); created && !created->is_null()) {
        if (!created->is_array())
            return Decoded<WasteManualCompleteResult>::fail(QStringLiteral("created is not a list"));
        for (const auto& item : created->get_array()) {
            // An item that is not an object is skipped, but an object that can't be decoded fails
            // the whole answer. So [{valid}, 5, {valid}] gives two wastes, and one bad object
            // gives none.
            if (!item.is_object())
                continue;
            auto waste = decode(item);
            if (!waste.value)
                return Decoded<WasteManualCompleteResult>::fail(waste.problem);
            result.created.push_back(std::move(*waste.value));
        }
    }
    result.inventoryApplied = jsonio::readExactlyTrue(map->if_contains("inventoryApplied"));
    return Decoded<WasteManualCompleteResult>::ok(std::move(result));
}

QCoro::Task<ApiResult<PaginatedList<Waste>>> WasteApi::list(WasteListQuery q)
{
    // Page, size, search and view form the query, while the filters and the cancel token travel as
    // options beside it.
    return kWastesResource.page(area::pageQuery(q.businessId, q.page, q.pageSize, q.search, q.view),
                                area::pageDecoder<Waste>({"Wastes"}, area::Paging::Flexible, &Waste::fromMap),
                                {.filters = q.filters.get(), .cancel = q.cancel, .blankBusiness = wasteTenantEmpty()});
}

QCoro::Task<ApiResult<area::AllPages<Waste>>> WasteApi::listAll(WasteListQuery q, int maxPages, int maxRecords)
{
    // The query is captured by value because pages may be fetched after this call has returned.
    // Each fetch works on its own copy with page and pageSize replaced, so the values the caller
    // put in those two fields have no effect; search, view, filters and cancel token stay the same
    // on every page.
    auto fetch = [q](int page, int size) {
        WasteListQuery one = q;
        one.page = page;
        one.pageSize = size;
        return list(one);
    };
    // A blank business is answered here with businessIdRequired, not with the error that list
    // uses. The limits given are 100, then the caller's maxPages and maxRecords.
    return area::listAll<Waste>(area::guardBlank(q.businessId, area::Guards::businessIdRequired()), {100, maxPages, maxRecords},
                                fetch);
}

QCoro::Task<ApiResult<jsonio::JsonMap>> WasteApi::reportSummary(QString businessId, QString search, QString reasonCode,
                                                                jsonio::JsonMap filters, CancelToken cancel)
{
    const QString id = businessId.trimmed();
    auto op = area::businessOperation<jsonio::JsonMap>(QStringLiteral("wastes.reportSummary"),
                                                       QStringLiteral("wastes/report-summary"), id, wasteTenantEmpty());
    op.cancel = cancel;
    // Search and reason are sent only when something is left after trimming. The filters are
    // merged last, into a query that already holds these items.
    if (const QString s = search.trimmed(); !s.isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), s);
    if (const QString r = reasonCode.trimmed(); !r.isEmpty())
        addQueryItem(op.query, QStringLiteral("reasonCode"), r);
    area::mergeFilters(op.query, filters.get());
    op.decode = &area::dataMap;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::vector<jsonio::JsonMap>>> WasteApi::listEligibleOrders(QString businessId, QString search,
                                                                                  CancelToken cancel)
{
    using Orders = std::vector<jsonio::JsonMap>;
    const QString id = businessId.trimmed();
    auto op = area::businessOperation<Orders>(QStringLiteral("wastes.eligibleOrders"), QStringLiteral("wastes/eligible-orders"),
                                              id, wasteTenantEmpty());
    op.cancel = cancel;
    // Page and limit are fixed, so at most the first 100 orders are asked for and a search is the
    // way to reach others.
    addQueryItem(op.query, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("100"));
    if (const QString s = search.trimmed(); !s.isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), s);
    // Accepts a bare list or an object with "Orders", and never fails: any other shape gives an
    // empty list. For example, {"Orders": [{"id": 1}, 7]} gives one order, as the 7 is not an
    // object.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        Orders orders;
        const jsonio::Array* list = data.if_array();
        if (const auto* map = data.if_object())
            if (const auto* v = map->if_contains("Orders"))
                list = v->if_array();
        if (list)
            for (const auto& item : *list)
                if (const auto* m = item.if_object())
                    orders.emplace_back(*m);
        return Decoded<Orders>::ok(std::move(orders));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> WasteApi::orderWastePreview(QString businessId, QString orderId, CancelToken cancel)
{
    const QString id = businessId.trimmed();
    const QString order = orderId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("wastes.fromOrderPreview");
    op.cancel = cancel;
    // Both ids share one guard and one user text. The check comes before the path is built from
    // the order id, but does not leave the method.
    area::requireThat(op, !id.isEmpty() && !order.isEmpty(),
                      area::Guards::local("VALIDATION_ERROR", "businessId or orderId empty", "Please select an order."));
    op.path = waste_paths::wastesFromOrderPreview(order);
    addQueryItem(op.query, QStringLiteral("businessId"), id);
    op.decode = &area::dataMap;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> WasteApi::createFromOrder(QString businessId, QString orderId, QString reasonCode,
                                                                  QString mode, jsonio::JsonList lines)
{
    const QString id = businessId.trimmed();
    const QString order = orderId.trimmed();
    const QString reason = reasonCode.trimmed();
    // The mode is sent as given, without trimming. "lines" is added only when there are some, so
    // an empty list is left out instead of being sent as [].
    jsonio::Object body{{"businessId", jsonio::str(id)},
                        {"orderId", jsonio::str(order)},
                        {"mode", jsonio::str(mode)},
                        {"reasonCode", jsonio::str(reason)}};
    if (!lines.empty())
        body["lines"] = lines.get();
    auto op = area::bodyOperation<jsonio::JsonMap>(QStringLiteral("wastes.fromOrder"), "POST",
                                                   QStringLiteral("wastes/from-order"), body, &area::dataMap, true);
    area::requireThat(
        op, !id.isEmpty() && !order.isEmpty() && !reason.isEmpty(),
        area::Guards::local("VALIDATION_ERROR", "Missing required fields", "Please select a reason and try again."));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<WasteManualCompleteResult>> WasteApi::completeManual(QString businessId, QString reasonCode,
                                                                           jsonio::JsonList bundles)
{
    const QString id = businessId.trimmed();
    const QString reason = reasonCode.trimmed();
    const jsonio::Object body{{"businessId", jsonio::str(id)}, {"reasonCode", jsonio::str(reason)}, {"bundles", bundles.get()}};
    auto op = area::bodyOperation<WasteManualCompleteResult>(
        QStringLiteral("wastes.complete"), "POST", QStringLiteral("wastes/complete"), body,
        [](const jsonio::Value& data, const jsonio::Value&) { return WastePayload::decodeComplete(data); });
    // Three separate guards, so that a missing business, reason or selection each has its own
    // message for the user.
    area::require(op, id, area::Guards::businessIdRequired());
    area::require(op, reason, area::Guards::local("VALIDATION_ERROR", "reasonCode is empty", "Please select a waste reason."));
    area::requireThat(op, !bundles.empty(),
                      area::Guards::local("WASTE_LINES_REQUIRED", "bundles empty", "Please select waste items first."));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> WasteApi::remove(QString id)
{
    // Only the trimmed id is needed; no business is sent along by this method. A blank id has its
    // own validation message.
    const QString wid = id.trimmed();
    return kWastesResource.removeOne(wid, area::Guards::validationId(QStringLiteral("Invalid waste id.")));
}
