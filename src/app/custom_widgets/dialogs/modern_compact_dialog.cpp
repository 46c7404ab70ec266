/*
 * Provides a compact centred dialog and the parts to fill it with. ModernCompactDialog::show opens
 * a root dialog whose Surface bounds the content's width, keeps it centred and paints the shadow
 * around it; the other static methods each build one part, which the caller puts together, usually
 * inside card(). Lengths mostly go through customSizeScaler, while shadow offsets are plain
 * pixels. The painted parts look their colours up again on a theme change, and the secondary
 * button is rebuilt by a ThemeFollower.
 */
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/theme/app_colors.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace compact_dialog {

using dialog_parts::themed;
using dialog_parts::withOpacity;

// Scales a design length and rounds it to whole pixels, for layouts and fixed sizes; painting code
// that can use fractions calls customSizeScaler directly.
int clen(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// Least gaps between card and window, at each side and at top and bottom, in design units that are
// scaled where they are used.
constexpr qreal kSideGap = 22;
constexpr qreal kEndGap = 28;
// Around the content, where the card's shadow is drawn (pixels, as the shadow is): the card itself
// is as wide as the dialog's width.
const QMargins kShadowRoom(6, 4, 6, 8);
// A card built here, which throws the shadow.
constexpr const char* kCastsShadow = "compactCastsShadow";

// Runs `rebuild` when the theme changes, for as long as its parent lives.
class ThemeFollower : public QObject {
public:
    // The follower is a child of `parent`, so nobody has to keep the pointer: it goes with the
    // parent and its subscription with it. Anything `rebuild` captures must live as long as that
    // parent.
    ThemeFollower(QObject* parent, std::function<void()> rebuild) : QObject(parent)
    {
        // Read before subscribing, so that a notice repeating the present theme is told apart from
        // a real change and does not rebuild.
        m_dark = ThemeState::instance().isDark().value();
        m_subscription = ThemeState::instance().isDark().subscribe([this, rebuild = std::move(rebuild)](bool dark) {
            if (dark == m_dark)
                return;
            m_dark = dark;
            rebuild();
        });
    }

private:
    bool m_dark = false;
    fw::Subscription m_subscription;
};


// Holds the content bounded to the dialog's width and keeps itself centred as it grows.
class Surface : public QWidget {
public:
    // `content` may be null, which leaves an empty surface; otherwise the layout takes it over as
    // a child. maxWidth is in design units and without the shadow's room.
    Surface(QWidget* content, qreal maxWidth) : m_maxWidth(maxWidth)
    {
        setObjectName(QStringLiteral("compactDialog"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::StrongFocus);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(kShadowRoom);
        if (content)
            m_layout->addWidget(content);
    }

    // The content is as wide as the dialog's width; the room for the card's shadow lies around it.
    QSize sizeHint() const override
    {
        const QSize window = parentWidget() ? parentWidget()->size() : QSize(1280, 800);
        const int room = kShadowRoom.left() + kShadowRoom.right();
        const int width = int(std::lround(compactDialogWidth(window.width(), m_maxWidth))) + room;
        // Wrapped text gets taller as the dialog gets narrower, so the height is asked for at the
        // final width where the layout supports it.
        const int height =
            m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width) : m_layout->totalSizeHint().height();
        const int tallest = std::max(0, window.height() - 2 * clen(kEndGap)) + kShadowRoom.top() + kShadowRoom.bottom();
        return {width, std::min(height, tallest)};
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        // A change inside the content arrives as a layout request; the surface then takes its new
        // size around the parent's centre, so it grows evenly up and down instead of only
        // downwards. An unchanged geometry is not set again, which spares a needless round of
        // layout.
        if (event->type() == QEvent::LayoutRequest && parentWidget() && isVisible()) {
            QRect geometry(QPoint(0, 0), sizeHint());
            geometry.moveCenter(parentWidget()->rect().center());
            if (geometry != this->geometry())
                setGeometry(geometry);
        }
        return handled;
    }

    // The card's shadow falls in the room kept around it (see kShadowRoom).
    void paintEvent(QPaintEvent*) override
    {
        // Only content that card() has marked gets a shadow; any other widget is shown without
        // one, since its outline need not be a rounded card.
        QWidget* content = m_layout->count() > 0 ? m_layout->itemAt(0)->widget() : nullptr;
        if (!content || !content->property(kCastsShadow).toBool())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF card(content->geometry());
        const qreal radius = customSizeScaler(20);
        // Six faint layers, each a pixel larger on every side and all moved 3 pixels down, overlap
        // most by the card and thin out away from it. The corner radius grows along with them, so
        // the curves stay parallel.
        for (int i = 1; i <= 6; ++i) {
            p.setBrush(QColor(0, 0, 0, 5));
            p.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), radius + i, radius + i);
        }
    }

private:
    qreal m_maxWidth;
    QVBoxLayout* m_layout = nullptr;
};

