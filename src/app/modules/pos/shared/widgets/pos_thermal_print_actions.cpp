/*
 * Builds the row of three print buttons and the card with the separate-copy switch. Each print
 * button is bound to its own observable flag, and refresh() copies the mixin's answers into those
 * flags: once at the end of construction, then on each change of the printing state and each call
 * from the caller's sale watch. A click runs the button's coroutine on the mixin, which is held by
 * reference and must outlive the row. The switch and its observable update each other in both
 * directions.
 */
#include "app/modules/pos/shared/widgets/pos_thermal_print_actions.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/pos/shared/controllers/pos_thermal_print_mixin.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

using PrintRun = QCoro::Task<> (PosThermalPrintMixin::*)();

CustomButtonNew* printButton(const QString& label, const QString& name, std::shared_ptr<fw::Rx<bool>> enabled,
                             PosThermalPrintMixin& print, PrintRun run, QWidget* parent, bool compact)
{
    CustomButtonOptions options;
    options.isEnabled = std::move(enabled);
    // Compact halves the side padding from 12 to 6 and leaves the 6 above and below, so both forms
    // keep the same height.
    options.buttonPadding = compact ? QMargins(6, 6, 6, 6) : QMargins(12, 6, 12, 6);
    options.textStyle = TextStyle{Qt::white, 600, customSizeScaler(13)};
    options.expandWidth = false;
    // The click starts the coroutine without waiting for it, under a task name made from the
    // object name, such as pos.print.printGuest.
    auto* button = new CustomButtonNew(
        label, [&print, run, name] { fw::spawn((print.*run)(), QStringLiteral("pos.print.") + name); }, options, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The flags must exist before the buttons that share them. They start false, so a button stays
// disabled until refresh() has asked the mixin.
PosThermalPrintAppBarActions::PosThermalPrintAppBarActions(PosThermalPrintMixin& print, SaleWatch onSaleChanged, QWidget* parent,
                                                           bool compact)
    : QWidget(parent),
      m_print(print),
      m_guest(std::make_shared<fw::Rx<bool>>(false)),
      m_kitchen(std::make_shared<fw::Rx<bool>>(false)),
      m_packaging(std::make_shared<fw::Rx<bool>>(false))
{
    setObjectName(QStringLiteral("posThermalPrintActions"));
    auto* row = new QHBoxLayout(this);
    // On a phone's app bar, whose strip adds no padding of its own, the last button keeps off the
    // window's edge; the narrower buttons pay for that margin, so all three still fit at 390.
    row->setContentsMargins(0, 0, compact ? int(customSizeScaler(10)) : 0, 0);
    row->setSpacing(int(customSizeScaler(compact ? 5 : 8)));
    row->addWidget(printButton(QStringLiteral("Guest"), QStringLiteral("printGuest"), m_guest, print,
                               &PosThermalPrintMixin::printGuestThermalReceipt, this, compact));
    row->addWidget(printButton(QStringLiteral("Kitchen"), QStringLiteral("printKitchen"), m_kitchen, print,
                               &PosThermalPrintMixin::printKitchenThermalReceipt, this, compact));
    row->addWidget(printButton(QStringLiteral("Packaging"), QStringLiteral("printPackaging"), m_packaging, print,
                               &PosThermalPrintMixin::printPackagingThermalReceipt, this, compact));
    m_watch.push_back(print.isPrintingThermalReceipt.subscribe([this](bool) { refresh(); }));
    // An empty function is accepted; the buttons then follow the printing state alone, and the
    // host has to call refresh() for other changes.
    if (onSaleChanged)
        m_watch.push_back(onSaleChanged([this] { refresh(); }));
    refresh();
}

PosThermalPrintAppBarActions::~PosThermalPrintAppBarActions() = default;

void PosThermalPrintAppBarActions::refresh()
{
    m_guest->set(m_print.canPrintGuestThermalReceipt());
    m_kitchen->set(m_print.canPrintKitchenThermalReceipt());
    m_packaging->set(m_print.canPrintPackagingThermalReceipt());
}

PosCreateSeparateCopySwitch::PosCreateSeparateCopySwitch(fw::Rx<bool>& createSeparateCopy, QWidget* parent)
    : kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(10), {}}, parent)
{
    setObjectName(QStringLiteral("posCreateSeparateCopySwitch"));
    auto* row = new QHBoxLayout(this);
    pos_ui::padLayout(row, 12, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(customSizeScaler(2)));
    auto* title = new kitcards::CardText(QStringLiteral("Create separate copy for this delivered order"), 13, 600,
                                         pos_ui::kStrongText, kitcards::CardText::Lines::Wrap, this);
    // Caps the wrapped title at two lines plus 2 pixels of slack: with a line spacing of 17 that
    // is 36.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(title);
    texts->addWidget(new kitcards::CardText(QStringLiteral("Applied only when you mark the order as delivered."), 12, 400,
                                            pos_ui::kMutedText, kitcards::CardText::Lines::Wrap, this));
    row->addLayout(texts, 1);
    auto* toggle = new pos_ui::PosSwitch(this);
    toggle->setObjectName(QStringLiteral("separateCopySwitch"));
    // Set before the connection below is made, so taking over the starting value doesn't write it
    // back to the observable.
    toggle->setChecked(createSeparateCopy.value());
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    QObject::connect(toggle, &QAbstractButton::toggled, this, [&createSeparateCopy](bool on) { createSeparateCopy.set(on); });
    m_watch = createSeparateCopy.subscribe([toggle](bool on) {
        // Without the blocker, setChecked() would emit toggled and set the observable again from
        // inside its own notification.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(on);
    });
}

PosCreateSeparateCopySwitch::~PosCreateSeparateCopySwitch() = default;
