/*
 * Lets the user choose a status for the current order, with a person for the options that assign
 * it, and closes the pop-up with the status the controller confirms. The choice lives in the
 * checkout controller: a chip writes it there, and refresh() reads it back to set the checks and
 * the person row. The constructor resets that state before building anything. The phone's variant
 * differs only in its width, and openChangeStatusDialog picks the variant and its placement.
 */
#include "app/modules/pos/item_listings/widgets/pos_change_status_dialog.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

PosChangeStatusDialog::PosChangeStatusDialog(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen,
                                             OrderStatusEntry entry, fw::DialogHandle handle, QWidget* parent)
    : QWidget(parent),
      m_screen(std::move(screen)),
      m_entry(std::move(entry)),
      m_handle(std::move(handle))
{
    setObjectName(QStringLiteral("posChangeStatusDialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setMinimumWidth(380);
    // Goes through m_screen because the screen parameter has been moved from by now.
    PosCheckoutBaseController& checkout = m_screen->checkout();
    checkout.resetStatusDialog();
    // The options are judged against the order as it is now; the chips are not rebuilt while the
    // dialog is open.
    const Order& order = m_screen->currentOrder();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 18);
    column->setSpacing(12);
    column->addLayout(pos_ui::panelTitleRow(this, QStringLiteral("Change Status"), 1.2, QStringLiteral("posChangeStatusClose"),
                                            [this] { m_handle.close(); }));

    auto* plain = new QGridLayout;
    plain->setSpacing(8);
    // Counts the options shown, not those looped over, so a hidden one leaves no hole in the two
    // columns: the third one shown has shown = 2 and goes to row 1, column 0.
    int shown = 0;
    for (const OrderStatusOption& option : m_entry.radioButtonOptions) {
        if (!OrderStatusOptionsResolver::optionCanShown(option, order))
            continue;
        plain->addWidget(chip(option, false, this), shown / 2, shown % 2);
        ++shown;
    }
    column->addLayout(plain);

    // Points into m_entry and is used only inside this constructor; chip() copies the option it is
    // given.
    std::vector<const OrderStatusOption*> assignments;
    for (const OrderStatusOption& option : m_entry.orderAssignmentOptions) {
        // An empty permission name means the assignment needs none, so only the check against the
        // order applies.
        const QString permission = OrderStatusOptionsResolver::assignmentPermission(option.selectRoleFromFunction);
        if (OrderStatusOptionsResolver::optionCanShown(option, order)
            && (permission.isEmpty() || m_screen->hasTaskPermission(permission)))
            assignments.push_back(&option);
    }
    if (!assignments.empty()) {
        auto* heading = new QLabel(QStringLiteral("Assign Order"), this);
        heading->setTextFormat(Qt::PlainText);
        column->addWidget(heading);
        for (const OrderStatusOption* option : assignments)
            column->addWidget(chip(*option, true, this));
        // Exists only when there is at least one assignment option, which is why refresh() tests
        // the pointer.
        m_assignRow = new QPushButton(this);
        m_assignRow->setObjectName(QStringLiteral("posAssignPersonButton"));
        connect(m_assignRow, &QPushButton::clicked, this, [this] {
            // Read at the moment of the click, as another assignment may have been chosen since
            // the button was made.
            const auto& option = m_screen->checkout().selectedAssignmentOption;
            if (option)
                fw::spawn(m_screen->selectStaff(option->selectRoleFromFunction), QStringLiteral("pos.staff"));
        });
        column->addWidget(m_assignRow);
    }

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("posChangeStatusSave"));
    save->setDefault(true);
    save->setMinimumHeight(40);
    // The local button hides the method's name, hence the explicit this.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    column->addWidget(save);

    m_bindings += checkout.selectedStatus.subscribe([this](const QString&) { refresh(); });
    m_bindings += checkout.selectedPersonLabel.subscribe([this](const QString&) { refresh(); });
    const AppColors& colours = AppColors::instance();
    // The fourth colour is written with its alpha; a plain name() would drop the 0.12 and fill the
    // checked chip with solid brand colour.
    setStyleSheet(
        QStringLiteral("#posChangeStatusDialog { background: %1; border-radius: 14px; }"
                       "QPushButton[statusChip=\"true\"] { padding: 8px 12px; border: 1px solid %2; border-radius: 10px;"
                       " background: %1; text-align: left; }"
                       "QPushButton[statusChip=\"true\"]:checked { border: 2px solid %3; background: %4; }"
                       "#posAssignPersonButton { padding: 8px 12px; border: 1px solid %2; border-radius: 10px;"
                       " text-align: left; }"
                       "#posChangeStatusSave { background: %3; color: white; border: none; border-radius: 10px;"
                       " font-weight: 600; }")
            .arg(colours.cardSurface.name(), colours.borderSoft.name(), AppColors::primary().name(),
                 colourAtOpacity(AppColors::primary(), 0.12).name(QColor::HexArgb)));
    refresh();
}

PosChangeStatusDialog::~PosChangeStatusDialog() = default;

