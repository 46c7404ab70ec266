/*
 * Lays out and paints two columns of text beside the sign-in card and animates their entrance from
 * a clock. A resize of the overlay leads to placeRails, which picks the rail width, asks each rail
 * for its height at that width, sets its geometry and shows it. The show event stamps the start
 * time and runs a repaint timer, and each paint works out opacity and offset from the time since
 * that stamp. Heights and painting go through the same text routine with the same fonts and gaps,
 * so a change to one side has to be made on the other as well.
 */
#include "app/custom_widgets/layout/auth_side_rails.h"

#include "app/theme/custom_font_style.h"

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QShowEvent>
#include <QtGui/QHideEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace authrails {

// Code points of the Material icon font for the three features.
constexpr int kIconPointOfSale = 0xf17e;
constexpr int kIconReceiptLong = 0xef6e;
constexpr int kIconInventory = 0xe1a1;

const QColor kStatusGreen = QColor::fromRgb(0x22C55E);

qreal u(qreal size)
{
    return customSizeScaler(size);
}

// Sizes are scaled and then rounded to whole pixels, so at scale 1 a 13.5 font becomes 14 and a
// 12.5 font 13. The floor of 1 is there because QFont does not accept a pixel size of zero. Letter
// spacing is in pixels and is not scaled.
QFont railFont(qreal size, int weight, qreal letterSpacing = 0)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(std::max(1, int(std::lround(u(size)))));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// A paragraph wrapped to `width` with lines `lineHeight` times the font size apart. Paints it at
// `origin` when a painter is given; returns its height either way.
qreal paragraph(QPainter* p, const QString& text, const QFont& font, qreal lineHeight, QPointF origin, qreal width,
                const QColor& color)
{
    // Wrapping happens at word boundaries only, so a single word wider than the width sticks out
    // rather than being split.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // pixelSize() is usable here because railFont sets fonts by pixel size; a font set by point
    // size would report -1.
    const qreal step = font.pixelSize() * lineHeight;
    const QFontMetricsF fm(font);
    // The glyphs sit in the middle of each line's height, as the half-leading above and below.
    const qreal lead = (step - fm.height()) / 2;
    // Each line counts for exactly one step, whatever its real height. A 13 pixel font at 1.6
    // gives 20.8 per line, so two lines return 41.6. When the step is smaller than the font's
    // height, the lead is negative and the lines move closer together.
    qreal y = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + lead));
        y += step;
    }
    layout.endLayout();
    if (p) {
        p->setPen(color);
        layout.draw(p, origin);
    }
    return y;
}

// Opacity and offset of an entrance applied to what `paint` draws.
template <typename Paint>
void withEntrance(QPainter& p, const AuthEntranceFrame& frame, QPointF travel, Paint paint)
{
    // Nothing is drawn, and `paint` is not even called, while the entrance still waits for its
    // delay. Callers therefore have to advance their y position outside the callback.
    if (frame.opacity <= 0)
        return;
    p.save();
    // Multiplying by the current opacity lets entrances nest: a part at 0.5 inside a column at 0.4
    // is drawn at 0.2. The translations add up in the same way.
    p.setOpacity(p.opacity() * frame.opacity);
    p.translate(travel * frame.slide);
    paint();
    p.restore();
}

// The left rail's features and the right rail's steps, as shown.
struct Feature {
    int icon;
    const char* title;
    const char* body;
    int delayMs;
};
// Top to bottom, with each row starting 90 ms after the one above. The last delay, 300, is
// repeated in AuthSideRailLeft::entranceLength, and railHeightForWidth counts on exactly three
// rows.
const Feature kFeatures[] = {
    {kIconPointOfSale, "POS & billing", "Fast checkout, table orders, and digital receipts.", 120},
    {kIconReceiptLong, "Live order flow", "Track every order from kitchen to customer.", 210},
    {kIconInventory, "Smart inventory", "Stock and ingredients updated in real time.", 300},
};
struct Step {
    const char* text;
    int delayMs;
};
// The order here gives the step numbers. The last step ends at 520 + 520 = 1040 ms, before the
// status line does, so the steps do not set the rail's entrance length.
const Step kSteps[] = {
    {"Orders captured instantly at the counter or online.", 320},
    {"Kitchen and floor teams stay perfectly in sync.", 420},
    {"Inventory and sales reports update on their own.", 520},
};

