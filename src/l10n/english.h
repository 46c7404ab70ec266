// The English text table and the languages the program installs.
//
// The program ships one language. Its table (every label, title, hint, prompt, message and error
// text, each under a text key) is a JSON resource read once; English::keys() and
// SupportedLanguages::keys() hand out copies of it as the language sets the text lookup takes.
#pragma once

#include "framework/translations.h"

namespace l10n {

// The English table, parsed from the resource on first use. Empty (with a warning) when the
// resource cannot be read.
const fw::TextTable& englishTable();

struct English {
    // {"en_US": the English table}
    static fw::LanguageSet keys();
};

struct SupportedLanguages {
    // {"en_US": the English table, "en": the same entries}, in that order.
    static fw::LanguageSet keys();
};

// Installs the supported languages into the text lookup with the current locale "en" and the
// fallback locale "en_ar" (any other language then falls back to the "en" table). Called once
// when the root view is first built.
void installTranslations();

// Follows a change of the operating system's preferred language (e.g. "de_DE"): becomes the
// current locale; texts stay English through the fallback.
void followSystemLocale(const QString& localeName);

} // namespace l10n
