// Saves an export's bytes into a folder (the user's Downloads folder on the desktop) under a
// name the program chose. Base names are often built from outside text (a product's or a
// business's name), so they are reduced to safe characters, the path is checked to stay inside
// the folder, an existing file is never replaced (the new one gets " (2)", " (3)", …) and the
// bytes reach the final name only once they are all written.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace export_saver {

enum class Access {
    shared,  // readable as the user's other documents
    personal // payroll and people lists: only the user may read them (0600)
};

struct Saved {
    QString path;    // the file written, when ok
    QString failure; // why nothing was written
    bool ok() const { return failure.isEmpty(); }
};

// Letters, digits, "_", "-", "." and inner spaces stay; anything else (separators, "..",
// control characters) becomes "_". Leading dots and blanks go; an empty result reads "export".
QString safeBaseName(const QString& baseName);

// The base name followed by the local time to the second ("expense_report_2025_03_14_093005"),
// so two exports in one minute do not collide.
QString timedBaseName(const QString& prefix, const QDateTime& localTime);

// The user's Downloads folder (created when missing), or empty when the system names none.
QString downloadsFolder();

// Writes `bytes` as `baseName`.`extension` into `folder`, creating the folder when missing.
// The extension must be "csv", "xlsx" or "pdf".
Saved save(const QString& folder, const QString& baseName, const QString& extension, const QByteArray& bytes,
           Access access = Access::shared);

} // namespace export_saver
