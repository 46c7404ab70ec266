// The sign-in and sign-up frame: the page body with the card centred and the floating back button
// and language selector, the painted backdrop behind it, and the footers' paragraphs.
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/layout/screen_layout_widgets_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/layout/auth_ambient_background.h"
#include "app/custom_widgets/layout/auth_side_rails.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>

namespace screenlayout {

// A widget that runs an action when clicked.
class PressableArea : public QWidget {
public:
    using QWidget::QWidget;
    // May stay empty; a click then does nothing. The subclasses below fill it in their
    // constructors.
    std::function<void()> onPress;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the rectangle test lets a user cancel by dragging off before letting go.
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
        // Equal sides matter: paintEvent() fills the whole rectangle with an ellipse, which is a
        // circle only in a square.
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
        // Centred by the requested icon size and not by the pixmap's width(), which Qt reports in
        // device pixels. With s() leaving the numbers unchanged, the glyph starts at (44 - 20) / 2
        // = 12.
        p.drawPixmap(QPoint((width() - icon) / 2, (height() - icon) / 2), glyph);
    }

private:
    AuthScreenTheme m_theme;
};

// The language pill and its one-entry menu.
class AuthLanguageSelector final : public PressableArea {
public:
    // The two actions run at different moments: `beforeMenu` on every press, before the menu
    // opens, and `onLanguage` only when the menu's entry is chosen.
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
        // Comes after the menu and its entry are made, because applyTheme() uses both.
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
        // The sum follows paintEvent() from left to right: padding 14, icon 18, gap 6, text, gap
        // 4, arrow 18, padding 12. Change both together, or the arrow is cut off or the pill ends
        // in empty space. With s() leaving the numbers unchanged and a text 45 wide, the width is
        // 14 + 18 + 6 + 45 + 4 + 18 + 12 = 117. The font must match too, since it decides the
        // text's width.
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
        // The pill's ink is the same near-white in both modes; the text and icon of the menu take
        // their colour in applyTheme(), which follows isDark.
        const QColor ink = colourAtOpacity(Qt::white, 0.92);
        const int icon = int(s(18));
        qreal x = s(14);
        p.drawPixmap(QPointF(x, (height() - icon) / 2.0), materialicons::pixmap(kIconLanguage, icon, ink, devicePixelRatioF()));
        x += icon + s(6);
        p.setFont(interFont(13, QFont::Medium));
        p.setPen(ink);
        const QFontMetrics fm(p.font());
        const QString text = QStringLiteral("English");
        // The 2 extra pixels keep a rounded text width from clipping the last letter. They are not
        // added to x below, so the arrow's place still agrees with sizeHint().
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
        // front() relies on the entry added in the constructor; on an empty menu it would be
        // undefined behaviour. The icon is remade here because the style sheet colours the entry's
        // text but not its pixmap.
        m_menu->actions().front()->setIcon(QIcon(materialicons::pixmap(kIconLanguage, int(s(18)), text, devicePixelRatioF())));
        update();
    }

    AuthScreenTheme m_theme;
    std::function<void()> m_onLanguage;
    QMenu* m_menu = nullptr;
};

// A paragraph of our own text with one link at its end; the link runs `onLink`.
QLabel* footerParagraph(const QString& sentence, const QString& linkText, const QString& objectName, std::function<void()> onLink,
                        QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(interFont(11.5, QFont::Normal));
    // The keyboard flag lets the link be reached with Tab and opened with Enter, not just clicked.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The raw texts are kept as properties because styleFooterParagraph() writes the label's HTML
    // afresh for each palette. Until it has run once, the label shows nothing.
    label->setProperty("authSentence", sentence);
    label->setProperty("authLinkText", linkText);
    // The label is both sender and context, so the connection ends with it. The link's address is
    // ignored, as there is only one link to tell apart.
    QObject::connect(label, &QLabel::linkActivated, label, [onLink = std::move(onLink)](const QString&) {
        if (onLink)
            onLink();
    });
    return label;
}

