#include "data/remote/mongo/mongo_collection_client.h"

#include "framework/clock.h"

#include <QtCore/QDateTime>

#include <boost/json.hpp>

using namespace remote;

MongoCollectionClient& MongoCollectionClient::instance()
{
    static MongoCollectionClient client;
    return client;
}

QCoro::Task<ApiResult<QList<MongoApiOperations::Record>>> MongoCollectionClient::query(QString collectionPath,
                                                                                       boost::json::array clauses,
                                                                                       std::optional<int> limit,
                                                                                       std::optional<QString> startAfterDocId)
{
    auto task = MongoApiOperations::instance().queryRecords(std::move(collectionPath), std::move(clauses), limit,
                                                            std::move(startAfterDocId));
    co_return co_await std::move(task);
}

boost::json::object MongoCollectionClient::eq(const QString& field, boost::json::value value)
{
    boost::json::object c;
    c["field"] = field.toStdString();
    c["op"] = "==";
    c["value"] = std::move(value);
    return c;
}

boost::json::object MongoCollectionClient::whereIn(boost::json::array values)
{
    boost::json::object c;
    c["field"] = "collection";
    c["op"] = "in";
    c["value"] = std::move(values);
    return c;
}

QCoro::Task<ApiResult<MongoApiOperations::Record>> MongoCollectionClient::getDoc(QString collectionPath, QString docId)
{
    return MongoApiOperations::instance().getDocumentRaw(std::move(collectionPath), std::move(docId));
}

QCoro::Task<ApiResult<NoPayload>> MongoCollectionClient::deleteDoc(QString collectionPath, QString docId)
{
    return MongoApiOperations::instance().deleteDocumentByPath(std::move(collectionPath), std::move(docId));
}

QCoro::Task<ApiResult<NoPayload>> MongoCollectionClient::executeBatch(boost::json::array operations)
{
    boost::json::object batch;
    batch["operations"] = std::move(operations);
    auto task = m_batch.executeBatchOperation(std::move(batch), false);
    const ApiResult<boost::json::object> response = co_await std::move(task);
    if (response.isSuccess())
        co_return ApiResult<NoPayload>::success(NoPayload{});
    co_return ApiResult<NoPayload>::failure(*response.error());
}

QString MongoCollectionClient::businessProductsPath(const QString& businessId)
{
    return QStringLiteral("businesses/") + businessId + QStringLiteral("/products");
}
