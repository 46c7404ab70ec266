// The platform's businesses as organisations: a head office (its location code equals its
// organisation code) and its branches. Decides which businesses belong together, which one
// stands for the group in the operator's lists, and whether a business still waits for approval.
#pragma once

#include "app/models/business.h"

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

class BusinessOrgaGroupUtils {
public:
    // Groups in the order each key is first met; each group keeps the input order.
    using Groups = std::vector<std::pair<QString, std::vector<Business>>>;

    // "orga:" and the trimmed organisation code, or "legacy:" and the id for a business outside
    // any organisation (a group of its own).
    static QString groupKey(const Business& business);
    // Businesses without an id are left out; duplicates are kept.
    static Groups groupBusinesses(const std::vector<Business>& businesses);
    // The group's first head office; else its only member when that one is outside any
    // organisation; else none (branches whose head office is missing).
    static std::optional<Business> headOfficeInGroup(const std::vector<Business>& group);
    // A head office, or a business with neither code.
    static bool isListingHeadOffice(const Business& business);
    // Not reviewed yet: no approval code, or exactly "10".
    static bool isPendingApproval(const Business& business);
    // Head offices first, then by lower-cased name; a new list.
    static std::vector<Business> sortRelatedBusinesses(std::vector<Business> businesses);
    // "Head Office" by the head-office rule of the business itself, "Branch" otherwise.
    static QString officeTypeLabel(const Business& business);
    // "Country - City", the one of them given, or "-".
    static QString locationLabel(const Business& business);
};