// The card: surface colour, radius 20, a soft border and shadow.
class Card : public QWidget {
public:
    // The translucent background keeps the corners outside the rounded outline clear. The
    // subscription only repaints, because paintEvent picks its colours each time.
    Card()
    {
        setObjectName(QStringLiteral("compactDialogCard"));
        setAttribute(Qt::WA_TranslucentBackground);
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = customSizeScaler(20);
        const QRectF card = QRectF(rect());
        p.setBrush(themed(0xFFFFFFFF, 0xFF1E293B));
        p.setPen(QPen(withOpacity(themed(0xFFCBD5E1, 0xFF475569), 0.85), 1));
        // The half pixel taken off each side puts the middle of the one pixel border on pixel
        // centres, so the line stays crisp and lies wholly inside the widget.
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    fw::Subscription m_theme;
};

// The hero's circle: a diagonal tint gradient with the icon in the middle.
class HeroBadge : public QWidget {
public:
    // The tints are fixed for the badge's life, so it follows no theme change. The 12 pixels added
    // to the circle are room for its shadow: 6 at each side, 4 above and 8 below. With a scale of
    // 1 that is a widget of 76 around a circle of 64.
    HeroBadge(MaterialIcon icon, QColor tint, QColor iconColor)
        : m_icon(icon),
          m_tint(std::move(tint)),
          m_iconColor(std::move(iconColor))
    {
        setObjectName(QStringLiteral("compactHeroBadge"));
        const int side = clen(64) + 12;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal d = clen(64);
        const QRectF circle((width() - d) / 2, 4, d, d);
        p.setPen(Qt::NoPen);
        // The largest of the four layers reaches 4 pixels out at the sides and 7 below the circle,
        // within the room the constructor left.
        for (int i = 1; i <= 4; ++i) {
            p.setBrush(withOpacity(m_iconColor, 0.22 / 6));
            p.drawEllipse(circle.adjusted(-i, -i + 3, i, i + 3));
        }
        // The gradient runs from corner to corner of the circle's square, from the full tint at
        // the top left to 55 percent of it at the bottom right.
        QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
        gradient.setColorAt(0, m_tint);
        gradient.setColorAt(1, withOpacity(m_tint, 0.55));
        p.setBrush(gradient);
        p.drawEllipse(circle);
        const int size = clen(30);
        p.drawPixmap(QPointF(circle.center().x() - size / 2.0, circle.center().y() - size / 2.0),
                     materialicons::pixmap(m_icon, size, m_iconColor, devicePixelRatioF()));
    }

private:
    MaterialIcon m_icon;
    QColor m_tint;
    QColor m_iconColor;
};

// The tinted box behind a message.
class MessageBox : public QWidget {
public:
    // Paints only the box and its info icon; the text is a child that messageBox() adds.
    MessageBox()
    {
        setObjectName(QStringLiteral("compactMessageBox"));
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = customSizeScaler(12);
        p.setPen(QPen(themed(0xFFCBD5E1, 0xFF475569), 1));
        p.setBrush(themed(0xFFF1F5F9, 0xFF1E293B));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        const int size = clen(18);
        // The icon stands at 14, 14 and is 18 wide; messageBox() builds its left margin from the
        // same figures, so change them together.
        p.drawPixmap(QPoint(clen(14), clen(14)),
                     materialicons::pixmap(MaterialIcon::infoOutline, size, themed(0xFF475569, 0xFFCBD5E1), devicePixelRatioF()));
    }

private:
    fw::Subscription m_theme;
};

} // namespace compact_dialog

