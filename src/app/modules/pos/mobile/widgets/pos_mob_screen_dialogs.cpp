#include "app/modules/pos/mobile/widgets/pos_mob_screen_dialogs.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_change_status_dialog.h"
#include "app/modules/pos/mobile/widgets/pos_mob_product_detail_page.h"

namespace {

constexpr fw::Millis kRise{300};

class PhoneChangeStatusDialog final : public PosChangeStatusDialog {
public:
    using PosChangeStatusDialog::PosChangeStatusDialog;

    QSize sizeHint() const override
    {
        QSize hint = PosChangeStatusDialog::sizeHint();
        if (const QWidget* host = parentWidget())
            hint.setWidth(std::max(minimumWidth(), host->width() * 92 / 100));
        return hint;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        PosChangeStatusDialog::showEvent(event);
        if (!m_risen) {
            m_risen = true;
            dialog_parts::playEntrance(this, dialog_parts::Entrance::SlideFromBottom, kRise, QEasingCurve::OutCubic);
        }
    }

private:
    bool m_risen = false;
};

} // namespace

fw::DialogHandle openPhoneChangeStatusDialog(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen,
                                             OrderStatusEntry entry)
{
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/pos/change-status");
    popup.placement = fw::Placement::Bottom;
    return dialog_parts::openRootDialog(
        [screen = std::move(screen), entry = std::move(entry)](const fw::RouteContext& ctx) -> QWidget* {
            return new PhoneChangeStatusDialog(screen, entry, ctx.dialog());
        },
        std::move(popup));
}

void PosMobScreenDialogs::attach(std::weak_ptr<PointOfSaleSelectItemsListingWebController> screen)
{
    m_screen = screen;
    m_till.attach(std::move(screen));
}

void PosMobScreenDialogs::showNoProductDialog()
{
    m_till.showNoProductDialog();
}

QCoro::Task<> PosMobScreenDialogs::showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                                    std::vector<Product> items, std::optional<Product> editItem)
{
    fw::DialogHandle handle = openPhoneProductDetailPage(std::move(catalogue), std::move(items), std::move(editItem));
    auto closed = handle.outcome<bool>();
    co_await std::move(closed);
}

QCoro::Task<std::optional<QString>> PosMobScreenDialogs::chooseStatus(std::vector<OrderStatusEntry> entries)
{
    auto screen = m_screen.lock();
    if (!screen || entries.empty())
        co_return std::nullopt;
    fw::DialogHandle handle = openPhoneChangeStatusDialog(screen, entries.front());
    auto outcome = handle.outcome<QString>();
    const fw::RouteOutcome<QString> chosen = co_await std::move(outcome);
    std::optional<QString> status = chosen.hasValue() ? chosen.value : std::nullopt;
    co_return status;
}

QCoro::Task<bool> PosMobScreenDialogs::confirm(QString title, QString message)
{
    auto asking = m_till.confirm(std::move(title), std::move(message));
    const bool yes = co_await std::move(asking);
    co_return yes;
}

QCoro::Task<int> PosMobScreenDialogs::choose(QString title, QString message, QStringList buttons)
{
    auto asking = m_till.choose(std::move(title), std::move(message), std::move(buttons));
    const int chosen = co_await std::move(asking);
    co_return chosen;
}

void PosMobScreenDialogs::showErrorDialog(QString title, QString message)
{
    m_till.showErrorDialog(std::move(title), std::move(message));
}

QCoro::Task<std::optional<User>> PosMobScreenDialogs::pickStaff(QString picker)
{
    auto picking = m_till.pickStaff(std::move(picker));
    const std::optional<User> picked = co_await std::move(picking);
    co_return picked;
}

void PosMobScreenDialogs::showCartValidationFailure(const PosCartValidation& validation)
{
    m_till.showCartValidationFailure(validation);
}

void PosMobScreenDialogs::leaveScreen()
{
    m_till.leaveScreen();
}
