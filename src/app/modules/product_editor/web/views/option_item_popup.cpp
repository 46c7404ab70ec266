/*
 * Shows one option item in a form and gives the edited values back to whoever awaits the opener.
 * The opener builds the pop-up through the navigator and suspends until it closes; Save checks the
 * typed texts and closes with a value, while Cancel, the back arrow and the cross close without
 * one. Texts live in the form fields and the two flags in plain members, so rearranging the
 * widgets loses nothing typed. The constructor creates each widget once, and one arranging step
 * places them in one or two columns, again when the window's width crosses the limit.
 */
#include "app/modules/product_editor/web/views/option_item_popup.h"

#include "app/base/typed_value.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/layout/titles_with_close.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/theme/app_colors.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/web/views/editor_label.h"
#include "framework/form_field.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The pop-up for one option item: name, price, quantity, description and the two flags.
class OptionItemPopup final : public QWidget {
public:
    // The order matters: the form fields get their texts and rules first, the inputs are then
    // built on them, and arrange() comes last because it needs each input, row and button to
    // exist. `windowWidth` serves for this first layout only; later ones read the parent's width.
    OptionItemPopup(const OptionItem& item, bool editing, bool fullPage, int windowWidth, fw::DialogHandle handle,
                    QWidget* parent = nullptr)
        : QWidget(parent),
          m_fullPage(fullPage)
    {
        setObjectName(QStringLiteral("optionItemPopup"));
        // Opened over the group editor: a card of its own, so the editor's texts do not show
        // through; on a page, the page's own background.
        kit::drawAsCard(this, m_fullPage ? 0 : 14);
        // The item as editable texts and flags. Save fills the same type from the fields, so both
        // directions go through OptionItemPopupInput.
        const OptionItemPopupInput start = OptionItemPopupInput::from(item);
        m_name.text.set(start.displayName);
        m_name.setRequired(true, QStringLiteral("This field is required"));
        m_price.text.set(start.price);
        // Whole rupees typed as they stand: a fraction, a sign or a price past the largest is
        // refused when saved, never stripped to another price.
        typed::AmountRule priceRule;
        // The same limit goes to the typing filter below, so the rule and the filter have to
        // change together.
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
            // The formatter is tied to the field it is made for, hence one for each field instead
            // of one shared by both.
            field->addFormatter(kit::asFieldFormatter(
                *field, kit::InputType::maxValueFilter(double(AddUpdateOptionGroupWithItemsWebController::kMaxValue), false, 0)));
        }
        m_description.text.set(start.description);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout* column = outer;
        QMargins margins(20, 18, 20, 18);
        if (m_fullPage) {
            // A page of its own: the same content, scrolling when the phone is short.
            column = nullptr;
            // The scrolled column takes margins and spacing here and hands its inner layout back
            // through `column`; all that follows is added there, not to `outer`.
            outer->addWidget(kit::scrolledColumn(this, margins, 12, column));
        } else {
            column->setContentsMargins(margins);
            column->setSpacing(12);
        }
        // The head: the back arrow on a page, the tuning mark in the dialog; then the title on at
        // most two lines, and in the dialog the close cross at the end.
        auto* head = new QHBoxLayout();
        head->setSpacing(10);
        auto* titles = new QVBoxLayout();
        auto* heading = new CustomText(OptionItemPopupInput::title(item, editing),
                                       {.fontWeight = 600, .maxLines = 2, .overflow = TextOverflow::Ellipsis}, this);
        heading->setObjectName(QStringLiteral("optionItemTitle"));
        titles->addWidget(heading);
        if (m_fullPage) {
            auto* back = new AppBarIconButton(appbaricons::arrowBack, 24, 8, [] { return AppColors::instance().black; }, this);
            back->setObjectName(QStringLiteral("optionItemBack"));
            // The handle is captured by copy, as the constructor's parameter is gone by the time
            // of the click. Closing with no value leaves the caller of open() without a result.
            QObject::connect(back, &QAbstractButton::clicked, this, [handle] { handle.close(); });
            head->addWidget(back, 0, Qt::AlignTop);
            head->addLayout(titles, 1);
        } else {
            auto* mark = new AppIconWell(MaterialIcon::tune, 32, 20, true, false, std::nullopt, this);
            mark->setObjectName(QStringLiteral("optionItemMark"));
            head->addWidget(mark, 0, Qt::AlignTop);
            QPushButton* closeCross = kit::titlesWithClose(head, titles, QStringLiteral("optionItemClose"), this);
            QObject::connect(closeCross, &QPushButton::clicked, this, [handle] { handle.close(); });
        }
        column->addLayout(head);
        // Kept because arrange() looks the three grids up in this column and swaps them in place.
        m_column = column;
        // An empty grid that only marks the place of the fields between the head and the flags;
        // arrange() replaces it before anything is shown. The flag and button grids start the same
        // way.
        m_fields = new QGridLayout();
        // The inputs are made in the order name, description, price, quantity, the order arrange()
        // places them in. Qt moves the keyboard focus in order of creation by default, so Tab
        // follows what is seen.
        m_nameField = new kit::TextInputField(
            m_name, {.name = QStringLiteral("optionItemName"), .labelText = QStringLiteral("Display Name")}, this);
        m_descriptionField = new kit::TextInputField(
            m_description, {.name = QStringLiteral("optionItemDescription"), .labelText = QStringLiteral("Description")}, this);
        m_priceField = new kit::TextInputField(m_price,
                                               {.name = QStringLiteral("optionItemPrice"),
                                                .labelText = QStringLiteral("Price"),
                                                .prefixText = QStringLiteral("PKR-  ")},
                                               this);
        m_quantityField = new kit::TextInputField(
            m_quantity, {.name = QStringLiteral("optionItemQuantity"), .labelText = QStringLiteral("Quantity")}, this);
        column->addLayout(m_fields);
        // The two flags as switch rows: a tap anywhere on a row flips it.
        m_available = start.isAvailable;
        m_free = start.isFree;
        m_flags = new QGridLayout();
        // The row keeps a reference to the member it is given, so the flag must be set before this
        // call and live as long as the row.
        m_availableRow = flagRow(QStringLiteral("Available"), QStringLiteral("optionItemAvailable"), m_available);
        m_freeRow = flagRow(QStringLiteral("Is Free"), QStringLiteral("optionItemFree"), m_free);
        column->addLayout(m_flags);
        m_buttons = new QGridLayout();
        CustomButtonOptions cancelLook = actionButtonLook(false);
        // The button's own width rule stays off, since arrange() sets the width policy for each
        // layout.
        cancelLook.expandWidth = false;
        m_cancel = new CustomButtonNew(
            QStringLiteral("Cancel"), [handle] { handle.close(); }, cancelLook, this);
        m_cancel->setObjectName(QStringLiteral("optionItemCancel"));
        CustomButtonOptions saveLook = actionButtonLook(true);
        saveLook.expandWidth = false;
        m_save = new CustomButtonNew(
            QStringLiteral("Save"),
            [this, item, handle] {
                // Reads the fields and flags afresh at each press, so a second try after a refusal
                // sees the corrected texts.
                OptionItemPopupInput typed;
                typed.displayName = m_name.text.value();
                typed.description = m_description.text.value();
                typed.price = m_price.text.value();
                typed.quantity = m_quantity.text.value();
                typed.isAvailable = m_available;
                typed.isFree = m_free;
                // The result holds either a refusal text or the finished value. `item` is the copy
                // the pop-up was opened with, not what has been typed since.
                auto checked = typed.check(item);
                if (const QString* refusal = std::get_if<QString>(&checked)) {
                    // The pop-up stays open after a refusal, with everything typed still in its
                    // fields.
                    SnackBarHelper::error(*refusal);
                    return;
                }
                // Closing with the value is what resumes open(), which passes it on to its caller.
                handle.close(std::get<OptionItemPopupValue>(checked));
            },
            saveLook, this);
        m_save->setObjectName(QStringLiteral("optionItemSave"));
        column->addLayout(m_buttons);
        if (m_fullPage)
            column->addStretch(1);
        // Must stay the last step: until it runs, the inputs, flag rows and buttons are in no
        // layout.
        arrange(optionItemPopupCompact(m_fullPage, windowWidth));
    }

    bool isCompact() const { return m_compact; }

    // A page takes the layout's natural size. The dialog fixes its width first and derives the
    // height from it, because text that wraps needs more height at a smaller width. Without a
    // parent it assumes a window of 1280, which gives a width of 666.
    QSize sizeHint() const override
    {
        const QSize natural = QWidget::sizeHint();
        if (m_fullPage)
            return natural;
        const int window = parentWidget() ? parentWidget()->width() : 1280;
        const int width = optionItemDialogWidth(window);
        return {width, layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : natural.height()};
    }