// The window less a gap at each side, held between 0 and the scaled maxWidth. With a scale of 1
// and a maxWidth of 400, a window of 360 gives 316, one of 1280 gives 400, and one of 30, where
// the gaps alone are wider, gives 0.
qreal compactDialogWidth(qreal windowWidth, qreal maxWidth)
{
    using namespace compact_dialog; // here only: a unity build shares the file scope
    return dialog_parts::clampedLength(windowWidth - 2 * customSizeScaler(kSideGap), 0, customSizeScaler(maxWidth));
}

// Opens the dialog and returns its handle. The factory runs when the route builds its page, so
// `content` and maxWidth are kept in the closure; an empty `content` gives an empty Surface.
fw::DialogHandle ModernCompactDialog::show(fw::PageFactory content, qreal maxWidth)
{
    using namespace compact_dialog;
    fw::PopupOptions options;
    options.kind = fw::RouteKind::Dialog;
    options.placement = fw::Placement::Center;
    options.barrierDismissible = false; // only the content's own buttons close it
    options.name = QStringLiteral("/compact");
    return dialog_parts::openRootDialog(
        [content = std::move(content), maxWidth](const fw::RouteContext& ctx) -> QWidget* {
            return new Surface(content ? content(ctx) : nullptr, maxWidth);
        },
        std::move(options));
}

// Stacks the children from top to bottom and takes them over. A null child is skipped, so a caller
// can pass an optional part without testing it first.
QWidget* ModernCompactDialog::card(std::initializer_list<QWidget*> children)
{
    using namespace compact_dialog;
    auto* card = new Card;
    // The mark Surface looks for before it paints a shadow. It looks at its direct content, so a
    // card nested inside another widget gets none.
    card->setProperty(kCastsShadow, true);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(clen(22), clen(24), clen(22), clen(22));
    column->setSpacing(0); // the caller puts its own gaps between the parts
    for (QWidget* child : children)
        if (child)
            column->addWidget(child);
    return card;
}

QWidget* ModernCompactDialog::hero(MaterialIcon icon, const QColor& tint, const QColor& iconColor, const QString& subtitle,
                                   const QString& title)
{
    using namespace compact_dialog;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("compactHero"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new HeroBadge(icon, tint, iconColor), 0, Qt::AlignHCenter);
    // The badge already leaves 8 pixels free below its circle, so these are taken off the gap:
    // with a scale of 1, 8 in the badge and 8 here make the 16 wanted between circle and title.
    column->addSpacing(clen(16) - 8);
    auto* titleText = new dialog_parts::TextBlock(title, dialog_parts::dialogFont(20, 700), 0xFF000000, 0xFFFFFFFF, 1.3, 0);
    titleText->setObjectName(QStringLiteral("compactTitle"));
    titleText->setAlignment(Qt::AlignHCenter);
    column->addWidget(titleText);
    // A subtitle of nothing but spaces counts as empty, and then its gap is left out as well.
    if (!subtitle.trimmed().isEmpty()) {
        column->addSpacing(clen(8));
        auto* subtitleText =
            new dialog_parts::TextBlock(subtitle, dialog_parts::dialogFont(14, 500), 0xFF334155, 0xFFE2E8F0, 1.4, 0);
        subtitleText->setObjectName(QStringLiteral("compactSubtitle"));
        subtitleText->setAlignment(Qt::AlignHCenter);
        column->addWidget(subtitleText);
    }
    return box;
}

QWidget* ModernCompactDialog::messageBox(const QString& text)
{
    using namespace compact_dialog;
    auto* box = new MessageBox;
    auto* row = new QHBoxLayout(box);
    // The left margin is the icon's inset, its width and a gap, 14 + 18 + 10 = 42 with a scale of
    // 1, so the text starts clear of the icon that MessageBox paints.
    row->setContentsMargins(clen(14) + clen(18) + clen(10), clen(12), clen(14), clen(12));
    auto* message = new dialog_parts::TextBlock(text, dialog_parts::dialogFont(14, 500), 0xFF1E293B, 0xFFF1F5F9, 1.5, 0);
    message->setObjectName(QStringLiteral("compactMessage"));
    row->addWidget(message, 1, Qt::AlignTop);
    return box;
}

