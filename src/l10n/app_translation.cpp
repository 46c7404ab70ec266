#include "l10n/app_translation.h"

#include "framework/translations.h"

namespace l10n {

namespace {
BusinessTypeSource& businessTypeSource()
{
    static BusinessTypeSource source;
    return source;
}
} // namespace

BusinessTypeSource setDefaultBusinessTypeSource(BusinessTypeSource source)
{
    return std::exchange(businessTypeSource(), std::move(source));
}

QString inStoreOrderTypeLabel(const QString& businessType)
{
    QString type = businessType.trimmed();
    if (type.isEmpty())
        type = businessTypeSource() ? businessTypeSource()().trimmed() : QStringLiteral("RESTAURANT");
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
    return text == transId ? label : text;
}

} // namespace l10n
