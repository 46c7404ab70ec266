#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"

#include "app/core/constants/assets_constants.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/images/bundled_picture.h"
#include "app/custom_widgets/layout/auth_ambient_background.h"
#include "app/custom_widgets/layout/auth_side_rails.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "app/shell/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/overlay_host.h"
#include "framework/signal.h"
#include "app/shell/theme/theme_state.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>

#include <cmath>
#include <memory>

namespace screenlayout {

constexpr qreal kCardMaxWidth = 460;
constexpr qreal kCardRadius = 28;
constexpr int kEntranceMs = 550;

// Material icon font code points these frames draw.
constexpr auto kIconLanguage = static_cast<MaterialIcon>(0xe894);
constexpr auto kIconArrowDown = static_cast<MaterialIcon>(0xe313);
constexpr auto kIconBack = static_cast<MaterialIcon>(0xe2ea); // rounded back arrow
constexpr auto kIconShield = static_cast<MaterialIcon>(0xe9e0);

qreal s(qreal size)
{
    return customSizeScaler(size);
}

QFont interFont(qreal pixelSize, int weight)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(std::max(1, int(std::lround(s(pixelSize)))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QColor mutedGrey(const AuthScreenTheme& theme)
{
    return theme.isDark ? QColor::fromRgb(0x94A3B8) : QColor::fromRgb(0x64748B);
}

QString colorCss(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

void setLabelColor(QLabel* label, const QColor& color)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colorCss(color)));
}

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Paints a soft shadow of a rounded rectangle: rings growing outwards with falling opacity.
void paintSoftShadow(QPainter& p, const QRectF& body, qreal radius, const AuthShadow& shadow)
{
    const QRectF base = body.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    const int steps = 10;
    const qreal reach = shadow.blur / 2;
    p.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = reach * i / steps;
        QColor c = shadow.color;
        c.setAlphaF(shadow.color.alphaF() * (1.0 - qreal(i) / (steps + 1)) / steps * 1.6);
        p.setBrush(c);
        p.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

// Runs `fn` on every change of the dark-mode setting for the life of `owner`.
void followDarkMode(QWidget* owner, const fw::Rx<bool>& darkMode, std::function<void()> fn)
{
    auto subscription = std::make_shared<fw::Subscription>(darkMode.subscribe([fn](const bool&) { fn(); }));
    QObject::connect(owner, &QObject::destroyed, [subscription] { subscription->cancel(); });
}

// A widget that runs an action when clicked.
class PressableArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onPress;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPress)
            onPress();
    }
};

