// DataOperations: the one door through which the program reads and writes its free-form
// documents (the signed-in marker of each user, a rider's live position, promo usage counters).
// Each operation forwards to the collection gateway's operation of the same name and hands back
// its result unchanged: no caching, retries or queueing here.
#pragma once

#include "data/remote/mongo/mongo_api_operations.h"

class DataOperations {
public:
    using Record = MongoApiOperations::Record;
    using MaybeDoc = MongoApiOperations::MaybeDoc;

    // The collections read and written through this door, with the id of their documents.
    static inline const QString kUserSessions = QStringLiteral("user_sessions");              // user id
    static inline const QString kRiderLiveLocation = QStringLiteral("rider_live_location");   // order id
    static inline const QString kPromoCodeUsages = QStringLiteral("promo_code_usages");       // business_promo
    static inline const QString kPromoUsageTracking = QStringLiteral("promo_usage_tracking"); // business_promo_customer

    // One shared door holding no state of its own: the services that keep documents (sign-in marker,

    // rider position, promo counts) reach the gateway through it.

    static DataOperations& instance();

    // The document's data; none when the document does not exist.
    QCoro::Task<remote::ApiResult<Record>> getDocumentRaw(QString collectionPath, QString docId);
    // One answer per request, in request order; an empty list answers at once.
    QCoro::Task<remote::ApiResult<QList<MaybeDoc>>> getDocumentsParallelRaw(QList<MongoDocRequest> requests);
    // Replaces the whole document.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> setDocumentData(QString collectionPath, QString docId, Record document);
    // Changes only the given fields.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> patchDocumentData(QString collectionPath, QString docId, Record fields);
    // A document that is already gone counts as deleted.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> deleteDocumentByPath(QString collectionPath, QString docId);

private:
    DataOperations() = default;
};
