/*
 * Turns the questions of the point of sale into dialogs and pages, and their results into plain
 * values the caller can await. Most of the asking methods open something, wait for its outcome and
 * map a close without an answer to nullopt, false or -1. The controller is held weakly and locked
 * at the time of use, so attach has to run before chooseStatus can ask anything or a cart failure
 * can list its products.
 */
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"

#include "app/core/utils/app_plateform.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/models/business.h"
#include "app/core/pos/pos_cart_validation_message.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/shared/widgets/product_detail_pos_web_view.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"
#include "app/core/session/session_view.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"

namespace {

// The handle is taken by value, so the coroutine owns it for as long as the dialog is open. A
// dialog closed without a choice gives nullopt, which confirm and choose each map in their own
// way.
QCoro::Task<std::optional<DialogChoice>> answerOf(fw::DialogHandle handle)
{
    auto outcome = handle.outcome<DialogChoice>();
    const fw::RouteOutcome<DialogChoice> answered = co_await std::move(outcome);
    std::optional<DialogChoice> choice = answered.hasValue() ? answered.value : std::nullopt;
    co_return choice;
}

} // namespace

void PosScreenDialogsOnScreen::showNoProductDialog()
{
    // "Yes, Add" opens product management for the business in place of the point of sale.
    const Business* business = session_view::defaultBusiness();
    // The arguments are built now and captured by value, because the button is pressed after this
    // function has returned. Without a default business an empty Business is passed, so the key is
    // present either way.
    fw::ArgMap args{{QStringLiteral("business"), business ? *business : Business()}};
    PopDialog::showNoProductAvailableDialog([args] {
        fw::spawn(NavHandlingUtils::goToManageProducts(std::any(args), true), QStringLiteral("pos.noProduct.addProduct"));
    });
}

QCoro::Task<> PosScreenDialogsOnScreen::showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                                         std::vector<Product> items, std::optional<Product> editItem)
{
    fw::DialogHandle handle = openProductDetailPopup(std::move(catalogue), std::move(items), std::move(editItem));
    // The wait is for the closing alone; the outcome's value is dropped.
    auto closed = handle.outcome<bool>();
    co_await std::move(closed);
}

QCoro::Task<std::optional<QString>> PosScreenDialogsOnScreen::chooseStatus(std::vector<OrderStatusEntry> entries)
{
    // The locked pointer lives in the coroutine, so the controller stays alive until the dialog is
    // answered. Nullopt covers four cases: the controller is gone, there are no entries, the
    // phone's right is refused, or the dialog closes without a status.
    auto screen = m_screen.lock();
    if (!screen || entries.empty())
        co_return std::nullopt;
    // The phone asks for the right before it opens the dialog; the till asks at Save.
    if (m_place == StatusDialogPlace::Phone && !screen->checkout().statusChangeAllowed())
        co_return std::nullopt;
    fw::DialogHandle handle = openChangeStatusDialog(screen, entries.front(), m_place);
    auto outcome = handle.outcome<QString>();
    const fw::RouteOutcome<QString> chosen = co_await std::move(outcome);
    std::optional<QString> status = chosen.hasValue() ? chosen.value : std::nullopt;
    co_return status;
}

QCoro::Task<bool> PosScreenDialogsOnScreen::confirm(QString title, QString message)
{
    auto asking = answerOf(PopDialog::confirmationDialog(message, {}, QStringLiteral("OK"), title));
    const std::optional<DialogChoice> choice = co_await std::move(asking);
    // An empty optional never equals Primary, so closing the dialog counts as a no.
    co_return choice == DialogChoice::Primary;
}

QCoro::Task<int> PosScreenDialogsOnScreen::choose(QString title, QString message, QStringList buttons)
{
    PopDialogOptions options;
    // value() gives an empty text when the list is too short, where an index would run past its
    // end.
    options.negativeButtonText = buttons.value(1);
    auto asking = answerOf(PopDialog::confirmationDialog(message, {}, buttons.value(0), title, options));
    const std::optional<DialogChoice> choice = co_await std::move(asking);
    if (!choice)
        co_return -1;
    // The result is the index into `buttons`: 0 for the first, 1 for the other choice, with -1
    // above for no choice at all.
    co_return *choice == DialogChoice::Primary ? 0 : 1;
}

void PosScreenDialogsOnScreen::showErrorDialog(QString title, QString message)
{
    PopDialog::errorDialog(message, title);
}

QCoro::Task<std::optional<User>> PosScreenDialogsOnScreen::pickStaff(QString picker)
{
    // The phone layout's checkout opens the picker's own page, a large screen's till a pop-up.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        auto onPage = StaffPickers::pickOnPage(fw::Navigator::root(), picker, session_view::defaultBusinessId());
        const std::optional<User> picked = co_await std::move(onPage);
        co_return picked;
    }
    auto picking = StaffPickers::pick(fw::Navigator::root(), picker, session_view::defaultBusinessId());
    const std::optional<User> picked = co_await std::move(picking);
    co_return picked;
}

void PosScreenDialogsOnScreen::showCartValidationFailure(const PosCartValidation& validation)
{
    auto screen = m_screen.lock();
    // When the controller is gone the message is still built, over an empty product list.
    const std::vector<Product> lines = screen ? screen->currentOrder().cart.productsList : std::vector<Product>();
    const PosCartValidationMessage text = PosCartValidationMessage::build(validation, lines, nullptr);
    PopDialog::errorDialogExpandable(text.message, text.details, text.title);
}

void PosScreenDialogsOnScreen::leaveScreen()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    // A till opened as the first page has nothing to go back to, so the dashboard replaces the
    // whole stack instead.
    if (navigator->canPop())
        navigator->back();
    else
        navigator->offAllNamed(Routes::BUSINESS_DASHBOARD);
}
