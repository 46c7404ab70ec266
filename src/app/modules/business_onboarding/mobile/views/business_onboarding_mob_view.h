// The mobile business form: the app bar "Create / Update Business", then, once the form is
// loaded (a progress indicator until then), the line "Fill all business details and save in one
// step — switch steps anytime.", the step bar (a scrolling row of five chips: the current one in
// the brand colour, the one holding the last failed check in red), the five pages and the footer
// with "Cancel" and "Save". The route never pops by itself: back asks the form.
#pragma once

#include "app/shell/feature.h"

#include <QtWidgets/QWidget>

#include <memory>

class BusinessOnboardingMobController;

class BusinessOnboardingMobView : public QWidget {
public:
    explicit BusinessOnboardingMobView(std::shared_ptr<BusinessOnboardingMobController> controller, QWidget* parent = nullptr);
};

AppPages::PageRow businessOnboardingMobRow();
