/*
 * Holds the full option list from construction on and derives two observables from it: the options
 * shown, which the search narrows, and the marked ids, which taps change. Filtering leaves the
 * marks alone, so an option hidden by the search stays marked and still goes into the answer.
 * Confirming and going back both end by closing the stored route with a map.
 */
#include "app/modules/options/shared/controllers/select_list_option_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "app/modules/base/base_controller.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

SelectListOptionController::SelectListOptionController(const std::any& routeArguments, fw::Navigator* navigator,
                                                       fw::RouteId route, Kind kind)
    : m_kind(kind),
      m_navigator(navigator),
      m_route(route)
{
    m_all = fw::argValue<std::vector<DropDown>>(routeArguments, kit::kDropDownOptionsArg).value_or(std::vector<DropDown>{});
    // The saved-areas kind stays at one choice even when the argument asks for several.
    m_multiple = m_kind == Kind::listOption && fw::argValue<bool>(routeArguments, kit::kMultipleSelectionArg).value_or(false);
    if (m_multiple) {
        const auto already = fw::argValue<std::vector<DropDown>>(routeArguments, kit::kAlreadySelectedArg);
        QStringList marked;
        // Walking m_all, not the earlier selection, puts the marks in option order and drops ids
        // that are no longer offered.
        for (const DropDown& option : m_all)
            if (already && std::any_of(already->begin(), already->end(), [&](const DropDown& d) { return d.id == option.id; }))
                marked << option.id;
        markedIds.set(marked);
    }
    shownOptions.set(m_all);
}

void SelectListOptionController::filterList(const QString& query)
{
    std::vector<DropDown> shown;
    for (const DropDown& option : m_all)
        if (m_kind == Kind::savedDeliveryAreas ? option.label.contains(query, Qt::CaseInsensitive)
                                               : BaseController::matchesSearchQuery(query, option.label))
            shown.push_back(option);
    shownOptions.set(std::move(shown));
}

void SelectListOptionController::toggleSelectedItem(const DropDown& option)
{
    if (!m_multiple) {
        markedIds.set(QStringList{option.id});
        return;
    }
    // With options a, b, c and marks a, c, tapping b gives a, b, c, while tapping a leaves c.
    QStringList marked;
    const bool wasMarked = isMarked(option.id);
    // Kept in the order of the options, whatever the order of the taps.
    for (const DropDown& each : m_all)
        if (each.id == option.id ? !wasMarked : isMarked(each.id))
            marked << each.id;
    markedIds.set(marked);
}

void SelectListOptionController::handleSelection()
{
    std::vector<DropDown> chosen;
    // An option with an empty id can be marked but does not count, so confirming it alone shows
    // the toast.
    for (const DropDown& option : m_all)
        if (!option.id.isEmpty() && isMarked(option.id))
            chosen.push_back(option);
    if (chosen.empty()) {
        fw::toastError(TranslationKeys::textSelectOptionAndProceed());
        return;
    }
    fw::ArgMap answer;
    if (m_multiple)
        answer[kit::kSelectedOptionsKey] = chosen;
    else
        answer[kit::kSelectedOptionKey] = chosen.front();
    if (m_navigator)
        m_navigator->close(m_route, std::move(answer));
}

void SelectListOptionController::handleBack()
{
    if (m_navigator)
        m_navigator->close(m_route, fw::ArgMap{});
}
