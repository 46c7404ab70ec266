// Texts on a screen that carry a pictograph (an emoji or a dingbat drawn as a character): where
// a screen shows a mark beside its words, the mark is one of the kit's icons, never a glyph
// that depends on which colour-emoji font the machine happens to have.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace testsupport {

inline bool isPictograph(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) // emoji and pictographs
        || (c >= 0x2600 && c <= 0x27BF)   // miscellaneous symbols and dingbats (✕ ✓ ✎ ★ ♡)
        || (c >= 0x2190 && c <= 0x21FF)   // arrows (←)
        || (c >= 0x2300 && c <= 0x23FF)   // technical symbols (⌂ ⏰)
        || (c >= 0x25B2 && c <= 0x25C5)   // the pointing triangles (▴ ▾ ▸)
        || (c >= 0x27F0 && c <= 0x27FF)   // supplemental arrows (⟳)
        || (c >= 0x2B00 && c <= 0x2BFF)   // further symbols and arrows (⭐ ⬇)
        || c == 0x24D8;                   // ⓘ
}

// Each label's or button's text under `root` that holds a pictograph, prefixed with its name;
// the widgets named in `except` are passed over.
inline QStringList pictographTexts(const QWidget* root, const QStringList& except = {})
{
    QStringList found;
    const auto check = [&found, &except](const QObject* w, const QString& text) {
        if (except.contains(w->objectName()))
            return;
        for (char32_t c : text.toUcs4())
            if (isPictograph(c)) {
                found << w->objectName() + QStringLiteral(": ") + text;
                return;
            }
    };
    for (const QLabel* l : root->findChildren<QLabel*>())
        check(l, l->text());
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
        check(b, b->text());
    return found;
}

} // namespace testsupport
