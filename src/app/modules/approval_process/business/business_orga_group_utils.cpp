/*
 * Groups businesses by organisation and answers questions about one business or one group. The
 * functions are stateless and work on the values passed in. Grouping rests on groupKey, and
 * headOfficeInGroup expects a group made that way.
 */
#include "app/modules/approval_process/business/business_orga_group_utils.h"

#include <algorithm>
#include <QtCore/QHash>

// The prefixes keep ids and codes apart: code " A1 " gives "orga:A1", while a business without a
// code and with id "A1" gives "legacy:A1".
QString BusinessOrgaGroupUtils::groupKey(const Business& business)
{
    const QString orga = business.orgaCode.trimmed();
    return orga.isEmpty() ? QStringLiteral("legacy:") + business.id : QStringLiteral("orga:") + orga;
}

BusinessOrgaGroupUtils::Groups BusinessOrgaGroupUtils::groupBusinesses(const std::vector<Business>& businesses)
{
    Groups groups;
    QHash<QString, size_t> placeOf; // a platform holds thousands of businesses
    for (const Business& business : businesses) {
        // Without an id, businesses lacking a code would all share the key "legacy:" and merge.
        if (business.id.isEmpty())
            continue;
        const QString key = groupKey(business);
        auto it = placeOf.constFind(key);
        if (it == placeOf.constEnd()) {
            // The size is read before the group is added, so it is the new group's index: the
            // third key gets 2. An index stays valid when the vector grows.
            it = placeOf.insert(key, groups.size());
            groups.emplace_back(key, std::vector<Business>{});
        }
        groups[*it].second.push_back(business);
    }
    return groups;
}

std::optional<Business> BusinessOrgaGroupUtils::headOfficeInGroup(const std::vector<Business>& group)
{
    for (const Business& business : group)
        if (business.isHeadOffice())
            return business;
    // No member is a head office by now, so this accepts only a lone business with both codes
    // blank.
    if (group.size() == 1 && isListingHeadOffice(group.front()))
        return group.front();
    return std::nullopt;
}

bool BusinessOrgaGroupUtils::isListingHeadOffice(const Business& business)
{
    return business.isHeadOffice() || (business.orgaCode.trimmed().isEmpty() && business.locaCode.trimmed().isEmpty());
}

bool BusinessOrgaGroupUtils::isPendingApproval(const Business& business)
{
    // Compared as exact text, so "010" is not pending.
    return business.approvalStatus.isEmpty() || business.approvalStatus == QLatin1String("10");
}

std::vector<Business> BusinessOrgaGroupUtils::sortRelatedBusinesses(std::vector<Business> businesses)
{
    // Names equal but for case keep their input order.
    std::stable_sort(businesses.begin(), businesses.end(), [](const Business& a, const Business& b) {
        if (a.isHeadOffice() != b.isHeadOffice())
            return a.isHeadOffice();
        return a.name.toLower() < b.name.toLower();
    });
    return businesses;
}

QString BusinessOrgaGroupUtils::officeTypeLabel(const Business& business)
{
    return business.isHeadOffice() ? QStringLiteral("Head Office") : QStringLiteral("Branch");
}

QString BusinessOrgaGroupUtils::locationLabel(const Business& business)
{
    // Trimmed first, so a country of only spaces counts as missing.
    const QString country = business.addressInfo.countryName.trimmed();
    const QString city = business.addressInfo.cityName.trimmed();
    if (!country.isEmpty() && !city.isEmpty())
        return country + QStringLiteral(" - ") + city;
    if (!country.isEmpty())
        return country;
    return city.isEmpty() ? QStringLiteral("-") : city;
}