const QString kHeadline = QStringLiteral("Everything your\nrestaurant needs.");
const QString kIntro =
    QStringLiteral("One calm control layer for POS, orders, stock, and staff \u2014 built for busy service hours.");
const QString kStatus = QStringLiteral("Secure cloud \u00B7 Real-time sync");

QFont headlineFont()
{
    return railFont(30, QFont::Bold, -0.9);
}
QFont introFont()
{
    return railFont(13.5, QFont::Normal);
}
QFont statusFont()
{
    return railFont(12, QFont::Medium, 0.15);
}

// The headline keeps its own line break; each of its lines may still wrap on a narrow rail.
qreal headline(QPainter* p, QPointF origin, qreal width, const QColor& color)
{
    // The split is needed because QTextLayout does not break a line at '\n'. The height is the
    // same with or without a painter, which lets callers measure first and paint afterwards.
    qreal y = 0;
    for (const QString& line : kHeadline.split(QLatin1Char('\n')))
        y += paragraph(p, line, headlineFont(), 1.12, origin + QPointF(0, y), width, color);
    return y;
}

qreal statusHeight()
{
    return std::max(u(7), QFontMetricsF(statusFont()).height());
}

} // namespace authrails

// ---------------------------------------------------------------------------------------------

std::optional<qreal> authSideRailWidth(qreal frameWidth)
{
    // Written as a negated comparison so that a NaN width also yields no rail.
    if (!(frameWidth >= kAuthSideRailsMinWidth))
        return std::nullopt;
    // At scale 1 a frame of 1080 gives 310 - 48 = 262, and one of 1200 gives 322, which is cut to
    // 300. The lower limit matters when a large scale makes the 48 units grow.
    return std::clamp((frameWidth - 460) / 2 - authrails::u(48), qreal(220), qreal(300));
}

AuthEntranceFrame authEntranceFrame(fw::Millis sinceShown, fw::Millis delay, fw::Millis duration)
{
    // The default frame is the finished one, opacity 1 and slide 0. This exit also keeps a zero
    // duration out of the division below.
    if (!fw::animationsEnabled() || duration.count() <= 0)
        return {};
    // Clamping holds the start state during the delay and the end state afterwards. With a delay
    // of 140 and a duration of 650, 465 ms gives t = 0.5: opacity is 0.5, while the slide is
    // already down to 1 - 0.875 = 0.125.
    const qreal t = std::clamp(qreal((sinceShown - delay).count()) / qreal(duration.count()), qreal(0), qreal(1));
    const QEasingCurve out(QEasingCurve::OutCubic);
    return {t, 1 - out.valueForProgress(t)};
}

// ---------------------------------------------------------------------------------------------
// Rows

qreal AuthSideRailItem::heightForWidth(qreal width) const
{
    // The text column is what remains beside the 40 unit icon box and its 14 unit gap, 208 of 262
    // at scale 1. paint() repeats this sum, the fonts and the 5 unit gap; if they differed, rows
    // would overlap or drift apart.
    const qreal textWidth = std::max<qreal>(1, width - authrails::u(40) - authrails::u(14));
    const qreal texts = authrails::paragraph(nullptr, title, authrails::railFont(14.5, QFont::DemiBold), 1.3, {}, textWidth, {})
        + authrails::u(5)
        + authrails::paragraph(nullptr, body, authrails::railFont(12.5, QFont::Normal), 1.55, {}, textWidth, {});
    // A row is never lower than its icon box, even when the texts are short.
    return std::max(authrails::u(40), texts);
}

void AuthSideRailItem::paint(QPainter& p, QPointF origin, qreal width, fw::Millis sinceShown) const
{
    using namespace authrails;
    const AuthEntranceFrame frame = authEntranceFrame(sinceShown, delay, fw::Millis(550));
    // The negative travel starts the row to the left of its place and moves it right. At the
    // widest rail that is 15 pixels, which the 16 unit bleed covers at scale 1.
    withEntrance(p, frame, QPointF(-0.05 * width, 0), [&] {
        const QRectF box(origin, QSizeF(u(40), u(40)));
        p.setPen(QPen(theme.sideRailIconBorder(), 1));
        p.setBrush(theme.sideRailIconBg());
        // The half pixel inset keeps the 1 pixel outline inside the box, since a pen is centred on
        // its path.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), u(12), u(12));
        const int glyph = int(std::lround(u(18)));
        const QPixmap pixmap = materialicons::pixmap(static_cast<MaterialIcon>(icon), glyph, AppColors::primaryLite(),
                                                     p.device()->devicePixelRatioF());
        p.drawPixmap(QPointF(box.center().x() - glyph / 2.0, box.center().y() - glyph / 2.0), pixmap);
        const qreal x = origin.x() + u(40) + u(14);
        const qreal textWidth = std::max<qreal>(1, width - u(40) - u(14));
        const qreal titleHeight = paragraph(&p, title, railFont(14.5, QFont::DemiBold), 1.3, QPointF(x, origin.y()), textWidth,
                                            theme.sideRailTitleColor());
        paragraph(&p, body, railFont(12.5, QFont::Normal), 1.55, QPointF(x, origin.y() + titleHeight + u(5)), textWidth,
                  theme.sideRailBodyColor());
    });
}

