/*
 * Keeps a list of line ids and two texts in step with the sale, and passes the cashier's presses
 * on to the sale's controller. The list holds ids, not copies of lines: refresh() rebuilds it from
 * the sale at the start, on each cartChanged signal and after the actions that change the sale.
 * Deleting, editing and proceeding wait for the sale's coroutine before they refresh. A delete or
 * a clearing that leaves no selected item closes the screen.
 */
#include "app/modules/pos/mobile/controllers/pos_selected_items_listing_mob_controller.h"

#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "framework/async.h"
#include "framework/feedback.h"

// The sale must not be null, as the constructor subscribes to it at once. m_watch is the last
// member declared and so the first destroyed, before the values that refresh() writes to.
PosSelectedItemsListingMobController::PosSelectedItemsListingMobController(std::shared_ptr<PosItemsListingMobController> sale,
                                                                           Confirm confirm, std::function<void()> leave)
    : m_sale(std::move(sale)),
      m_confirm(std::move(confirm)),
      m_leave(std::move(leave))
{
    // The lines follow every change of the sale, whoever made it (this screen, the pop-up).
    m_watch += m_sale->cartChanged.connect([this](const QString&) { refresh(); });
}

PosSelectedItemsListingMobController::~PosSelectedItemsListingMobController() = default;

void PosSelectedItemsListingMobController::onReady()
{
    refresh();
}

void PosSelectedItemsListingMobController::refresh()
{
    // Both sides are lowered, so "TEA" finds "Green tea"; an empty query lets through each line
    // that has a unit.
    const QString query = searchController.text.value().toLower();
    std::vector<QString> shown;
    for (const auto& [id, line] : m_sale->orderHolder().selectedProducts) {
        if (line.selectedQuantity.value() < 1)
            continue;
        if (!query.isEmpty() && !pos_order_panel::lineName(line).toLower().contains(query))
            continue;
        shown.push_back(id);
    }
    selectedItems.set(std::move(shown));
    // Both texts are the whole sale's and ignore the search: with one of three lines found, they
    // still cover all three.
    totalPriceText.set(m_sale->cartTotalText.value());
    totalItemsText.set(m_sale->cartItemCountText.value());
}

void PosSelectedItemsListingMobController::filterList(const QString& query)
{
    if (searchController.text.value() != query)
        searchController.text.set(query);
    refresh();
}

void PosSelectedItemsListingMobController::handlePlusClick(const QString& lineId)
{
    m_sale->handlePlusClickRightPanel(lineId);
    refresh();
}

void PosSelectedItemsListingMobController::handleMinusClick(const QString& lineId)
{
    // The last unit goes only after the cashier agreed, as a delete does.
    const Product* line = m_sale->orderHolder().selectedProducts.find(lineId);
    // A line of 2 units goes straight to the sale to be lowered. At 1 the delete runs as its own
    // task and refreshes when it ends, hence the early return.
    if (line && line->selectedQuantity.value() == 1) {
        fw::spawn(handleDeleteClick(lineId), QStringLiteral("posMob.deleteLine"));
        return;
    }
    m_sale->handleMinusClickRightPanel(lineId);
    refresh();
}

// The id is taken by value, since the caller's string may be gone by the time the coroutine
// resumes.
QCoro::Task<> PosSelectedItemsListingMobController::handleDeleteClick(QString lineId)
{
    auto deleting = m_sale->handleDeleteClick(lineId, true);
    co_await fw::guarded(lifeToken(), std::move(deleting));
    refresh();
    leaveWhenEmpty();
}

QCoro::Task<> PosSelectedItemsListingMobController::handleEditClick(QString lineId)
{
    auto editing = m_sale->editCartLine(lineId);
    co_await fw::guarded(lifeToken(), std::move(editing));
    refresh();
}

QCoro::Task<> PosSelectedItemsListingMobController::handleNextClick()
{
    auto proceeding = m_sale->handleProceedClick();
    co_await fw::guarded(lifeToken(), std::move(proceeding));
    refresh();
}

QCoro::Task<> PosSelectedItemsListingMobController::clearCart()
{
    const QString editCart = QStringLiteral("POS_EDIT_CART");
    // The right to edit the cart is checked before the question, so a cashier without it is not
    // asked to confirm.
    if (!m_sale->hasTaskPermission(editCart)) {
        const QString text = m_sale->taskRefusalText(editCart).trimmed();
        fw::toastError(text.isEmpty() ? PosItemsListingMobController::kOperationNotAllowed : text);
        co_return;
    }
    auto asking = m_confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete all Items?"),
                            QStringLiteral("Yes, Delete"));
    const bool agreed = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!agreed)
        co_return;
    m_sale->emptyCart();
    refresh();
    // Lines a modification may not take back stay; the screen stays with them.
    leaveWhenEmpty();
}

void PosSelectedItemsListingMobController::handleBackClicked()
{
    if (m_leave)
        m_leave();
}

void PosSelectedItemsListingMobController::leaveWhenEmpty()
{
    if (!m_sale->isAnyItemSelected())
        handleBackClicked();
}
