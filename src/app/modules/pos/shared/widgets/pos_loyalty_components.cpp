/*
 * Draws the state of one PosLoyaltyMixin as two cards that keep themselves current. Each
 * constructor lays out the fixed parts, subscribes to the mixin's observables and ends with a
 * first rebuild(), so the card is filled before anything changes. A rebuild takes a fresh snapshot
 * of the mixin, stores it where the public getter reads it, and refills the layouts that depend on
 * it. The points field is the exception: it is made on demand and afterwards only shown or hidden.
 * Both cards hold the mixin by reference, so it must live as long as they can rebuild or take
 * typing.
 */
#include "app/modules/pos/shared/widgets/pos_loyalty_components.h"

#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_mixin.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using kitcards::CardText;

namespace {

// A bordered chip: the icon in a small tinted square, the label above the value.
QWidget* loyaltyMetricChip(MaterialIcon icon, const QString& label, const QString& value, bool highlighted, const QString& name,
                           QWidget* parent)
{
    // Both looks share one geometry and differ in colour alone: a highlighted chip takes the
    // primary colour for its value and icon, at 0.45 for the border, 0.06 for the fill and 0.12
    // behind the icon.
    const pos_ui::ModeColor accent = highlighted ? pos_ui::primary() : pos_ui::kMutedText;
    auto* chip = new kitcards::ThemedCard({1, highlighted ? pos_ui::primaryAt(0.45) : pos_ui::kBorder, customSizeScaler(10),
                                           highlighted ? pos_ui::primaryAt(0.06) : pos_ui::kSurface},
                                          parent);
    chip->setObjectName(name);
    auto* row = new QHBoxLayout(chip);
    pos_ui::padLayout(row, 10, 8);
    row->addWidget(
        new pos_ui::IconWell(icon, 28, 16, accent, highlighted ? pos_ui::primaryAt(0.12) : pos_ui::kNeutralFill, 8, chip));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new CardText(label, 11, 500, pos_ui::kMutedText, CardText::Lines::OneLineElided, chip));
    auto* shown =
        new CardText(value, 15, 700, highlighted ? pos_ui::primary() : pos_ui::kStrongText, CardText::Lines::OneLineElided, chip);
    // The value's object name is derived from the chip's, so "loyaltyEarnChip" holds a text named
    // "loyaltyEarnChipValue". Renaming a chip renames both.
    shown->setObjectName(name + QStringLiteral("Value"));
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return chip;
}

} // namespace

// ---- PosLoyaltyRedeemSection ------------------------------------------------------------------

PosLoyaltyRedeemSection::PosLoyaltyRedeemSection(PosLoyaltyMixin& loyalty, bool hasCustomer, QWidget* parent)
    : kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(14), pos_ui::kSurface}, parent),
      m_loyalty(loyalty),
      m_hasCustomer(hasCustomer)
{
    setObjectName(QStringLiteral("posLoyaltyRedeemSection"));
    // One effect dims the whole card, children included. It is installed once here, and rebuild()
    // only moves its opacity.
    m_fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_fade);
    auto* column = new QVBoxLayout(this);
    pos_ui::padLayout(column, 14, 12);

    auto* header = new QHBoxLayout;
    header->setSpacing(int(customSizeScaler(12)));
    // Must stay empty here: rebuild() takes an empty icon layout as the sign of its first run.
    m_headerIcon = new QVBoxLayout;
    m_headerIcon->setContentsMargins(0, 0, 0, 0);
    header->addLayout(m_headerIcon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(int(customSizeScaler(2)));
    titles->addWidget(
        new CardText(QStringLiteral("Loyalty points"), 15, 700, pos_ui::kStrongText, CardText::Lines::OneLineElided, this));
    m_subtitle = new CardText(QString(), 12, 400, pos_ui::kMutedText, CardText::Lines::Wrap, this);
    m_subtitle->setObjectName(QStringLiteral("loyaltySubtitle"));
    // With a line spacing of 16 pixels the cap is 16 * 2 + 2 = 34. The metrics are read once, so a
    // font set later does not move the cap.
    m_subtitle->setMaximumHeight(m_subtitle->fontMetrics().lineSpacing() * 2 + 2); // two lines at most
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    m_chips = new QVBoxLayout;
    m_chips->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_chips);

    // The input is built once and only shown or hidden, so typing in it never loses the focus
    // when the balance or the preview it changes redraws the card.
    m_inputPart = new QWidget(this);
    auto* inputColumn = new QVBoxLayout(m_inputPart);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    inputColumn->setSpacing(int(customSizeScaler(12)));
    column->addWidget(m_inputPart);
    // Takes up spare height, so the parts stay together at the top when the card is stretched.
    column->addStretch(1);

    // The generic parameter lets one lambda serve observables of different value types. The value
    // itself is ignored because rebuild() reads everything from the mixin again.
    auto refresh = [this](const auto&) { rebuild(); };
    m_watch.push_back(loyalty.loyaltyLoading.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyUiEnabled.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyStatusText.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyAvailablePoints.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyEarnPreview.subscribe(refresh));
    // Has to come last: rebuild() uses the fade, the subtitle, both layouts and m_inputPart
    // without checking them.
    rebuild();
}

