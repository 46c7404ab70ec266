// The tabs and steps of the business form, each drawn by the kit's form from its sections and
// rows: the fields' rows, the switches, the regions rebuilt from the controller's values. None
// keeps form state: each shows the controller's values and hands every action to it.
#pragma once

#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace onboardingui {

using Controller = CreateUpdateBusinessBaseController;

// One feature with its switch, in the family of the form's section cards; only the switch reacts.
QWidget* featureCard(const QString& name, char16_t icon, const QString& title, const QString& subtitle, const fw::Rx<bool>& value,
                     std::function<void(bool)> onChanged);

// Each tab is a kit form of section cards (its fields are the form's rows).
QWidget* generalTab(const std::shared_ptr<Controller>& c);
QWidget* categoriesTab(const std::shared_ptr<Controller>& c);
QWidget* deliveryTab(const std::shared_ptr<Controller>& c);
QWidget* hoursTab(const std::shared_ptr<Controller>& c);
QWidget* otherTab(const std::shared_ptr<Controller>& c);
QWidget* superAdminSettingsPanel(const std::shared_ptr<Controller>& c);
QWidget* orgLocaSummary(const QString& title, const QString& orga, const QString& loca, const QString& note,
                        std::function<void()> onChange);

} // namespace onboardingui
