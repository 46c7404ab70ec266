/*
 * Runs the unit picker as a pop-up or as a page and reduces both answers to one pair through the
 * same conversion.
 */
#include "app/modules/product_editor/web/views/select_sub_unit_view.h"

#include "app/base/json/json_read.h"
#include "app/core/business/catalogue_cache.h"

namespace {

// A cancelled pick and an empty list both become none; of several picked entries the first counts.
std::optional<SelectSubUnitController::Choice> choiceOf(const std::optional<std::vector<kit::Picked<UnitSubUnitPair>>>& picked)
{
    if (!picked || picked->empty())
        return std::nullopt;
    const UnitSubUnitPair& pair = picked->front().value;
    return SelectSubUnitController::Choice{pair.unit, pair.subUnit};
}

} // namespace

QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openSelectSubUnitDialog(fw::Navigator& navigator, QString unitId,
                                                                             QString subUnitId)
{
    jsonio::ReadStatus status;
    // Lives in the coroutine's frame, so it stays valid until the pick is answered.
    const SelectSubUnitController controller(CatalogueCache::getAllUnitsList(status), std::move(unitId), std::move(subUnitId));
    auto picking = kit::pick(&navigator, controller.pick());
    const auto picked = co_await std::move(picking);
    std::optional<std::pair<Unit, SubUnit>> chosen = choiceOf(picked);
    co_return chosen;
}

QWidget* selectSubUnitPage(const SelectSubUnitController& controller,
                           std::function<void(std::optional<SelectSubUnitController::Choice>)> done)
{
    // The callback is called without a test, on Cancel too, so it must not be empty.
    return kit::pickPage(
        controller.pick(),
        [done = std::move(done)](std::optional<std::vector<kit::Picked<UnitSubUnitPair>>> picked) { done(choiceOf(picked)); });
}
