// What the business form needs from the running program: who is signed in, the messages and
// dialogs it shows, the image and time pickers, the organization and location codes dialog (the
// system administrator's create flow provides it) and how the form leaves. The program provides
// it over the session, the overlays and the root navigator; a test drives a recording one.
#pragma once

#include "app/modules/business_onboarding/business_onboarding_contract.h"

#include <QtCore/QString>
#include <QtCore/QTime>

#include <any>
#include <optional>

#include <qcoro/qcorotask.h>

class BusinessFormEnvironment {
public:
    virtual ~BusinessFormEnvironment() = default;

    virtual QString signedInRole() const = 0;
    // The configured country of phone numbers ("PK") and its dial code ("+92").
    virtual QString phoneCountry() const = 0;

    virtual void showError(const QString& message) = 0;
    // A yes/no question; true for yes.
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString yes) = 0;
    // The success dialog; completes when its button was pressed or it was closed.
    virtual QCoro::Task<void> success(QString message, QString button) = 0;
    // The reason a business is made inactive (at least 10 characters); none when cancelled.
    virtual QCoro::Task<std::optional<QString>> promptInactiveReason() = 0;
    // The organization and location codes dialog; none when cancelled.
    virtual QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> editOrgaLocaCodes(QString mode, QString initialOrga,
                                                                                    QString initialLoca, bool orgaReadOnly) = 0;
    // Picks an image and uploads it under `folder`; its address, or none when cancelled or failed.
    virtual QCoro::Task<std::optional<QString>> pickAndUploadImage(QString folder) = 0;
    virtual QCoro::Task<std::optional<QTime>> pickTime(QTime initial) = 0;

    // Whether the form can close back to the screen that opened it.
    virtual bool canClose() const = 0;
    virtual void closeForm(std::any result) = 0;
    // Replaces the form by `route` (no arguments).
    virtual void replaceForm(QString route) = 0;
    virtual QCoro::Task<void> moveToDashboard() = 0;
    virtual QCoro::Task<void> refreshDashboardIfPresent() = 0;
    // The session update and the way out after a save (the loader shown throughout).
    virtual QCoro::Task<void> completeAfterSave(Business business, bool created, QString route) = 0;
};
