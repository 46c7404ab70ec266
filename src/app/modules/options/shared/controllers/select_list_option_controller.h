// SelectListOptionController: the option-list screen's state. It reads its options from the
// route argument "dropDownOptions" (none when absent), shows those whose label matches the search
// (BaseController::matchesSearchQuery), and marks the option the user taps. With the argument
// "isMultipleSelection" true it marks several (starting with "alreadySelectedOptions") and
// answers with "selectedOptions"; otherwise it marks one and answers with "selectedOption".
// Confirming with nothing marked shows the error toast and stays; the back action closes the
// screen with an empty map.
//
// The saved delivery area picker is the same screen over the user's saved areas: it keeps to one
// choice and searches by the text as typed: a label matches when it holds it, ignoring case.
#pragma once

#include "app/models/drop_down.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/routes.h"
#include "framework/rx.h"

#include <QtCore/QStringList>

#include <any>
#include <vector>

namespace fw {
class Navigator;
}

class SelectListOptionController : public fw::Controller {
public:
    enum class Kind { listOption, savedDeliveryAreas };

    // `route` on `navigator` is the screen's own route (a page or a pop-up), closed with the answer.
    SelectListOptionController(const std::any& routeArguments, fw::Navigator* navigator, fw::RouteId route,
                               Kind kind = Kind::listOption);

    fw::FormField searchText;
    fw::Rx<std::vector<DropDown>> shownOptions;
    fw::Rx<QStringList> markedIds; // in the order of the options

    bool multipleSelection() const { return m_multiple; }
    const std::vector<DropDown>& allOptions() const { return m_all; }
    bool isMarked(const QString& id) const { return markedIds.value().contains(id); }

    void filterList(const QString& query);
    // One choice: the option becomes the marked one (tapping it again keeps it). Several: the
    // option's mark is switched.
    void toggleSelectedItem(const DropDown& option);
    // Closes the screen with the marked option(s), or shows the toast when none is marked.
    void handleSelection();
    // Closes the screen with an empty map.
    void handleBack();

private:
    std::vector<DropDown> m_all;
    Kind m_kind = Kind::listOption;
    bool m_multiple = false;
    fw::Navigator* m_navigator = nullptr;
    fw::RouteId m_route = 0;
};
