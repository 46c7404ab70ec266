#include "data/remote/mongo/data_operations.h"

using namespace remote;

DataOperations& DataOperations::instance()
{
    static DataOperations operations;
    return operations;
}

QCoro::Task<ApiResult<DataOperations::Record>> DataOperations::getDocumentRaw(QString collectionPath, QString docId)
{
    auto task = MongoApiOperations::instance().getDocumentRaw(std::move(collectionPath), std::move(docId));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<QList<DataOperations::MaybeDoc>>> DataOperations::getDocumentsParallelRaw(QList<MongoDocRequest> requests)
{
    auto task = MongoApiOperations::instance().getDocumentsParallelRaw(std::move(requests));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<NoPayload>> DataOperations::setDocumentData(QString collectionPath, QString docId, Record document)
{
    auto task = MongoApiOperations::instance().setDocumentData(std::move(collectionPath), std::move(document), std::move(docId));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<NoPayload>> DataOperations::patchDocumentData(QString collectionPath, QString docId, Record fields)
{
    auto task = MongoApiOperations::instance().patchDocumentData(std::move(collectionPath), std::move(fields), std::move(docId));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<NoPayload>> DataOperations::deleteDocumentByPath(QString collectionPath, QString docId)
{
    auto task = MongoApiOperations::instance().deleteDocumentByPath(std::move(collectionPath), std::move(docId));
    co_return co_await std::move(task);
}
