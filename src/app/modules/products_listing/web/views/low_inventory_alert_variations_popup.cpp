/*
 * Builds the threshold pop-up and turns its fields back into a list. show opens the view and waits
 * on the dialog handle; the view makes one row per combined variant and keeps each row's form
 * field in m_inputs. On OK, collectAlerts reads those fields and the list travels through the
 * dialog's close call to the waiting show. The id of a variant is the one link between the
 * product, the starting thresholds and the fields.
 */
#include "app/modules/products_listing/web/views/low_inventory_alert_variations_popup.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/layout/titles_with_close.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

const QString kVariantAlertHint = QStringLiteral("Alert when stock reaches this quantity (optional)");
// Too large for 32 bits, hence int64_t. It is handed to the input filter as a double, which holds
// every whole number of this size exactly.
constexpr int64_t kVariantAlertMax = 112233445555;

QFrame* variantPopupDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    kit::paintRule(line, AppColors::instance().borderSoft);
    return line;
}

} // namespace

// Builds everything at once: head, scrolled rows, footer. The starting list is read during this
// call and not kept, while the product is kept because collectAlerts walks its variants later.
LowInventoryAlertVariationsPopupView::LowInventoryAlertVariationsPopupView(Product product, const VariantAlerts& starting,
                                                                           fw::DialogHandle dialog, QWidget* parent)
    : QWidget(parent),
      m_product(std::move(product)),
      m_dialog(std::move(dialog))
{
    setObjectName(QStringLiteral("LowInventoryAlertVariationsPopupView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    root->setSpacing(10);

    // The head: the title over the product's name (two lines at most), the close cross at the end.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new CustomText(QStringLiteral("Low Inventory Alert"),
                                 {.liveStyle = [] { return TextStyle{.color = AppColors::instance().black, .weight = 700, .size = 17}; },
                                  .fontWeight = 700,
                                  .maxLines = 1}, this);
    title->setObjectName(QStringLiteral("variationPopupTitle"));
    auto* name = new CustomText(m_product.productName,
                                {.liveStyle = [] { return TextStyle{.color = AppColors::instance().shade600, .weight = 400, .size = 14}; },
                                 .maxLines = 2,
                                 .overflow = TextOverflow::Ellipsis},
                                this);
    name->setObjectName(QStringLiteral("variationPopupProductName"));
    titles->addWidget(title);
    titles->addWidget(name);
    QPushButton* close = kit::titlesWithClose(header, titles, QStringLiteral("variationPopupCloseButton"), this);
    close->setToolTip(QStringLiteral("Close"));
    root->addLayout(header);
    root->addWidget(variantPopupDivider(this));

    QVBoxLayout* rows = nullptr;
    // The call fills in rows, the layout the variant rows are added to. The scroll area's inner
    // widget becomes the parent of the captions and fields.
    QScrollArea* scroll = kit::scrolledColumn(this, QMargins(), 8, rows);
    QWidget* list = scroll->widget();
    int index = 0;
    for (const auto& variant : m_product.variations.combinedVariants) {
        // The variant's own threshold is the fallback. With 5 on the variant and 12 for its id in
        // starting, the field opens with 12. The scan does not stop at a match, so the last of
        // several entries for one id wins.
        int64_t value = variant.lowInventoryAlert;
        for (const auto& [id, given] : starting)
            if (id == variant.id)
                value = given;
        auto* row = new QHBoxLayout;
        QString label = Product::variationDisplayLabel(variant);
        // A variant without a display label is shown by its id, so the row can still be told
        // apart.
        if (label.isEmpty())
            label = variant.id;
        auto* caption = new QLabel(label, list);
        caption->setObjectName(QStringLiteral("variantLabel_%1").arg(index));
        // Variant names are data: left to itself, QLabel would render a name that looks like
        // markup as rich text.
        caption->setTextFormat(Qt::PlainText);
        caption->setWordWrap(true);
        // Room for two lines and two spare pixels: a line spacing of 16 gives 34. Longer labels
        // are cut off there.
        caption->setMaximumHeight(caption->fontMetrics().lineSpacing() * 2 + 2);
        // The field lives on the heap because the formatter and the input box are both built on
        // *field. Moving the pointer into m_inputs, or that vector growing, leaves the field's
        // address as it was.
        auto field = std::make_unique<fw::FormField>();
        field->text.set(listing::thresholdText(value));
        // Digits alone, typed or pasted, never past the largest threshold the back end keeps.
        field->addFormatter(kit::asFieldFormatter(*field, kit::InputType::maxValueFilter(double(kVariantAlertMax), false, 0)));
        auto* box = new kit::TextInputField(*field,
                                            {.name = QStringLiteral("variantAlertField_%1").arg(index),
                                             .hintText = kVariantAlertHint,
                                             .showLabel = false,
                                             .isTopMarginRequired = false},
                                            list);
        // Label and field share the row's width three to two.
        row->addWidget(caption, 3);
        row->addWidget(box, 2);
        rows->addLayout(row);
        m_inputs.emplace_back(variant.id, std::move(field));
        ++index;
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch();
    // At most half the active window, but not capped below 160: a window 900 high gives 450, one
    // 300 high gives 160. Without an active window no cap is set.
    if (const QWidget* active = QApplication::activeWindow())
        scroll->setMaximumHeight(std::max(160, active->height() / 2));
    root->addWidget(scroll, 1);
    root->addWidget(variantPopupDivider(this));

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    CustomButtonOptions cancelLook = actionButtonLook(false);
    cancelLook.expandWidth = false;
    auto* cancel = new CustomButtonNew(QStringLiteral("Cancel"), [this] { onCancel(); }, cancelLook, this);
    cancel->setObjectName(QStringLiteral("variationPopupCancelButton"));
    cancel->setMinimumWidth(110);
    CustomButtonOptions okLook = actionButtonLook(true);
    // The buttons keep their own width, so the stretch ahead of them can push both to the right.
    okLook.expandWidth = false;
    auto* ok = new CustomButtonNew(QStringLiteral("OK"), [this] { onOk(); }, okLook, this);
    ok->setObjectName(QStringLiteral("variationPopupOkButton"));
    ok->setMinimumWidth(110);
    footer->addWidget(cancel);
    footer->addWidget(ok);
    root->addLayout(footer);

    // The cross takes the same way out as Cancel, so both close without a value.
    connect(close, &QPushButton::clicked, this, [this] { onCancel(); });
}

// Walks the product's variants, not m_inputs, so the result has one entry per variant in the
// product's order. Fields left untouched are included too, and their text is read back by
// thresholdFromText, the counterpart of the thresholdText that filled them.
VariantAlerts LowInventoryAlertVariationsPopupView::collectAlerts() const
{
    VariantAlerts alerts;
    for (const auto& variant : m_product.variations.combinedVariants) {
        QString text;
        for (const auto& [id, field] : m_inputs)
            if (id == variant.id)
                text = field->text.value();
        alerts.emplace_back(variant.id, listing::thresholdFromText(text));
    }
    return alerts;
}

void LowInventoryAlertVariationsPopupView::onOk()
{
    // The any must hold exactly a VariantAlerts, since show asks the handle for an outcome of that
    // type.
    m_dialog.close(std::any(collectAlerts()));
}

void LowInventoryAlertVariationsPopupView::onCancel()
{
    // Closing without a value is what show turns into nullopt.
    m_dialog.close();
}

QCoro::Task<std::optional<VariantAlerts>> LowInventoryAlertVariationsPopup::show(Product product, VariantAlerts starting)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.38;
    options.barrierDismissible = true;
    // The builder owns the product and the thresholds, so it does not depend on the parameters of
    // show once they are moved from. Its captures are const, so the view gets its own copy of the
    // product.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [product = std::move(product), starting = std::move(starting)](const fw::RouteContext& ctx) -> QWidget* {
            return new LowInventoryAlertVariationsPopupView(product, starting, ctx.dialog());
        },
        options);
    // Kept in a named local, so it stays alive in the coroutine's frame while show is suspended.
    const auto closed = handle.outcome<VariantAlerts>();
    const fw::RouteOutcome<VariantAlerts> outcome = co_await closed;
    // Both a close without a value and an outcome whose value is empty count as cancelled.
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}
