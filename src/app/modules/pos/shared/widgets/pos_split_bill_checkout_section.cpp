/*
 * Shows the split summary and its buttons from inputs handed in once at construction. The
 * constructor either hides the widget for good or builds a frame, subscribes to the two
 * observables and draws; each later change goes through redraw(), which empties the frame and
 * fills it again. The observables are borrowed pointers, so their owner must outlive this section.
 */
#include "app/modules/pos/shared/widgets/pos_split_bill_checkout_section.h"

#include "app/custom_widgets/layout/layout_clearing.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/pos/shared/widgets/split_bill_parts.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

CustomButtonOptions splitSectionButton()
{
    CustomButtonOptions o;
    o.buttonHeight = 40;
    o.icon = QIcon::fromTheme(QStringLiteral("call-split"));
    return o;
}

} // namespace

PosSplitBillCheckoutSection::PosSplitBillCheckoutSection(PosSplitBillCheckoutInputs inputs, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("splitCheckoutSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Past this point all three inputs are known to be usable, which redraw() relies on. An early
    // return leaves m_box null and nothing subscribed, so redraw() never runs. The visible flag is
    // a plain bool read only here; changing it later takes a new section.
    if (!m_inputs.visible || !m_inputs.configured || !m_inputs.summary) {
        hide();
        return;
    }
    layout->addWidget(split_bill_parts::plainLabel(QStringLiteral("Split bill"), 15, QFont::DemiBold));
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    m_box = new QVBoxLayout(frame);
    layout->addWidget(frame);
    layout->addStretch(1); // the block keeps its own height inside a taller panel
    m_bindings += m_inputs.configured->subscribe([this](const bool&) { redraw(); });
    m_bindings += m_inputs.summary->subscribe([this](const QString&) { redraw(); });
    redraw();
}

PosSplitBillCheckoutSection::~PosSplitBillCheckoutSection() = default;

void PosSplitBillCheckoutSection::redraw()
{
    kit_layout::clearLayout(m_box);
    const bool configured = m_inputs.configured->value();
    // An empty summary adds no label, so it leaves no blank line above the buttons.
    if (const QString& summary = m_inputs.summary->value(); !summary.isEmpty()) {
        m_box->addWidget(split_bill_parts::plainLabel(summary, 14, QFont::Medium, QStringLiteral("splitSummary")));
    }
    auto* configure = new CustomButtonNew(configured ? QStringLiteral("Reconfigure split") : QStringLiteral("Configure split"),
                                          m_inputs.configure, splitSectionButton());
    configure->setObjectName(QStringLiteral("splitConfigure"));
    m_box->addWidget(configure);
    // With configured false and canCollect true only "Configure split" appears; with both true,
    // "Reconfigure split" and "Collect split payments". canCollect is fixed at construction, while
    // configured is read afresh on each redraw.
    if (configured && m_inputs.canCollect) {
        auto* collect = new CustomButtonNew(QStringLiteral("Collect split payments"), m_inputs.collect, splitSectionButton());
        collect->setObjectName(QStringLiteral("splitCollect"));
        m_box->addWidget(collect);
    }
}
