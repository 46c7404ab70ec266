// Writes a finished document to a file of ours: the name reduced to [A-Za-z0-9_-] so no text of
// an order or a record can reach another folder, the path checked to stay inside the folder, and
// the bytes written through QSaveFile so a failed write never leaves half a file behind.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace printing {

struct FileWriteResult {
    QString path;  // empty on failure
    QString error; // why it failed
    bool ok() const { return !path.isEmpty(); }
};

// "payslip_../x y" -> "payslip___x_y"; an empty result becomes "document".
QString safeFileStem(const QString& name);

// Writes `bytes` as `folder`/<safe stem>.pdf, replacing an earlier file of that name.
FileWriteResult writePdfFile(const QString& folder, const QString& stem, const QByteArray& bytes);

// A folder of this run that only the user can open (0700), removed when the program ends; empty
// when none could be made.
QString privateTemporaryFolder();

} // namespace printing