void styleFooterParagraph(QLabel* label, const AuthScreenTheme& theme)
{
    // Escaped because the label shows rich text: an ampersand or an angle bracket in either text
    // would otherwise be read as HTML.
    const QString sentence = label->property("authSentence").toString().toHtmlEscaped();
    const QString link = label->property("authLinkText").toString().toHtmlEscaped();
    // The four values go into a single arg() call, which fills all the places in one pass; with
    // chained calls a "%2" inside the sentence would be taken for a place to fill.
    label->setText(QStringLiteral("<span style=\"color:%1\">%2</span><a href=\"action\" style=\"color:%3; "
                                  "text-decoration:none\">%4</a>")
                       .arg(mutedGrey(theme).name(), sentence, AppColors::primary().name(), link));
}

// Ends with a space on purpose: styleFooterParagraph() sets the link directly after the sentence.
const QString kPrivacySentence = QStringLiteral(
    "At Morvessa, your privacy matters. We use your info to share relevant updates and offers. You can unsubscribe anytime. ");

// The page body shared by the sign-in and sign-up layouts: a scrolling area with the card centred,
// and the floating controls in the corners (they do not scroll).
class AuthPageBody final : public QWidget {
public:
    struct Texts {
        QString eyebrow, title, subtitle;
    };

    // `addFooter` is called once, during construction, when the header and form are in the column
    // but the card and the floating controls don't exist yet. It may add to the column and to
    // `footers`, and must not call setTheme(), which uses those later parts.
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
        // In the area while it is still empty: given to it last, the area measured the whole card
        // there and then, a layout pass the page's first showing makes again.
        scroll->setWidget(canvas);
        m_column = column;
        m_band = band;
        // The card and the floating controls are still null here, and floatingControlsOverCard()
        // reads them, so the column starts with the larger room; resizeEvent() settles it once
        // there is a width.
        placeColumn(true);
        column->addStretch(1);

        auto* cardContent = new QWidget;
        auto* cardColumn = new QVBoxLayout(cardContent);
        cardColumn->setContentsMargins(int(s(24)), int(s(20)), int(s(24)), int(s(16)));
        cardColumn->setSpacing(int(s(8)));
        m_header = new AuthCardHeader(m_theme, texts.eyebrow, texts.title, texts.subtitle, cardContent);
        cardColumn->addWidget(m_header);
        // `form` is used unchecked, so it must not be null. It becomes part of the card's content
        // and is deleted with it.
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
        // The large stretch factor gives the card nearly all the width until its maximum stops it.
        // For a card limited to 460 in a row of 1000, the remaining 540 is split into 270 on each
        // side.
        cardRow->addWidget(m_card, 1000);
        cardRow->addStretch(1);
        column->addLayout(cardRow);
        column->addStretch(1);

        // Both controls are children of the page body and in no layout, so resizeEvent() has to
        // size the selector and move the two by hand.
        m_language = new AuthLanguageSelector(m_theme, inputs.onLanguagePress, std::move(onLanguage), this);
        m_back = new AuthBackButton(m_theme, std::move(onBack), this);
        m_back->setVisible(showBackButton.value());
        // Subscribed only after the card, the selector and the back button exist, because the
        // handler reads all three.
        m_bindings += showBackButton.subscribe([this](const bool& shown) {
            m_back->setVisible(shown);
            // Showing or hiding the back button can change whether the card needs room above it,
            // and no resize follows that would work it out again.
            placeColumn(floatingControlsOverCard());
        });
        // The lambda refers to the setting itself and not to `inputs`, which may be a temporary of
        // the caller. The setting must therefore live as long as this handler can run.
        followDarkMode(this, inputs.darkMode,
                       [this, &darkMode = inputs.darkMode] { setTheme(AuthScreenTheme{darkMode.value()}); });
        // addFooter() created the paragraphs without any visible text; this first pass writes it.
        // Later passes come from setTheme().
        applyFooters();
    }

    // The paragraphs to restyle, filled by the footer function. These are plain pointers: the
    // labels belong to the card's content, so none may be deleted while it is still listed here.
    std::vector<QLabel*> footers;

    void setTheme(AuthScreenTheme theme)
    {
        // Stored first, because applyFooters() at the end takes its colours from m_theme and not
        // from the argument.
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
        // Sized before it is moved, since its left edge depends on its width: in a page 1200 wide,
        // with an inset of 20 and a selector of 117, x is 1200 - 20 - 117 = 1063.
        m_language->resize(m_language->sizeHint());
        m_language->move(width() - inset - m_language->width(), inset);
        m_back->move(inset, inset);
        m_language->raise();
        m_back->raise();
        // Comes last, because the overlap test reads the positions just given to the selector and
        // the back button.
        placeColumn(floatingControlsOverCard());
    }

