// The shapes and sections of the business form: the section and feature cards, the field
// widget over a form field, and every section the tabs and steps place in their cards. None
// keeps form state: each shows the controller's values and hands every action to it.
#pragma once

#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace onboardingui {

using Controller = CreateUpdateBusinessBaseController;

// A titled card: an accent bar on its left edge, an icon well, the title and subtitle, then the body.
QWidget* sectionCard(const QString& name, char16_t icon, const QString& title, const QString& subtitle, QWidget* body);
// One feature with its switch; only the switch reacts.
QWidget* featureCard(const QString& name, char16_t icon, const QString& title, const QString& subtitle, const fw::Rx<bool>& value,
                     std::function<void(bool)> onChanged);
// The kit's field widget over one form field; a drop-down choice reaches `onChosen`. A field
// without a label of its own takes `caption` as its label.
QWidget* fieldWidget(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen = {},
                     const QString& caption = {});
// Two widgets side by side from `breakpoint` wide, else stacked.
QWidget* pairRow(QWidget* left, QWidget* right, int breakpoint = 520);

QWidget* generalTab(const std::shared_ptr<Controller>& c);
QWidget* categoriesTab(const std::shared_ptr<Controller>& c);
QWidget* deliveryTab(const std::shared_ptr<Controller>& c);
QWidget* hoursTab(const std::shared_ptr<Controller>& c);
QWidget* otherTab(const std::shared_ptr<Controller>& c);
QWidget* superAdminSettingsPanel(const std::shared_ptr<Controller>& c);
QWidget* orgLocaSummary(const QString& title, const QString& orga, const QString& loca, const QString& note,
                        std::function<void()> onChange);

} // namespace onboardingui
