/*
 * Switches two panels between side by side and one at a time. A resize or a step change runs
 * relayout(), which works out m_narrow, places the children and then lets scheduleLayoutStep()
 * queue a correction when the step does not suit the width. Buttons, selection changes and that
 * queued correction all change m_step through setStep(), which lays out again.
 */
#include "app/custom_widgets/layout/web_split_panel_layout.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>

#include <cmath>

namespace {

int splitPanelScaled(double length)
{
    return int(std::lround(customSizeScaler(length)));
}

// The bar under the narrow layout: the pale background with a soft shadow along its top edge
// (elevation 4), insets of 16 across, 8 above and 12 below around one full-width button.
class WebSplitStepBar final : public QWidget {
public:
    explicit WebSplitStepBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("webSplitStepBar"));
        m_theme = appThemeIsDarkMode().subscribe([this](const bool&) { update(); });
    }
    // Shared by paintEvent() and the button row's top margin, so the inset of 8 is counted from
    // below the shadow.
    static int shadowHeight() { return 4; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int shadow = shadowHeight();
        QLinearGradient fade(0, 0, 0, shadow);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, QColor(0, 0, 0, appThemeIsDarkMode().value() ? 70 : 28));
        p.fillRect(QRect(0, 0, width(), shadow), fade);
        p.fillRect(rect().adjusted(0, shadow, 0, 0), resolveColor(QColor::fromRgb(0x0F172A), QColor::fromRgb(0xF8FAFC)));
    }

private:
    fw::Subscription m_theme;
};

// Reads the rule colour at each paint, so a theme change needs no more than a repaint.
class WebSplitDivider final : public QWidget {
public:
    explicit WebSplitDivider(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("webSplitDivider"));
        m_theme = appThemeIsDarkMode().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), WebShellSpacing::shellRuleColor());
    }

private:
    fw::Subscription m_theme;
};

} // namespace

// The divider, the bar and both buttons exist only with a secondary panel, and placeChildren()
// relies on that. A null primary is allowed only when the secondary is null too.
WebSplitPanelLayout::WebSplitPanelLayout(QWidget* primary, QWidget* secondary, WebSplitPanelOptions options, QWidget* parent)
    : QWidget(parent),
      m_primary(primary),
      m_secondary(secondary),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("webSplitPanelLayout"));
    // setParent() leaves a widget hidden, so the panels appear only when placeChildren() shows
    // them.
    if (m_primary)
        m_primary->setParent(this);
    if (m_secondary) {
        m_secondary->setParent(this);
        m_divider = new WebSplitDivider(this);

        m_bar = new WebSplitStepBar(this);
        auto* row = new QHBoxLayout(m_bar);
        row->setContentsMargins(splitPanelScaled(16), WebSplitStepBar::shadowHeight() + splitPanelScaled(8), splitPanelScaled(16),
                                splitPanelScaled(12));
        const int height = splitPanelScaled(48);
        const qreal radius = customSizeScaler(10);
        TextStyle white{AppColors::whiteStatic(), 600, customSizeScaler(16)};
        m_next = new CustomButtonNew(
            m_options.nextLabel, [this] { setStep(1); },
            {.buttonColor = AppColors::primary(), .textStyle = white, .borderRadius = radius, .buttonHeight = height}, m_bar);
        m_next->setObjectName(QStringLiteral("webSplitNextButton"));
        TextStyle primaryText{AppColors::primary(), 600, customSizeScaler(16)};
        const int icon = splitPanelScaled(20);
        m_back = new CustomButtonNew(
            m_options.backLabel, [this] { onBackPressed(); },
            {.buttonColor = QColor(Qt::transparent),
             .borderColor = AppColors::primary(),
             .iconPadding = QMargins(0, 0, splitPanelScaled(8), 0),
             .icon = QIcon(materialicons::pixmap(appbaricons::arrowBack, icon, AppColors::primary())),
             .iconSize = icon,
             .textStyle = primaryText,
             .borderRadius = radius,
             .buttonHeight = height},
            m_bar);
        m_back->setObjectName(QStringLiteral("webSplitBackButton"));
        // Both buttons sit in one row, but placeChildren() shows one at a time; a hidden widget
        // takes no room in the layout, so the other gets the full width.
        row->addWidget(m_next);
        row->addWidget(m_back);
    }
    relayout();
}

WebSplitPanelLayout::~WebSplitPanelLayout() = default;

bool WebSplitPanelLayout::isNarrowFor(double availableWidth, double narrowBreakpoint, bool hasSecondary)
{
    if (!hasSecondary || std::isnan(availableWidth))
        return false;
    // The breakpoint itself counts as wide: with 720, a width of 719 is narrow and 720 is not.
    return availableWidth < narrowBreakpoint;
}

QWidget* WebSplitPanelLayout::stepBar() const
{
    // isHidden() tests the bar's own state, so the bar is still returned when it is due to show
    // but the layout is not yet on screen. isVisible() would be false then.
    return m_bar && !m_bar->isHidden() ? m_bar : nullptr;
}

