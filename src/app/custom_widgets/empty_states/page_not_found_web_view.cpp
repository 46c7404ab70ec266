/*
 * Shows a centred card on a page background, with a disc, texts, a dashboard button and a support
 * link, all inside a scroll area. The card paints its own shadow inside its widget, so the
 * constructor's margins and the card's painting share kShadowRoom and have to change together. The
 * button and the link look up the root navigator when used and do nothing if there is none. A
 * theme change runs applyColours(), which recolours two labels and repaints the page.
 */
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/theme/app_colors.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace page_not_found_detail {

// resolveColor() takes the dark mode colour first, here and in the rest of the code below.
QColor appBackground()
{
    return resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xF1F5F9));
}

QColor secondaryText()
{
    return resolveColor(QColor::fromRgb(0xE2E8F0), QColor::fromRgb(0x334155));
}

// The card: surface colour, corner radius 16, a soft shadow 8 below; in dark mode, where the
// surface matches the page, a thin border keeps its edge.
class NotFoundCard : public QWidget {
public:
    // Space kept on each side inside the widget, because a widget cannot paint beyond its own
    // rectangle and the shadow would be cut off.
    static constexpr int kShadowRoom = 24;
    explicit NotFoundCard(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("notFoundCard"));
        // The limit covers the shadow's room too: 468 for the widget leaves 420 for the visible
        // card.
        setMaximumWidth(420 + 2 * kShadowRoom);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The visible card sits 8 above the middle: 16 is left over it and 32 under it. The
        // shadow's largest layer reaches 18 below the card, so it fits.
        const QRectF card = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom - 8, -kShadowRoom, -kShadowRoom - 8);
        // Goes from the largest layer to the smallest, so the overlaps build up towards the card.
        // The alpha rises inwards as well, from 1 at i = 7 to 2 at i = 1.
        for (int i = 10; i >= 1; --i) { // black at 6 % spread over about 20 of blur, 8 below
            QPainterPath shadow;
            // The corner radius grows with the layer, 26 at i = 10, which keeps the outlines
            // parallel to the card's corner of 16.
            shadow.addRoundedRect(card.translated(0, 8).adjusted(-i, -i, i, i), 16 + i, 16 + i);
            p.fillPath(shadow, QColor(0, 0, 0, int(255 * 0.06 / 10 * (11 - i) / 5.5)));
        }
        QPainterPath body;
        body.addRoundedRect(card, 16, 16);
        // Painted after the shadow and opaque, so it hides the layers that lie under the card.
        p.fillPath(body, resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xFFFFFF)));
        if (ThemeState::instance().isDark().value()) {
            p.setPen(QPen(QColor::fromRgb(0x334155), 1));
            p.drawPath(body);
        }
    }
};

// The "404" disc: a vertical gradient from the light primary colour to the primary colour.
class NotFoundBadge : public QWidget {
public:
    explicit NotFoundBadge(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("notFoundBadge"));
        // Equal sides make the ellipse below a circle.
        setFixedSize(100, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, AppColors::primaryLite());
        fill.setColorAt(1, AppColors::primary());
        // No pen while the disc is drawn, or it would get an outline; the white pen for the text
        // is set afterwards.
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()));
        QFont font = TextStyle{Qt::white, 700, 32}.font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("404"));
    }
};

QLabel* label(const QString& text, const TextStyle& style, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setFont(style.font());
    return l;
}

// Sets the text roles of both labels and buttons, so one helper can colour either kind of widget.
void colour(QWidget* widget, const QColor& c)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::ButtonText, c);
    widget->setPalette(palette);
}

// A text button that looks like a link: primary colour, semi-bold, underlined.
class SupportLink : public QLabel {
public:
    explicit SupportLink(QWidget* parent) : QLabel(QStringLiteral("Support"), parent)
    {
        setObjectName(QStringLiteral("notFoundSupportLink"));
        setTextFormat(Qt::PlainText);
        QFont font = TextStyle{{}, 600, 13}.font();
        font.setUnderline(true);
        setFont(font);
        setCursor(Qt::PointingHandCursor);
        colour(this, AppColors::primary());
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // The route is opened on top of this page, which stays underneath. The call's result is
        // dropped on purpose, as nothing here waits for it.
        if (fw::Navigator* navigator = fw::Navigator::root())
            (void)navigator->toNamed(PageNotFoundWebView::kSupportRoute);
    }
};

} // namespace page_not_found_detail

