// The one way a screen writes a text the user sees.
//
// A text is written in English where it is used, `fw::text("Export PDF")`, or as the key of the
// language tables, `fw::text("textLogin")`; either way it goes through the text lookup
// (translations.h), so a language table can give it in another language, and without one the
// English text (or the key) comes back as written. Markers such as "{count}" are filled after the
// lookup, so a translation may move them:
//
//     fw::text("{shown} of {total} orders shown", {{"shown", QString::number(n)}, {"total", …}})
//
// Outside text (names, notes, anything that came in data) is not looked up: it is shown as it
// came, as plain text.
#pragma once

#include <QtCore/QString>

#include <initializer_list>
#include <utility>

namespace fw {

using TextValue = std::pair<const char*, QString>;

QString text(const char* english);
// A key (or English text) held in a variable: a status's text key, a unit's.
QString text(const QString& keyOrEnglish);
QString text(const char* english, std::initializer_list<TextValue> values);

// The name a code of the data (a payment method, a channel, a stock type) is shown by, from its
// table of code and name; a code the table does not hold is shown as it came.
struct CodeName {
    const char* code;
    const char* name;
};
QString codeName(const QString& code, std::initializer_list<CodeName> names);

// A name or search put into a message between two straight double quotes, as the messages that
// name a record show it: `text("Delete ") + quoted(name) + "?"`.
QString quoted(const QString& name);

} // namespace fw
