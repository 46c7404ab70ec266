#include "app/shell/frame/web_app_main_layout.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/custom_font_style.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/phone_menu_button.h"
#include "app/shell/frame/blinking_notification_bar.h"
#include "app/shell/frame/business_day_top_alert_bar.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/shell/frame/web_shell_side_menu_column.h"
#include "app/theme/app_colors.h"

#include "app/theme/theme_tokens.h"
#include "framework/async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int webShellLayoutScaled(double length)
{
    return int(std::lround(customSizeScaler(length)));
}

QColor webShellPageSurface()
{
    return resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xFFFFFF));
}

// A plain box filled with a colour read at each paint, so it follows the theme.
class WebShellFill final : public QWidget {
public:
    WebShellFill(std::function<QColor()> colour, QWidget* parent) : QWidget(parent), m_colour(std::move(colour))
    {
        m_theme = appThemeIsDarkMode().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_colour());
    }

private:
    std::function<QColor()> m_colour;
    fw::Subscription m_theme;
};

// The top band: its fill and a bottom line in the soft border colour at 85 %.
class WebShellTopBand final : public QWidget {
public:
    explicit WebShellTopBand(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("webShellTopBand"));
        setFixedHeight(WebShellSpacing::webTopBandHeight());
        m_theme = appThemeIsDarkMode().subscribe([this](const bool&) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xF1F5F9)));
        QColor line = WebShellSpacing::shellRuleColor();
        line.setAlphaF(0.85f);
        p.fillRect(QRect(0, height() - 1, width(), 1), line);
    }

private:
    fw::Subscription m_theme;
};

// The band's soft shadow: black at 6 % (28 % in dark mode) fading out over the blur below the
// band. It lies over the content and takes no input.
class WebShellBandShadow final : public QWidget {
public:
    explicit WebShellBandShadow(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("webShellBandShadow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_theme = appThemeIsDarkMode().subscribe([this](const bool&) { update(); });
    }
    static int depth() { return webShellLayoutScaled(3) + webShellLayoutScaled(12) / 2; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, QColor(0, 0, 0, appThemeIsDarkMode().value() ? 71 : 15));
        fade.setColorAt(1, Qt::transparent);
        p.fillRect(rect(), fade);
    }

private:
    fw::Subscription m_theme;
};

} // namespace

int WebShellLayoutBase::sidebarWidthFor(bool open)
{
    return webShellLayoutScaled(open ? 300 : 94);
}

WebShellLayoutBase::WebShellLayoutBase(QWidget* parent) : QWidget(parent) {}

int WebShellLayoutBase::sidebarWidth() const
{
    return m_sidebarBox ? m_sidebarBox->width() : 0;
}

void WebShellLayoutBase::buildLarge(QWidget* header, QWidget* sidebarColumn, const fw::Rx<bool>& sidebarOpen,
                                    std::shared_ptr<const void> owner)
{
    m_owner = std::move(owner);
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);

    m_band = new WebShellTopBand(this);
    auto* bandRow = new QHBoxLayout(m_band);
    bandRow->setContentsMargins(0, 0, 0, 1);
    bandRow->setSpacing(0);
    m_header = header;
    bandRow->addWidget(header);
    column->addWidget(m_band);
    column->addWidget(WebShellSpacing::shellHorizontalDivider(this));

    auto* row = kit::flatLayout<QHBoxLayout>(nullptr, 0);
    m_sidebarBox = new WebShellFill(webShellPageSurface, this);
    m_sidebarBox->setObjectName(QStringLiteral("webShellSidebarBox"));
    auto* sidebarLayout = kit::flatLayout<QVBoxLayout>(m_sidebarBox, 0);
    m_sidebarColumn = sidebarColumn;
    sidebarLayout->addWidget(sidebarColumn);
    row->addWidget(m_sidebarBox);

    auto* area = kit::flatLayout<QVBoxLayout>(nullptr, 0);
    area->addWidget(new BusinessDayTopAlertBar(this));
    area->addWidget(new BlinkingNotificationBar(this));
    m_slot = new WebShellFill(webShellPageSurface, this);
    area->addWidget(m_slot, 1);
    row->addLayout(area, 1);
    column->addLayout(row, 1);

    m_bandShadow = new WebShellBandShadow(this);
    m_rule = new WebShellRule(this);
    m_rule->setObjectName(QStringLiteral("shellSidebarVerticalRule"));

    applySidebarWidth(sidebarOpen.value());
    m_subscriptions.push_back(sidebarOpen.subscribe([this](const bool& open) { applySidebarWidth(open); }));
}

void WebShellLayoutBase::buildSmall(QWidget* header, bool alertBars)
{
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);
    m_header = header;
    if (header)
        column->addWidget(header);
    if (alertBars) {
        column->addWidget(new BusinessDayTopAlertBar(this));
        column->addWidget(new BlinkingNotificationBar(this));
    }
    m_slot = new WebShellFill(webShellPageSurface, this);
    column->addWidget(m_slot, 1);
}

void WebShellLayoutBase::replaceSidebarColumn(QWidget* column)
{
    if (!m_sidebarBox || !column)
        return;
    delete m_sidebarColumn;
    m_sidebarColumn = column;
    m_sidebarBox->layout()->addWidget(column);
}