// The circular back button.
class AuthBackButton final : public PressableArea {
public:
    AuthBackButton(AuthScreenTheme theme, std::function<void()> onBack, QWidget* parent) : PressableArea(parent), m_theme(theme)
    {
        setObjectName(QStringLiteral("authBackButton"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(int(s(44)), int(s(44)));
        onPress = std::move(onBack);
    }
    void setTheme(AuthScreenTheme theme)
    {
        m_theme = theme;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_theme.floatingControlBg());
        p.drawEllipse(QRectF(rect()));
        const int icon = int(s(20));
        const QPixmap glyph = materialicons::pixmap(kIconBack, icon, m_theme.floatingControlText(), devicePixelRatioF());
        p.drawPixmap(QPoint((width() - icon) / 2, (height() - icon) / 2), glyph);
    }

private:
    AuthScreenTheme m_theme;
};

// The language pill and its one-entry menu.
class AuthLanguageSelector final : public PressableArea {
public:
    AuthLanguageSelector(AuthScreenTheme theme, std::function<void()> beforeMenu, std::function<void()> onLanguage,
                         QWidget* parent)
        : PressableArea(parent),
          m_theme(theme),
          m_onLanguage(std::move(onLanguage))
    {
        setObjectName(QStringLiteral("authLanguageSelector"));
        setCursor(Qt::PointingHandCursor);
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("authLanguageMenu"));
        QAction* english = m_menu->addAction(QStringLiteral("English"));
        english->setObjectName(QStringLiteral("authLanguageEnglish"));
        QObject::connect(english, &QAction::triggered, this, [this] {
            if (m_onLanguage)
                m_onLanguage();
        });
        onPress = [this, beforeMenu = std::move(beforeMenu)] {
            if (beforeMenu)
                beforeMenu();
            kit::popupInWindow(m_menu, this, rect(), {kit::MenuEdge::Left, int(s(6))});
        };
        applyTheme();
    }
    void setTheme(AuthScreenTheme theme)
    {
        m_theme = theme;
        applyTheme();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(interFont(13, QFont::Medium));
        return {int(s(14) + s(18) + s(6) + fm.horizontalAdvance(QStringLiteral("English")) + s(4) + s(18) + s(12)), int(s(36))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_theme.floatingControlBg());
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QColor ink = colourAtOpacity(Qt::white, 0.92);
        const int icon = int(s(18));
        qreal x = s(14);
        p.drawPixmap(QPointF(x, (height() - icon) / 2.0), materialicons::pixmap(kIconLanguage, icon, ink, devicePixelRatioF()));
        x += icon + s(6);
        p.setFont(interFont(13, QFont::Medium));
        p.setPen(ink);
        const QFontMetrics fm(p.font());
        const QString text = QStringLiteral("English");
        p.drawText(QRectF(x, 0, fm.horizontalAdvance(text) + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        x += fm.horizontalAdvance(text) + s(4);
        p.drawPixmap(QPointF(x, (height() - icon) / 2.0), materialicons::pixmap(kIconArrowDown, icon, ink, devicePixelRatioF()));
    }

private:
    void applyTheme()
    {
        const QColor text = m_theme.isDark ? colourAtOpacity(Qt::white, 0.92) : QColor::fromRgb(0x0F172A);
        m_menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border-radius: 10px; padding: 6px; }"
                                             "QMenu::item { color: %2; padding: 6px 14px; }")
                                  .arg(colorCss(m_theme.menuBackground()), colorCss(text)));
        m_menu->actions().front()->setIcon(QIcon(materialicons::pixmap(kIconLanguage, int(s(18)), text, devicePixelRatioF())));
        update();
    }

    AuthScreenTheme m_theme;
    std::function<void()> m_onLanguage;
    QMenu* m_menu = nullptr;
};

// A paragraph with a link, ringed in the brand colour while the keyboard is on its link: the
// label's own marker of a focused link is a faint dotted box that is easily missed.
class AuthLinkParagraph final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::primary(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), s(8), s(8));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLabel::focusOutEvent(event);
        update();
    }
};

// A paragraph of our own text with one link at its end; the link runs `onLink`.
QLabel* footerParagraph(const QString& sentence, const QString& linkText, const QString& objectName, std::function<void()> onLink,
                        QWidget* parent)
{
    auto* label = new AuthLinkParagraph(parent);
    // Room for the focus ring around the text.
    label->setContentsMargins(int(s(6)), int(s(4)), int(s(6)), int(s(4)));
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(interFont(11.5, QFont::Normal));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setProperty("authSentence", sentence);
    label->setProperty("authLinkText", linkText);
    QObject::connect(label, &QLabel::linkActivated, label, [onLink = std::move(onLink)](const QString&) {
        if (onLink)
            onLink();
    });
    return label;
}

void styleFooterParagraph(QLabel* label, const AuthScreenTheme& theme)
{
    const QString sentence = label->property("authSentence").toString().toHtmlEscaped();
    const QString link = label->property("authLinkText").toString().toHtmlEscaped();
    label->setText(QStringLiteral("<span style=\"color:%1\">%2</span><a href=\"action\" style=\"color:%3; "
                                  "text-decoration:none; font-weight:600\">%4</a>")
                       .arg(mutedGrey(theme).name(), sentence, AppColors::primary().name(), link));
}

const QString kPrivacySentence = QStringLiteral(
    "At Morvessa, your privacy matters. We use your info to share relevant updates and offers. You can unsubscribe anytime. ");

// The page body shared by the sign-in and sign-up layouts: a scrolling area with the card centred,
// and the floating controls in the corners (they do not scroll).
class AuthPageBody final : public QWidget {
public:
    struct Texts {
        QString eyebrow, title, subtitle;
    };

    AuthPageBody(const Texts& texts, QWidget* form, std::function<void(QVBoxLayout*, AuthPageBody*)> addFooter,
                 std::function<void()> onBack, std::function<void()> onLanguage, const fw::Rx<bool>& showBackButton,
                 const AuthFrameInputs& inputs)
        : m_theme{inputs.darkMode.value()}
    {
        setObjectName(QStringLiteral("authPageBody"));
        setAttribute(Qt::WA_TranslucentBackground);
        // The scrolling area ends above the frame's tagline band: on a short window the card
        // scrolls there instead of sliding over the tagline.
        const int band = AuthTagline::bandHeight();
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, band);
        auto* scroll = transparentScrollArea(QStringLiteral("authScrollArea"), this);
        // Not a Tab stop of its own: it has nothing to show focus on, so a keyboard user would
        // press Tab once for nothing. It still scrolls a focused control into view.
        scroll->setFocusPolicy(Qt::NoFocus);
        outer->addWidget(scroll);

