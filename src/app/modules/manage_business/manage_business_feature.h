// The businesses a signed-in user manages: the list of their businesses (every business for the
// platform's system administrator), opening one in the business form, the system
// administrator's create flow for head offices and branches with their organization and location
// codes, and the check of a business phone number's one-time code.
#pragma once

#include "app/modules/business_onboarding/business_onboarding_feature.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;

Feature manageBusinessFeature();

// The system administrator's create flow, as the business list and the business form reach it
// (the form through the codes dialog of OrgaLocaCodesDialogs).
class BusinessCreateFlow : public OrgaLocaCodesDialogs {
public:
    // The mode question, the head office of a branch and the codes, then `route` in create mode
    // with them: true only when the form reported a save. False at once for anyone but the
    // system administrator.
    virtual QCoro::Task<bool> startCreateAndNavigate(QString route, bool fromSystemAdminBusinessList = false) = 0;
    // The dialogs only: the prefill, or none when cancelled or not a system administrator.
    virtual QCoro::Task<std::optional<BusinessCreatePrefill>> run() = 0;
    // The codes dialog; none when cancelled.
    virtual QCoro::Task<std::optional<OrgaLocaCodesDialogResult>>
    showOrgaLocaCodesDialog(QString mode, QString initialOrga = {}, QString initialLoca = {}, bool orgaReadOnly = false) = 0;
};
