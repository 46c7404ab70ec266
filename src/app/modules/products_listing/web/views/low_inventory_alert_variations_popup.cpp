#include "app/modules/products_listing/web/views/low_inventory_alert_variations_popup.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"
#include "app/theme/app_colors.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace {

const QString kVariantAlertHint = QStringLiteral("Alert when stock reaches this quantity (optional)");
constexpr int64_t kVariantAlertMax = 112233445555;

QFrame* variantPopupDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().borderSoft.name()));
    return line;
}

// Digits only, and never more than the largest threshold the back end keeps.
class VariantAlertValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Acceptable;
        for (QChar ch : input)
            if (!ch.isDigit())
                return Invalid;
        bool ok = false;
        const qlonglong value = input.toLongLong(&ok);
        return ok && value <= kVariantAlertMax ? Acceptable : Invalid;
    }
};

} // namespace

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

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Low Inventory Alert"), this);
    QFont tf = title->font();
    tf.setPixelSize(17);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    auto* name = new QLabel(m_product.productName, this);
    name->setObjectName(QStringLiteral("variationPopupProductName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    name->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
    titles->addWidget(title);
    titles->addWidget(name);
    header->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("variationPopupCloseButton"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    header->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(header);
    root->addWidget(variantPopupDivider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* rows = kit::flatLayout<QVBoxLayout>(list, 8);
    int index = 0;
    for (const auto& variant : m_product.variations.combinedVariants) {
        int64_t value = variant.lowInventoryAlert;
        for (const auto& [id, given] : starting)
            if (id == variant.id)
                value = given;
        auto* row = new QHBoxLayout;
        QString label = Product::variationDisplayLabel(variant);
        if (label.isEmpty())
            label = variant.id;
        auto* caption = new QLabel(label, list);
        caption->setObjectName(QStringLiteral("variantLabel_%1").arg(index));
        caption->setTextFormat(Qt::PlainText);
        caption->setWordWrap(true);
        caption->setMaximumHeight(caption->fontMetrics().lineSpacing() * 2 + 2);
        auto* field = new QLineEdit(listing::thresholdText(value), list);
        field->setObjectName(QStringLiteral("variantAlertField_%1").arg(index));
        field->setPlaceholderText(kVariantAlertHint);
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        field->setValidator(new VariantAlertValidator(field));
        row->addWidget(caption, 3);
        row->addWidget(field, 2);
        rows->addLayout(row);
        m_inputs.emplace_back(variant.id, field);
        ++index;
    }
    rows->addStretch();
    scroll->setWidget(list);
    if (const QWidget* active = QApplication::activeWindow())
        scroll->setMaximumHeight(std::max(160, active->height() / 2));
    root->addWidget(scroll, 1);
    root->addWidget(variantPopupDivider(this));

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("variationPopupCancelButton"));
    cancel->setFlat(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("variationPopupOkButton"));
    ok->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:6px 20px;}")
                          .arg(AppColors::primary().name()));
    footer->addWidget(cancel);
    footer->addWidget(ok);
    root->addLayout(footer);

    connect(close, &QToolButton::clicked, this, [this] { onCancel(); });
    connect(cancel, &QPushButton::clicked, this, [this] { onCancel(); });
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
}

VariantAlerts LowInventoryAlertVariationsPopupView::collectAlerts() const
{
    VariantAlerts alerts;
    for (const auto& variant : m_product.variations.combinedVariants) {
        QString text;
        for (const auto& [id, field] : m_inputs)
            if (id == variant.id)
                text = field->text();
        alerts.emplace_back(variant.id, listing::thresholdFromText(text));
    }
    return alerts;
}

void LowInventoryAlertVariationsPopupView::onOk()
{
    m_dialog.close(std::any(collectAlerts()));
}

void LowInventoryAlertVariationsPopupView::onCancel()
{
    m_dialog.close();
}

QCoro::Task<std::optional<VariantAlerts>> LowInventoryAlertVariationsPopup::show(Product product, VariantAlerts starting)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.38;
    options.barrierDismissible = true;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [product = std::move(product), starting = std::move(starting)](const fw::RouteContext& ctx) -> QWidget* {
            return new LowInventoryAlertVariationsPopupView(product, starting, ctx.dialog());
        },
        options);
    const auto closed = handle.outcome<VariantAlerts>();
    const fw::RouteOutcome<VariantAlerts> outcome = co_await closed;
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}
