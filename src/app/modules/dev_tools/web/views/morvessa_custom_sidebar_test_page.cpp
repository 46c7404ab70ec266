/*
 * Shows the custom sidebar beside a panel of texts and buttons for trying it out. The constructor
 * builds the fixed parts, then subscribes to the menus' loading, to the page's own m_compact and
 * to route changes. Those signals lead to two methods: showSidebarOrSpinner swaps the left
 * column's content, and refreshTexts renews the toggle button and the route line. The sidebar is
 * built on m_compact, so flipping that one value reaches both the sidebar and the column's width.
 */
#include "app/modules/dev_tools/web/views/morvessa_custom_sidebar_test_page.h"

#include "app/theme/custom_font_style.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/shell/frame/morvessa_custom_sidebar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace dev_sidebar_page_detail {

QColor devPageText()
{
    // Reads the theme at the moment of the call, so a caller that wants to follow the theme has to
    // ask again.
    return appThemeIsDarkMode().value() ? QColor(0xF8, 0xFA, 0xFC) : QColor(0x0F, 0x17, 0x2A);
}

CustomText* devPageText(const QString& text, int size, int weight, QWidget* parent)
{
    CustomTextOptions options;
    // The style is a function, not a fixed value, so colour and scaled size are worked out anew
    // whenever CustomText asks for it.
    options.liveStyle = [size, weight] { return TextStyle{devPageText(), weight, customSizeScaler(size)}; };
    return new CustomText(text, std::move(options), parent);
}

} // namespace dev_sidebar_page_detail

using namespace dev_sidebar_page_detail;

int MorvessaCustomSidebarTestPage::railWidth()
{
    return qRound(customSizeScaler(80));
}

int MorvessaCustomSidebarTestPage::panelWidth()
{
    return qRound(customSizeScaler(320));
}

MorvessaCustomSidebarTestPage::MorvessaCustomSidebarTestPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("morvessaCustomSidebarTestPage"));
    auto* row = kit::flatLayout<QHBoxLayout>(this, 0);

    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("morvessaSidebarColumn"));
    // Sets the minimum and maximum width together; the animation below has to move both for the
    // same reason.
    m_column->setFixedWidth(panelWidth());
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_column);

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    const int gap = static_cast<int>(customSizeScaler(24));
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(static_cast<int>(customSizeScaler(12)));
    column->addWidget(devPageText(QStringLiteral("Morvessa custom sidebar (v2)"), 22, 700, side));
    auto* description = devPageText(QStringLiteral("The business sidebar on its own, with its own scrolling and hover. It "
                                                   "navigates through the same sidebar controller as the shell's side menu."),
                                    14, 400, side);
    description->setObjectName(QStringLiteral("devSidebarDescription"));
    column->addWidget(description);
    m_buttonSlot = new QWidget(side);
    auto* buttons = new QHBoxLayout(m_buttonSlot);
    buttons->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_buttonSlot);
    CustomButtonOptions backOptions;
    backOptions.expandWidth = false;
    backOptions.buttonPadding = QMargins(18, 10, 18, 10);
    auto* back = new CustomButtonNew(
        QStringLiteral("Back"),
        [] {
            if (auto* navigator = fw::Navigator::root())
                navigator->back();
        },
        backOptions, side);
    back->setObjectName(QStringLiteral("devSidebarBackButton"));
    buttons->addWidget(back);
    buttons->addStretch(1);
    // Left empty here and filled by refreshTexts, which needs m_route and m_buttonSlot to exist
    // before its first call.
    m_route = devPageText(QString(), 14, 500, side);
    m_route->setObjectName(QStringLiteral("devSidebarCurrentRoute"));
    column->addWidget(m_route);
    auto* hint = devPageText(QStringLiteral("Hover and press the rows: sections with children open a flyout (panel) or "
                                            "a pop-up menu (rail); other rows navigate."),
                             13, 400, side);
    hint->setObjectName(QStringLiteral("devSidebarHint"));
    column->addWidget(hint);
    column->addStretch(1);
    row->addWidget(side, 1);

    auto controller = primarySecondaryMenusWebController();
    m_subscriptions += controller->menusLoaded.subscribe([this](const bool& loaded) { showSidebarOrSpinner(loaded); });
    m_subscriptions += m_compact.subscribe([this](const bool& compact) {
        const int to = compact ? railWidth() : panelWidth();
        const fw::Millis duration = fw::animationDuration(fw::Millis(280));
        // Both limits run to the same width over the same time. If only one moved, the other would
        // hold the column at its old width in one of the two directions.
        fw::tween(m_column, "minimumWidth", to, duration, QEasingCurve::InOutCubic);
        fw::tween(m_column, "maximumWidth", to, duration, QEasingCurve::InOutCubic);
        refreshTexts();
    });
    if (auto* navigator = fw::Navigator::root())
        m_subscriptions += navigator->observe([this](const fw::RouteEvent&) { refreshTexts(); });
    // The first state is set by hand: the menus may already be loaded, in which case no change
    // would come to trigger it.
    showSidebarOrSpinner(controller->menusLoaded());
    refreshTexts();
}

