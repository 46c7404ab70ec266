#include "app/modules/product_editor/web/views/option_item_popup.h"

#include "app/base/typed_value.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/titles_with_close.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/web/views/editor_label.h"
#include "framework/form_field.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The pop-up for one option item: name, price, quantity, description and the two flags.
class OptionItemPopup final : public QWidget {
public:
    OptionItemPopup(const OptionItem& item, bool editing, fw::DialogHandle handle, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("optionItemPopup"));
        setMinimumWidth(kNarrowest);
        // Opened over the group editor: a card of its own, so the editor's texts do not show through.
        kit::drawAsCard(this, 14);
        const OptionItemPopupInput start = OptionItemPopupInput::from(item);
        m_name.text.set(start.displayName);
        m_name.setRequired(true, QStringLiteral("This field is required"));
        m_price.text.set(start.price);
        // Whole rupees typed as they stand: a fraction, a sign or a price past the largest is
        // refused when saved, never stripped to another price.
        typed::AmountRule priceRule;
        priceRule.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue;
        typed::makeAmountField(m_price, priceRule);
        m_quantity.text.set(start.quantity);
        // A count as typed: "2.5" or a sign is refused when saved, never read as 25.
        typed::CountRule quantityRule;
        quantityRule.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue;
        typed::makeCountField(m_quantity, quantityRule);
        // Only digits get in, typed or pasted, up to the largest number the group takes. Both are
        // marked required; Save's own checks say what is missing.
        for (fw::FormField* field : {&m_price, &m_quantity}) {
            field->setRequired(true, QStringLiteral("This field is required"));
            field->addFormatter(kit::asFieldFormatter(
                *field, kit::InputType::maxValueFilter(double(AddUpdateOptionGroupWithItemsWebController::kMaxValue), false, 0)));
        }
        m_description.text.set(start.description);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 18, 20, 18);
        column->setSpacing(12);
        // The head: the tuning mark, the title on at most two lines, the close cross at the end.
        auto* head = new QHBoxLayout();
        head->setSpacing(10);
        auto* mark = new AppIconWell(MaterialIcon::tune, 32, 20, true, false, std::nullopt, this);
        mark->setObjectName(QStringLiteral("optionItemMark"));
        head->addWidget(mark, 0, Qt::AlignTop);
        auto* titles = new QVBoxLayout();
        auto* heading = new CustomText(OptionItemPopupInput::title(item, editing),
                                       {.fontWeight = 600, .maxLines = 2, .overflow = TextOverflow::Ellipsis}, this);
        heading->setObjectName(QStringLiteral("optionItemTitle"));
        titles->addWidget(heading);
        QPushButton* closeCross = kit::titlesWithClose(head, titles, QStringLiteral("optionItemClose"), this);
        QObject::connect(closeCross, &QPushButton::clicked, this, [handle] { handle.close(); });
        column->addLayout(head);
        auto* first = new QHBoxLayout();
        first->addWidget(new kit::TextInputField(
            m_name, {.name = QStringLiteral("optionItemName"), .labelText = QStringLiteral("Display Name")}, this));
        first->addWidget(new kit::TextInputField(
            m_description, {.name = QStringLiteral("optionItemDescription"), .labelText = QStringLiteral("Description")}, this));
        column->addLayout(first);
        auto* second = new QHBoxLayout();
        second->addWidget(new kit::TextInputField(m_price,
                                                  {.name = QStringLiteral("optionItemPrice"),
                                                   .labelText = QStringLiteral("Price"),
                                                   .prefixText = QStringLiteral("PKR-  ")},
                                                  this));
        second->addWidget(new kit::TextInputField(
            m_quantity, {.name = QStringLiteral("optionItemQuantity"), .labelText = QStringLiteral("Quantity")}, this));
        column->addLayout(second);
        // The two flags as switch rows side by side: a tap anywhere on a row flips it.
        m_available = start.isAvailable;
        m_free = start.isFree;
        auto* flags = new QHBoxLayout();
        auto* available = flagRow(QStringLiteral("Available"), QStringLiteral("optionItemAvailable"), m_available);
        auto* free = flagRow(QStringLiteral("Is Free"), QStringLiteral("optionItemFree"), m_free);
        flags->addWidget(available, 1);
        flags->addWidget(free, 1);
        column->addLayout(flags);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        CustomButtonOptions cancelLook = actionButtonLook(false);
        cancelLook.expandWidth = false;
        auto* cancel = new CustomButtonNew(
            QStringLiteral("Cancel"), [handle] { handle.close(); }, cancelLook, this);
        cancel->setObjectName(QStringLiteral("optionItemCancel"));
        cancel->setMinimumWidth(120);
        buttons->addWidget(cancel);
        CustomButtonOptions saveLook = actionButtonLook(true);
        saveLook.expandWidth = false;
        auto* save = new CustomButtonNew(
            QStringLiteral("Save"),
            [this, item, handle] {
                OptionItemPopupInput typed;
                typed.displayName = m_name.text.value();
                typed.description = m_description.text.value();
                typed.price = m_price.text.value();
                typed.quantity = m_quantity.text.value();
                typed.isAvailable = m_available;
                typed.isFree = m_free;
                auto checked = typed.check(item);
                if (const QString* refusal = std::get_if<QString>(&checked)) {
                    SnackBarHelper::error(*refusal);
                    return;
                }
                handle.close(std::get<OptionItemPopupValue>(checked));
            },
            saveLook);
        save->setObjectName(QStringLiteral("optionItemSave"));
        save->setMinimumWidth(140);
        buttons->addWidget(save);
        column->addLayout(buttons);
    }

    QSize sizeHint() const override
    {
        const QSize natural = QWidget::sizeHint();
        const int window = parentWidget() ? parentWidget()->width() : 1280;
        const int width = optionItemDialogWidth(window);
        return {width, layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : natural.height()};
    }

