/*
 * Shows the order detail's pop-ups over a shared controller, and passes staff picking, phone
 * calls, map directions and order modification on to other modules. An opener locks the attached
 * controller, has the navigator build the dialog and waits until it closes. The dialogs keep
 * little state of their own: a click calls the controller, and when a watched value changes the
 * widgets are redrawn from it. Save asks the controller, whose answer decides whether the dialog
 * closes. The choice itself stays on the controller, as the dialog openers return nothing.
 */
#include "app/modules/order_detail/shared/widgets/order_detail_dialogs.h"

#include "app/core/utils/app_plateform.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/order_status/order_status_components.h"
#include "app/models/drop_down.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/order_detail/shared/widgets/order_detail_parts.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Colours are resolved when the sheet is built, and the frame asks for it once in its constructor,
// so a dialog that is already open keeps the colours it started with.
QString odStyle()
{
    const QColor strong = detailparts::kStrong.now();
    const QColor surface = detailparts::kSurface.now();
    const QColor border = detailparts::kBorder.now();
    // The placeholders are filled in one pass: surface, text, primary, border, and the primary at
    // 5% opacity. %2 serves several rules, so a new colour is best appended as %6 rather than
    // shifting the numbers. HexArgb writes the tint as #AARRGGBB; a plain name() would drop the
    // alpha and paint the rows in the full primary colour.
    return QStringLiteral("#orderDetailDialog { background: %1; border-radius: 14px; }"
                          "#orderDetailDialog QLabel { color: %2; }"
                          "QPushButton#odDialogSave { background: %3; color: white; border: none; border-radius: 10px;"
                          " font-weight: 600; min-height: 40px; }"
                          "QPushButton[odRow=\"true\"] { text-align: left; padding: 10px 12px; border: 1px solid %4;"
                          " border-radius: 10px; color: %2; background: %5; }"
                          "QToolButton#odDialogClose { border: none; color: %2; font-size: 16px; }")
        .arg(surface.name(), strong.name(), AppColors::primary().name(), border.name(),
             colourAtOpacity(AppColors::primary(), 0.05).name(QColor::HexArgb));
}

// The frame every dialog of the detail shares: a title with a close button, the body, Save; the
// detail's controller it works on, and what it watches of it for as long as it is open.
class OdDialogFrame : public QWidget {
public:
    // Builds the header, an empty body and a Save button that does nothing yet: a derived dialog
    // fills body() and connects Save itself or through closeOnSave.
    OdDialogFrame(const QString& title, const QString& kind, std::shared_ptr<OrderDetailController> c, fw::DialogHandle handle,
                  QWidget* parent = nullptr)
        : QWidget(parent),
          m_c(std::move(c)),
          m_handle(handle)
    {
        setObjectName(QStringLiteral("orderDetailDialog"));
        // A plain QWidget subclass does not paint a style sheet background without this attribute,
        // so the rounded surface would be missing.
        setAttribute(Qt::WA_StyledBackground, true);
        setMinimumWidth(400);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 16, 20, 18);
        column->setSpacing(12);
        auto* header = new QHBoxLayout;
        auto* heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("odDialogTitle"));
        heading->setTextFormat(Qt::PlainText);
        QFont f = heading->font();
        f.setPixelSize(18);
        f.setWeight(QFont::DemiBold);
        heading->setFont(f);
        header->addWidget(heading, 1);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("odDialogClose"));
        close->setText(QStringLiteral("\u2715"));
        // Closing this way does not call the controller, so whatever was already chosen in the
        // dialog is neither saved nor reset here.
        connect(close, &QToolButton::clicked, this, [this] { m_handle.close(); });
        header->addWidget(close);
        column->addLayout(header);
        // The body is a nested layout placed before Save, so widgets that a derived constructor
        // adds later still land between the header and the button.
        m_body = new QVBoxLayout;
        m_body->setSpacing(10);
        column->addLayout(m_body);
        m_save = new QPushButton(QStringLiteral("Save"), this);
        m_save->setObjectName(QStringLiteral("odDialogSave"));
        m_save->setDefault(true);
        column->addWidget(m_save);
        setStyleSheet(odStyle());
        setProperty("dialogKind", kind);
    }
    QVBoxLayout* body() const { return m_body; }
    QPushButton* save() const { return m_save; }
    const fw::DialogHandle& handle() const { return m_handle; }

