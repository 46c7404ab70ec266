/*
 * Gives export bytes a clean name and stores them without touching a file that is already there.
 * save() first claims a free name by creating an empty file, then has QSaveFile replace that claim
 * with the full content, and removes the claim if the writing fails. Failures come back as text in
 * Saved.
 */
#include "app/core/export/export_saver.h"
#include "app/base/date_pattern.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace export_saver {

namespace {

// The longest file name is 120 characters plus " (1000)" and ".xlsx", 132 in all.
constexpr qsizetype kMaxBaseChars = 120;
constexpr int kMaxAttempts = 1000;

bool allowedExtension(const QString& extension)
{
    return extension == QLatin1String("csv") || extension == QLatin1String("xlsx") || extension == QLatin1String("pdf");
}

// Attempt 1 gives "report.csv", attempt 2 "report (2).csv". The chained arg() calls need a base
// without "%", which safeBaseName has already turned into "_".
QString candidateName(const QString& base, int attempt, const QString& extension)
{
    const QString stem = attempt == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(attempt);
    return stem + QLatin1Char('.') + extension;
}

Saved failed(QString why)
{
    Saved out;
    out.failure = std::move(why);
    return out;
}

} // namespace

QString safeBaseName(const QString& baseName)
{
    QString out;
    out.reserve(baseName.size());
    for (const QChar c : baseName) {
        const bool keep = c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
            || c == QLatin1Char(' ');
        out += keep ? c : QLatin1Char('_');
    }
    // Runs after the separators are replaced: "a/../b" is "a_.._b" by now and becomes "a___b".
    out.replace(QLatin1String(".."), QLatin1String("_"));
    qsizetype start = 0;
    while (start < out.size() && (out[start] == QLatin1Char('.') || out[start] == QLatin1Char(' ')))
        ++start;
    // Trimmed after the cut, because cutting at the limit can leave a blank at the end.
    out = out.mid(start).left(kMaxBaseChars).trimmed();
    // Otherwise "report." would be saved as "report..csv".
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("export") : out;
}

// The prefix is joined as it stands, so it has to bring its own separator, as in
// "expense_report_".
QString timedBaseName(const QString& prefix, const QDateTime& localTime)
{
    return prefix + date_pattern::qt(localTime, QStringLiteral("yyyy_MM_dd_HHmmss"));
}

QString downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A folder that cannot be created also gives an empty result, which save() then refuses.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

Saved save(const QString& folder, const QString& baseName, const QString& extension, const QByteArray& bytes, Access access)
{
    if (bytes.isEmpty())
        return failed(QStringLiteral("nothing to save"));
    if (!allowedExtension(extension))
        return failed(QStringLiteral("unexpected file kind \"%1\"").arg(extension));
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return failed(QStringLiteral("cannot make the folder"));
    // Resolved only after mkpath, since canonicalFilePath() is empty for a path that does not
    // exist.
    const QDir dir(QFileInfo(folder).canonicalFilePath());
    const QString base = safeBaseName(baseName);

    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString path = dir.filePath(candidateName(base, attempt, extension));
        if (QFileInfo(path).absolutePath() != dir.absolutePath())
            return failed(QStringLiteral("the file name leaves the folder"));
        // Creating the name exclusively claims it, so a file saved meanwhile under the same name
        // (another screen's export) is never replaced.
        QFile claim(path);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // exists() follows links and is false for a dangling one, so the link test is needed
            // to count that name as taken. Other errors would not be cured by a new number and end
            // the save.
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                continue;
            return failed(QStringLiteral("cannot create the file: %1").arg(claim.errorString()));
        }
        if (access == Access::personal)
            claim.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        claim.close();

        QSaveFile file(path);
        // Where no temporary file can be made, open() fails instead of writing straight into the
        // final name.
        file.setDirectWriteFallback(false);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        if (!written) {
            // The reason is read ahead of the clean-up. Removing the claim leaves no empty file
            // behind and frees the name.
            const QString why = file.errorString();
            file.cancelWriting();
            QFile::remove(path);
            return failed(QStringLiteral("cannot write the file: %1").arg(why));
        }
        // commit() puts a new file in place of the claimed one, so the rights are set again on
        // what now bears the name.
        if (access == Access::personal)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Saved out;
        out.path = path;
        return out;
    }
    return failed(QStringLiteral("too many files of that name"));
}

} // namespace export_saver
