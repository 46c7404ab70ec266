// The businesses a user may open, for the platform's administrator to take one as their own
// default profile: the list the opener gives (never loaded here), searched by name. Choosing an
// active business makes it the default business profile once the server has taken it and, after
// the success dialog, opens its dashboard in place of every screen; an inactive one, or one the
// server refuses, is told and nothing changes.
#pragma once

#include "app/custom_widgets/cards/expansion_custom_radio_button.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <memory>
#include <vector>

class ControllerDialogs;

class BusinessListingForDefaultSelectionController : public BaseController, public DefaultBusinessSelection {
public:
    BusinessListingForDefaultSelectionController(std::shared_ptr<ControllerDialogs> dialogs, std::vector<Business> businesses);

    fw::Rx<std::vector<Business>> shown;
    fw::FormField search;

    const std::vector<Business>& all() const { return m_all; }
    // The shown businesses become those whose name holds the query, without case.
    void filterList(const QString& query);
    // "Select" on a tile.
    void handleBusinessSelection(const Business& business) override;
    QCoro::Task<void> choose(Business business);

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::vector<Business> m_all;
    bool m_choosing = false;
    fw::SubscriptionBag m_bindings;
};
