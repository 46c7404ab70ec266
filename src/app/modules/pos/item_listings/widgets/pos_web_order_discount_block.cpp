/*
 * Draws the discount choice of an order and rebuilds itself whenever the chosen option changes. A
 * press on a radio goes to the controller, whose selectedDiscountOption then triggers redraw;
 * redraw clears the box and makes new radios plus the input that fits the option. The radios
 * therefore never change their own selection. Typed amounts and promo codes live in the
 * controller's fields, so they do not depend on the widgets that are thrown away, and focus is
 * carried over by object name.
 */
#include "app/modules/pos/item_listings/widgets/pos_web_order_discount_block.h"

#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_order_panel.h"
#include "app/modules/pos/shared/widgets/pos_discount_input_fields.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "l10n/app_translation.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace {

// The promo code field and its Apply button: side by side while the field still shows its whole
// hint, the button under the field in a narrower order panel (beside the open side menu), so the
// cashier never reads a cut "Enter Pr…".
class PromoCodeRow final : public QWidget {
public:
    // The row compares widths using the button's current width, so the button must have its fixed
    // width before the first resize.
    PromoCodeRow(kit::TextInputField* field, QWidget* apply, QWidget* parent = nullptr)
        : QWidget(parent),
          m_field(field),
          m_apply(apply)
    {
        setObjectName(QStringLiteral("promoCodeRow"));
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(int(customSizeScaler(8)));
        // The field takes all the spare width through its stretch of 1, while the button keeps its
        // own.
        m_layout->addWidget(field, 1);
        m_layout->addWidget(apply, 0, Qt::AlignRight);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The direction is decided anew at each resize from the event's new size. Setting the
        // direction it already has does nothing in QBoxLayout, so repeated resizes do not cause
        // extra layout work here.
        const bool sideBySide = event->size().width() >= sideBySideWidth();
        m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        QWidget::resizeEvent(event);
    }

private:
    // The hint's width, the field's icon, frame and padding around it, the gap and the button.
    int sideBySideWidth() const
    {
        const QLineEdit* input = m_field->input();
        // Measured with the input's own font and rounded up, so a fraction of a pixel cannot cut
        // the last letter. Without an input the hint counts as 0.
        const int hint = input ? int(std::ceil(QFontMetricsF(input->font()).horizontalAdvance(input->placeholderText()))) : 0;
        // At a scale of one, a hint of 140 needs 140 + 72 + 8 + 72 = 292: a row 292 wide stays
        // side by side, one of 291 puts the button below.
        return hint + int(customSizeScaler(72)) + m_layout->spacing() + m_apply->width();
    }

    kit::TextInputField* m_field;
    QWidget* m_apply;
    QBoxLayout* m_layout = nullptr;
};

} // namespace

// ---- CustomRadioButton ------------------------------------------------------------------------

CustomRadioButton::CustomRadioButton(int value, const QString& label, int groupValue, std::function<void(int)> onChanged,
                                     QWidget* parent)
    : QWidget(parent),
      m_value(value),
      m_label(label),
      m_groupValue(groupValue),
      m_onChanged(std::move(onChanged))
{
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus takes focus by Tab as well as by click, which the key handling and the focus
    // ring below depend on.
    setFocusPolicy(Qt::StrongFocus);
}

QSize CustomRadioButton::minimumSizeHint() const
{
    return sizeHint();
}

QSize CustomRadioButton::sizeHint() const
{
    const QFontMetricsF metrics(kitcards::cardFont(13, 500));
    // The 28 is the circle's 20 plus the gap of 8 that paintEvent leaves before the label, and the
    // 4 is slack. At a scale of one, a label 60.4 wide gives 92.4, rounded up to 93. Change these
    // numbers together with those in paintEvent, or labels get cut.
    return {int(std::ceil(customSizeScaler(28) + metrics.horizontalAdvance(m_label) + 4)),
            int(std::ceil(std::max(customSizeScaler(24), metrics.height())))};
}

void CustomRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal d = customSizeScaler(20);
    // Centred vertically: a height of 24 and a circle of 20 leave 2 above and below. The left edge
    // starts at 1 so that the pen is less likely to be clipped.
    const QRectF circle(1, (height() - d) / 2, d, d);
    if (isSelected()) {
        painter.setPen(QPen(AppColors::primary(), customSizeScaler(2)));
        painter.setBrush(AppColors::primary());
        painter.drawEllipse(circle);
        // The inset of 3 on each side matches the icon size of d - 6, so a circle of 20 holds a
        // check of 14 without scaling.
        painter.drawPixmap(circle.adjusted(3, 3, -3, -3).toRect(),
                           materialicons::pixmap(MaterialIcon::checkCircle, int(d - 6), Qt::white, devicePixelRatioF()));
    } else {
        painter.setPen(QPen(pos_ui::kMutedText.now(), customSizeScaler(2)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    painter.setFont(kitcards::cardFont(13, 500));
    painter.setPen(pos_ui::kStrongText.now());
    const QRectF label(d + customSizeScaler(8), 0, width() - d - customSizeScaler(8), height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_label);
    if (hasFocus())
        kit::paintFocusRing(painter, QRectF(rect()), 4);
}

void CustomRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The release has to fall inside the widget, so dragging off before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
}

void CustomRadioButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    // Other keys go to the base class, which ignores them and lets the parent widget have them.
    QWidget::keyPressEvent(event);
}

// Reports the value and leaves m_groupValue alone; the owner shows the new selection by making new
// radios. The callback can cause this radio to be replaced, so nothing here touches it afterwards.
// Pressing the selected option again reports nothing.
void CustomRadioButton::choose()
{
    if (!isSelected() && m_onChanged)
        m_onChanged(m_value);
}

// ---- PosWebOrderDiscountBlock -----------------------------------------------------------------

std::vector<CustomRadioButton*> discountOptionRadios(int selected, const std::function<void(int)>& onPick)
{
    const std::pair<int, QString> options[] = {{pos_order_panel::kNoDiscount, QStringLiteral("None")},
                                               {pos_order_panel::kPercentage, QStringLiteral("Discount %")},
                                               {pos_order_panel::kFixed, QStringLiteral("Fixed Price")},
                                               {pos_order_panel::kPromo, QStringLiteral("Promo Code")}};
    // The radios are made without a parent, so the caller owns them until it adds them to a
    // layout.
    std::vector<CustomRadioButton*> radios;
    for (const auto& [value, label] : options) {
        auto* radio = new CustomRadioButton(value, label, selected, onPick);
        // The value in the name makes it the same for each rebuild, which is how redraw finds the
        // radio that had the focus.
        radio->setObjectName(QStringLiteral("discountOption%1").arg(value));
        radios.push_back(radio);
    }
    return radios;
}

PosWebOrderDiscountBlock::PosWebOrderDiscountBlock(std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller,
                                                   const QString& fieldPrefix, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("pos_web_order_discount_block"), parent),
      m_prefix(fieldPrefix)
{
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(int(customSizeScaler(8)));
    // The subscription is a member, so it is kept as long as the block; the first drawing is the
    // explicit call after it.
    m_watch = m_controller->selectedDiscountOption.subscribe([this](const int&) { redraw(); });
    redraw();
}