protected:
    // Save closes the dialog when the controller's save of it takes the choice.
    void closeOnSave(bool (OrderDetailController::*saveDialog)())
    {
        // The save must answer at once: true closes the dialog, false leaves it open with the
        // choices as they were shown. A save that has to be awaited does not fit this signature,
        // so ChangeStatusDialog connects its own handler.
        connect(m_save, &QPushButton::clicked, this, [this, saveDialog] {
            if ((m_c.get()->*saveDialog)())
                m_handle.close();
        });
    }

    std::shared_ptr<OrderDetailController> m_c;
    // Declared after m_c and therefore destroyed before it, so the subscriptions go while the
    // controller they watch is still held.
    fw::SubscriptionBag m_bindings;

private:
    fw::DialogHandle m_handle;
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_save = nullptr;
};

// Plain text matters for values such as a customer's name: with Qt's automatic format, characters
// that look like markup would be rendered instead of shown.
QLabel* odPlain(const QString& text, QWidget* parent, const QString& name = {})
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(name);
    return label;
}

// Offers the status options of one entry as chips, with an optional assignee row below them. Its
// content is not updated in place: a change of the chosen status or of the assignee's name
// replaces the whole chip section, and m_holder keeps the section's place in the dialog meanwhile.
class ChangeStatusDialog : public OdDialogFrame {
public:
    ChangeStatusDialog(std::shared_ptr<OrderDetailController> c, OrderStatusEntry entry, fw::DialogHandle handle)
        : OdDialogFrame(QStringLiteral("Change Status"), QStringLiteral("changeStatus"), std::move(c), handle),
          m_entry(std::move(entry))
    {
        setObjectName(QStringLiteral("orderDetailDialog"));
        m_holder = new QWidget(this);
        m_holderLayout = new QVBoxLayout(m_holder);
        m_holderLayout->setContentsMargins(0, 0, 0, 0);
        body()->addWidget(m_holder);
        save()->setObjectName(QStringLiteral("odDialogSave"));
        connect(save(), &QPushButton::clicked, this, [this] { onSave(); });
        m_bindings += m_c->selectedChangeStatusTo.subscribe([this](const QString&) { rebuild(); });
        m_bindings += m_c->selectedAssigneeName.subscribe([this](const QString&) { rebuild(); });
        rebuild();
    }

private:
    // Draws the section from the controller's current values. It runs once from the constructor
    // and then on each notification, so it must work with no earlier section and with no
    // assignment chosen.
    void rebuild()
    {
        // Deletion is deferred because a rebuild can be set off by a click on a chip inside this
        // very section; deleting it at once would destroy the sender while its handler is still
        // running.
        if (m_sections)
            m_sections->deleteLater();
        // The assignee row keeps its place while hidden, so choosing an assignment never
        // squeezes the dialog's chips.
        QWidget* footer = nullptr;
        if (!m_entry.orderAssignmentOptions.empty()) {
            const auto& assignment = m_c->selectedAssignmentOption;
            // An assignment chosen earlier counts only while its target status is still the
            // selected one. If an option leading to status A was picked and the user then selects
            // B, the row hides although selectedAssignmentOption may still hold the old option.
            const bool shown = assignment && assignment->changeStatusTo == m_c->selectedChangeStatusTo.value();
            const QString name = m_c->selectedAssigneeName.value();
            // A visible row shows the person's name, or the option's label until someone is
            // picked. A hidden row gets a single space, so it still has a text line whose height
            // can be reserved.
            const QString text = shown ? (name.isEmpty() ? assignment->labelText : name) : QStringLiteral(" ");
            auto* row = new QPushButton(text + QStringLiteral("   \u203a"));
            row->setObjectName(QStringLiteral("odAssigneeRow"));
            row->setProperty("odRow", true);
            QSizePolicy keep = row->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            row->setSizePolicy(keep);
            if (!shown)
                row->hide();
            if (shown) {
                // Copied out of the option, because the controller's selectedAssignmentOption may
                // have changed by the time the row is clicked.
                const QString picker = assignment->selectRoleFromFunction;
                std::weak_ptr<OrderDetailController> weak = m_c;
                connect(row, &QPushButton::clicked, row, [weak, picker] {
                    if (auto c = weak.lock())
                        fw::spawnHeld(c, &OrderDetailController::selectPerson, QStringLiteral("orderDetail.pick"), picker);
                });
            }
            footer = row;
        }
        // The callbacks hold the controller weakly, so a section does not prolong its life. Once
        // it is gone the permission check answers false and the two choose callbacks do nothing.
        std::weak_ptr<OrderDetailController> weak = m_c;
        m_sections = new ChangeStatusDialogChipSections(
            m_entry.radioButtonOptions, m_entry.orderAssignmentOptions, m_c->order, m_c->selectedChangeStatusTo.value(),
            [weak](const QString& task) {
                auto c = weak.lock();
                return c && c->mayUse(task);
            },
            [weak](const OrderStatusOption& o) {
                if (auto c = weak.lock())
                    c->chooseRadioOption(o);
            },
            [weak](const OrderStatusOption& o) {
                if (auto c = weak.lock())
                    c->chooseAssignmentOption(o);
            },
            footer, m_holder);
        m_holderLayout->addWidget(m_sections);
    }

