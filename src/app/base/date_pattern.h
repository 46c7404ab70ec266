// Date patterns as the program writes them ("MMM d, yyyy", "EEE, d MMM · hh:mm a") turned into
// Qt's format strings, so every screen formats a pattern the same way.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

namespace date_pattern {

// EEEE/EEE -> dddd/ddd, a -> AP, SSS -> zzz, y -> yyyy; letters Qt would misread are quoted.
// A 12-hour "h" without "a" cannot be said in Qt's syntax; format() writes that hour out.
QString toQt(const QString& pattern);

// Formats with the pattern in the given locale (the default locale when none is given).
QString format(const QDateTime& value, const QString& pattern, const QLocale& locale = QLocale());

// The same moment in UTC plus `offsetHours`, still marked UTC, so its fields read as the wall
// clock at that offset and nothing converts it a second time.
QDateTime atOffset(const QDateTime& value, int offsetHours);
// The moment at the offset in the pattern; empty for no moment or an invalid one.
QString formatAtOffset(const std::optional<QDateTime>& value, const QString& pattern, int offsetHours);

// Qt's own format strings, for the few texts that are not a screen's pattern: the back end's
// calendar days and clock times ("yyyy-MM-dd", "HH:mm"), keys and file names. The value is
// written as it stands (a moment in its own zone), in Qt's fixed English; every date the program
// writes with a Qt format goes through these, so none is written by hand elsewhere.
QString qt(const QDate& value, const QString& qtFormat);
QString qt(const QTime& value, const QString& qtFormat);
QString qt(const QDateTime& value, const QString& qtFormat);

} // namespace date_pattern
