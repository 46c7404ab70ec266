/*
 * Builds the requests of the documents area and decodes their replies into documents, trees, pages
 * or plain JSON objects. Ids are trimmed before use. The tree, the list and the upload need a
 * business, while calls on one document add it only when it is not blank. The upload is the one
 * call with a multipart body: documents_form writes it around a boundary that the Content-Type
 * header must repeat. The decoders run after their method has returned, so they capture by value
 * or not at all.
 */
#include "data/remote/v1/documents/documents_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/documents/documents_paths.h"

#include <QtCore/QRandomGenerator>

#include <boost/json.hpp>

#include <algorithm>

using namespace remote;

namespace {

// Gives the text after the last dot in lower case: "Report.final.PDF" gives "pdf". A name with no
// dot, or with a dot at its end, gives an empty string.
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

BusinessDocument documentOf(const boost::json::value& data)
{
    // Data that is no object is read as {}, so the caller gets the document fromJson makes of an
    // empty object, not an error.
    return BusinessDocument::fromJson(data.is_object() ? data.get_object() : boost::json::object());
}

// The tree, the list and the upload are a business's: none is sent without one.
template <typename T>
void requireBusiness(ApiOperation<T>& op, const QString& businessId)
{
    // For upload, which fills its operation by hand; the tree and the list start from
    // area::businessOperation instead.
    area::require(op, businessId, area::Guards::businessIdRequired());
}

// A call on one document names it by id; the business scopes it when there is one, and is left
// out (no query at all) when there is none.
template <typename T>
void addBusinessIfSet(ApiOperation<T>& op, const QString& businessId)
{
    if (!businessId.isEmpty())
        addQueryItem(op.query, QStringLiteral("businessId"), businessId);
}

} // namespace