PosLoyaltyRedeemSection::~PosLoyaltyRedeemSection() = default;

// Creates the divider and the points field at most once. While the mixin has no field to bind to,
// it returns with nothing built, and the next rebuild() that wants the input tries again.
void PosLoyaltyRedeemSection::ensureInput()
{
    fw::FormField* points = m_loyalty.etLoyaltyPointsOrNull();
    if (m_input || !points)
        return;
    // A child of m_inputPart rather than of the card, so the line disappears together with the
    // field.
    auto* divider = new kitcards::ThemedCard({0, {}, 0, pos_ui::kBorder}, m_inputPart);
    divider->setFixedHeight(1);
    m_inputPart->layout()->addWidget(divider);
    kit::TextInputOptions options;
    options.name = QStringLiteral("loyaltyPoints");
    options.isTopMarginRequired = false;
    options.inputFieldStyle = QStringLiteral("outlined");
    options.radius = 8;
    options.labelText = QStringLiteral("Points to redeem");
    options.hintText = QStringLiteral("Enter points to apply");
    options.prefixIcon = [](QWidget* owner) -> QWidget* {
        return new kitcards::GlyphIcon(MaterialIcon::redeem, 18, pos_ui::kMutedText, owner);
    };
    // Captures the mixin and not the card. Typing goes to the mixin, and the card hears of the
    // outcome only through the observables it subscribed to.
    options.onChanged = [loyalty = &m_loyalty](const QString&) { loyalty->onLoyaltyPointsChanged(); };
    auto* input = new kit::TextInputField(*points, std::move(options), m_inputPart);
    // A hint for on-screen keyboards; it does not filter what a hardware keyboard or a paste
    // enters.
    if (input->input())
        input->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_input = input;
    m_inputPart->layout()->addWidget(m_input);
}