    // Saves through a task, since the controller's answer has to be awaited. The dialog stays open
    // until the save returns true, and remains open on false.
    void onSave()
    {
        QPointer<ChangeStatusDialog> self(this);
        auto c = m_c;
        auto entry = m_entry;
        auto handle = this->handle();
        // The task is given the controller, the entry and the handle by copy and reads no member
        // of the dialog, which the user can close while the save is still under way.
        fw::spawn(
            [c, entry, handle]() -> QCoro::Task<> {
                const bool close = co_await c->saveChangeStatusDialog(entry);
                if (close)
                    handle.close();
            },
            QStringLiteral("orderDetail.save"));
    }

    OrderStatusEntry m_entry;
    QWidget* m_holder = nullptr;
    QVBoxLayout* m_holderLayout = nullptr;
    // A QPointer turns null when the section is destroyed, so rebuild never calls deleteLater on a
    // dead widget.
    QPointer<QWidget> m_sections;
};

// Lists the rejection reasons as one row each and marks the chosen one. The rows are made once, so
// a later change of the controller's list does not show in an open dialog; only the selected id is
// followed.
class ReasonDialog : public OdDialogFrame {
public:
    ReasonDialog(std::shared_ptr<OrderDetailController> c, fw::DialogHandle handle)
        : OdDialogFrame(QStringLiteral("Select Reason"), QStringLiteral("reason"), std::move(c), handle)
    {
        for (const DropDown& reason : m_c->rejectionReasons) {
            auto* row = new QPushButton(reason.label, this);
            row->setObjectName(QStringLiteral("odReason_") + reason.id);
            row->setProperty("odRow", true);
            row->setCheckable(true);
            const QString id = reason.id;
            connect(row, &QPushButton::clicked, this, [this, id] { m_c->chooseRejectionReason(id); });
            body()->addWidget(row);
            m_rows.emplace_back(row, id);
        }
        closeOnSave(&OrderDetailController::saveReasonDialog);
        m_bindings += m_c->selectedRejectionReasonId.subscribe([this](const QString&) { refresh(); });
        refresh();
    }

private:
    void refresh()
    {
        // The controller's id decides the marks, not the button's own checked state, which Qt
        // toggles on click. The circle is joined to the label by three spaces, and cutting at that
        // separator recovers the bare label: "Too busy   ○" becomes "Too busy" and then "Too busy
        // ◉". Without the cut, circles would pile up with each refresh.
        for (auto& [row, id] : m_rows) {
            const bool on = id == m_c->selectedRejectionReasonId.value();
            row->setChecked(on);
            row->setText(row->text().section(QStringLiteral("   "), 0, 0)
                         + (on ? QStringLiteral("   \u25C9") : QStringLiteral("   \u25CB")));
        }
    }
    std::vector<std::pair<QPushButton*, QString>> m_rows;
};

