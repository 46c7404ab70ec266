// The large-screen business form: the header with Cancel and Save, the strip of five tabs and
// the selected tab's sections. It waits for the controller's fields and record, refuses to pop
// by itself (a back request asks the controller), and below 1000 wide says it needs a wider
// window.
#pragma once

#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"

#include <QtWidgets/QWidget>

#include <memory>

class BusinessOnboardingWebController : public CreateUpdateBusinessBaseController {
public:
    BusinessOnboardingWebController(std::shared_ptr<BusinessFormEnvironment> environment, std::any routeArguments,
                                    BusinessFormKind kind = BusinessFormKind::largeScreen)
        : CreateUpdateBusinessBaseController(kind, std::move(environment), std::move(routeArguments))
    {}
};

// The page of the form: `title` when editing ("Create Business" when creating), `subtitle` under it.
QWidget* buildBusinessOnboardingWebPage(const std::shared_ptr<CreateUpdateBusinessBaseController>& controller,
                                        const QString& title, const QString& subtitle);

class BusinessOnboardingWebView : public QWidget {
public:
    explicit BusinessOnboardingWebView(std::shared_ptr<BusinessOnboardingWebController> controller, QWidget* parent = nullptr);
};
