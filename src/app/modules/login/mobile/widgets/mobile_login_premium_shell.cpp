/*
 * Assembles and paints the sign-in screen's frame. The shell paints the gradient itself, creates
 * the glows before the column so they lie behind it, and wraps the logo, the two header lines and
 * the sheet in entrance boxes whose clocks start at construction. The top bar follows the
 * back-button flag by building a fresh button box or discarding the current one. Whatever depends
 * on the screen's height, the sheet's minimum and the side glow's place, is worked out again on
 * each resize.
 */
#include "app/modules/login/mobile/widgets/mobile_login_premium_shell.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/core/constants/assets_constants.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/auth_ambient_background.h"
#include "app/custom_widgets/visuals/backdrop_blur.h"
#include "app/modules/login/mobile/widgets/mobile_login_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace mobile_login_shell {

qreal s(qreal size)
{
    return customSizeScaler(size);
}

QLabel* headerLabel(const QString& text, qreal size, int weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(TextStyle{QColor(), weight, s(size)}.font());
    // The alpha goes into the style sheet with the colour, and the transparent background lets the
    // gradient show behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    return label;
}

constexpr qreal kSheetRadius = 28;

} // namespace mobile_login_shell

namespace mls = mobile_login_shell;

// ---------------------------------------------------------------------------------------------