// Asks the user to contact the customer and tick a box before saving. Name, phone and the call
// button are fixed when the dialog is built; only the tick follows the controller.
class VerificationDialog : public OdDialogFrame {
public:
    VerificationDialog(std::shared_ptr<OrderDetailController> c, fw::DialogHandle handle)
        : OdDialogFrame(QStringLiteral("Customer Verification Required"), QStringLiteral("verification"), std::move(c), handle)
    {
        body()->addWidget(odPlain(QStringLiteral("To maintain service quality, please verify the customer by contacting them at "
                                                 "the provided phone number."),
                                  this));
        body()->addWidget(odPlain(QStringLiteral("Contact to customer"), this));
        auto* contact = new QWidget(this);
        auto* row = new QHBoxLayout(contact);
        row->setContentsMargins(10, 8, 10, 8);
        auto* who = new QVBoxLayout;
        who->addWidget(odPlain(m_c->customerName.value(), contact, QStringLiteral("odVerifyName")));
        who->addWidget(odPlain(m_c->customerPhone.value(), contact, QStringLiteral("odVerifyPhone")));
        row->addLayout(who, 1);
        if (m_c->canCallCustomer()) {
            auto* call = new QPushButton(QStringLiteral("Call Now"), contact);
            call->setObjectName(QStringLiteral("odVerifyCall"));
            // A widget's own sheet takes precedence over its parent's, so "border: none" here
            // holds against the border that the sheet set on contact below passes down to its
            // children.
            call->setStyleSheet(
                QStringLiteral("background: #22C55E; color: white; border: none; border-radius: 14px; padding: 6px 14px;"));
            connect(call, &QPushButton::clicked, this, [this] { m_c->contactToCustomer(); });
            row->addWidget(call);
        }
        contact->setStyleSheet(
            QStringLiteral("border: 1px solid %1; border-radius: 10px;").arg(detailparts::kBorder.now().name()));
        body()->addWidget(contact);
        body()->addWidget(
            odPlain(QStringLiteral("Once you have verified the customer, check the box below to indicate completion "
                                   "and continue with the order acceptance."),
                    this));
        // The tick box is a push button whose text carries the box glyph. A click only asks the
        // controller to toggle; the text changes when verificationConfirmed notifies refresh.
        m_box = new QPushButton(this);
        m_box->setObjectName(QStringLiteral("odVerifyBox"));
        m_box->setProperty("odRow", true);
        connect(m_box, &QPushButton::clicked, this, [this] { m_c->toggleVerificationConfirmed(); });
        body()->addWidget(m_box);
        closeOnSave(&OrderDetailController::saveVerificationDialog);
        m_bindings += m_c->verificationConfirmed.subscribe([this](bool) { refresh(); });
        refresh();
    }

private:
    void refresh()
    {
        m_box->setText((m_c->verificationConfirmed.value() ? QStringLiteral("\u2611  ") : QStringLiteral("\u2610  "))
                       + QStringLiteral("Is Customer Verified?"));
    }
    QPushButton* m_box = nullptr;
};

} // namespace

// The controller is not known yet: until attach() is called m_controller is empty, and the three
// dialog openers return without showing anything. Staff picking, calls, maps and modification do
// not need it.
OrderDetailDialogsOnScreen::OrderDetailDialogsOnScreen(fw::Navigator* navigator, bool desktop)
    : m_navigator(navigator),
      m_desktop(desktop)
{}