MorvessaCustomSidebarTestPage::~MorvessaCustomSidebarTestPage()
{
    // The sidebar listens to the page's notifier: it goes first.
    m_subscriptions.clear();
    // Left to QWidget, the children would be deleted only after this class's members, and the
    // sidebar would outlive the m_compact it was given.
    delete m_columnContent.data();
}

void MorvessaCustomSidebarTestPage::toggleCompact()
{
    m_compact.set(!m_compact());
}

void MorvessaCustomSidebarTestPage::showSidebarOrSpinner(bool menusLoaded)
{
    // Nothing to do when the column already shows the right thing: a sidebar with loaded menus, or
    // a spinner without. On the first call m_columnContent is null, so the test fails and content
    // is built.
    if (m_columnContent && (m_sidebar != nullptr) == menusLoaded)
        return;
    delete m_columnContent.data();
    // m_sidebar is a plain pointer and would dangle after the delete, unlike the QPointer
    // m_columnContent, which clears itself.
    m_sidebar = nullptr;
    if (menusLoaded) {
        m_sidebar = new MorvessaCustomSidebar(m_compact, m_column);
        m_columnContent = m_sidebar;
        m_columnLayout->addWidget(m_sidebar);
        return;
    }
    auto* spinner = new KitSpinner(28, 3, AppColors::primary(), m_column);
    spinner->setObjectName(QStringLiteral("devSidebarSpinner"));
    m_columnContent = spinner;
    m_columnLayout->addWidget(spinner, 0, Qt::AlignCenter);
}

void MorvessaCustomSidebarTestPage::refreshTexts()
{
    const QString label = m_compact() ? QStringLiteral("Expand panel") : QStringLiteral("Compact rail");
    // Route changes also come through here, so the button is rebuilt only when its label differs.
    // The label names what a tap will do, not the present state.
    if (!m_toggle || m_toggle->label() != label) {
        // Replaced from inside its own tap: the old button goes once the tap has been handled.
        if (m_toggle) {
            m_toggle->hide();
            m_toggle->deleteLater();
        }
        CustomButtonOptions options;
        options.expandWidth = false;
        options.buttonPadding = QMargins(18, 10, 18, 10);
        m_toggle = new CustomButtonNew(
            label, [this] { toggleCompact(); }, options, m_buttonSlot);
        m_toggle->setObjectName(QStringLiteral("devSidebarToggleButton"));
        // Index 0 keeps the toggle left of "Back" each time it is replaced. The cast relies on the
        // constructor giving m_buttonSlot a QHBoxLayout.
        static_cast<QHBoxLayout*>(m_buttonSlot->layout())->insertWidget(0, m_toggle);
    }
    const fw::Navigator* navigator = fw::Navigator::root();
    m_route->setText(QStringLiteral("Current route: ") + (navigator ? navigator->currentRoute() : QString()));
}