private:
    static constexpr int kNarrowest = 520;

    // A bordered row with the flag's name and, at its end, a small switch in the brand colour.
    SwitchTile* flagRow(const QString& label, const QString& name, bool& flag)
    {
        auto made = std::make_shared<SwitchTile*>(nullptr);
        auto* row = new SwitchTile(
            label, QString(), flag,
            [&flag, made](bool on) {
                flag = on;
                (*made)->setValue(on);
            },
            this);
        *made = row;
        row->setObjectName(name);
        row->setBoxed(true);
        row->setSwitchAtEnd(true);
        row->setSwitchScale(0.72);
        return row;
    }

    bool m_available = true;
    bool m_free = false;
    fw::FormField m_name, m_price, m_quantity, m_description;
};

class DialogItemPopups final : public OptionItemPopupOpener {
public:
    explicit DialogItemPopups(fw::Navigator* navigator) : m_navigator(navigator) {}
    QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem item, QString, std::optional<int> editIndex) override
    {
        fw::PopupOptions options;
        options.barrierDismissible = false;
        options.name = QStringLiteral("/option-item");
        auto opened = m_navigator->openDialog<OptionItemPopupValue>(
            [item, editing = editIndex.has_value()](const fw::RouteContext& ctx) -> QWidget* {
                return new OptionItemPopup(item, editing, ctx.dialog());
            },
            std::move(options));
        auto outcome = co_await opened;
        co_return outcome.value;
    }
    QCoro::Task<bool> confirmDelete() override
    {
        auto handle = PopDialog::confirmationDialog(
            QStringLiteral("Are you sure you want to delete this option item?"), [] {}, QStringLiteral("Yes, Delete"),
            QStringLiteral("Confirmation"));
        auto outcome = co_await handle.outcome<DialogChoice>();
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    }

private:
    fw::Navigator* m_navigator;
};

} // namespace

int optionItemDialogWidth(int windowWidth)
{
    return std::clamp(int(std::lround(windowWidth * 0.52)), 520, 720);
}

std::shared_ptr<OptionItemPopupOpener> optionItemDialogs(fw::Navigator* navigator)
{
    return std::make_shared<DialogItemPopups>(navigator);
}