namespace pnf = page_not_found_detail;

PageNotFoundWebView::PageNotFoundWebView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageNotFoundWebView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area and its page leave their backgrounds unpainted so that the fill from
    // paintEvent() shows through.
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    // Has no parent until setWidget() passes it to the scroll area.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(page);
    // 24 from the sides and 48 from top and bottom, less the room the card keeps for its shadow.
    const int room = pnf::NotFoundCard::kShadowRoom;
    // With a room of 24 this comes to 0 at the sides and 24 at top and bottom.
    centre->setContentsMargins(24 - room, 48 - room, 24 - room, 48 - room);
    m_card = new pnf::NotFoundCard(page);
    // The alignment keeps the card at its preferred size instead of stretching it over the page.
    centre->addWidget(m_card, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout(m_card);
    // Mirrors the rectangle in NotFoundCard::paintEvent(): 52 at the sides, 48 at the top and 64
    // at the bottom leave 28 and 32 inside the visible card. Changing the 8 in one place only
    // would push the content off centre.
    column->setContentsMargins(room + 28, room - 8 + 32, room + 28, room + 8 + 32);
    column->setSpacing(0);
    column->addWidget(new pnf::NotFoundBadge(m_card), 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* title = pnf::label(QStringLiteral("Page not found"), TextStyle{{}, 700, 24}, "notFoundTitle", m_card);
    pnf::colour(title, AppColors::primary());
    column->addWidget(title);
    column->addSpacing(12);
    m_body = pnf::label(QString(), TextStyle{{}, 400, 15}, "notFoundBody", m_card);
    // Our own fixed text, set as rich text only for its 1.4 line height.
    m_body->setTextFormat(Qt::RichText);
    m_body->setText(QStringLiteral("<p align=\"center\" style=\"line-height:140%\">%1</p>")
                        .arg(QStringLiteral("The page you're looking for doesn't exist or was moved.").toHtmlEscaped()));
    // A wrapping label can shrink to a narrow column, and the centred card would follow. This
    // floor, with 52 on each side, keeps the card's widget at least 404 wide.
    m_body->setMinimumWidth(300);
    column->addWidget(m_body);
    column->addSpacing(28);
    // The handler captures nothing from the page, so it does not depend on the page while the
    // navigator replaces the routes.
    auto* home = new CustomButtonNew(
        QStringLiteral("Go to Dashboard"),
        [] {
            if (fw::Navigator* navigator = fw::Navigator::root())
                (void)navigator->offAllNamed(kDashboardRoute);
        },
        {.borderRadius = 10, .buttonHeight = 44}, m_card);
    home->setObjectName(QStringLiteral("goToDashboardButton"));
    column->addWidget(home);
    column->addSpacing(28);
    auto* contactRow = new QHBoxLayout;
    contactRow->setSpacing(0);
    contactRow->addStretch(1);
    m_contact = pnf::label(QStringLiteral("If you believe this is an error, please contact "), TextStyle{{}, 400, 13},
                           "notFoundContact", m_card);
    // Kept on one line so the link follows straight after it; the space at the end of the text is
    // the only gap, as the row has no spacing.
    m_contact->setWordWrap(false);
    contactRow->addWidget(m_contact);
    contactRow->addWidget(new pnf::SupportLink(m_card));
    contactRow->addStretch(1);
    column->addLayout(contactRow);
    scroll->setWidget(page);
    page->setAutoFillBackground(false); // setWidget turns it on; the view paints the background

    // Gives the body and contact texts their first colours; both labels must exist by now.
    applyColours();
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { applyColours(); });
}

void PageNotFoundWebView::applyColours()
{
    pnf::colour(m_body, pnf::secondaryText());
    pnf::colour(m_contact, pnf::secondaryText());
    // Repainting the page also redraws the card above it, which has no theme subscription of its
    // own and reads its colours while painting.
    update();
}

void PageNotFoundWebView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), pnf::appBackground());
}
