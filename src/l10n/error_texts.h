// What users read for an error code.
//
// The English table holds one text per error code under the key "error" + the code in Pascal
// case ("BUSINESS_ID_REQUIRED" → "errorBusinessIdRequired"), plus "errorGeneric", the last resort.
// Some codes share a general text ("This action could not be completed. Please try again."); the
// error translator then prefers the back end's own message.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace l10n {

// "error" + each non-empty "_"-separated part with a capital first letter and small letters after:
// "__ORDER_NOT_FOUND" → "errorOrderNotFound".
QString errorKeyForCode(QStringView code);

// Every error code the program raises or receives from the back end, sorted. Each has a text.
const QStringList& errorCodes();

} // namespace l10n