protected:
    // The opener creates the pop-up without a parent, so the window to watch is known only when it
    // is put into one. Qt keeps a single entry when the same filter is installed again, so
    // repeated parent changes do not double the calls.
    bool event(QEvent* event) override
    {
        // The window may be resized under the dialog: the layout follows its width.
        if (event->type() == QEvent::ParentChange && parentWidget())
            parentWidget()->installEventFilter(this);
        return QWidget::event(event);
    }
    // arrange() runs inside the condition and answers true only when the form changes. Narrowing
    // from 800 to 480 switches to one column and places the dialog again, its 520 cut to the
    // window's 480; going on to 450 changes nothing here. A page is compact at any width, so it
    // never gets that far. The event is passed on in each case.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize
            && arrange(optionItemPopupCompact(m_fullPage, parentWidget()->width())) && !m_fullPage) {
            // Placed for the other layout: take this one's height, still centred over the window.
            QRect placed(QPoint(0, 0), sizeHint().boundedTo(parentWidget()->size()));
            // The parent's rect() starts at 0,0, the same coordinates setGeometry() uses for a
            // child.
            placed.moveCenter(parentWidget()->rect().center());
            setGeometry(placed);
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // One column, flags stacked and both buttons full width (Cancel above Save); or the wide
    // form: the fields two by two, the flags side by side and the buttons at the right end.
    // Whether the layout changed.
    bool arrange(bool compact)
    {
        // m_compact starts as false, so without m_arranged a first call for the wide form would
        // return here and place nothing.
        if (compact == m_compact && m_arranged)
            return false;
        m_arranged = true;
        m_compact = compact;
        // Fresh grids: a grid keeps the rows and columns it once had.
        for (QGridLayout** grid : {&m_fields, &m_flags, &m_buttons}) {
            // The position is read before the delete, since a deleted layout leaves its parent;
            // the new grid then goes back between the same neighbours.
            const int at = m_column->indexOf(*grid);
            // Deleting a layout does not delete the widgets in it: they are children of the pop-up
            // and are placed again below.
            delete *grid;
            *grid = new QGridLayout();
            (*grid)->setSpacing(12);
            m_column->insertLayout(at, *grid);
        }
        QWidget* const fields[] = {m_nameField, m_descriptionField, m_priceField, m_quantityField};
        // Price, at i = 2, lands in row 2, column 0 when compact and in row 1, column 0 when wide;
        // quantity, at i = 3, in row 3, column 0 or row 1, column 1.
        for (int i = 0; i < 4; ++i)
            m_fields->addWidget(fields[i], compact ? i : i / 2, compact ? 0 : i % 2);
        m_flags->addWidget(m_availableRow, 0, 0);
        m_flags->addWidget(m_freeRow, compact ? 1 : 0, compact ? 0 : 1);
        if (!compact) {
            // Only the wide form stretches column 1; in the compact one that column is empty and
            // would still claim half the width.
            m_fields->setColumnStretch(1, 1);
            m_flags->setColumnStretch(1, 1);
        }
        m_fields->setColumnStretch(0, 1);
        m_flags->setColumnStretch(0, 1);
        for (CustomButtonNew* button : {m_cancel, m_save}) {
            // Both values are set in both forms, as the buttons outlive the grids: a minimum of
            // 140 left from the wide form would otherwise stay on in the compact one.
            button->setSizePolicy(compact ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
            button->setMinimumWidth(compact ? 0 : (button == m_cancel ? 120 : 140));
        }
        if (compact) {
            m_buttons->addWidget(m_cancel, 0, 0);
            m_buttons->addWidget(m_save, 1, 0);
            m_buttons->setColumnStretch(0, 1);
        } else {
            // The empty stretching column pushes both buttons to the right. The grid owns this
            // spacer, so it goes with the grid at the next change of form.
            m_buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
            m_buttons->addWidget(m_cancel, 0, 1);
            m_buttons->addWidget(m_save, 0, 2);
            m_buttons->setColumnStretch(0, 1);
        }
        // Tells the layout around the pop-up that its size hint may have changed.
        updateGeometry();
        return true;
    }

    // A bordered row with the flag's name and, at its end, a small switch in the brand colour.
    SwitchTile* flagRow(const QString& label, const QString& name, bool& flag)
    {
        // The callback needs the row, which does not exist until its constructor returns, so it
        // holds a shared slot that is filled just afterwards.
        auto made = std::make_shared<SwitchTile*>(nullptr);
        auto* row = new SwitchTile(
            label, QString(), flag,
            [&flag, made](bool on) {
                // The member is what Save reads and the switch is what the user sees; both are set
                // here so that they agree.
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

    const bool m_fullPage;
    bool m_compact = false;
    bool m_arranged = false;
    bool m_available = true;
    bool m_free = false;
    // The inputs are built on these fields, which hold the texts, the rules and the formatters.
    fw::FormField m_name, m_price, m_quantity, m_description;
    QVBoxLayout* m_column = nullptr;
    QGridLayout* m_fields = nullptr;
    QGridLayout* m_flags = nullptr;
    QGridLayout* m_buttons = nullptr;
    QWidget* m_nameField = nullptr;
    QWidget* m_descriptionField = nullptr;
    QWidget* m_priceField = nullptr;
    QWidget* m_quantityField = nullptr;
    SwitchTile* m_availableRow = nullptr;
    SwitchTile* m_freeRow = nullptr;
    CustomButtonNew* m_cancel = nullptr;
    CustomButtonNew* m_save = nullptr;
};

// Holds the navigator without owning it, so the navigator has to outlive this opener.
class DialogItemPopups final : public OptionItemPopupOpener {
public:
    DialogItemPopups(fw::Navigator* navigator, bool fullPage) : m_navigator(navigator), m_fullPage(fullPage) {}
    // Only whether `editIndex` is set matters here, for the title; the index itself is not passed
    // on, so putting the result in its place is up to the caller. The item is taken by value, so
    // it stays valid while the coroutine is suspended.
    QCoro::Task<std::optional<OptionItemPopupValue>> open(OptionItem item, QString, std::optional<int> editIndex) override
    {
        fw::PopupOptions options;
        // A click beside the dialog does not close it, so typed values are not lost by a slip.
        options.barrierDismissible = false;
        options.name = QStringLiteral("/option-item");
        if (m_fullPage)
            options.placement = fw::Placement::Fill;
        const QWidget* window = QApplication::activeWindow();
        // There is no active window while the application is out of focus; 1280 then selects the
        // wide form, unless it is a page.
        const int windowWidth = window ? window->width() : 1280;
        auto opened = m_navigator->openDialog<OptionItemPopupValue>(
            [item, editing = editIndex.has_value(), fullPage = m_fullPage, windowWidth](const fw::RouteContext& ctx) -> QWidget* {
                return new OptionItemPopup(item, editing, fullPage, windowWidth, ctx.dialog());
            },
            std::move(options));
        auto outcome = co_await opened;
        co_return outcome.value;
    }
    QCoro::Task<bool> confirmDelete() override
    {
        // The callback is empty because the answer is read from the outcome below.
        auto handle = PopDialog::confirmationDialog(
            QStringLiteral("Are you sure you want to delete this option item?"), [] {}, QStringLiteral("Yes, Delete"),
            QStringLiteral("Confirmation"));
        auto outcome = co_await handle.outcome<DialogChoice>();
        // Only an explicit yes counts: a dialog closed without a choice has no value and means no.
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    }

private:
    fw::Navigator* m_navigator;
    bool m_fullPage;
};

} // namespace

int optionItemDialogWidth(int windowWidth)
{
    // A window of 1280 gives 665.6, rounded to 666; 900 gives 468, raised to 520; 1600 gives 832,
    // cut to 720.
    return std::clamp(int(std::lround(windowWidth * 0.52)), 520, 720);
}

bool optionItemPopupCompact(bool fullPage, int windowWidth)
{
    // The limit itself is wide: 499 gives one column, 500 gives two.
    return fullPage || windowWidth < 500;
}

std::shared_ptr<OptionItemPopupOpener> optionItemDialogs(fw::Navigator* navigator, bool fullPage)
{
    return std::make_shared<DialogItemPopups>(navigator, fullPage);
}
