#include "data/remote/mongo/data_operations.h"

using namespace remote;

DataOperations& DataOperations::instance()
{
    static DataOperations operations;
    return operations;
}

QCoro::Task<ApiResult<DataOperations::Record>> DataOperations::getDocumentRaw(QString collectionPath, QString docId)
{
    return MongoApiOperations::instance().getDocumentRaw(std::move(collectionPath), std::move(docId));
}

QCoro::Task<ApiResult<QList<DataOperations::MaybeDoc>>> DataOperations::getDocumentsParallelRaw(QList<MongoDocRequest> requests)
{
    return MongoApiOperations::instance().getDocumentsParallelRaw(std::move(requests));
}

QCoro::Task<ApiResult<NoPayload>> DataOperations::setDocumentData(QString collectionPath, QString docId, Record document)
{
    return MongoApiOperations::instance().setDocumentData(std::move(collectionPath), std::move(document), std::move(docId));
}

QCoro::Task<ApiResult<NoPayload>> DataOperations::patchDocumentData(QString collectionPath, QString docId, Record fields)
{
    return MongoApiOperations::instance().patchDocumentData(std::move(collectionPath), std::move(fields), std::move(docId));
}

QCoro::Task<ApiResult<NoPayload>> DataOperations::deleteDocumentByPath(QString collectionPath, QString docId)
{
    return MongoApiOperations::instance().deleteDocumentByPath(std::move(collectionPath), std::move(docId));
}
