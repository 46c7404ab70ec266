// The logic of the system administrator's create dialogs, apart from their widgets.
//
// OrgaLocaCodesForm: the organization and location codes of a new head office or branch. The
// codes are used as typed, only trimmed. Codes left as they were given are accepted without a
// request; otherwise the back end is asked whether they are free (for a branch only its location
// code, which must differ from the head office's organization code). A refusal keeps the dialog
// open with what was typed.
//
// BranchParentSearch: finds the head office of a new branch by owner phone, name or
// organization code, one search per pause of 350 ms in typing. Replies are numbered: only the
// reply to the latest search is applied, so a slow older answer never replaces a newer one.
#pragma once

#include "app/models/business.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/life_token.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class OrgaLocaCodesForm {
public:
    static inline const QString kSameCodes = QStringLiteral("Branch location code must differ from organization code.");
    static inline const QString kOrgaTaken = QStringLiteral("Organization code is already in use. Choose another.");
    static inline const QString kLocaTaken = QStringLiteral("Location code is already in use. Choose another.");

    OrgaLocaCodesForm(QString mode, QString initialOrga, QString initialLoca, bool orgaReadOnly);
    ~OrgaLocaCodesForm();

    fw::FormField orga;
    fw::FormField loca;
    fw::Rx<bool> checking{false};

    const QString& mode() const { return m_mode; }
    bool isBranch() const { return m_mode == BusinessCreatePrefill::kBranch; }
    bool orgaReadOnly() const { return m_orgaReadOnly; }
    QString title() const;
    QString subtitle() const;
    QString locaHint() const;

    // The editable fields' required checks, then the code rules: the accepted codes, or none
    // (with its message shown) when the dialog must stay open. One check at a time.
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> submit();

private:
    QString m_mode;
    QString m_initialOrga;
    QString m_initialLoca;
    bool m_orgaReadOnly;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class BranchParentSearch {
public:
    static constexpr int kDebounceMs = 350;
    static inline const QString kSelectHeadOffice = QStringLiteral("Select the head office / main branch.");

    BranchParentSearch();
    ~BranchParentSearch();

    fw::FormField ownerPhone;
    fw::FormField name;
    fw::FormField orgaCode;
    fw::RxList<Business> results;
    fw::Rx<std::optional<Business>> selected;
    fw::Rx<bool> searching{false};
    fw::Rx<bool> confirming{false};

    // A field changed: the search runs once typing pauses.
    void scheduleSearch();
    // Runs the search now (what the pause ends in).
    QCoro::Task<void> search();
    void select(const Business& business);
    bool isSelected(const Business& business) const;
    // Closing: no pending search runs and no reply lands.
    void close();

private:
    fw::Debouncer m_debounce{fw::Millis(kDebounceMs)};
    fw::RequestGuard m_guard;
    bool m_closed = false;
};