        auto* canvas = new QWidget;
        canvas->setObjectName(QStringLiteral("authScrollCanvas"));
        canvas->setAutoFillBackground(false);
        auto* column = new QVBoxLayout(canvas);
        m_column = column;
        m_band = band;
        placeColumn(true);
        column->addStretch(1);

        auto* cardContent = new QWidget;
        auto* cardColumn = new QVBoxLayout(cardContent);
        cardColumn->setContentsMargins(int(s(32)), int(s(30)), int(s(32)), int(s(24)));
        cardColumn->setSpacing(int(s(18)));
        m_header = new AuthCardHeader(m_theme, texts.eyebrow, texts.title, texts.subtitle, cardContent);
        cardColumn->addWidget(m_header);
        form->setParent(cardContent);
        cardColumn->addWidget(form);
        addFooter(cardColumn, this);
        m_badge = new AuthTrustBadge(m_theme, cardContent);
        cardColumn->addWidget(m_badge, 0, Qt::AlignHCenter);

        m_card = new AuthGlassCard(m_theme, cardContent, canvas);
        // Centred between two stretches, so the card grows to its maximum width before they do.
        auto* cardRow = new QHBoxLayout;
        cardRow->setContentsMargins(0, 0, 0, 0);
        cardRow->addStretch(1);
        cardRow->addWidget(m_card, 1000);
        cardRow->addStretch(1);
        column->addLayout(cardRow);
        column->addStretch(1);
        scroll->setWidget(canvas);

        m_language = new AuthLanguageSelector(m_theme, inputs.onLanguagePress, std::move(onLanguage), this);
        fw::keepClearOfToasts(m_language);
        m_back = new AuthBackButton(m_theme, std::move(onBack), this);
        m_back->setVisible(showBackButton.value());
        m_bindings += showBackButton.subscribe([this](const bool& shown) {
            m_back->setVisible(shown);
            placeColumn(floatingControlsOverCard());
        });
        followDarkMode(this, inputs.darkMode,
                       [this, &darkMode = inputs.darkMode] { setTheme(AuthScreenTheme{darkMode.value()}); });
        applyFooters();
    }

    std::vector<QLabel*> footers;

    void setTheme(AuthScreenTheme theme)
    {
        m_theme = theme;
        m_header->setTheme(theme);
        m_badge->setTheme(theme);
        m_card->setTheme(theme);
        m_language->setTheme(theme);
        m_back->setTheme(theme);
        applyFooters();
    }
    const AuthScreenTheme& theme() const { return m_theme; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int inset = int(s(20));
        m_language->resize(m_language->sizeHint());
        m_language->move(width() - inset - m_language->width(), inset);
        m_back->move(inset, inset);
        m_language->raise();
        m_back->raise();
        placeColumn(floatingControlsOverCard());
    }

private:
    // Room above the card for the floating controls only when the card would pass under them;
    // beside them (a wide window) the card starts near the top, so it fits a laptop's height.
    // Below, as much less as the band takes, so a card that fits stays centred in the page.
    void placeColumn(bool roomForControls)
    {
        const int edge = int(s(24));
        const int top = int(s(roomForControls ? 72 : 24));
        const QMargins wanted(edge, top, edge, std::max(int(s(16)), top - m_band));
        if (m_column->contentsMargins() != wanted)
            m_column->setContentsMargins(wanted);
    }
    bool floatingControlsOverCard() const
    {
        const int edge = int(s(24));
        const int cardWidth = std::min(width() - 2 * edge, m_card->maximumWidth());
        const int cardLeft = (width() - cardWidth) / 2;
        const int cardRight = cardLeft + cardWidth;
        const bool underLanguage = m_language->x() < cardRight;
        const bool underBack = !m_back->isHidden() && m_back->x() + m_back->width() > cardLeft;
        return underLanguage || underBack;
    }

    QVBoxLayout* m_column = nullptr;
    int m_band = 0;

    void applyFooters()
    {
        for (QLabel* label : footers)
            styleFooterParagraph(label, m_theme);
    }

    AuthScreenTheme m_theme;
    AuthCardHeader* m_header = nullptr;
    AuthTrustBadge* m_badge = nullptr;
    AuthGlassCard* m_card = nullptr;
    AuthLanguageSelector* m_language = nullptr;
    AuthBackButton* m_back = nullptr;
    fw::SubscriptionBag m_bindings;
};

