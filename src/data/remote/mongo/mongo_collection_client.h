// The thin client that the deletion, backup and restore utilities use: clause builders, a path
// builder, and forwards to the document operations and the batch data source.
#pragma once

#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/source/batch_operation_remote_data_source.h"

class MongoCollectionClient {
public:
    // One per program: it owns the batch data source, whose batches the deletion, backup and restore
    // utilities share.
    static MongoCollectionClient& instance();

    QCoro::Task<remote::ApiResult<QList<MongoApiOperations::Record>>>
    query(QString collectionPath, boost::json::array clauses, std::optional<int> limit = std::nullopt,
          std::optional<QString> startAfterDocId = std::nullopt);

    static boost::json::object eq(const QString& field, boost::json::value value);
    // Filters the field "collection" by the given names.
    static boost::json::object whereIn(boost::json::array values);

    QCoro::Task<remote::ApiResult<MongoApiOperations::Record>> getDoc(QString collectionPath, QString docId);
    QCoro::Task<remote::ApiResult<remote::NoPayload>> deleteDoc(QString collectionPath, QString docId);

    // Sends {"operations": operations} without the loader; a response that is not a success is
    // a failure carrying the response's code and message. Callers keep batches to 500 or fewer.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> executeBatch(boost::json::array operations);

    // "businesses/<id>/products"; the gateway sends a collection path as one encoded segment.
    static QString businessProductsPath(const QString& businessId);


private:
    BatchOperationRemoteDataSource m_batch;
};
