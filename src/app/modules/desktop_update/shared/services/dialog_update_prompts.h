// The update service's dialogs on the root navigator.
#pragma once

#include "app/core/offline/desktop_update_service.h"
#include "framework/route_context.h"

class DialogUpdatePrompts final : public DesktopUpdatePrompts {
public:
    QCoro::Task<UpdateChoice> askToUpdate(UpdatePrompt prompt) override;
    void showProgress(const fw::Rx<double>& progress) override;
    void closeProgress() override;

    // The route names observers see.
    static inline const QString kPromptName = QStringLiteral("/desktop-update");
    static inline const QString kProgressName = QStringLiteral("/desktop-update-progress");

private:
    fw::DialogHandle m_progress;
};