QWidget* ModernCompactDialog::titleBar(const QString& title, std::function<void()> onClose)
{
    using namespace compact_dialog;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("compactTitleBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(clen(12));
    auto* titleText = new dialog_parts::TextBlock(title, dialog_parts::dialogFont(18, 700), 0xFF000000, 0xFFFFFFFF, 1.3, 0);
    titleText->setObjectName(QStringLiteral("compactTitle"));
    row->addWidget(titleText, 1, Qt::AlignVCenter);
    auto* close = kit::iconToolButton(MaterialIcon::close, clen(22), themed(0xFF334155, 0xFFE2E8F0),
                                      QStringLiteral("compactClose"), QStringLiteral("Close"), std::move(onClose), bar);
    // Aligned to the top, the close button stays by the first line when the title takes more than
    // one.
    row->addWidget(close, 0, Qt::AlignTop);
    return bar;
}

// Builds the filled button, as wide as its place allows. The icon is optional, and its size and
// padding are set only when there is one. It is rendered once in a white that does not depend on
// the theme, so this button needs no follower.
CustomButtonNew* ModernCompactDialog::primaryButton(const QString& label, std::function<void()> onTap,
                                                    std::optional<MaterialIcon> icon)
{
    using namespace compact_dialog;
    CustomButtonOptions options;
    options.borderRadius = customSizeScaler(kButtonRadius);
    options.buttonHeight = clen(46);
    options.expandWidth = true;
    if (icon) {
        options.icon = QIcon(materialicons::pixmap(*icon, clen(18), AppColors::whiteStatic(), 2.0));
        options.iconSize = clen(18);
        options.iconPadding = QMargins(0, 0, clen(8), 0);
    }
    auto* button = new CustomButtonNew(label, onTap, options);
    button->setObjectName(QStringLiteral("compactPrimaryButton"));
    return button;
}

QWidget* ModernCompactDialog::secondaryButton(const QString& label, std::function<void()> onTap)
{
    using namespace compact_dialog;
    // The kit's button takes its colours once, so the outlined button is made again for the
    // theme in force whenever the theme changes.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("compactSecondaryHolder"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes the button for the theme in force and puts it in place of the one before. It runs more
    // than once, so onTap is kept in the closure and each new button is given it afresh. The raw
    // pointers hold because the follower that keeps the closure is a child of `holder`.
    auto build = [holder, layout, label, onTap = std::move(onTap)] {
        CustomButtonOptions options;
        options.buttonColor = themed(0xFFFFFFFF, 0xFF1E293B);
        options.borderColor = themed(0xFF94A3B8, 0xFF64748B);
        options.textStyle = TextStyle{themed(0xFF0F172A, 0xFFF8FAFC), 600, customSizeScaler(14)};
        options.borderRadius = customSizeScaler(kButtonRadius);
        options.buttonHeight = clen(46);
        options.expandWidth = true;
        options.showHoverColor = false;
        // There is nothing to take on the first run. takeAt hands over the layout item, which is
        // deleted here by itself, since deleting it does not delete the widget it held.
        if (QLayoutItem* old = layout->takeAt(0)) {
            // Later: this may run while the theme is telling the old button too.
            old->widget()->hide();
            old->widget()->deleteLater();
            delete old;
        }
        auto* button = new CustomButtonNew(label, onTap, options, holder);
        button->setObjectName(QStringLiteral("compactSecondaryButton"));
        layout->addWidget(button);
    };
    // The first build must come before the move below, which leaves `build` empty of its captures.
    build();
    new ThemeFollower(holder, std::move(build));
    return holder;
}

// Puts the secondary button first and the primary after it. Both have a stretch of 1, so they
// share the width evenly.
QWidget* ModernCompactDialog::actionRow(const QString& secondaryLabel, const QString& primaryLabel,
                                        std::function<void()> onSecondary, std::function<void()> onPrimary)
{
    using namespace compact_dialog;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("compactActionRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(clen(10));
    layout->addWidget(secondaryButton(secondaryLabel, std::move(onSecondary)), 1);
    layout->addWidget(primaryButton(primaryLabel, std::move(onPrimary)), 1);
    return row;
}
