/*
 * Lays out and paints two fixed-height top bars, one for ordinary screens and one for pop-ups.
 * Each constructor builds a single row of child widgets, forwards the button's click to the stored
 * callback and subscribes to the theme. The bars paint only their own background, reading the
 * palette at each paint, so most theme changes come down to update(). The pop-up bar also
 * recolours its shadow, because the effect holds a colour of its own. Optional parts stay null
 * when they are not built, and later code tests for that.
 */
#include "app/custom_widgets/app_bars/custom_app_bar.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>


namespace custom_app_bar_detail {

// Layout gaps take whole pixels, so the scaled value is rounded here; sizes that may be fractional
// call customSizeScaler directly.
int px(qreal scaled) { return qRound(customSizeScaler(scaled)); }

TextStyle titleStyle(const QColor& colour) { return TextStyle{colour, 600, customSizeScaler(18)}; }

// A horizontal strip that scrolls without bars or overscroll and asks for its content's width.
class ActionStrip final : public QScrollArea {
public:
    // Takes over `content` through setWidget. The resizable setting stretches the content to the
    // strip's size but not below its minimum, and what then exceeds the strip is what scrolls.
    explicit ActionStrip(QWidget* content, QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        setWidget(content);
        content->setAutoFillBackground(false); // setWidget turns it on: the bar's colour shows through

    }
    // QScrollArea's own hint is capped at a size based on the font, which would cut a long row of
    // actions short; the content's full width is asked for instead.
    QSize sizeHint() const override { return widget()->sizeHint(); }
    // A minimum width of zero lets the row squeeze the strip on a narrow bar, while the height
    // still fits the actions.
    QSize minimumSizeHint() const override { return {0, widget()->minimumSizeHint().height()}; }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // A plain wheel turn moves the strip sideways: it has nothing to scroll vertically.
        const QPoint angle = event->angleDelta();
        // A hidden scroll bar still holds the position and range, and setValue clamps to that
        // range, so the strip stops at its ends. A downward notch with y = -120 adds 60 to the
        // value, moving towards the right end; a sideways delta wins over a vertical one.
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() - (angle.x() != 0 ? angle.x() : angle.y()) / 2);
    }
};

} // namespace custom_app_bar_detail

using custom_app_bar_detail::px;

