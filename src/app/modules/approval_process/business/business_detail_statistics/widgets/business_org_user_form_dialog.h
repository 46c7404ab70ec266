// The form in which the platform operator creates or changes a team user of an organisation: the
// name, the sign-in ID, a password, a six-digit PIN or both, an optional phone, the locations the
// user may sign in at and the one opened after sign-in. It sends nothing: it hands the checked
// entries back, or nothing when closed.
#pragma once

#include "app/modules/approval_process/business/business_detail_statistics/models/org_user_form.h"

#include <qcoro/qcorotask.h>

class BusinessOrgUserFormDialog {
public:
    static QCoro::Task<std::optional<OrgUserFormResult>> show(OrgUserFormSetup setup);
};