private:
    // Room above the card for the floating controls only when the card would pass under them;
    // beside them (a wide window) the card starts near the top, so it fits a laptop's height.
    // Below, as much less as the band takes, so a card that fits stays centred in the page.
    void placeColumn(bool roomForControls)
    {
        const int edge = int(s(24));
        const int top = int(s(roomForControls ? 72 : 10));
        // With s() leaving the numbers unchanged and a band of 40, a top of 72 gives a bottom of
        // 32, and 32 plus the band is 72 again, so the card is centred in the whole page. A top of
        // 10 would give -30, so the minimum of 4 is used instead.
        const QMargins wanted(edge, top, edge, std::max(int(s(4)), top - m_band));
        if (m_column->contentsMargins() != wanted)
            m_column->setContentsMargins(wanted);
    }
    bool floatingControlsOverCard() const
    {
        const int edge = int(s(24));
        // Worked out from the page's width and not read from the card, whose geometry is still the
        // old one while resizeEvent() runs. Take a maximum of 460, an edge of 24, a selector 117
        // wide and a back button ending at 64. At a width of 1000 the card spans 270 to 730 and
        // the selector starts at 863, so nothing overlaps. At 600 it spans 70 to 530 and the
        // selector starts at 463, so room is needed.
        const int cardWidth = std::min(width() - 2 * edge, m_card->maximumWidth());
        const int cardLeft = (width() - cardWidth) / 2;
        const int cardRight = cardLeft + cardWidth;
        const bool underLanguage = m_language->x() < cardRight;
        // isHidden() and not isVisible(): before the page is on screen isVisible() is false for
        // every child, and a back button about to appear would be missed.
        const bool underBack = !m_back->isHidden() && m_back->x() + m_back->width() > cardLeft;
        return underLanguage || underBack;
    }

    QVBoxLayout* m_column = nullptr;
    // Height of the tagline band, read once in the constructor; placeColumn() takes it off the
    // bottom margin, because the outer layout already leaves that much free.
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
        // The three decoration layers are in no layout, so resizeEvent() stretches them over the
        // frame; only the content is placed by the layout below.
        m_ambient = new AuthAmbientBackground(m_theme, this);
        m_rails = new AuthSideRailsOverlay(m_theme, this);
        m_tagline = new AuthTagline(m_theme, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (content)
            layout->addWidget(content);
        // raise() puts a widget above its siblings, so raising them in this order leaves the last
        // one, the content, in front. The test is there for the content, which may be null.
        for (QWidget* layer :
             {static_cast<QWidget*>(m_ambient), static_cast<QWidget*>(m_rails), static_cast<QWidget*>(m_tagline), content})
            if (layer)
                layer->raise();
        // Only the frame's own layers are updated here. The content is not told: AuthPageBody
        // follows the same setting through its own call. update() is for the gradient, which
        // paintEvent() draws from m_theme.
        followDarkMode(this, inputs.darkMode, [this, &darkMode = inputs.darkMode] {
            m_theme = AuthScreenTheme{darkMode.value()};
            m_ambient->setTheme(m_theme);
            m_rails->setTheme(m_theme);
            m_tagline->setTheme(m_theme);
            update();
        });
    }
    const AuthScreenTheme& theme() const { return m_theme; }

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
        // 1. The backdrop picture, scaled to cover the page (cut evenly at the sides that overflow).
        p.drawPixmap(0, 0, coveringBackdrop(size()));
        // 2. The darkening gradient.
        const auto stops = m_theme.overlayGradient();
        // Runs from the top left to the bottom right corner. It is painted over the picture each
        // time and not baked into m_backdrop, so a change of mode needs no new scaling.
        QLinearGradient overlay(area.topLeft(), area.bottomRight());
        overlay.setColorAt(0.0, stops[0]);
        overlay.setColorAt(0.42, stops[1]);
        overlay.setColorAt(1.0, stops[2]);
        p.fillRect(area, overlay);
    }