// The sign-in frame, back to front: a painted backdrop of our own and the darkening gradient
// (both drawn here), the ambient glows, the side rails, the tagline, and the page's content in
// front. A change of the dark-mode setting repaints every layer in the other palette.
class AuthScreenTemplate final : public QWidget {
public:
    AuthScreenTemplate(QWidget* content, const AuthFrameInputs& inputs) : m_theme{inputs.darkMode.value()}
    {
        setObjectName(QStringLiteral("authScreenTemplate"));
        m_ambient = new AuthAmbientBackground(m_theme, this);
        m_rails = new AuthSideRailsOverlay(m_theme, this);
        m_tagline = new AuthTagline(m_theme, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (content)
            layout->addWidget(content);
        for (QWidget* layer :
             {static_cast<QWidget*>(m_ambient), static_cast<QWidget*>(m_rails), static_cast<QWidget*>(m_tagline), content})
            if (layer)
                layer->raise();
        followDarkMode(this, inputs.darkMode, [this, &darkMode = inputs.darkMode] {
            m_theme = AuthScreenTheme{darkMode.value()};
            m_ambient->setTheme(m_theme);
            m_rails->setTheme(m_theme);
            m_tagline->setTheme(m_theme);
            update();
        });
    }
    const AuthScreenTheme& theme() const { return m_theme; }
    AuthTagline* tagline() const { return m_tagline; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        for (QWidget* layer :
             {static_cast<QWidget*>(m_ambient), static_cast<QWidget*>(m_rails), static_cast<QWidget*>(m_tagline)})
            layer->setGeometry(rect());
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area(rect());
        // 1. The backdrop: no photograph is bundled, so a slate of our own, lighter at the top
        //    left, fills the page under the gradient.
        QLinearGradient slate(area.topLeft(), area.bottomRight());
        slate.setColorAt(0, QColor::fromRgb(0x64748B));
        slate.setColorAt(1, QColor::fromRgb(0x1E293B));
        p.fillRect(area, slate);
        // 2. The darkening gradient.
        const auto stops = m_theme.overlayGradient();
        QLinearGradient overlay(area.topLeft(), area.bottomRight());
        overlay.setColorAt(0.0, stops[0]);
        overlay.setColorAt(0.42, stops[1]);
        overlay.setColorAt(1.0, stops[2]);
        p.fillRect(area, overlay);
    }

private:
    AuthScreenTheme m_theme;
    AuthAmbientBackground* m_ambient = nullptr;
    AuthSideRailsOverlay* m_rails = nullptr;
    AuthTagline* m_tagline = nullptr;
};

} // namespace screenlayout

// ---------------------------------------------------------------------------------------------
// Breakpoints

ScreenLayoutVariant screenLayoutVariantFor(double width)
{
    if (std::isnan(width))
        return ScreenLayoutVariant::phone;
    if (width >= 1000)
        return ScreenLayoutVariant::large;
    if (width >= 600)
        return ScreenLayoutVariant::tablet;
    return ScreenLayoutVariant::phone;
}

CustomLayoutBuilder::CustomLayoutBuilder(LayoutPageBuilder phone, LayoutPageBuilder tablet, LayoutPageBuilder large,
                                         QWidget* parent)
    : QWidget(parent),
      m_builders{std::move(phone), std::move(tablet), std::move(large)}
{
    setObjectName(QStringLiteral("customLayoutBuilder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CustomLayoutBuilder::buildFor(double width)
{
    const ScreenLayoutVariant wanted = screenLayoutVariantFor(width);
    if (m_page && wanted == m_variant)
        return;
    m_variant = wanted;
    delete m_page;
    m_page = nullptr;
    const LayoutPageBuilder& builder = m_builders[int(wanted)];
    if (builder)
        m_page = builder(width);
    if (m_page)
        layout()->addWidget(m_page);
}

void CustomLayoutBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    buildFor(width());
}

void CustomLayoutBuilder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_page)
        buildFor(width());
}