void WebShellLayoutBase::holdPage(QWidget* page)
{
    if (!page || !m_slot)
        return;
    auto* layout = new QVBoxLayout(m_slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

void WebShellLayoutBase::insetPageSlot(const QMargins& margins)
{
    if (!m_slot)
        return;
    auto* layout = new QVBoxLayout(m_slot);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    // Unpainted: the area's surface shows in the margin and behind the page.
    auto* inner = new QWidget(m_slot);
    layout->addWidget(inner);
    m_slot = inner;
    m_slotInset = layout;
}

void WebShellLayoutBase::setPageSlotInset(const QMargins& margins)
{
    if (m_slotInset && m_slotInset->contentsMargins() != margins)
        m_slotInset->setContentsMargins(margins);
}

void WebShellLayoutBase::applySidebarWidth(bool open)
{
    if (!m_sidebarBox)
        return;
    const int width = sidebarWidthFor(open);
    m_sidebarBox->setFixedWidth(width);
    // The row is laid out at once, so the page area is at its new width when this returns.
    if (layout())
        layout()->activate();
    placeOverlays();
}

void WebShellLayoutBase::placeOverlays()
{
    if (m_rule && m_sidebarBox) {
        m_rule->setGeometry(WebShellSpacing::shellSidebarVerticalRuleGeometry(m_sidebarBox->maximumWidth(), size()));
        m_rule->raise();
    }
    if (m_bandShadow && m_band) {
        m_bandShadow->setGeometry(0, m_band->height() + 1, width(), WebShellBandShadow::depth());
        m_bandShadow->raise();
    }
}

void WebShellLayoutBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

WebAppMainLayout::WebAppMainLayout(QWidget* page, QWidget* parent) : WebAppMainLayout(nullptr, page, parent) {}

WebAppMainLayout::WebAppMainLayout(std::shared_ptr<TopBarMenuController> topBarMenu, QWidget* page, QWidget* parent)
    : WebShellLayoutBase(parent)
{
    setObjectName(QStringLiteral("webAppMainLayout"));
    LoggedInHeaderOptions options;
    options.topBarMenu = std::move(topBarMenu);
    options.showRegisterNewAccountContent = false;
    options.onRegisterNewAccountClick = [] {};
    if (AppPlateform::isWebOrDesktopPlateform) {
        options.showBottomBorder = false;
        options.embedInWebShellTopBand = true;
        options.showWebSidebarMenuButton = true;
        // The header's menu button toggles the business sidebar this shell shows.
        auto controller = primarySecondaryMenusWebController();
        options.onWebSidebarMenuToggle = [controller] { controller->toggleSidebar(); };
        buildLarge(new CustomHeaderForLoggedInUser(options), new WebCustomerCoreSidebarColumn, controller->sidebarOpen,
                   controller);
        // The room from the sidebar is set per page as it is shown and as it lays itself out
        // anew (fitPageRoom): a page's own layouts are watched from the application.
        insetPageSlot(QMargins());
        qApp->installEventFilter(this);
    } else {
        // The phone layout has no sidebar: its menu button opens the same menus. The button and
        // the header stand on one band, which the header does not paint again.
        options.embedInWebShellTopBand = true;
        options.showBottomBorder = false;
        auto* header = new PhoneHeaderBand;
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(6, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(new PhoneMenuButton(header));
        row->addWidget(new CustomHeaderForLoggedInUser(options), 1);
        buildSmall(header, true);
    }
    pageSlot()->setObjectName(QStringLiteral("businessShellPageSlot"));
    holdPage(page);
}

int WebAppMainLayout::pageRoom()
{
    return theme::space::xxl;
}

QMargins WebAppMainLayout::ownRoomOf(QWidget* page)
{
    const int enough = pageRoom();
    if (!page)
        return QMargins(enough, 0, enough, 0);
    // A bare QFrame with a style of its own is a card or a band; a bare one without is only a box.
    const auto isCard = [](const QWidget* w) {
        return w->metaObject() == &QFrame::staticMetaObject && !w->styleSheet().isEmpty();
    };
    const auto isContent = [&isCard](const QWidget* w) {
        const auto* label = qobject_cast<const QLabel*>(w);
        return (label && (!label->text().isEmpty() || !label->pixmap().isNull())) || isCard(w)
               || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
               || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
               || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
               || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QProgressBar*>(w);
    };
    // A page that is itself a text or a card stands at its own edges.
    if (isContent(page))
        return QMargins();
    constexpr int none = std::numeric_limits<int>::max();
    int left = none;
    int right = none;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || !isContent(w))
            continue;
        const int x = w->mapTo(page, QPoint(0, 0)).x();
        const int end = page->width() - (x + w->width());
        // A band from the page's one edge to the other (a title bar, a day banner) is meant to
        // run edge to edge: the room is what the page's columns keep.
        if (isCard(w) && x <= 0 && end <= 0)
            continue;
        left = std::min(left, x);
        right = std::min(right, end);
    }
    return QMargins(left == none ? enough : std::max(left, 0), 0, right == none ? enough : std::max(right, 0), 0);
}

void WebAppMainLayout::fitPageRoom()
{
    if (!sidebarBox() || !pageSlot())
        return;
    QWidget* page = nullptr;
    for (QWidget* child : pageSlot()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(pageSlot()))
            page = child;
    if (!page)
        return;
    // Layouts asked for while the page came up are settled first, so what is measured is where
    // the page's content stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QMargins own = ownRoomOf(page);
    setPageSlotInset(QMargins(std::max(0, pageRoom() - own.left()), 0, std::max(0, pageRoom() - own.right()), 0));
}

bool WebAppMainLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && !m_fitPending && watched->isWidgetType() && pageSlot()
        && pageSlot()->isAncestorOf(static_cast<QWidget*>(watched))) {
        m_fitPending = true;
        fw::afterFrame(this, [this] {
            fitPageRoom();
            m_fitPending = false;
        });
    }
    return QWidget::eventFilter(watched, event);
}
