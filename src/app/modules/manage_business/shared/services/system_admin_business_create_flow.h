// The create flow on the root navigator's pop-ups: "Create business" asks head office or
// branch; a head office goes on to its codes, a branch first to the head-office search (which
// neither the barrier nor the back action closes) and then to its codes with the head office's
// organization code fixed. Only the system administrator gets any dialog.
#pragma once

#include "app/modules/manage_business/manage_business_feature.h"

class SystemAdminBusinessCreateFlow final : public BusinessCreateFlow {
public:
    QCoro::Task<bool> startCreateAndNavigate(QString route, bool fromSystemAdminBusinessList = false) override;
    QCoro::Task<std::optional<BusinessCreatePrefill>> run() override;
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>>
    showOrgaLocaCodesDialog(QString mode, QString initialOrga, QString initialLoca, bool orgaReadOnly) override;

    static bool signedInIsSystemAdmin();

private:
    QCoro::Task<std::optional<QString>> pickCreateMode();
    QCoro::Task<std::optional<BusinessCreatePrefill>> runNewBusinessFlow();
    QCoro::Task<std::optional<BusinessCreatePrefill>> runBranchFlow();
};