void PosWebOrderDiscountBlock::redraw()
{
    PointOfSaleSelectItemsListingWebController& c = *m_controller;
    // Runs before the fields below are handed the controller's etPercentage, etFixedDiscount and
    // etPromoCode.
    c.ensurePosWebDiscountInputFields();
    // The radio the cashier was on keeps the focus when the block is drawn again.
    QWidget* focused = QApplication::focusWidget();
    // The name is noted before the old widgets are cleared. It stays empty when the focus is
    // outside this block, so a rebuild caused from elsewhere does not steal it.
    const QString focusName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    for (QWidget* old : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        old->hide();
    // The old widgets were hidden first because they can outlive this call as children of the
    // block; the focus search at the end tells them from the new ones by that.
    kit_layout::clearLayout(m_box);
    const int option = c.selectedDiscountOption.value();

    // The four choices wrap to a second line in a narrow order panel rather than cut their labels.
    auto* radioRow = new QWidget(this);
    radioRow->setObjectName(QStringLiteral("discountOptions"));
    auto* radios = new kitcards::FlowLayout(int(customSizeScaler(16)), int(customSizeScaler(6)), radioRow);
    radios->setContentsMargins(0, 0, 0, 0);
    // The callback holds the controller by shared pointer and not the block, so it stays valid
    // while the block is rebuilding.
    for (CustomRadioButton* radio : discountOptionRadios(
             option, [controller = m_controller](int chosen) { controller->onDiscountButtonSelection(chosen); }))
        radios->addWidget(radio);
    m_box->addWidget(radioRow);

    // An empty prefix falls back to the controller's own, so the field names always start with
    // one.
    const QString fieldKey = m_prefix.isEmpty() ? PointOfSaleSelectItemsListingWebController::kDiscountFieldPrefix : m_prefix;
    const auto recompute = [controller = m_controller](const QString&) { controller->setUpOrderCalculations(); };
    // With no discount none of the three branches applies, and the radios stand alone.
    if (option == pos_order_panel::kPercentage)
        m_box->addWidget(
            PosDiscountInputFields::percentage(c.etPercentage, recompute, fieldKey + QStringLiteral("percentageDiscountField")));
    if (option == pos_order_panel::kFixed)
        m_box->addWidget(
            PosDiscountInputFields::fixed(c.etFixedDiscount, recompute, fieldKey + QStringLiteral("fixedDiscountField")));
    if (option == pos_order_panel::kPromo) {
        kit::TextInputField* promoField = PosDiscountInputFields::promo(
            c.etPromoCode, [controller = m_controller](const QString&) { controller->onPromoCodeTyped(); },
            fieldKey + QStringLiteral("promoCodeField"));
        CustomButtonOptions applyOptions;
        applyOptions.buttonHeight = int(customSizeScaler(44));
        applyOptions.expandWidth = false;
        const auto apply = [controller = m_controller] {
            // The click handler cannot wait for a coroutine, so the work is started on its own
            // under a name.
            fw::spawn(controller->applyPromoCode(), QStringLiteral("pos.applyPromo"));
        };
        auto* applyButton = new CustomButtonNew(TranslationKeys::textApply(), apply, applyOptions);
        applyButton->setObjectName(QStringLiteral("applyPromoButton"));
        applyButton->setFixedWidth(int(customSizeScaler(72)));
        m_box->addWidget(new PromoCodeRow(promoField, applyButton, this));
        auto* link = new QToolButton;
        link->setObjectName(QStringLiteral("selectPromoFromList"));
        link->setAutoRaise(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        link->setIcon(QIcon(materialicons::pixmap(MaterialIcon::localOffer, 16, AppColors::primary(), 2.0)));
        link->setText(l10n::translate(QStringLiteral("Select promo from list")) + QStringLiteral("  →"));
        QObject::connect(link, &QToolButton::clicked, link, [controller = m_controller] {
            fw::spawn(controller->selectPromoPromList(), QStringLiteral("pos.promoList"));
        });
        m_box->addWidget(link);
    }
    // Qt puts newly made widgets at the end of the window's focus chain, so the order is restored
    // once they are all in place.
    PosOrderPanel::restoreTabOrder(this);
    if (!focusName.isEmpty())
        for (QWidget* fresh : findChildren<QWidget*>(focusName))
            if (fresh->isVisibleTo(this)) { // the old radios sit in a hidden row until deleted
                // The first visible match wins, and the search stops there.
                fresh->setFocus(Qt::OtherFocusReason);
                break;
            }
}