// The options are read while building, and only the description flag and the primary flag are
// kept. Both are set in the initialiser list because preferredHeight() and the colour callbacks
// below depend on them.
CustomAppBarCustom::CustomAppBarCustom(std::function<void()> onBack, const QString& title, CustomAppBarOptions options,
                                       QWidget* parent)
    : QWidget(parent),
      m_onBack(std::move(onBack)),
      m_hasDescription(!options.description.isEmpty()),
      m_primary(options.primary)
{
    setObjectName(QStringLiteral("customAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rounded up so a fractional scaled height is not cut: 60.6 becomes 61.
    setFixedHeight(qCeil(preferredHeight()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    row->addSpacing(px(15));
    if (options.showBackButton) {
        const bool cross = options.backGlyph == CustomAppBarOptions::BackGlyph::Close;
        // The callback captures the flag and not a colour, so the palette is read again at each
        // paint and the arrow or cross follows the theme.
        m_back = new AppBarIconButton(
            cross ? appbaricons::closePicture : appbaricons::backPicture, customSizeScaler(22), customSizeScaler(6),
            [primary = m_primary] { return primary ? AppColors::whiteStatic() : AppColors::instance().black; }, this);
        m_back->setObjectName(QStringLiteral("appBarBack"));
        // The callback is tested at each click because an empty std::function throws when called.
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            if (m_onBack)
                m_onBack();
        });
        row->addWidget(m_back, 0, Qt::AlignVCenter);
    }
    row->addSpacing(px(10));

    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new CustomText(title,
                             {.liveStyle =
                                  [primary = m_primary] {
                                      return custom_app_bar_detail::titleStyle(primary ? AppColors::whiteStatic()
                                                                                       : AppColors::instance().black);
                                  },
                              .maxLines = 1,
                              .textAlign = options.centreTitle ? Qt::AlignHCenter : Qt::AlignLeading,
                              .overflow = TextOverflow::Ellipsis},
                             block);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    column->addWidget(m_title);
    // Decided by the text being non-empty, the same flag that picks the taller bar, so the height
    // and the contents agree.
    if (m_hasDescription) {
        column->addSpacing(px(2));
        m_description =
            new CustomText(options.description,
                           {.liveStyle =
                                [primary = m_primary] {
                                    return TextStyle{primary ? AppColors::whiteStatic() : AppColors::instance().shade800, 400,
                                                     customSizeScaler(14)};
                                },
                            .maxLines = 2,
                            .textAlign = options.centreTitle ? Qt::AlignHCenter : Qt::AlignLeading,
                            .overflow = TextOverflow::Ellipsis},
                           block);
        m_description->setObjectName(QStringLiteral("appBarDescription"));
        // A blank description still takes its line.
        m_description->setMinimumHeight(QFontMetrics(TextStyle{{}, 400, customSizeScaler(14)}.font()).height());
        column->addWidget(m_description);
    }
    // The actions keep their width; the title block takes what they leave, down to nothing, and
    // the strip scrolls only when the actions alone are wider than the bar.
    block->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    row->addWidget(block, 1, Qt::AlignVCenter);
    // As much room at the right as the back button takes at the left, so the title sits in the
    // middle of the bar rather than of what the button leaves.
    if (options.centreTitle && options.actions.empty())
        row->addSpacing(px(15) + px(10) + (m_back ? m_back->sizeHint().width() : 0));

    // With no actions the strip is not built and m_actions stays null.
    if (!options.actions.empty()) {
        // Created without a parent; ActionStrip hands it to setWidget, which takes ownership.
        // Adding the actions to its layout makes them its children, so they are destroyed with the
        // bar.
        auto* content = new QWidget;
        auto* strip = new QHBoxLayout(content);
        strip->setContentsMargins(0, 0, 0, 0);
        strip->setSpacing(0);
        // This gap adds to the one before the first action: 8 + 8 separates the title block from
        // the actions, against 8 between two actions, before scaling.
        strip->addSpacing(px(8));
        for (QWidget* action : options.actions) {
            strip->addSpacing(px(8));
            strip->addWidget(action, 0, Qt::AlignVCenter);
        }
        strip->addSpacing(options.addActionButtonsPadding ? 15 : 0);
        m_actions = new custom_app_bar_detail::ActionStrip(content, this);
        m_actions->setObjectName(QStringLiteral("appBarActions"));
        row->addWidget(m_actions, 0);
    }

    // The new mode is ignored here, as paintEvent reads the current palette when the repaint
    // comes.
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

CustomAppBarCustom::~CustomAppBarCustom() = default;

qreal CustomAppBarCustom::preferredHeight() const { return customSizeScaler(m_hasDescription ? 90 : 60); }

// The width comes from the row layout, while the height matches the fixed one set in the
// constructor.
QSize CustomAppBarCustom::sizeHint() const { return {QWidget::sizeHint().width(), qCeil(preferredHeight())}; }

void CustomAppBarCustom::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_primary ? AppColors::primary() : AppColors::instance().pageBackground);
}

// The options are stored whole, since the background colour and flat style are needed again at
// each paint.
CustomAppBarForPopup::CustomAppBarForPopup(std::function<void()> onClose, const QString& title,
                                           CustomAppBarForPopupOptions options, QWidget* parent)
    : QWidget(parent), m_onClose(std::move(onClose)), m_options(options)
{
    setObjectName(QStringLiteral("popupAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qCeil(preferredHeight()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The title colour is taken once: a pop-up lives shorter than a theme switch matters to it.
    m_title = new CustomText(title, {.style = custom_app_bar_detail::titleStyle(AppColors::instance().shade950),
                                     .padding = QMarginsF(px(15), 0, px(15), 0)},
                             this);
    m_title->setObjectName(QStringLiteral("popupAppBarTitle"));
    row->addWidget(m_title, 1, Qt::AlignVCenter);

    row->addSpacing(px(15));
    // Icon 16 with padding 12 on each side makes a tap area of 40, before scaling, inside a bar of
    // 70.
    m_close = new AppBarIconButton(appbaricons::closePicture, customSizeScaler(16), customSizeScaler(12),
                                   [] { return AppColors::instance().shade800; }, this);
    m_close->setObjectName(QStringLiteral("popupAppBarClose"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    row->addSpacing(px(15));

    // In flat style m_shadow stays null, which applyTheme() relies on. Otherwise setGraphicsEffect
    // makes the widget the owner of the effect.
    if (!m_options.flatStyle) {
        m_shadow = new QGraphicsDropShadowEffect(this);
        m_shadow->setBlurRadius(customSizeScaler(12));
        m_shadow->setOffset(0, customSizeScaler(4));
        setGraphicsEffect(m_shadow);
    }
    // Gives the shadow its first colour; it must follow the creation of the effect. The
    // subscription handles later switches.
    applyTheme();
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { applyTheme(); });
}

CustomAppBarForPopup::~CustomAppBarForPopup() = default;

qreal CustomAppBarForPopup::preferredHeight() const { return customSizeScaler(70); }

QSize CustomAppBarForPopup::sizeHint() const { return {QWidget::sizeHint().width(), qCeil(preferredHeight())}; }

// A colour given in the options stays the same in both themes; without one, the card surface is
// looked up at each call.
QColor CustomAppBarForPopup::backgroundColor() const
{
    return m_options.backgroundColor.value_or(AppColors::instance().cardSurface);
}

// Recolours the shadow, if there is one, then asks for a repaint, which picks up the background by
// itself.
void CustomAppBarForPopup::applyTheme()
{
    if (m_shadow) {
        // The mode itself, not the palette: the palette may still be the old mode's while the
        // switch is being announced.
        QColor shade = ThemeState::instance().isDark()() ? QColor(Qt::white) : QColor(Qt::black);
        shade.setAlphaF(0.12);
        m_shadow->setColor(shade);
    }
    update();
}

void CustomAppBarForPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    // Flat style has no shadow to set it off, so the last pixel row is painted as a divider: row
    // 69 in a bar 70 high.
    if (m_options.flatStyle)
        painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::instance().shade200);
}