QAbstractButton* PosChangeStatusDialog::chip(const OrderStatusOption& option, bool assignment, QWidget* parent)
{
    // A button takes a single "&" as a shortcut mark, so "Pick & Pack" has to be passed as "Pick
    // && Pack" to show its ampersand.
    auto* button = new QPushButton(QString(option.title).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setObjectName(QStringLiteral("posStatusOption_") + option.changeStatusTo);
    // The style sheet finds the chips by this property. It is set before the sheet is applied, so
    // the rule matches from the start.
    button->setProperty("statusChip", true);
    button->setCheckable(true);
    button->setMinimumHeight(38);
    connect(button, &QPushButton::clicked, this, [this, option, assignment] {
        if (assignment)
            m_screen->checkout().chooseAssignmentOption(option);
        else
            m_screen->checkout().chooseStatusOption(option);
        // A checkable button flips itself when clicked, so a second tap on the chosen chip would
        // uncheck it; this sets the check from the controller's status again. It also picks up
        // selectedAssignmentOption, which has no subscription here.
        refresh();
    });
    m_chips.emplace_back(button, option.changeStatusTo);
    return button;
}

void PosChangeStatusDialog::refresh()
{
    const PosCheckoutBaseController& checkout = m_screen->checkout();
    // The check depends on the target status alone, so chips that lead to the same status are
    // checked together.
    for (const auto& [button, status] : m_chips)
        button->setChecked(status == checkout.selectedStatus.value());
    if (!m_assignRow)
        return;
    const auto& option = checkout.selectedAssignmentOption;
    // The person row belongs to the assignment option only while its status is the selected one.
    // Choosing a plain option with another status hides it, even if the assignment option is still
    // set.
    const bool show = option && option->changeStatusTo == checkout.selectedStatus.value();
    // isVisibleTo(this) leaves out whether the dialog itself is on screen; isVisible() would be
    // false until it is shown.
    const bool changed = m_assignRow->isVisibleTo(this) != show;
    m_assignRow->setVisible(show);
    // Shows the option's own label until a person's label is set.
    if (show)
        m_assignRow->setText(
            (checkout.selectedPersonLabel.value().isEmpty() ? option->labelText : checkout.selectedPersonLabel.value())
            + QStringLiteral("   ›"));
    if (changed)
        fitToContents();
}

void PosChangeStatusDialog::fitToContents()
{
    // The pop-up was sized to what it held when it opened, from the bottom right corner. When the
    // person row comes or goes it grows or shrinks upwards, so no row is ever drawn over another.
    QWidget* host = parentWidget();
    if (!host || !layout())
        return;
    // Makes the layout take in the row just shown or hidden, so the size hint below is current.
    layout()->activate();
    const QRect old = geometry();
    // The width stays; only the height follows the rows.
    const QSize hint = sizeHint()
                           .expandedTo(minimumSize())
                           .expandedTo(minimumSizeHint())
                           .expandedTo(QSize(old.width(), 0))
                           .boundedTo(host->size());
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. A dialog at top 300
    // and 300 high has its lower edge at 600; growing to 344 moves the top to 256 and leaves that
    // edge in place. The floor of 0 keeps the top left corner within the host.
    setGeometry(QRect(QPoint(std::max(0, old.right() + 1 - hint.width()), std::max(0, old.bottom() + 1 - hint.height())), hint));
}

void PosChangeStatusDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once; the flag lets the entrance play the first time only.
    if (!m_risen) {
        m_risen = true;
        dialog_parts::playEntrance(this, dialog_parts::Entrance::SlideFromBottom, fw::Millis{300}, QEasingCurve::OutCubic);
    }
}

void PosChangeStatusDialog::save()
{
    const std::optional<QString> target = m_screen->checkout().confirmStatusSelection(m_entry);
    // Without a confirmed status the dialog stays open and the choice is kept for another try.
    if (target)
        m_handle.close(*target);
}

namespace {

// The phone's: as wide as most of the window, rising from the bottom edge once.
class PhoneChangeStatusDialog final : public PosChangeStatusDialog {
public:
    using PosChangeStatusDialog::PosChangeStatusDialog;

    QSize sizeHint() const override
    {
        QSize hint = PosChangeStatusDialog::sizeHint();
        // 92% of the host, but not below the minimum of 380: a host of 800 gives 736, one of 400
        // gives 368 and so 380. fitToContents() calls this override too, so the width holds when
        // the height changes.
        if (const QWidget* host = parentWidget())
            hint.setWidth(std::max(minimumWidth(), host->width() * 92 / 100));
        return hint;
    }

};

} // namespace

fw::DialogHandle openChangeStatusDialog(std::shared_ptr<PointOfSaleSelectItemsListingWebController> screen,
                                        OrderStatusEntry entry, StatusDialogPlace place)
{
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/pos/change-status");
    const bool phone = place == StatusDialogPlace::Phone;
    // BottomRight matches the corner that fitToContents() holds still when the height changes.
    popup.placement = phone ? fw::Placement::Bottom : fw::Placement::BottomRight;
    return dialog_parts::openRootDialog(
        [screen = std::move(screen), entry = std::move(entry), phone](const fw::RouteContext& ctx) -> QWidget* {
            // The captures are copied into the dialog and not moved, so the builder still holds
            // them after a call.
            if (phone)
                return new PhoneChangeStatusDialog(screen, entry, ctx.dialog());
            return new PosChangeStatusDialog(screen, entry, ctx.dialog());
        },
        std::move(popup));
}