qreal AuthSideRailFlowStep::heightForWidth(qreal width) const
{
    const qreal textWidth = std::max<qreal>(1, width - authrails::u(28) - authrails::u(12));
    // The 22 units below the text are the space to the next step, so the rows are stacked without
    // a further gap. Two text lines at scale 1 make 1 + 41.6 + 22 = 64.6, and 42.6 for the last
    // step.
    const qreal texts = authrails::u(1)
        + authrails::paragraph(nullptr, text, authrails::railFont(13, QFont::Normal), 1.6, {}, textWidth, {})
        + (isLast ? 0 : authrails::u(22));
    return std::max(authrails::u(22), texts);
}

void AuthSideRailFlowStep::paint(QPainter& p, QPointF origin, qreal width, fw::Millis sinceShown) const
{
    using namespace authrails;
    const AuthEntranceFrame frame = authEntranceFrame(sinceShown, delay, fw::Millis(520));
    // The connecting line ends relative to this height, so it has to be the same one the rail uses
    // to place the next step.
    const qreal rowHeight = heightForWidth(width);
    withEntrance(p, frame, QPointF(0.03 * width, 0), [&] {
        // The numbered circle, centred in its 28-wide column.
        const QRectF circle(origin.x() + (u(28) - u(22)) / 2, origin.y(), u(22), u(22));
        p.setPen(QPen(colourAtOpacity(AppColors::primary(), 0.45), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(0.6, 0.6, -0.6, -0.6));
        p.setFont(railFont(10, QFont::Bold));
        p.setPen(AppColors::primaryLite());
        p.drawText(circle, Qt::AlignCenter, QString::number(number));
        // The line down to the next step fills the rest of the row.
        if (!isLast) {
            // In a row 64.6 high at scale 1 the line runs from 28 to 58.6, staying 6 clear of both
            // circles.
            const qreal top = circle.bottom() + u(6);
            const qreal bottom = origin.y() + rowHeight - u(6);
            if (bottom > top)
                p.fillRect(QRectF(circle.center().x() - 0.5, top, 1, bottom - top), colourAtOpacity(Qt::white, 0.12));
        }
        const qreal x = origin.x() + u(28) + u(12);
        paragraph(&p, text, railFont(13, QFont::Normal), 1.6, QPointF(x, origin.y() + u(1)),
                  std::max<qreal>(1, width - u(28) - u(12)), theme.sideRailBodyColor());
    });
}

// ---------------------------------------------------------------------------------------------
// Rails

AuthSideRailBase::AuthSideRailBase(AuthScreenTheme theme, QWidget* parent) : AuthDecoration(std::move(theme), parent)
{
}

fw::Millis AuthSideRailBase::sinceShown() const
{
    // A hidden rail reports zero, so a stamp left from an earlier showing is not mistaken for a
    // running entrance.
    if (!isVisible())
        return fw::Millis(0);
    return fw::Clock::instance().elapsed() - m_shownAt;
}

int AuthSideRailBase::bleed()
{
    return int(std::ceil(authrails::u(16)));
}

void AuthSideRailBase::setRailRect(const QRect& rail)
{
    // The paint events undo this by translating by the bleed and taking it off the width twice. At
    // scale 1 a rail 262 wide at x = 36 becomes a widget 294 wide at x = 20.
    const int b = bleed();
    setGeometry(rail.adjusted(-b, -b, b, b));
}

void AuthSideRailBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar shows its widgets again; that is not a new entrance.
    if (event->spontaneous())
        return;
    m_shownAt = fw::Clock::instance().elapsed();
    m_frames.cancel();
    // With animations off, authEntranceFrame already returns finished frames, so no repaint timer
    // is needed.
    if (!fw::animationsEnabled())
        return;
    // Repaints at about 30 frames a second until the last entrance has ended.
    m_frames = fw::Clock::instance().every(fw::Millis(33), this, [this] {
        // The repaint is requested before the end check, so the tick that stops the timer still
        // brings the finished state to the screen.
        update();
        if (sinceShown() > entranceLength())
            m_frames.cancel();
    });
}

void AuthSideRailBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimising leaves the timer running, because the matching show event returns early and would
    // not start it again; a rail minimised halfway through would otherwise stay half faded.
    if (!event->spontaneous())
        m_frames.cancel();
}

AuthSideRailLeft::AuthSideRailLeft(AuthScreenTheme theme, QWidget* parent) : AuthSideRailBase(theme, parent)
{
    setObjectName(QStringLiteral("authSideRailLeft"));
}

std::vector<AuthSideRailItem> AuthSideRailLeft::items() const
{
    // Rows are built anew on each call with the current palette, so a palette change shows at the
    // next paint.
    std::vector<AuthSideRailItem> rows;
    for (const auto& feature : authrails::kFeatures)
        rows.push_back({m_theme, feature.icon, QString::fromUtf8(feature.title), QString::fromUtf8(feature.body),
                        fw::Millis(feature.delayMs)});
    return rows;
}

int AuthSideRailLeft::railHeightForWidth(int width) const
{
    qreal height = 0;
    for (const AuthSideRailItem& item : items())
        height += item.heightForWidth(width);
    // Two gaps for three rows. paintEvent adds a gap after the last row too, but nothing is placed
    // below it.
    return int(std::ceil(height + 2 * authrails::u(28)));
}

fw::Millis AuthSideRailLeft::entranceLength() const
{
    // The last delay in kFeatures plus the duration used in AuthSideRailItem::paint. If either
    // grows and this does not, the repaints stop before the last row is in place.
    return fw::Millis(300 + 550);
}

void AuthSideRailLeft::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(bleed(), bleed());
    const int w = width() - 2 * bleed();
    const fw::Millis since = sinceShown();
    qreal y = 0;
    for (const AuthSideRailItem& item : items()) {
        item.paint(p, QPointF(0, y), w, since);
        y += item.heightForWidth(w) + authrails::u(28);
    }
}

AuthSideRailRight::AuthSideRailRight(AuthScreenTheme theme, QWidget* parent) : AuthSideRailBase(theme, parent)
{
    setObjectName(QStringLiteral("authSideRailRight"));
}

std::vector<AuthSideRailFlowStep> AuthSideRailRight::steps() const
{
    std::vector<AuthSideRailFlowStep> rows;
    int number = 1;
    for (const auto& step : authrails::kSteps) {
        rows.push_back({m_theme, QString::fromUtf8(step.text), number, number == int(std::size(authrails::kSteps)),
                        fw::Millis(step.delayMs)});
        ++number;
    }
    return rows;
}

int AuthSideRailRight::railHeightForWidth(int width) const
{
    using namespace authrails;
    // The terms follow paintEvent from top to bottom: headline, 14, intro, 28, the 3 unit bar, 28,
    // then the steps, 26 and the status line. A gap changed there has to change here.
    qreal height = headline(nullptr, {}, width, {}) + u(14) + paragraph(nullptr, kIntro, introFont(), 1.65, {}, width, {}) + u(28)
        + u(3) + u(28);
    for (const AuthSideRailFlowStep& step : steps())
        height += step.heightForWidth(width);
    height += u(26) + statusHeight();
    return int(std::ceil(height));
}

AuthEntranceFrame AuthSideRailRight::columnEntrance() const
{
    return authEntranceFrame(sinceShown(), fw::Millis(100), fw::Millis(550));
}

fw::Millis AuthSideRailRight::entranceLength() const
{
    // The status line finishes last: its delay of 680 plus its duration of 500, as set in
    // paintEvent.
    return fw::Millis(680 + 500);
}

