// What a writer hands back: the file's bytes, or why it could not make them. Empty bytes are
// never a file: a writer that produced nothing has failed, so no 0-byte file is saved as success.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace report_export {

struct ExportBytes {
    QByteArray bytes;
    QString failure; // for the log; the user sees the export action's own message

    static ExportBytes failed(QString why)
    {
        ExportBytes out;
        out.failure = why.isEmpty() ? QStringLiteral("writer failed") : std::move(why);
        return out;
    }
    static ExportBytes of(QByteArray bytes)
    {
        if (bytes.isEmpty())
            return failed(QStringLiteral("writer produced no bytes"));
        ExportBytes out;
        out.bytes = std::move(bytes);
        return out;
    }
    bool ok() const { return failure.isEmpty() && !bytes.isEmpty(); }
};

} // namespace report_export
