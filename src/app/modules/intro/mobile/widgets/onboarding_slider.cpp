#include "app/modules/intro/mobile/widgets/onboarding_slider.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <cmath>

namespace {
int onboardingUnits(qreal units)
{
    return int(std::lround(customSizeScaler(units)));
}
constexpr fw::Millis kOnboardingSlideDuration{400};
} // namespace

OnboardingSlider::OnboardingSlider(QWidget* parent)
    : QWidget(parent),
      m_position(0, [this](qreal) {
          layoutPages();
          update();
      })
{
    setObjectName(QStringLiteral("onboardingSlider"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

OnboardingSlider::~OnboardingSlider()
{
    m_timer.cancel();
}

void OnboardingSlider::setPages(std::vector<QWidget*> pages)
{
    for (QWidget* page : m_pages)
        delete page;
    m_pages = std::move(pages);
    for (QWidget* page : m_pages) {
        page->setParent(this);
        // A press anywhere on a page holds the slider as well.
        page->installEventFilter(this);
        for (QWidget* child : page->findChildren<QWidget*>())
            child->installEventFilter(this);
        page->show();
    }
    m_current = 0;
    m_position.jumpTo(0);
    layoutPages();
    restartTimer();
    update();
}

void OnboardingSlider::showPage(int index)
{
    if (m_pages.empty())
        return;
    const int n = count();
    m_current = ((index % n) + n) % n;
    m_position.animateTo(m_current, kOnboardingSlideDuration, QEasingCurve::InOutCubic);
    update();
}

void OnboardingSlider::restartTimer()
{
    m_timer.cancel();
    if (m_pages.size() < 2 || m_held || !isVisible())
        return;
    m_timer = fw::Clock::instance().every(kAdvanceEvery, this, [this] { showPage(m_current + 1); });
}

void OnboardingSlider::hold(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    // Letting go starts a full interval again, so the page just looked at stays a while.
    restartTimer();
}

QRect OnboardingSlider::pagesArea() const
{
    return rect().adjusted(0, 0, 0, -dotsHeight());
}

int OnboardingSlider::dotsHeight() const
{
    return onboardingUnits(34);
}

void OnboardingSlider::layoutPages()
{
    const QRect area = pagesArea();
    const qreal position = m_position.value();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const int x = int(std::lround((qreal(i) - position) * area.width()));
        m_pages[i]->setGeometry(area.translated(x, 0));
    }
}

void OnboardingSlider::resizeEvent(QResizeEvent*)
{
    layoutPages();
}

void OnboardingSlider::paintEvent(QPaintEvent*)
{
    if (m_pages.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const AppColors& colors = AppColors::instance();
    const qreal dot = customSizeScaler(10);
    const qreal gap = customSizeScaler(10);
    const qreal rowWidth = count() * dot + (count() - 1) * gap;
    const qreal left = (width() - rowWidth) / 2;
    const qreal y = pagesArea().bottom() + (dotsHeight() - dot) / 2.0;
    painter.setBrush(colors.shade300);
    for (int i = 0; i < count(); ++i)
        painter.drawEllipse(QRectF(left + i * (dot + gap), y, dot, dot));
    // The current dot slides with the pages.
    painter.setBrush(AppColors::primary());
    painter.drawEllipse(QRectF(left + m_position.value() * (dot + gap), y, dot, dot));
}

void OnboardingSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        hold(true);
}

void OnboardingSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        hold(false);
}

bool OnboardingSlider::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        hold(true);
    else if (event->type() == QEvent::MouseButtonRelease)
        hold(false);
    return QWidget::eventFilter(watched, event);
}

void OnboardingSlider::showEvent(QShowEvent*)
{
    restartTimer();
}

void OnboardingSlider::hideEvent(QHideEvent*)
{
    m_timer.cancel();
}
