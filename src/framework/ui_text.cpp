#include "framework/ui_text.h"

#include "framework/translations.h"

namespace fw {

QString text(const char* english)
{
    return tr(QString::fromUtf8(english));
}

QString text(const QString& keyOrEnglish)
{
    return tr(keyOrEnglish);
}

// One pass over the looked-up text: a value is never read for markers itself, so a name that
// came in data and holds "{total}" is shown as it came.
QString text(const char* english, std::initializer_list<TextValue> values)
{
    const QString looked = text(english);
    QString out;
    out.reserve(looked.size());
    qsizetype at = 0;
    while (at < looked.size()) {
        const qsizetype open = looked.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : looked.indexOf(u'}', open + 1);
        if (close < 0) {
            out += QStringView(looked).mid(at);
            break;
        }
        const QStringView name = QStringView(looked).mid(open + 1, close - open - 1);
        const TextValue* found = nullptr;
        for (const TextValue& value : values)
            if (name == QLatin1String(value.first))
                found = &value;
        out += QStringView(looked).mid(at, open - at);
        if (found) {
            out += found->second;
        } else {
            out += QStringView(looked).mid(open, close - open + 1);
        }
        at = close + 1;
    }
    return out;
}

QString codeName(const QString& code, std::initializer_list<CodeName> names)
{
    for (const CodeName& n : names)
        if (code == QLatin1String(n.code))
            return QString::fromUtf8(n.name);
    return code;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace fw
