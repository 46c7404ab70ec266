// What the onboarding routes take and give back (see business_onboarding_feature.h), and the
// codes dialog the system administrator's create flow provides: the business form's own screens
// and its callers share these without the feature's route table.
#pragma once

#include "app/models/business.h"

#include <QtCore/QString>

#include <any>
#include <optional>

#include <qcoro/qcorotask.h>

// The argument keys of every onboarding route.
struct BusinessOnboardingArgs {
    // bool: true to create, false to edit; create when missing.
    static inline const QString kIsCreate = QStringLiteral("isCreate");
    // Business (or its jsonio::Object map): the record to edit, or the empty record to create with
    // its codes set. Without it the form continues the edit kept by the shared business holder.
    static inline const QString kBusiness = QStringLiteral("business");
    // QString: "new_business" or "branch"; a non-empty mode marks a create the system
    // administrator prepared with the codes below.
    static inline const QString kCreateMode = QStringLiteral("businessCreateMode");
    static inline const QString kCreateOrgaCode = QStringLiteral("businessCreateOrgaCode");
    static inline const QString kCreateLocaCode = QStringLiteral("businessCreateLocaCode");
    // QString: the head office of a branch; written only when not empty.
    static inline const QString kCreateParentBusinessId = QStringLiteral("businessCreateParentBusinessId");
    // bool: true only when opened from the system administrator's business listing.
    static inline const QString kFromSystemAdminBusinessList = QStringLiteral("fromSystemAdminBusinessList");

    // {"isCreate": false, "business": business} (plus the listing flag when asked).
    static std::any forEdit(const Business& business, bool fromSystemAdminBusinessList = false);
    // The "business" argument as a record: a Business, or a map read as one; none otherwise.
    static std::optional<Business> businessOf(const std::any& arguments);
    // "isCreate" when it is a bool; `fallback` otherwise.
    static bool isCreateOf(const std::any& arguments, bool fallback = true);
    // "fromSystemAdminBusinessList" counts only when it is exactly the bool true.
    static bool fromSystemAdminBusinessListOf(const std::any& arguments);
};

// What an onboarding route closes with.
struct BusinessOnboardingResult {
    // {"result": true}: a business was saved.
    static std::any savedResult();
    // {}: left with nothing changed.
    static std::any nothingSaved();
    // True only for a map whose "result" is exactly the bool true.
    static bool saved(const std::any& result);
};

// The system administrator's create choice carried into the form: mode, organization code,
// location code and the head office of a branch. Texts are never absent (empty instead).
class BusinessCreatePrefill {
public:
    static inline const QString kNewBusiness = QStringLiteral("new_business");
    static inline const QString kBranch = QStringLiteral("branch");

    BusinessCreatePrefill(QString mode, QString orgaCode, QString locaCode, QString parentBusinessId);

    const QString& mode() const { return m_mode; }
    const QString& orgaCode() const { return m_orgaCode; }
    const QString& locaCode() const { return m_locaCode; }
    const QString& parentBusinessId() const { return m_parentBusinessId; }
    bool isNewBusiness() const { return m_mode == kNewBusiness; }
    bool isBranch() const { return m_mode == kBranch; }

    // None when the arguments are not a map or their trimmed mode is empty; each text trimmed
    // (a missing or non-text value counts as empty).
    static std::optional<BusinessCreatePrefill> fromArguments(const std::any& arguments);
    // The route's arguments: create, the business, the mode and codes, the parent id when set and
    // the listing flag when asked.
    std::any toRouteArguments(const Business& business, bool fromSystemAdminBusinessList = false) const;
    void applyTo(Business& business) const;
    BusinessCreatePrefill copyWith(QString orgaCode, QString locaCode) const;

private:
    QString m_mode;
    QString m_orgaCode;
    QString m_locaCode;
    QString m_parentBusinessId;
};

// The codes the organization and location codes dialog accepted, trimmed.
struct OrgaLocaCodesDialogResult {
    QString orgaCode;
    QString locaCode;
};

// The organization and location codes dialog, provided by the system administrator's create
// flow; the business form reopens it to change the codes of a business being created. Without a
// provider the form keeps its codes.
class OrgaLocaCodesDialogs {
public:
    virtual ~OrgaLocaCodesDialogs() = default;
    // None when cancelled or when the calling screen went away.
    virtual QCoro::Task<std::optional<OrgaLocaCodesDialogResult>>
    showOrgaLocaCodesDialog(QString mode, QString initialOrga, QString initialLoca, bool orgaReadOnly) = 0;
};