void PosLoyaltyRedeemSection::rebuild()
{
    // Both values must be read before m_state is replaced. Without the first-run flag, a first
    // state whose headerActive equals the default one would count as unchanged and the header
    // would get no icon.
    const bool wasActive = m_state.headerActive;
    const bool first = m_headerIcon->count() == 0;
    m_state = PosLoyaltyCardState::of(PosLoyaltyCardInputs::from(m_loyalty, m_hasCustomer));
    m_fade->setOpacity(m_state.opacity);
    m_subtitle->setText(m_state.subtitle);
    // The icon well receives its active look through its constructor, so a change needs a new one.
    // Other refreshes leave the existing icon alone.
    if (first || wasActive != m_state.headerActive) {
        kit_layout::clearLayout(m_headerIcon);
        m_headerIcon->addWidget(
            new AppIconWell(MaterialIcon::stars, 46, 24, m_state.headerActive, m_state.headerActive, {}, this));
    }

    // Cleared on each rebuild, even when no chip follows, so a chip that no longer applies does
    // not linger.
    kit_layout::clearLayout(m_chips);
    if (m_state.showAvailableChip || m_state.showEarnChip) {
        // One chip to a row: side by side, the narrow panel cut both the label and the points.
        auto* chips = new QVBoxLayout;
        chips->setSpacing(int(customSizeScaler(10)));
        if (m_state.showAvailableChip)
            chips->addWidget(loyaltyMetricChip(MaterialIcon::accountBalanceWallet, QStringLiteral("Available"),
                                               m_state.availableText, false, QStringLiteral("loyaltyAvailableChip"), this));
        if (m_state.showEarnChip)
            chips->addWidget(loyaltyMetricChip(MaterialIcon::trendingUp, QStringLiteral("Earn on order"), m_state.earnText, true,
                                               QStringLiteral("loyaltyEarnChip"), this));
        m_chips->addLayout(chips);
    }
    // The field is requested before visibility is decided. If the mixin still has none, m_input
    // stays null and the part stays hidden instead of showing an empty gap. A field that already
    // exists survives being hidden and comes back as the same widget.
    if (m_state.showInput)
        ensureInput();
    m_inputPart->setVisible(m_state.showInput && m_input);
}

// ---- PosLoyaltyOrderSummaryRows ---------------------------------------------------------------

PosLoyaltyOrderSummaryRows::PosLoyaltyOrderSummaryRows(PosLoyaltyMixin& loyalty, QWidget* parent)
    : kitcards::ThemedCard({}, parent),
      m_loyalty(loyalty)
{
    setObjectName(QStringLiteral("posLoyaltyOrderSummaryRows"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(int(customSizeScaler(6)));
    // The typed points are not among these sources, since their field may not exist yet;
    // watchPointsInput() connects to them separately.
    auto refresh = [this](const auto&) { rebuild(); };
    m_watch.push_back(loyalty.loyaltyLoading.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyUiEnabled.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyEarnPreview.subscribe(refresh));
    m_watch.push_back(loyalty.loyaltyStatusText.subscribe(refresh));
    rebuild();
}

PosLoyaltyOrderSummaryRows::~PosLoyaltyOrderSummaryRows() = default;

void PosLoyaltyOrderSummaryRows::watchPointsInput()
{
    // The points input appears once the host set up its fields; its typing changes the rows.
    const fw::FormField* points = m_loyalty.etLoyaltyPointsOrNull();
    // rebuild() calls this each time, including from the subscription made here. The connected()
    // test keeps that subscription instead of replacing it while its own callback is running.
    if (points && !m_typed.connected())
        m_typed = points->text.subscribe([this](const QString&) { rebuild(); });
}

void PosLoyaltyOrderSummaryRows::rebuild()
{
    // Called on each rebuild because the field may turn up at any time: the first refresh that
    // finds it also starts following its text.
    watchPointsInput();
    m_rows = posLoyaltyOrderSummaryRows(PosLoyaltySummaryInputs::from(m_loyalty));
    kit_layout::clearLayout(m_column);
    // Numbering restarts at 0, so the names give a row's position and not its meaning: with two
    // rows the values are loyaltySummaryValue0 and loyaltySummaryValue1, and the same name can
    // belong to another row after a refresh.
    int index = 0;
    for (const PosLoyaltySummaryRow& summary : m_rows) {
        auto* row = new QHBoxLayout;
        auto* label = new CardText(summary.label, 13, 400, pos_ui::kMutedText, CardText::Lines::OneLineElided, this);
        auto* value = new CardText(summary.value, 13, 600, pos_ui::kStrongText, CardText::Lines::OneLineElided, this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The value keeps its whole width; only the label gives way on a narrow panel.
        value->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        value->setObjectName(QStringLiteral("loyaltySummaryValue%1").arg(index++));
        row->addWidget(label, 1);
        row->addWidget(value);
        m_column->addLayout(row);
    }
}