QSize WebSplitPanelLayout::sizeHint() const
{
    return {800, 600};
}

void WebSplitPanelLayout::setHasSelection(bool hasSelection)
{
    // Stored in manual mode too, although only selection-driven mode acts on it.
    m_options.hasSelection = hasSelection;
    if (m_options.stepMode != WebSplitPanelStepMode::selectionDriven)
        return;
    // This also happens while wide. Both panels stay in view then, and the relayout queues a
    // return to step 0.
    if (hasSelection && m_step == 0)
        setStep(1);
    else if (!hasSelection && m_step == 1)
        setStep(0);
}

void WebSplitPanelLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void WebSplitPanelLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleLayoutStep(); // a step change skipped while hidden is due again
}

void WebSplitPanelLayout::setStep(int step)
{
    step = std::clamp(step, 0, 1);
    // Stopping here when nothing changes also ends the round of setStep(), relayout() and
    // scheduleLayoutStep().
    if (step == m_step)
        return;
    m_step = step;
    relayout();
}

void WebSplitPanelLayout::onBackPressed()
{
    // The step changes before the callback, so an onBack that calls setHasSelection(false) finds
    // step 0 and moves nothing. In a narrow selection-driven layout the relayout may already have
    // queued a move to 1, because the selection is still set; clearing it in onBack makes the
    // queued check do nothing.
    setStep(0);
    if (m_options.onBack)
        m_options.onBack();
}

void WebSplitPanelLayout::relayout()
{
    const int measured = m_options.measureWindow && window() ? window()->width() : width();
    m_narrow = isNarrowFor(double(measured), m_options.narrowBreakpoint, m_secondary != nullptr);
    placeChildren();
    // Runs after m_narrow is updated, since the decision depends on it.
    scheduleLayoutStep();
}

// Step changes that follow from the layout itself wait until the current event has been handled.
void WebSplitPanelLayout::scheduleLayoutStep()
{
    const bool selectionDriven = m_options.stepMode == WebSplitPanelStepMode::selectionDriven;
    const bool toDetail = m_narrow && selectionDriven && m_options.hasSelection && m_step == 0;
    const bool toList = !m_narrow && m_step != 0;
    // One queued check is enough for a burst of resizes, because it reads the state afresh when it
    // runs.
    if ((!toDetail && !toList) || m_stepQueued)
        return;
    m_stepQueued = true;
    fw::afterFrame(this, [this] {
        // Cleared before anything else, so that the setStep() below can queue again, and so that
        // showEvent() can retry after a run skipped while hidden.
        m_stepQueued = false;
        if (!isVisible())
            return;
        const bool selection = m_options.stepMode == WebSplitPanelStepMode::selectionDriven && m_options.hasSelection;
        if (m_narrow && selection && m_step == 0)
            setStep(1);
        else if (!m_narrow && m_step != 0)
            setStep(0);
    });
}

void WebSplitPanelLayout::placeChildren()
{
    const QRect area = rect();
    if (!m_secondary) {
        if (m_primary) {
            m_primary->setGeometry(area);
            m_primary->show();
        }
        return;
    }
    if (!m_narrow) {
        m_bar->hide();
        // At least 1, so two flex values of 0 do not divide by zero.
        const int flexTotal = std::max(1, m_options.primaryFlex + m_options.secondaryFlex);
        // One pixel is kept for the divider. At a width of 1001 and shares 9 to 4, share is 1000,
        // the primary gets 692, the divider lies at 692 and the secondary takes 308 from 693,
        // which ends exactly at 1001.
        const int share = std::max(0, area.width() - 1);
        const int primaryWidth = int(std::lround(double(share) * m_options.primaryFlex / flexTotal));
        m_primary->setGeometry(0, 0, primaryWidth, area.height());
        m_divider->setGeometry(primaryWidth, 0, 1, area.height());
        // The secondary takes the remainder instead of being rounded itself, so no pixel is lost
        // or overlapped.
        m_secondary->setGeometry(primaryWidth + 1, 0, share - primaryWidth, area.height());
        m_primary->show();
        m_divider->show();
        m_secondary->show();
        return;
    }
    m_divider->hide();
    const bool selectionDriven = m_options.stepMode == WebSplitPanelStepMode::selectionDriven;
    const bool showBar = !(selectionDriven && m_step == 0);
    int barHeight = 0;
    if (showBar) {
        // Set before the bar's size hint is read, since hidden buttons do not count in it.
        m_next->setVisible(m_step == 0);
        m_back->setVisible(m_step == 1);
        barHeight = m_bar->sizeHint().height();
        m_bar->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
        m_bar->show();
        m_bar->raise();
    } else {
        m_bar->hide();
    }
    // Both panels get the space above the bar, even the one about to be hidden: an area 700 high
    // with a bar of 72 leaves 628. Without a bar they fill the whole area.
    const QRect panels(0, 0, area.width(), std::max(0, area.height() - barHeight));
    m_primary->setGeometry(panels);
    m_secondary->setGeometry(panels);
    m_primary->setVisible(m_step == 0);
    m_secondary->setVisible(m_step == 1);
}
