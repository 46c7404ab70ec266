// The system administrator's business form on a plain full-window surface (no sidebar shell):
// "Edit Business" when editing ("Create Business" when creating), with a subtitle saying that
// every detail and setting of the business is managed here.
#pragma once

#include "app/shell/feature.h"

#include <QtWidgets/QWidget>

#include <memory>

class SystemAdminBusinessOnboardingWebController;

class SystemAdminBusinessOnboardingWebView : public QWidget {
public:
    explicit SystemAdminBusinessOnboardingWebView(std::shared_ptr<SystemAdminBusinessOnboardingWebController> controller,
                                                  QWidget* parent = nullptr);
};

AppPages::PageRow systemAdminBusinessOnboardingWebRow();