MobileLoginTopBar::MobileLoginTopBar(const fw::Rx<bool>& showBackButton, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("mobileLoginTopBar"));
    setFixedHeight(int(mls::s(kHeight)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // This stretch stays for good. The button is inserted before it at index 0, so it sits at the
    // left, and the bar keeps its height when empty.
    row->addStretch(1);
    // The present value is applied by hand so the bar starts out right; should the subscription
    // report the same value again, apply() ignores it.
    apply(showBackButton.value());
    m_flag = showBackButton.subscribe([this](const bool& show) { apply(show); });
}

void MobileLoginTopBar::apply(bool show)
{
    // A repeated value changes nothing: a second true does not restart the entrance, and a false
    // without a button returns before m_back is dereferenced.
    if (show == (m_back != nullptr))
        return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (!show) {
        m_back->hide();
        // The flag can turn off from inside the button's own press, so the deletion waits for the
        // event loop. Hiding takes effect at once, and clearing m_back lets the next true build a
        // new button.
        m_back->deleteLater();
        m_back = nullptr;
        return;
    }
    auto* button = new MobileLoginGlassIconButton(MobileLoginGlassIconButton::Icon::back, [this] {
        if (m_onBack)
            m_onBack();
    });
    button->setObjectName(QStringLiteral("mobileLoginBackButton"));
    MobileLoginMotion motion;
    motion.fade = fw::Millis(350);
    motion.slide = fw::Millis(350);
    motion.distance = 0.15;
    motion.from = MobileLoginMotion::From::left;
    m_back = new MobileLoginEntranceBox(button, motion, this);
    m_back->setObjectName(QStringLiteral("mobileLoginBackButtonBox"));
    // Replaces the policy copied from the button, so the box stays at its size hint and the slide
    // distance is a share of the button's width alone.
    m_back->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->insertWidget(0, m_back);
    // The bar may already be on screen when the flag turns on, so the new child is shown
    // explicitly.
    m_back->show();
}

// ---------------------------------------------------------------------------------------------

MobileLoginBrandLogo::MobileLoginBrandLogo(qreal height, QWidget* parent)
    : QWidget(parent),
      m_picture(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo)),
      m_height(height)
{
    setObjectName(QStringLiteral("mobileLoginBrandLogo"));
    setFixedHeight(int(std::lround(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MobileLoginBrandLogo::setScale(qreal scale)
{
    m_scale = scale;
    // Only a repaint: the size hint does not depend on the scale, so the growing logo does not
    // push the title about.
    update();
}

QSize MobileLoginBrandLogo::sizeHint() const
{
    // A picture that failed to load is given a ratio of 4 to 1, so a height of 72 still reserves a
    // width of 288.
    const qreal ratio = m_picture.isNull() ? 4.0 : qreal(m_picture.width()) / qreal(std::max(1, m_picture.height()));
    return {int(std::lround(m_height * ratio)), int(std::lround(m_height))};
}

void MobileLoginBrandLogo::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is first fitted into the widget with its proportions kept, then scaled. When the
    // height is the limit, 72 at a scale of 0.88 draws about 63 high.
    const QSizeF natural = QSizeF(m_picture.size()).scaled(QSizeF(width(), m_height), Qt::KeepAspectRatio) * m_scale;
    QRectF target(QPointF(0, 0), natural);
    // Centring after scaling makes the logo grow from its middle and not from the top left corner.
    target.moveCenter(QRectF(rect()).center());
    p.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
}

// ---------------------------------------------------------------------------------------------

MobileLoginSheetCard::MobileLoginSheetCard(QWidget* content, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileLoginSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(mls::s(6)), 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("mobileLoginSheetScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The holder takes the viewport's width, so content wraps instead of running off sideways
    // where no scroll bar is offered. It also fills a taller viewport.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The viewport must not fill itself, or it would cover the surface painted by the sheet.
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("mobileLoginSheetContent"));
    holder->setAutoFillBackground(false);
    auto* inner = new QVBoxLayout(holder);
    const int side = int(mls::s(22));
    // The bottom margin keeps the last line clear of the screen's edge (and a system bar there).
    inner->setContentsMargins(side, int(mls::s(20)), side, int(mls::s(28)));
    inner->addWidget(content);
    // Takes up the spare height when the content is short, which keeps the content at the top.
    inner->addStretch(1);
    m_scroll->setWidget(holder);
    holder->setAutoFillBackground(false); // setWidget turns it on; the sheet paints the surface
    column->addWidget(m_scroll);
    // The blur strength is passed as a function, so the scaling is worked out when it is called
    // and not fixed here.
    m_frost = new backdrop::FrostedBackdrop(this, [] { return mls::s(kBackdropSigma); });
    // A repaint is enough on a theme change, because paintEvent() fetches the colours anew each
    // time.
    kitlooks::followTheme(this, [this] { update(); });
}

void MobileLoginSheetCard::paintEvent(QPaintEvent*)
{
    const MobileLoginSheetColors colors = MobileLoginSheetColors::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = mls::s(mls::kSheetRadius);
    const QRectF box = QRectF(rect());
    QPainterPath shape;
    // The shape runs one pixel past the bottom, so its antialiased lower edge falls outside the
    // widget and the sheet meets the screen's edge sharply.
    shape.moveTo(box.left(), box.bottom() + 1);
    shape.lineTo(box.left(), box.top() + r);
    // Qt measures angles counter-clockwise from three o'clock: from 180 a sweep of -90 leads from
    // the left side up to the top, and the second arc goes on from 90 to the right side.
    shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
    shape.lineTo(box.right() - r, box.top());
    shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    shape.lineTo(box.right(), box.bottom() + 1);
    shape.closeSubpath();
    // Frosted: the backdrop behind the sheet, blurred, under its nearly opaque surface.
    m_frost->paint(p, shape);
    // Without a pen the surface gets no outline; the light line is stroked separately below.
    p.setPen(Qt::NoPen);
    p.setBrush(colors.surface);
    p.drawPath(shape);
    // The thin light line along the top edge, following the rounded corners.
    QPainterPath top;
    // The half-pixel inset centres the 1-wide pen on a pixel row: at y 0.5 it covers 0 to 1, where
    // a line at 0 would be half cut off and blurred.
    top.moveTo(box.left() + 0.5, box.top() + r);
    top.arcTo(QRectF(box.left() + 0.5, box.top() + 0.5, 2 * r, 2 * r), 180, -90);
    top.lineTo(box.right() - r - 0.5, box.top() + 0.5);
    top.arcTo(QRectF(box.right() - 2 * r - 0.5, box.top() + 0.5, 2 * r, 2 * r), 90, -90);
    p.setPen(QPen(colors.topBorder, 1));
    // The path is left open, so the stroke does not run along the bottom of the corners. A brush
    // would still fill it, hence none.
    p.setBrush(Qt::NoBrush);
    p.drawPath(top);
}

// ---------------------------------------------------------------------------------------------

MobileLoginPremiumShell::MobileLoginPremiumShell(const fw::Rx<bool>& showBackButton, std::function<void()> onBack,
                                                 QWidget* sheetContent, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileLoginPremiumShell"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    // The glows first, so the column draws over them.
    const qreal large = mls::s(300), medium = mls::s(220), small = mls::s(120);
    // The glows are owned by the parent given last, so no pointers are kept. With s(300) at 300,
    // the large one's top and right offsets are -105.
    new AuthAmbientGlow(large, colourAtOpacity(AppColors::primary(), 0.45), fw::Millis(0),
                        AuthAmbientGlow::Offsets{.top = -large * 0.35, .right = -large * 0.35}, this);
    new AuthAmbientGlow(medium, colourAtOpacity(AppColors::secondary(), 0.40), fw::Millis(400),
                        AuthAmbientGlow::Offsets{.left = -medium * 0.4, .bottom = mls::s(140)}, this);
    // The small one hangs at the left edge at 28 % of the height: its holder is moved on resize.
    m_sideGlowHolder = new QWidget(this);
    // The holder is larger than its glow, so it must let presses through to the widgets it
    // overlaps.
    m_sideGlowHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sideGlowHolder->setAttribute(Qt::WA_TranslucentBackground);
    new AuthAmbientGlow(small, colourAtOpacity(AppColors::primaryLite(), 0.45), fw::Millis(800),
                        AuthAmbientGlow::Offsets{.top = small * 0.5, .left = 0}, m_sideGlowHolder);

    auto* column = new QVBoxLayout(this);
    const int side = int(mls::s(18));
    column->setContentsMargins(0, int(mls::s(10)), 0, 0);
    column->setSpacing(0);

    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(side, 0, side, 0);
    m_topBar = new MobileLoginTopBar(showBackButton, std::move(onBack), this);
    barRow->addWidget(m_topBar);
    column->addLayout(barRow);

    column->addWidget(buildBrandHeader());
    column->addSpacing(int(mls::s(18)));

    // Built without a parent, since the entrance box below adopts it. Entrance boxes inside the
    // content leave their fade to that box while it still fades.
    m_sheet = new MobileLoginSheetCard(sheetContent);
    MobileLoginMotion sheetMotion;
    sheetMotion.fade = fw::Millis(500);
    sheetMotion.slide = fw::Millis(650);
    sheetMotion.distance = 0.12;
    m_sheetBox = new MobileLoginEntranceBox(m_sheet, sheetMotion, this);
    m_sheetBox->setObjectName(QStringLiteral("mobileLoginSheetBox"));
    // Replaces the policy copied from the sheet; with the stretch of 1 below, the box takes the
    // height left over by the bar and the header.
    m_sheetBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_sheetBox, 1);
}

QWidget* MobileLoginPremiumShell::buildBrandHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("mobileLoginBrandHeader"));
    auto* column = new QVBoxLayout(header);
    const int side = int(mls::s(24));
    column->setContentsMargins(side, int(mls::s(6)), side, 0);
    column->setSpacing(int(mls::s(8)));

    auto* logo = new MobileLoginBrandLogo(mls::s(72));
    MobileLoginMotion logoMotion;
    logoMotion.fade = fw::Millis(500);
    logoMotion.slide = fw::Millis(600); // the growth's length; the logo does not slide
    logoMotion.distance = 0;
    // OutBack passes its end by about a tenth before settling, so the scale peaks near 0.88 + 0.12
    // × 1.1 = 1.012 and then returns to 1.
    const QEasingCurve grow(QEasingCurve::OutBack);
    logoMotion.onFrame = [logo, grow](fw::Millis since) {
        // The 600 repeats the slide length above; change them together. With no delay the box's
        // last call passes 600, so the scale ends at 1.
        const qreal t = std::clamp(qreal(since.count()) / 600.0, qreal(0), qreal(1));
        logo->setScale(0.88 + 0.12 * grow.valueForProgress(t));
    };
    // Has to come before the box is built: with animations off the box's constructor makes the end
    // call at once, and this line placed later would leave the logo small.
    logo->setScale(0.88);
    auto* logoBox = new MobileLoginEntranceBox(logo, logoMotion, header);
    logoBox->setObjectName(QStringLiteral("mobileLoginLogoBox"));
    column->addWidget(logoBox);

    // The title and the invitation under it rise into place after the logo, one after the other.
    const auto addRisingLine = [header, column](QLabel* line, const QString& lineName, const QString& boxName,
                                                int delayMs, qreal distance) {
        line->setObjectName(lineName);
        MobileLoginMotion motion;
        motion.delay = fw::Millis(delayMs);
        motion.fade = fw::Millis(500);
        // Both lines take equally long, so the title, delayed by 120 ms, is in place at 620 ms and
        // the invitation, delayed by 220 ms, at 720 ms.
        motion.slide = fw::Millis(500);
        motion.distance = distance;
        // The label arrives without a parent and becomes the box's child here, so it is deleted
        // with the header.
        auto* box = new MobileLoginEntranceBox(line, motion, header);
        box->setObjectName(boxName);
        column->addWidget(box);
    };
    addRisingLine(mls::headerLabel(QStringLiteral("Welcome back"), 30, QFont::ExtraBold, Qt::white, nullptr),
                  QStringLiteral("mobileLoginTitle"), QStringLiteral("mobileLoginTitleBox"), 120, 0.15);
    addRisingLine(mls::headerLabel(QStringLiteral("Sign in with your user ID and password, or use Google"), 14.5,
                                   QFont::Normal, colourAtOpacity(Qt::white, 0.72), nullptr),
                  QStringLiteral("mobileLoginSubtitle"), QStringLiteral("mobileLoginSubtitleBox"), 220, 0.12);
    return header;
}

void MobileLoginPremiumShell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Dark blue-grey at the top left to near black at the bottom right.
    QLinearGradient backdrop(QPointF(0, 0), QPointF(width(), height()));
    backdrop.setColorAt(0, QColor(0x1E293B));
    backdrop.setColorAt(0.55, QColor(0x0F172A));
    backdrop.setColorAt(1, QColor(0x020617));
    p.fillRect(rect(), backdrop);
}

void MobileLoginPremiumShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Set on the box, because that is what the column lays out. Rounding up keeps the share from
    // falling short: a height of 801 gives 464.58, so 465.
    m_sheetBox->setMinimumHeight(int(std::ceil(kSheetMinimumShare * height())));
    const qreal small = mls::s(120);
    const int holder = int(std::ceil(small * 2));
    // With small at 120 and a height of 800, the holder is 240 square at x -60 and y 104, its
    // centre at 224, which is 28 %. The glow's top offset of 60 centres it there, half of it past
    // the left edge.
    m_sideGlowHolder->setGeometry(int(-small * 0.5), int(0.28 * height() - holder / 2.0), holder, holder);
    // Keeps the holder behind its siblings, so the glow does not cover the header or the sheet.
    m_sideGlowHolder->lower();
}
