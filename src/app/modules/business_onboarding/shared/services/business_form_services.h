// The business form's environment in the running program: the session's role, the kit's toasts
// and dialogs, the shared image and time pickers, and the root navigator.
#pragma once

#include "app/modules/business_onboarding/shared/controllers/business_form_environment.h"

namespace fw {
class Navigator;
}

class AppBusinessFormEnvironment : public BusinessFormEnvironment {
public:
    explicit AppBusinessFormEnvironment(fw::Navigator* navigator = nullptr) : m_navigator(navigator) {}

    QString signedInRole() const override;
    QString phoneCountry() const override;
    void showError(const QString& message) override;
    QCoro::Task<bool> confirm(QString title, QString message, QString yes) override;
    QCoro::Task<void> success(QString message, QString button) override;
    QCoro::Task<std::optional<QString>> promptInactiveReason() override;
    // The create flow's codes dialog, when that flow is part of the program; none otherwise.
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> editOrgaLocaCodes(QString mode, QString initialOrga,
                                                                            QString initialLoca, bool orgaReadOnly) override;
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString folder) override;
    QCoro::Task<std::optional<QTime>> pickTime(QTime initial) override;
    bool canClose() const override;
    void closeForm(std::any result) override;
    void replaceForm(QString route) override;
    QCoro::Task<void> moveToDashboard() override;
    QCoro::Task<void> refreshDashboardIfPresent() override;
    QCoro::Task<void> completeAfterSave(Business business, bool created, QString route) override;

private:
    fw::Navigator* navigator() const;
    fw::Navigator* m_navigator;
};
