/*
 * Resolves text keys that arrive in data through fw::tr, sending the single key "textInStore" to a
 * label that depends on the business type.
 */
#include "l10n/app_translation.h"

#include "framework/registry.h"
#include "framework/translations.h"

namespace l10n {

QString inStoreOrderTypeLabel(const QString& businessType)
{
    QString type = businessType.trimmed();
    if (type.isEmpty()) {
        const auto source = fw::Registry::instance().find<DefaultBusinessType>();
        type = source ? source->defaultBusinessType().trimmed() : QStringLiteral("RESTAURANT");
    }
    return fw::tr(type.toUpper() == u"RESTAURANT" ? QStringLiteral("totalDineIn") : QStringLiteral("textInStoreOnly"));
}

QString translate(const QString& key)
{
    if (key == u"textInStore")
        return inStoreOrderTypeLabel();
    return fw::tr(key);
}

QString translatedLabel(const QString& transId, const QString& label)
{
    if (transId.isEmpty())
        return label;
    const QString text = translate(transId);
    // The lookup gives an unknown key back unchanged, so a text equal to transId means that no
    // table holds it.
    return text == transId ? label : text;
}

} // namespace l10n