namespace documents_form {

QString mediaTypeFrom(const QString& mimeType, const QString& fileName)
{
    // " Image/PNG " becomes "image/png" and is used as given. "pdf" has one part and "image/" has
    // an empty second one, so both fall through to the extension.
    const QStringList parts = mimeType.trimmed().toLower().split(QLatin1Char('/'));
    if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
        return parts.join(QLatin1Char('/'));
    // Keys are lower case and without the dot, as extensionOf returns them; an entry written in
    // another way would never match.
    static const QList<std::pair<QString, QString>> kByExtension = {
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("docx"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
    };
    const QString extension = extensionOf(fileName);
    for (const auto& [ext, type] : kByExtension)
        if (ext == extension)
            return type;
    return QStringLiteral("application/octet-stream");
}

QString headerSafeFileName(const QString& fileName)
{
    QString out;
    // The characters are dropped, not escaped: a"b.pdf becomes ab.pdf. A quote left in would end
    // the quoted filename early, and a line break would end the header line.
    for (const QChar c : fileName)
        if (c != QLatin1Char('"') && c != QLatin1Char('\\') && c.category() != QChar::Other_Control)
            out += c;
    return out;
}

namespace {
// Writes one text field: delimiter line, header, blank line, value. The closing line break lets
// the next delimiter start on its own line, as multipart requires. The boundary comes without the
// two leading dashes, which are added here.
void textPart(QByteArray& body, const QByteArray& boundary, const char* name, const QString& value)
{
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value.toUtf8() + "\r\n";
}
} // namespace

QByteArray uploadBody(const DocumentUpload& upload, const QByteArray& boundary)
{
    QByteArray body;
    // The business, the folder key and the year are written even when blank or 0; only the
    // business name is left out when blank.
    textPart(body, boundary, "businessId", upload.businessId.trimmed());
    if (!upload.businessName.trimmed().isEmpty())
        textPart(body, boundary, "businessName", upload.businessName.trimmed());
    textPart(body, boundary, "folderKey", upload.folderKey.trimmed());
    textPart(body, boundary, "year", QString::number(upload.year));
    textPart(body, boundary, "sourceModule", QStringLiteral("document_manager"));
    // The file comes last. Its type is worked out from the name as given, while the header carries
    // the cleaned name.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
        + headerSafeFileName(upload.fileName).toUtf8() + "\"\r\nContent-Type: "
        + mediaTypeFrom(upload.mimeType, upload.fileName).toUtf8() + "\r\n\r\n";
    // The bytes go in unencoded, so the boundary must not occur inside them; upload draws a random
    // one for that reason.
    body += upload.bytes;
    // The line break before the delimiter belongs to the delimiter, not to the file. The two
    // dashes after the boundary mark the end of the form: boundary X closes with --X--.
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

} // namespace documents_form

QCoro::Task<ApiResult<DocumentTreePayload>> DocumentsApi::tree(QString businessId)
{
    const QString business = businessId.trimmed();
    auto op = area::businessOperation<DocumentTreePayload>(QStringLiteral("documents.tree"), QStringLiteral("documents/tree"),
                                                           business);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return Decoded<DocumentTreePayload>::ok(DocumentTreePayload::fromJson(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<BusinessDocument>>> DocumentsApi::list(QString businessId, QString folderKey, int year,
                                                                            QString search, int page, int limit)
{
    const QString business = businessId.trimmed();
    auto op = area::businessOperation<PaginatedList<BusinessDocument>>(QStringLiteral("documents.list"),
                                                                       QStringLiteral("documents"), business);
    // Out-of-range values are corrected, not refused: page 0 is sent as 1, limit 500 as 100 and
    // limit 0 as 1.
    addQueryItem(op.query, QStringLiteral("page"), QString::number(std::max(page, 1)));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(std::clamp(limit, 1, 100)));
    if (!folderKey.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("folderKey"), folderKey.trimmed());
    // The year is sent on every call, 0 included, unlike the folder key and the search, which are
    // left out when blank.
    addQueryItem(op.query, QStringLiteral("year"), QString::number(year));
    if (!search.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    op.decode = [](const boost::json::value& data, const boost::json::value& meta) {
        PaginatedList<BusinessDocument> out;
        for (BusinessDocument& d : BusinessDocument::listFrom(&data))
            out.items.push_back(std::move(d));
        // Meta that yields no pagination does not fail the call: the items are kept and the paging
        // falls back to emptyPaging().
        out.pagination = ApiPagination::tryFromEnvelopeMeta(meta).value_or(ApiPagination::emptyPaging());
        return Decoded<PaginatedList<BusinessDocument>>::ok(std::move(out));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<BusinessDocument>> DocumentsApi::upload(DocumentUpload upload)
{
    // A new boundary for each upload: 12 fixed characters and up to 16 hex digits, so at most 28
    // of the 70 that multipart allows. The header and the body below must use this same value.
    const QByteArray boundary = "----morvessa" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    ApiOperation<BusinessDocument> op;
    op.name = QStringLiteral("documents.upload");
    op.method = "POST";
    op.path = QStringLiteral("documents/upload");
    // Checks the trimmed id, so one of blanks alone counts as missing. uploadBody trims it in the
    // same way, so the id checked is the id sent.
    requireBusiness(op, upload.businessId.trimmed());
    op.headers.push_back({"Content-Type", "multipart/form-data; boundary=" + boundary});
    op.body = documents_form::uploadBody(upload, boundary);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return Decoded<BusinessDocument>::ok(documentOf(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<BusinessDocument>> DocumentsApi::remove(QString businessId, QString documentId)
{
    const QString business = businessId.trimmed();
    const QString id = documentId.trimmed();
    ApiOperation<BusinessDocument> op;
    op.name = QStringLiteral("documents.delete");
    op.method = "DELETE";
    op.path = documents_paths::documentById(id);
    addBusinessIfSet(op, business);
    op.showLoading = true;
    // The id is captured by value because the decoder outlives this function. When the reply
    // carries no object, the caller still gets a document with that id and can tell which one was
    // removed.
    op.decode = [id](const boost::json::value& data, const boost::json::value&) {
        if (data.is_object())
            return Decoded<BusinessDocument>::ok(documentOf(data));
        BusinessDocument removed;
        removed.id = id;
        return Decoded<BusinessDocument>::ok(std::move(removed));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<BusinessDocument>> DocumentsApi::rename(QString businessId, QString documentId, QString name)
{
    const QString business = businessId.trimmed();
    boost::json::object body;
    body["name"] = jsonio::toJsonString(name.trimmed());
    // For rename and share the business travels in the JSON body; remove and downloadUrl put it in
    // the query.
    if (!business.isEmpty())
        body["businessId"] = jsonio::toJsonString(business);
    auto op = area::bodyOperation<BusinessDocument>(
        QStringLiteral("documents.rename"), "PATCH", documents_paths::documentById(documentId.trimmed()), body,
        [](const boost::json::value& data, const boost::json::value&) { return Decoded<BusinessDocument>::ok(documentOf(data)); },
        true);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<boost::json::object>> DocumentsApi::createShareLink(QString businessId, QString documentId)
{
    const QString business = businessId.trimmed();
    boost::json::object body;
    if (!business.isEmpty())
        body["businessId"] = jsonio::toJsonString(business);
    auto op = area::bodyOperation<boost::json::object>(QStringLiteral("documents.share"), "POST",
                                                       documents_paths::documentShare(documentId.trimmed()), body,
                                                       &area::dataObject, true);
    return V1ApiInvoker::run(std::move(op));
}

// The document comes first here, while the other calls on one document take the business first.
// Both are strings, so a swap compiles unnoticed.
QCoro::Task<ApiResult<boost::json::object>> DocumentsApi::downloadUrl(QString documentId, QString businessId)
{
    const QString business = businessId.trimmed();
    ApiOperation<boost::json::object> op;
    op.name = QStringLiteral("documents.download");
    op.path = documents_paths::documentDownload(documentId.trimmed());
    addBusinessIfSet(op, business);
    op.showLoading = true;
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        if (data.is_object())
            return Decoded<boost::json::object>::ok(data.get_object());
        boost::json::object out;
        // Null data gives {"url": ""}, so a caller must test for an empty url, not for a missing
        // one. Other data that is no object is turned into text by textForm.
        out["url"] = data.is_null() ? boost::json::string() : jsonio::toJsonString(jsonio::textForm(data));
        return Decoded<boost::json::object>::ok(std::move(out));
    };
    return V1ApiInvoker::run(std::move(op));
}