QWidget* customLayoutBuilder(LayoutPageBuilder phone, LayoutPageBuilder tablet, LayoutPageBuilder large)
{
    return new CustomLayoutBuilder(std::move(phone), std::move(tablet), std::move(large));
}

// ---------------------------------------------------------------------------------------------
// The card's parts

AuthGlassCard::AuthGlassCard(AuthScreenTheme theme, QWidget* content, QWidget* parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("authGlassCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Room around the body for the shadows; the body itself is at most 460 wide.
    const int side = int(screenlayout::s(28)), top = int(screenlayout::s(16)), bottom = int(screenlayout::s(44));
    setMaximumWidth(int(screenlayout::kCardMaxWidth) + 2 * side);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(side, top, side, bottom);
    if (content) {
        content->setParent(this);
        layout->addWidget(content);
    }
    m_fade = new QGraphicsOpacityEffect(this);
    m_fade->setOpacity(0);
    setGraphicsEffect(m_fade);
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
    update();
}

void AuthGlassCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_entered)
        return;
    m_entered = true;
    const fw::Millis duration = fw::animationDuration(fw::Millis(screenlayout::kEntranceMs));
    if (duration.count() <= 0) {
        setEntrance(1);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setEntrance(v.toReal()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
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
    const QMargins base(int(screenlayout::s(28)), int(screenlayout::s(16)), int(screenlayout::s(28)), int(screenlayout::s(44)));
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
    column->setSpacing(int(screenlayout::s(10)));
    if (!eyebrow.isEmpty()) {
        QFont font = screenlayout::interFont(10.5, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        m_eyebrow = screenlayout::plainLabel(eyebrow.toUpper(), font, this);
        m_eyebrow->setObjectName(QStringLiteral("authCardEyebrow"));
        m_eyebrow->setWordWrap(false);
        column->addWidget(m_eyebrow, 0, Qt::AlignHCenter);
    }
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("authCardLogo"));
    const int logoHeight = int(screenlayout::s(48));
    const QPixmap picture = bundled_picture::pixmap(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo));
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

AuthTagline::AuthTagline(AuthScreenTheme theme, QWidget* parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("authTagline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void AuthTagline::setTheme(AuthScreenTheme theme)
{
    m_theme = theme;
    update();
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

void AuthTagline::keepClearOf(QWidget* cover)
{
    if (m_cover)
        m_cover->removeEventFilter(this);
    m_cover = cover;
    if (cover)
        cover->installEventFilter(this);
    update();
}

bool AuthTagline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cover) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: update(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRectF AuthTagline::lineRect() const
{
    const QFontMetricsF fm(lineFont());
    const qreal w = fm.horizontalAdvance(text());
    const qreal top = height() - screenlayout::s(22) - fm.height();
    qreal left = 0, right = width();
    // The cover and this layer share an ancestor, the frame; compare them in the window.
    if (m_cover && m_cover->isVisible() && m_cover->window() == window()) {
        const QRectF cover(QPointF(m_cover->mapTo(window(), QPoint()) - mapTo(window(), QPoint())), QSizeF(m_cover->size()));
        if (cover.top() < top + fm.height() && cover.bottom() > top) {
            const qreal before = std::max<qreal>(0, cover.left()), after = std::max<qreal>(0, width() - cover.right());
            if (before >= after)
                right = std::min<qreal>(right, cover.left());
            else
                left = std::max<qreal>(left, cover.right());
        }
    }
    if (right - left < w)
        return {};
    return {left + (right - left - w) / 2, top, w, fm.height()};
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

// ---------------------------------------------------------------------------------------------
// The frames

QWidget* authScreenTemplateLayout(QWidget* content, const AuthFrameInputs& inputs, QWidget* taglineClearOf)
{
    auto* frame = new screenlayout::AuthScreenTemplate(content, inputs);
    if (taglineClearOf)
        frame->tagline()->keepClearOf(taglineClearOf);
    return frame;
}

QWidget* loginBaseLayout(QWidget* form, std::function<void()> onBack, std::function<void()> onLanguage,
                         std::function<void()> onPrivacyPolicy, const fw::Rx<bool>& showBackButton, const AuthFrameInputs& inputs)
{
    screenlayout::AuthPageBody::Texts texts;
    texts.title = QStringLiteral("Sign in to ") + TranslationKeys::textAppName();
    texts.subtitle = QStringLiteral("Manage orders, inventory, and your restaurant — all in one place.");
    auto footer = [onPrivacyPolicy = std::move(onPrivacyPolicy)](QVBoxLayout* column, screenlayout::AuthPageBody* body) {
        QLabel* privacy = screenlayout::footerParagraph(screenlayout::kPrivacySentence, QStringLiteral("Privacy policy"),
                                                        QStringLiteral("authPrivacyLink"), onPrivacyPolicy, nullptr);
        column->addWidget(privacy);
        body->footers.push_back(privacy);
    };
    return new screenlayout::AuthPageBody(texts, form, footer, std::move(onBack), std::move(onLanguage), showBackButton, inputs);
}

QWidget* signupBaseLayout(QWidget* form, std::function<void()> onBack, std::function<void()> onLanguage,
                          std::function<void()> onLogIn, std::function<void()> onPrivacyPolicy,
                          const fw::Rx<bool>& showBackButton, const AuthFrameInputs& inputs)
{
    screenlayout::AuthPageBody::Texts texts;
    texts.eyebrow = QStringLiteral("Get started");
    texts.title = QStringLiteral("Create your ") + TranslationKeys::textAppName() + QStringLiteral(" account");
    texts.subtitle = QStringLiteral("Join thousands of restaurants running smarter with ") + TranslationKeys::textAppName()
        + QStringLiteral(".");
    auto footer = [onLogIn = std::move(onLogIn), onPrivacyPolicy = std::move(onPrivacyPolicy)](QVBoxLayout* column,
                                                                                               screenlayout::AuthPageBody* body) {
        QLabel* login = screenlayout::footerParagraph(QStringLiteral("Already have an account? "), QStringLiteral("Log in"),
                                                      QStringLiteral("authLoginLink"), onLogIn, nullptr);
        login->setFont(screenlayout::interFont(13, QFont::Normal));
        column->addWidget(login);
        QLabel* privacy = screenlayout::footerParagraph(screenlayout::kPrivacySentence, QStringLiteral("Privacy policy"),
                                                        QStringLiteral("authPrivacyLink"), onPrivacyPolicy, nullptr);
        column->addWidget(privacy);
        body->footers.push_back(login);
        body->footers.push_back(privacy);
    };
    return new screenlayout::AuthPageBody(texts, form, footer, std::move(onBack), std::move(onLanguage), showBackButton, inputs);
}

namespace screenlayout {

// The onboarding page's outer card and header banner, painted in the palette of the theme in force.
class OnboardingFrame final : public QWidget {
public:
    OnboardingFrame(QWidget* tabs, std::function<void()> onSave, std::function<void()> onCancel, const QString& subtitle,
                    const QString& title)
    {
        setObjectName(QStringLiteral("businessOnboardingFrame"));
        auto* column = new QVBoxLayout(this);
        const int pad = int(s(16));
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(int(s(14)));

        m_banner = new QWidget(this);
        m_banner->setObjectName(QStringLiteral("onboardingHeaderBanner"));
        auto* row = new QHBoxLayout(m_banner);
        row->setContentsMargins(int(s(18)), int(s(16)), int(s(18)), int(s(16)));
        row->setSpacing(int(s(14)));
        m_iconWell = new QLabel(m_banner);
        m_iconWell->setObjectName(QStringLiteral("onboardingHeaderIcon"));
        m_iconWell->setFixedSize(int(s(48)), int(s(48)));
        m_iconWell->setAlignment(Qt::AlignCenter);
        row->addWidget(m_iconWell);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(int(s(4)));
        m_title = plainLabel(title, interFont(22, QFont::Bold), m_banner);
        m_title->setObjectName(QStringLiteral("onboardingTitle"));
        m_subtitle = plainLabel(subtitle, interFont(13.5, QFont::Normal), m_banner);
        m_subtitle->setObjectName(QStringLiteral("onboardingSubtitle"));
        texts->addWidget(m_title);
        texts->addWidget(m_subtitle);
        row->addLayout(texts, 1);

        m_onCancel = std::move(onCancel);
        m_cancelRow = row;
        m_cancel = makeCancel(ThemeState::instance().isDark().value());
        CustomButtonOptions saveOptions;
        saveOptions.expandWidth = false;
        saveOptions.buttonColor = QColor::fromRgb(0x16A34A);
        saveOptions.buttonPadding = QMargins(int(s(22)), int(s(10)), int(s(22)), int(s(10)));
        saveOptions.textStyle = TextStyle{Qt::white, 600, s(15)};
        m_save = new CustomButtonNew(QStringLiteral("Save"), std::move(onSave), saveOptions, m_banner);
        m_save->setObjectName(QStringLiteral("onboardingSaveButton"));
        row->addWidget(m_cancel, 0, Qt::AlignVCenter);
        row->addWidget(m_save, 0, Qt::AlignVCenter);
        column->addWidget(m_banner);

        m_divider = new QWidget(this);
        m_divider->setObjectName(QStringLiteral("onboardingDivider"));
        m_divider->setFixedHeight(1);
        m_divider->setAutoFillBackground(true);
        column->addWidget(m_divider);

        if (tabs) {
            tabs->setParent(this);
            column->addWidget(tabs, 1);
        } else {
            column->addStretch(1);
        }
        m_subscription = ThemeState::instance().isDark().subscribe([this](const bool&) { applyTheme(); });
        applyTheme();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& colors = AppColors::instance();
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(colors.borderSoft, 1));
        p.setBrush(colors.cardSurface);
        p.drawRoundedRect(card, s(16), s(16));
        const QRectF banner = QRectF(m_banner->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The banner's tint: the palette's lightest slate in light mode, its deepest in dark mode.
        p.setPen(QPen(colors.borderSoft, 1));
        p.setBrush(colors.shade50);
        p.drawRoundedRect(banner, s(14), s(14));
    }

private:
    // The outlined button's label takes the mode's ink; the button has no live colour of its
    // own, so a change of mode makes a new one in its place.
    CustomButtonNew* makeCancel(bool dark)
    {
        CustomButtonOptions cancelOptions;
        cancelOptions.expandWidth = false;
        cancelOptions.buttonColor = QColor(Qt::transparent);
        cancelOptions.borderColor = AppColors::instance().borderStrong;
        cancelOptions.buttonPadding = QMargins(int(s(18)), int(s(10)), int(s(18)), int(s(10)));
        cancelOptions.textStyle = TextStyle{dark ? QColor::fromRgb(0xF1F5F9) : QColor::fromRgb(0x0F172A), 600, s(15)};
        auto onCancel = m_onCancel;
        auto* button = new CustomButtonNew(
            QStringLiteral("Cancel"),
            [onCancel] {
                if (onCancel)
                    onCancel();
            },
            cancelOptions, m_banner);
        button->setObjectName(QStringLiteral("onboardingCancelButton"));
        m_cancelDark = dark;
        return button;
    }

    void applyTheme()
    {
        const AppColors& colors = AppColors::instance();
        const bool dark = ThemeState::instance().isDark().value();
        if (m_cancel && m_cancelDark != dark) {
            CustomButtonNew* fresh = makeCancel(dark);
            delete m_cancelRow->replaceWidget(m_cancel, fresh);
            m_cancel->deleteLater();
            m_cancel = fresh;
        }
        const QColor ink = dark ? QColor::fromRgb(0xF1F5F9) : QColor::fromRgb(0x0F172A);
        setLabelColor(m_title, ink);
        setLabelColor(m_subtitle, dark ? QColor::fromRgb(0x94A3B8) : QColor::fromRgb(0x64748B));
        m_iconWell->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                      .arg(colorCss(colourAtOpacity(AppColors::primary(), dark ? 0.18 : 0.12)))
                                      .arg(int(s(12))));
        m_iconWell->setPixmap(
            materialicons::pixmap(MaterialIcon::storefront, int(s(26)), AppColors::primary(), devicePixelRatioF()));
        QPalette palette = m_divider->palette();
        palette.setColor(QPalette::Window, colors.borderSoft);
        m_divider->setPalette(palette);
        update();
    }

    QWidget* m_banner = nullptr;
    QLabel* m_iconWell = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    CustomButtonNew* m_cancel = nullptr;
    CustomButtonNew* m_save = nullptr;
    QHBoxLayout* m_cancelRow = nullptr;
    std::function<void()> m_onCancel;
    bool m_cancelDark = false;
    QWidget* m_divider = nullptr;
    fw::Subscription m_subscription;
};

} // namespace screenlayout

QWidget* businessOnboardingBaseLayout(QWidget* tabs, std::function<void()> onSave, std::function<void()> onCancel,
                                      const QString& subtitle, const QString& title)
{
    return new screenlayout::OnboardingFrame(tabs, std::move(onSave), std::move(onCancel), subtitle, title);
}
