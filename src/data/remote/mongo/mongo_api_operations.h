// Document and query requests of the back end's collection API, sent through the documents
// client (the credentials step sends the token only to the API root; 45 seconds idle). Failures
// are values: every operation answers an ApiResult, whose messages never carry a reply body.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct MongoDocRequest {
    QString collectionPath;
    QString docId;
};

class MongoApiOperations {
public:
    using Record = boost::json::object;
    // A document read: none when the back end has no such document.
    using MaybeDoc = std::optional<Record>;

    // One shared door holding no state of its own: every document read and write goes through the

    // documents client it picks, whichever service asks.

    static MongoApiOperations& instance();

    // The document's "data" when the reply is 200 with "exists": true; none for 404 or an
    // absent document. Every other status, time-outs and transport failures are failures.
    QCoro::Task<remote::ApiResult<Record>> getDocumentRaw(QString collectionPath, QString docId);
    // Only status 200 counts as written; the failure's message names the status.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> setDocumentData(QString collectionPath, Record document, QString docId);
    QCoro::Task<remote::ApiResult<remote::NoPayload>> patchDocumentData(QString collectionPath, Record fields, QString docId);
    // Completes on any status the back end answers; only a time-out or a transport failure fails.
    QCoro::Task<remote::ApiResult<remote::NoPayload>> deleteDocumentByPath(QString collectionPath, QString docId);
    // The gateway's own delete routes count 200, 204 and 404 as done (the document is gone
    // either way) and refuse on any other status.
    static bool deleteCompleted(int status) { return status == 200 || status == 204 || status == 404; }

    // All reads in flight together, results in request order; 45 seconds in total. When a read
    // fails, the first failure in order is the answer once every read has ended.
    QCoro::Task<remote::ApiResult<QList<MaybeDoc>>> getDocumentsParallelRaw(QList<MongoDocRequest> requests);

    // Offline: the "No internet connection" error toast and a failure, nothing sent.
    QCoro::Task<remote::ApiResult<QList<Record>>> queryRecords(QString collectionPath, boost::json::array clauses,
                                                               std::optional<int> limit = std::nullopt,
                                                               std::optional<QString> startAfterDocId = std::nullopt);
    // The callback form: exactly one of the two callbacks runs, once; what a callback throws is
    // caught and logged.
    QCoro::Task<void> getAllRecordsWithQuery(QString collectionPath, boost::json::array clauses, std::optional<int> limit,
                                             std::function<void(const remote::ApiError&)> onError,
                                             std::function<void(const QList<Record>&)> onSuccess,
                                             std::optional<QString> startAfterDocId = std::nullopt);

    static bool isOnline();
    // The query object: filters, "orderDirection" "desc", then "limit" and "startAfterDocId"
    // only when given.
    static boost::json::object queryBody(const boost::json::array& clauses, std::optional<int> limit,
                                         const std::optional<QString>& startAfterDocId);
};
