// The offers the program itself knows of, by business id, as the storefront shows them among a
// restaurant's tags. Kept apart from BaseController's header, which nearly every screen includes.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <utility>

// The offer label of the business ("Up to 20% OFF"), or none for an empty id or a business that
// runs no offer of the program's table.
inline std::optional<QString> getOfferDescriptionForBusiness(const QString& businessId)
{
    static const std::pair<const char*, const char*> kOffers[] = {
        {"30412272026517007Q27", "Up to 20% OFF"}, {"7659d317676073137904", "Up to 20% OFF"},
        {"1877621098O777077310", "Up to 20% OFF"}, {"5u071771989777909943", "Up to 20% OFF"},
        {"01176670015094x76367", "Up to 10% OFF"},
    };
    if (businessId.isEmpty())
        return std::nullopt;
    for (const auto& [id, label] : kOffers)
        if (businessId == QLatin1String(id))
            return QString::fromLatin1(label);
    return std::nullopt;
}