namespace {
// The name becomes the pop-up's name with the navigator; the desktop flag affects nothing but the
// corner or edge it is placed at.
fw::PopupOptions odPopup(bool desktop, const QString& name)
{
    fw::PopupOptions options;
    options.placement = desktop ? fw::Placement::BottomRight : fw::Placement::Bottom;
    options.name = name;
    return options;
}
} // namespace

// Returns at once if the navigator or the controller is gone, so a caller cannot tell that from a
// pop-up that was opened and closed. The locked pointer lives in the coroutine, which keeps the
// controller alive until the pop-up ends. The name and the maker are taken by value so they
// outlast the caller's arguments.
template <class MakeDialog>
QCoro::Task<void> OrderDetailDialogsOnScreen::openOverOrder(QString name, MakeDialog makeDialog)
{
    auto c = m_controller.lock();
    if (!m_navigator || !c)
        co_return;
    auto handle = m_navigator->openDialog(
        [c, makeDialog](const fw::RouteContext& ctx) -> QWidget* { return makeDialog(c, ctx.dialog()); },
        odPopup(m_desktop, name));
    co_await handle.result();
}

// The maker captures its own copy of the entry, and the dialog takes another, so neither depends
// on this call's parameter.
QCoro::Task<void> OrderDetailDialogsOnScreen::openChangeStatusDialog(OrderStatusEntry entry)
{
    auto opening = openOverOrder(QStringLiteral("/order-detail/change-status"), [entry](const auto& c, const auto& dialog) {
        return new ChangeStatusDialog(c, entry, dialog);
    });
    co_await std::move(opening);
}

// The controller's rejectionReasons must be filled before this call, because the dialog creates
// its rows only while it is being built.
QCoro::Task<void> OrderDetailDialogsOnScreen::openReasonDialog()
{
    auto opening = openOverOrder(QStringLiteral("/order-detail/reason"),
                                 [](const auto& c, const auto& dialog) { return new ReasonDialog(c, dialog); });
    co_await std::move(opening);
}

// The customer's name and phone must likewise be on the controller beforehand, as the dialog does
// not watch them.
QCoro::Task<void> OrderDetailDialogsOnScreen::openVerificationDialog()
{
    auto opening = openOverOrder(QStringLiteral("/order-detail/verification"),
                                 [](const auto& c, const auto& dialog) { return new VerificationDialog(c, dialog); });
    co_await std::move(opening);
}

// The choice between page and pop-up follows the platform flag and not m_desktop, which only
// places the dialogs above. An empty result also comes back when the navigator is gone, so callers
// should treat it as nobody picked.
QCoro::Task<std::optional<User>> OrderDetailDialogsOnScreen::pickStaff(QString picker, QString businessId)
{
    if (!m_navigator)
        co_return std::nullopt;
    // The phone layout gives the order out from the picker's own page, a large screen from a pop-up.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        auto onPage = StaffPickers::pickOnPage(m_navigator, picker, businessId);
        const std::optional<User> picked = co_await std::move(onPage);
        co_return picked;
    }
    auto picking = StaffPickers::pick(m_navigator, picker, businessId);
    const std::optional<User> picked = co_await std::move(picking);
    co_return picked;
}

// Works without the navigator and the controller held here; the order is moved on, as this
// coroutine owns its copy.
QCoro::Task<void> OrderDetailDialogsOnScreen::openForModification(Order order)
{
    co_await NavHandlingUtils::goToPointOfSaleForModification(std::move(order));
}

void OrderDetailDialogsOnScreen::callPhone(QString number)
{
    // The dialler's launch is not reported to the user.
    if (UrlUtils::makePhoneCall(number))
        qCWarning(lcBusiness) << "OrderDetail: no program took the call link";
}

void OrderDetailDialogsOnScreen::openMapDirections(double latitude, double longitude)
{
    // The result holds a message only on failure, and unlike a failed call that message is shown
    // to the user.
    if (const auto failure = UrlUtils::openMap(latitude, longitude))
        fw::toastError(*failure);
}
