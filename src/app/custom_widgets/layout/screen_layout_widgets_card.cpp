// The parts of the sign-in card: the glass card with its entrance, its header, the trust badge,
// and the tagline along the window's foot.
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/layout/screen_layout_widgets_parts.h"

#include "app/core/constants/assets_constants.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/images/bundled_picture.h"
#include "app/custom_widgets/visuals/backdrop_blur.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtGui/QLinearGradient>

#include <cmath>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>

// ---------------------------------------------------------------------------------------------
// The card's parts

AuthGlassCard::AuthGlassCard(AuthScreenTheme theme, QWidget* content, QWidget* parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("authGlassCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Room around the body for the shadows; the body itself is at most 460 wide.
    const QMargins room = shadowRoom();
    setMaximumWidth(int(screenlayout::kCardMaxWidth) + room.left() + room.right());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(room);
    if (content) {
        content->setParent(this);
        layout->addWidget(content);
    }
    m_fade = new QGraphicsOpacityEffect(this);
    m_fade->setOpacity(0);
    setGraphicsEffect(m_fade);
    // The first frame may already stand a little ahead of the motion's first tick (see showEvent).
    m_motion = std::make_unique<KitMotion>(0, [this](qreal progress) { setEntrance(std::max(progress, m_entrance)); });
    m_backdrop = new backdrop::FrostedBackdrop(this, [this] { return backdropSigma(m_theme); });
}

AuthGlassCard::~AuthGlassCard() = default;

QMargins AuthGlassCard::shadowRoom()
{
    // Below, the shadow's soft fall; it is kept short so the whole card fits a 720-high window.
    return QMargins(int(screenlayout::s(28)), int(screenlayout::s(10)), int(screenlayout::s(28)), int(screenlayout::s(16)));
}

QRectF AuthGlassCard::cardRect() const
{
    // The layout's margins: room for the shadow, shifted down while the entrance slides the body up.
    const QMargins m = layout()->contentsMargins();
    return QRectF(rect()).adjusted(m.left(), m.top(), -m.right(), -m.bottom());
}

void AuthGlassCard::setTheme(AuthScreenTheme theme)
{
    m_theme = theme;
    // The frame behind repaints in the other palette too, and the blur's strength changes.
    m_backdrop->refreshSoon();
    update();
}

void AuthGlassCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_entered)
        return;
    m_entered = true;
    // On the clock every other entrance of the frame runs on (the rails, the glows), so a test
    // moves it with the virtual clock.
    m_motion->animateTo(1.0, fw::Millis(screenlayout::kEntranceMs), QEasingCurve::OutCubic);
    // At nought the fade draws nothing, and the form would first show on the motion's first
    // tick: the first frame shows the card as that tick would, and the motion goes on from there.
    if (m_motion->running())
        setEntrance(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(qreal(kFirstFrameMs) / screenlayout::kEntranceMs));
}

void AuthGlassCard::setEntrance(qreal progress)
{
    m_entrance = progress;
    if (progress >= 1.0) {
        // Off once it is fully shown: the effect would render the card through an extra pixmap.
        setGraphicsEffect(nullptr);
        m_fade = nullptr;
    } else if (m_fade) {
        m_fade->setOpacity(progress);
    }
    const QMargins base = shadowRoom();
    const int shift = int(std::lround((1.0 - progress) * 0.035 * std::max(0, height() - base.top() - base.bottom())));
    layout()->setContentsMargins(base.left(), base.top() + shift, base.right(), base.bottom() - std::min(shift, base.bottom()));
    update();
}

void AuthGlassCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = cardRect();
    for (const AuthShadow& shadow : m_theme.cardShadow())
        screenlayout::paintSoftShadow(p, body, screenlayout::kCardRadius, shadow);
    QPainterPath shape;
    shape.addRoundedRect(body, screenlayout::kCardRadius, screenlayout::kCardRadius);
    // Frosted glass: what lies behind, blurred, under the card's translucent fill. A card moved
    // within its window (a scrolled page) takes its backdrop again.
    m_backdrop->paint(p, shape);
    p.fillPath(shape, m_theme.cardBackground());
    p.setPen(QPen(m_theme.cardBorder(), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The accent bar along the top edge, inset from the corners, with a faint glow.
    const qreal inset = screenlayout::kCardRadius + screenlayout::s(8);
    const QRectF bar(body.left() + inset, body.top() + 1.5, body.width() - 2 * inset, 3);
    const auto accent = m_theme.cardTopAccent();
    p.setPen(Qt::NoPen);
    p.setBrush(colourAtOpacity(AppColors::primary(), 0.18));
    p.drawRoundedRect(bar.adjusted(-2, -1, 2, 3), 3, 3);
    QLinearGradient fill(bar.topLeft(), bar.topRight());
    fill.setColorAt(0, accent[0]);
    fill.setColorAt(1, accent[1]);
    p.setBrush(fill);
    p.drawRoundedRect(bar, 1.5, 1.5);
}

AuthCardHeader::AuthCardHeader(AuthScreenTheme theme, const QString& eyebrow, const QString& title, const QString& subtitle,
                               QWidget* parent)
    : QWidget(parent),
      m_theme(theme)
{
    setObjectName(QStringLiteral("authCardHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(screenlayout::s(6)));
    if (!eyebrow.isEmpty()) {
        QFont font = screenlayout::interFont(10.5, QFont::Bold);
        m_eyebrow = screenlayout::plainLabel(eyebrow.toUpper(), font, this);
        m_eyebrow->setObjectName(QStringLiteral("authCardEyebrow"));
        m_eyebrow->setWordWrap(false);
        column->addWidget(m_eyebrow, 0, Qt::AlignHCenter);
    }
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("authCardLogo"));
    const int logoHeight = int(screenlayout::s(48));
    const QPixmap picture = bundled_picture::pixmap(wordmarkPicture());
    if (!picture.isNull()) {
        const qreal dpr = devicePixelRatioF();
        QPixmap scaled = picture.scaledToHeight(int(logoHeight * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(logoHeight);
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);
    m_title = screenlayout::plainLabel(title, screenlayout::interFont(28, QFont::Bold), this);
    m_title->setObjectName(QStringLiteral("authCardTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    m_subtitle = screenlayout::plainLabel(subtitle, screenlayout::interFont(14, QFont::Normal), this);
    m_subtitle->setObjectName(QStringLiteral("authCardSubtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_subtitle);
    applyTheme();
}

QString AuthCardHeader::wordmarkPicture()
{
    return AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo);
}

void AuthCardHeader::setTheme(AuthScreenTheme theme)
{
    m_theme = theme;
    applyTheme();
}

void AuthCardHeader::applyTheme()
{
    if (m_eyebrow) {
        const int padV = int(screenlayout::s(5)), padH = int(screenlayout::s(12));
        m_eyebrow->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: %4px; "
                                                "padding: %5px %6px;")
                                     .arg(screenlayout::colorCss(m_theme.eyebrowText()),
                                          screenlayout::colorCss(m_theme.eyebrowBackground()),
                                          screenlayout::colorCss(m_theme.eyebrowBorder()))
                                     .arg(int(screenlayout::s(12)))
                                     .arg(padV)
                                     .arg(padH));
    }
    screenlayout::setLabelColor(m_title, m_theme.isDark ? QColor::fromRgb(0xF8FAFC) : QColor::fromRgb(0x0F172A));
    screenlayout::setLabelColor(m_subtitle, screenlayout::mutedGrey(m_theme));
}

AuthTrustBadge::AuthTrustBadge(AuthScreenTheme theme, QWidget* parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("authTrustBadge"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(screenlayout::s(6)));
    m_icon = new QLabel(this);
    m_icon->setFixedSize(int(screenlayout::s(14)), int(screenlayout::s(14)));
    row->addWidget(m_icon);
    m_text =
        screenlayout::plainLabel(QStringLiteral("Secure & encrypted login"), screenlayout::interFont(11.5, QFont::Medium), this);
    m_text->setWordWrap(false);
    row->addWidget(m_text);
    applyTheme();
}

void AuthTrustBadge::setTheme(AuthScreenTheme theme)
{
    m_theme = theme;
    applyTheme();
}

void AuthTrustBadge::applyTheme()
{
    const QColor grey = screenlayout::mutedGrey(m_theme);
    m_icon->setPixmap(materialicons::pixmap(screenlayout::kIconShield, m_icon->width(), grey, devicePixelRatioF()));
    screenlayout::setLabelColor(m_text, grey);
}

AuthTagline::AuthTagline(AuthScreenTheme theme, QWidget* parent) : AuthDecoration(std::move(theme), parent)
{
    setObjectName(QStringLiteral("authTagline"));
}

QFont AuthTagline::lineFont()
{
    QFont font = screenlayout::interFont(13, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.35);
    return font;
}

QString AuthTagline::text()
{
    return QStringLiteral("Your restaurant, fully in control.");
}

QRectF AuthTagline::lineRect() const
{
    const QFontMetricsF fm(lineFont());
    const qreal w = fm.horizontalAdvance(text());
    const qreal top = height() - screenlayout::s(22) - fm.height();
    return {(width() - w) / 2, top, w, fm.height()};
}

int AuthTagline::bandHeight()
{
    // The side rails end 52 above the bottom for the same reason; a larger font still fits.
    const QFontMetricsF fm(lineFont());
    return int(std::ceil(std::max(screenlayout::s(52), screenlayout::s(22) + fm.height() + screenlayout::s(8))));
}

void AuthTagline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(lineFont());
    p.setPen(m_theme.taglineColor());
    const QRectF line = lineRect();
    if (line.isEmpty())
        return;
    p.drawText(line.adjusted(-4, 0, 4, 0), Qt::AlignCenter, text());
}
