// Every text-key accessor with the literal it looks up, for checks that the accessors and the
// English table still agree (the table is data, the accessors are generated code).
#pragma once

#include <QtCore/QString>

#include <span>

struct TranslationKeyAccessor {
    enum class Kind {
        Key,      // looks up `literal`, a key of the English table
        Sentence, // looks up an English sentence that is no key, so it shows unchanged
        Computed, // derives its text from other keys and the session
    };
    const char* name;
    const char* literal;
    Kind kind;
    QString (*read)();
};

std::span<const TranslationKeyAccessor> translationKeyAccessors();
