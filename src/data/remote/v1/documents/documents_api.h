// The back end's "documents" area: a business's folder tree with its years, one page of a folder
// and year, the upload of one file, its new name, its removal, a share link and the address it is
// served at. Every call names
// the business; one without a business is refused before anything is sent.
#pragma once

#include "app/models/business_document.h"
#include "app/models/document_tree.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct DocumentUpload {
    QString businessId;
    QString businessName;
    QByteArray bytes;
    QString fileName;
    QString folderKey;
    QString mimeType;
    int year = 0;
};

namespace documents_form {
// The file part's media type: the given type when it is "type/subtype", else by the name's
// extension, else application/octet-stream.
QString mediaTypeFrom(const QString& mimeType, const QString& fileName);
// The file name as it may stand inside the part's quoted header: quotes, backslashes and control
// characters (a line break among them) left out.
QString headerSafeFileName(const QString& fileName);
// The multipart form of an upload, parts in the back end's order, ended by `boundary`.
QByteArray uploadBody(const DocumentUpload& upload, const QByteArray& boundary);
} // namespace documents_form

class DocumentsApi {
public:
    static QCoro::Task<remote::ApiResult<DocumentTreePayload>> tree(QString businessId);
    // `page` from 1 (raised to 1), `limit` held in 1..100; a blank search is not sent.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<BusinessDocument>>>
    list(QString businessId, QString folderKey, int year, QString search, int page, int limit);
    static QCoro::Task<remote::ApiResult<BusinessDocument>> upload(DocumentUpload upload);
    static QCoro::Task<remote::ApiResult<BusinessDocument>> remove(QString businessId, QString documentId);
    // The document as stored under `name` (trimmed).
    static QCoro::Task<remote::ApiResult<BusinessDocument>> rename(QString businessId, QString documentId, QString name);
    // The answer's object, which carries the link as "shareUrl"; data that is no object gives {}.
    static QCoro::Task<remote::ApiResult<boost::json::object>> createShareLink(QString businessId, QString documentId);
    // The answer's object; data that is text gives {"url": that text}.
    static QCoro::Task<remote::ApiResult<boost::json::object>> downloadUrl(QString documentId, QString businessId);
};