void AuthSideRailRight::paintEvent(QPaintEvent*)
{
    using namespace authrails;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(bleed(), bleed());
    const fw::Millis since = sinceShown();
    const qreal w = width() - 2 * bleed();
    withEntrance(p, columnEntrance(), QPointF(0.04 * w, 0), [&] {
        qreal y = 0;
        // Headline: fades in and rises from 4% of its height below.
        const qreal headlineHeight = headline(nullptr, {}, w, {});
        withEntrance(p, authEntranceFrame(since, fw::Millis(140), fw::Millis(650)), QPointF(0, 0.04 * headlineHeight),
                     [&] { headline(&p, QPointF(0, y), w, m_theme.sideRailTitleColor()); });
        y += headlineHeight + u(14);
        const qreal introHeight = paragraph(nullptr, kIntro, introFont(), 1.65, {}, w, {});
        withEntrance(p, authEntranceFrame(since, fw::Millis(220), fw::Millis(650)), QPointF(),
                     [&] { paragraph(&p, kIntro, introFont(), 1.65, QPointF(0, y), w, m_theme.sideRailBodyColor()); });
        y += introHeight + u(28);
        // The accent bar, fully rounded, in the card's accent gradient.
        const QRectF bar(0, y, u(52), u(3));
        const auto accent = m_theme.cardTopAccent();
        QLinearGradient fill(bar.topLeft(), bar.topRight());
        fill.setColorAt(0, accent[0]);
        fill.setColorAt(1, accent[1]);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
        y += bar.height() + u(28);
        for (const AuthSideRailFlowStep& step : steps()) {
            step.paint(p, QPointF(0, y), w, since);
            y += step.heightForWidth(w);
        }
        y += u(26);
        // The status line: a green dot with its glow, then the text.
        withEntrance(p, authEntranceFrame(since, fw::Millis(680), fw::Millis(500)), QPointF(), [&] {
            const qreal lineHeight = statusHeight();
            const QPointF centre(u(7) / 2, y + lineHeight / 2);
            // At scale 1 this is 3.5 + 1 + 8 = 12.5, and the middle colour stop falls at 4.5 /
            // 12.5 = 0.36. Only the dot's radius scales; the spread and blur stay in pixels.
            const qreal reach = u(7) / 2 + 1 + 8; // radius, spread 1, blur 8
            QRadialGradient glow(centre, reach);
            glow.setColorAt(0, colourAtOpacity(kStatusGreen, 0.5));
            glow.setColorAt(qreal(u(7) / 2 + 1) / reach, colourAtOpacity(kStatusGreen, 0.5 * 0.6));
            glow.setColorAt(1, colourAtOpacity(kStatusGreen, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(centre, reach, reach);
            // The solid dot is painted after the glow so that it covers the glow's centre.
            p.setBrush(kStatusGreen);
            p.drawEllipse(centre, u(7) / 2, u(7) / 2);
            p.setFont(statusFont());
            p.setPen(colourAtOpacity(Qt::white, m_theme.isDark ? 0.58 : 0.72));
            p.drawText(QRectF(u(7) + u(8), y, w - u(15), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, kStatus);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Overlay

AuthSideRailsOverlay::AuthSideRailsOverlay(AuthScreenTheme theme, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("authSideRailsOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_left = new AuthSideRailLeft(theme, this);
    m_right = new AuthSideRailRight(theme, this);
    // An explicit hide keeps Qt from showing the rails along with the overlay, so they appear only
    // once placeRails has found room for them.
    m_left->hide();
    m_right->hide();
}

void AuthSideRailsOverlay::setTheme(AuthScreenTheme theme)
{
    // No new placement is needed: the heights depend on texts, fonts and width, not on colours.
    m_left->setTheme(theme);
    m_right->setTheme(theme);
}

void AuthSideRailsOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRails();
}

void AuthSideRailsOverlay::placeRails()
{
    const std::optional<qreal> railWidth = authSideRailWidth(width());
    if (!railWidth) {
        m_left->hide();
        m_right->hide();
        return;
    }
    const int w = int(std::floor(*railWidth));
    const int edge = int(std::lround(authrails::u(36)));
    // The band starts at the overlay's top edge and leaves 52 units free at the bottom. A low
    // overlay gives zero rather than a negative height.
    const int band = std::max(0, height() - int(std::lround(authrails::u(52))));
    auto place = [&](AuthSideRailBase* rail, int x) {
        // A rail taller than the band is limited to it. With a band of 748, a rail 400 high is
        // placed at y = 174.
        const int h = std::min(band, rail->railHeightForWidth(w));
        rail->setRailRect(QRect(x, (band - h) / 2, w, h));
        // Showing a rail that is already visible sends no show event, so resizing a wide window
        // does not restart the entrance. The geometry is set first, so a rail coming into view
        // starts at its final place.
        rail->show();
    };
    place(m_left, edge);
    // Mirrors the left margin: in a 1200 wide overlay at scale 1, a rail 300 wide starts at 864.
    place(m_right, width() - edge - w);
}