private:
    // The picture scaled once per page size, not at every paint.
    const QPixmap& coveringBackdrop(const QSize& page)
    {
        // The size alone decides whether the stored picture still fits, which is enough because
        // the picture doesn't depend on the theme.
        if (m_backdrop.size() != page) {
            // Static, so the file is decoded once, at the first paint that needs it, and shared by
            // later frames.
            static const QImage picture(QStringLiteral(":/assets/common/images/img_auth_background.jpg"));
            QPixmap scaled(page);
            // The black ground is what remains when the picture can't be loaded, so the page is
            // still painted in full.
            scaled.fill(Qt::black);
            if (!picture.isNull() && !page.isEmpty()) {
                const QImage covering =
                    picture.scaled(page, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                QPainter p(&scaled);
                // The offsets are zero or negative, so the overflow is cut evenly. A 1600 x 900
                // picture on a 1200 x 800 page is scaled to 1422 x 800 and drawn at x = (1200 -
                // 1422) / 2 = -111, losing 111 pixels on each side.
                p.drawImage(QPoint((page.width() - covering.width()) / 2, (page.height() - covering.height()) / 2),
                            covering);
            }
            m_backdrop = scaled;
        }
        return m_backdrop;
    }

    QPixmap m_backdrop;
    AuthScreenTheme m_theme;
    AuthAmbientBackground* m_ambient = nullptr;
    AuthSideRailsOverlay* m_rails = nullptr;
    AuthTagline* m_tagline = nullptr;
};

} // namespace screenlayout

// ---------------------------------------------------------------------------------------------
// The frames

QWidget* authScreenTemplateLayout(QWidget* content, const AuthFrameInputs& inputs)
{
    // Returned without a parent, so the caller has to place or delete it; the content already
    // belongs to it.
    return new screenlayout::AuthScreenTemplate(content, inputs);
}

QWidget* loginBaseLayout(QWidget* form, std::function<void()> onBack, std::function<void()> onLanguage,
                         std::function<void()> onPrivacyPolicy, const fw::Rx<bool>& showBackButton, const AuthFrameInputs& inputs)
{
    screenlayout::AuthPageBody::Texts texts;
    texts.title = QStringLiteral("Sign in to ") + TranslationKeys::textAppName();
    texts.subtitle = QStringLiteral("Manage orders, inventory, and your restaurant — all in one place.");
    // Called once, inside AuthPageBody's constructor. The action is copied into the paragraph and
    // not moved, since captured values are const in a lambda that isn't mutable.
    auto footer = [onPrivacyPolicy = std::move(onPrivacyPolicy)](QVBoxLayout* column, screenlayout::AuthPageBody* body) {
        QLabel* privacy = screenlayout::footerParagraph(screenlayout::kPrivacySentence, QStringLiteral("Privacy policy"),
                                                        QStringLiteral("authPrivacyLink"), onPrivacyPolicy, nullptr);
        // The label was made without a parent; adding it to the column makes it a child of the
        // card's content, which then owns it.
        column->addWidget(privacy);
        // Needed for the paragraph to show at all: its text is written only for labels in this
        // list.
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
        // Replaces the 11.5 font set by footerParagraph(). It survives theme changes, because
        // styleFooterParagraph() writes colours and text but no font size.
        login->setFont(screenlayout::interFont(13, QFont::Normal));
        column->addWidget(login);
        QLabel* privacy = screenlayout::footerParagraph(screenlayout::kPrivacySentence, QStringLiteral("Privacy policy"),
                                                        QStringLiteral("authPrivacyLink"), onPrivacyPolicy, nullptr);
        column->addWidget(privacy);
        // The order in this list has no effect on the page; the addWidget() calls above are what
        // put "Log in" over the privacy paragraph.
        body->footers.push_back(login);
        body->footers.push_back(privacy);
    };
    return new screenlayout::AuthPageBody(texts, form, footer, std::move(onBack), std::move(onLanguage), showBackButton, inputs);
}
