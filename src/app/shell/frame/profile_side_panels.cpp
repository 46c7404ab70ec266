/*
 * Builds the two cards that open beside the profile menu, one to switch profile and one to manage
 * businesses, from a single panel widget. The overlay's open calls fill a setup of callbacks
 * around a source and hand it to placePanel(), which puts the panel into the menu's window. The
 * panel then loads its profiles asynchronously and rebuilds its rows from the loaded list, the
 * search text and the loading, switching and busy states. Taps travel back through the callbacks.
 * A panel can be closed while a load or switch is suspended, so those coroutines check that it
 * still exists before they touch it.
 */
#include "app/shell/frame/profile_side_panels.h"

#include "app/base/named_like.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/custom_widgets/style/app_style.h"
#include "app/custom_widgets/visuals/business_office_type_pill.h"
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"
#include "app/models/business.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "framework/translations.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <exception>
#include <functional>
#include <memory>

using popup_menus::designUnit;

// Returns a new list and leaves `all` untouched. showRows() relies on that: it filters the full
// loaded list afresh on each rebuild, so a narrower search never loses rows that a later search
// needs.
std::vector<SidePanelProfile> filterProfiles(const std::vector<SidePanelProfile>& all, const QString& text)
{
    return named_like::kept(all, text);
}

namespace side_panels {

// Glyphs of the icon font the kit's list does not name.
constexpr auto kRefreshGlyph = static_cast<MaterialIcon>(0xe5d5);
constexpr auto kSearchGlyph = static_cast<MaterialIcon>(0xe8b6);
constexpr auto kAddBusinessGlyph = static_cast<MaterialIcon>(0xe729);
constexpr auto kChevronGlyph = static_cast<MaterialIcon>(0xe5cc); // chevron_right

// Layouts, icons and fixed sizes take whole pixels, so the scaled value is rounded to the nearest
// one: at a design unit of 0.9, 14 gives 12.6 and becomes 13. Painting code multiplies by
// designUnit() directly and keeps the fraction.
int px(qreal design)
{
    return static_cast<int>(std::lround(design * designUnit()));
}

// One profile row: avatar, then the name with the business's head-office or branch pill and
// under it the subtitle; a check for the selected one. In the business list the rows also carry
// the phone number, the word "Inactive" for an inactive business (greyed) and a chevron at the
// end, paler for a business the user may not open. A disabled row ignores taps and shows no tint.
class PanelRow final : public QWidget {
public:
    // `disabled` and `blocked` differ on purpose. `disabled` is the state of the moment, which
    // also covers a running switch or a busy controller, and stops taps; `blocked` says that this
    // profile may not be opened at all and only pales the chevron. A busy panel therefore ignores
    // taps without every chevron fading.
    PanelRow(const SidePanelProfile& profile, bool selected, bool disabled, bool businessList, bool blocked,
             std::function<void()> tapped, QWidget* parent)
        : QWidget(parent),
          m_selected(selected),
          m_disabled(disabled),
          m_inactive(profile.inactive && businessList), // the business list alone marks them
          m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("sidePanelRow_") + profile.id);
        // With hover enabled Qt repaints the row when the pointer enters or leaves, which the
        // underMouse() tint in paintEvent() depends on.
        setAttribute(Qt::WA_Hover);
        if (!disabled)
            setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(px(14), px(14), px(14), px(14));
        row->setSpacing(0);
        row->addWidget(new BusinessProfileListAvatar(px(44), profile.imageUrl, profile.isBusiness, selected, this), 0,
                       businessList ? Qt::AlignVCenter : Qt::AlignTop);
        row->addSpacing(px(14));
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        auto* nameLine = new QHBoxLayout;
        nameLine->setSpacing(0);
        auto* name = new dialog_parts::TextBlock(profile.name, dialog_parts::dialogFont(16, 600), 0xFF020617, 0xFFFFFFFF,
                                                 1.25, 1, this);
        name->setObjectName(QStringLiteral("sidePanelRowName"));
        nameLine->addWidget(name, 0, Qt::AlignVCenter);
        if (profile.business) {
            auto* pill = new BusinessOfficeTypePill(*profile.business, this);
            nameLine->addWidget(pill, 0, Qt::AlignVCenter);
        }
        // The stretch takes the spare width, so the pill stays right behind the name instead of
        // drifting to the end of the line.
        nameLine->addStretch(1);
        column->addLayout(nameLine);
        const auto secondary = [this](const QString& text, qreal size, int weight, qreal lineHeight, int lines) {
            return new dialog_parts::TextBlock(text, dialog_parts::dialogFont(size, weight), 0xFF334155, 0xFFE2E8F0,
                                               lineHeight, lines, this);
        };
        // The gap is added together with the text it precedes. A row without a subtitle, phone or
        // inactive mark thus leaves no empty space where that line would be.
        if (!profile.subtitle.isEmpty()) {
            column->addSpacing(px(6));
            auto* subtitle = secondary(profile.subtitle, 14, 500, 1.35, 2);
            subtitle->setObjectName(QStringLiteral("sidePanelRowSubtitle"));
            column->addWidget(subtitle);
        }
        if (businessList && !profile.phone.isEmpty()) {
            column->addSpacing(px(4));
            auto* phone = secondary(profile.phone, 13, 400, 1.2, 1);
            phone->setObjectName(QStringLiteral("sidePanelRowPhone"));
            column->addWidget(phone);
        }
        if (m_inactive) {
            column->addSpacing(px(4));
            auto* mark = new QLabel(fw::tr(QStringLiteral("textInactive")), this);
            mark->setObjectName(QStringLiteral("sidePanelInactiveMark"));
            mark->setFont(dialog_parts::dialogFont(12, 500));
            mark->setStyleSheet(QStringLiteral("color:#EF4444;"));
            column->addWidget(mark);
        }
        row->addLayout(column, 1);
        if (selected) {
            row->addSpacing(px(14));
            auto* check = new QLabel(this);
            check->setPixmap(materialicons::pixmap(MaterialIcon::checkCircle, px(20), AppColors::primary(), devicePixelRatioF()));
            row->addWidget(check, 0, Qt::AlignVCenter);
        }
        if (businessList) {
            auto* chevron = new QLabel(this);
            chevron->setObjectName(QStringLiteral("sidePanelRowChevron"));
            QColor ink = dialog_parts::themed(0xFF94A3B8, 0xFF64748B);
            if (blocked)
                ink.setAlphaF(0.45);
            chevron->setPixmap(materialicons::pixmap(kChevronGlyph, px(22), ink, devicePixelRatioF()));
            row->addWidget(chevron, 0, Qt::AlignVCenter);
        }
    }

    bool disabled() const { return m_disabled; }

    // The row's shadow, painted under it by the list: primary-tinted for the selected row (blur
    // 12, 4 down), faint for any other (blur 8, 2 down).
    popup_menus::SoftShadow shadow() const
    {
        // At a design unit of 1 the selected row's shadow has a blur of 12 and sits 4 down.
        // Selection alone decides here, so an inactive row gets the same faint shadow as an
        // ordinary one.
        if (m_selected)
            return {dialog_parts::withOpacity(AppColors::primary(), 0.18), 12 * designUnit(), QPointF(0, 4 * designUnit())};
        return {QColor(0, 0, 0, 12), 8 * designUnit(), QPointF(0, 2 * designUnit())};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = dialog_parts::withOpacity(dialog_parts::themed(0xFFE2E8F0, 0xFF334155), 0.35);
        QColor border = dialog_parts::themed(0xFFE2E8F0, 0xFF334155);
        // Selection is tested first, so a row that is both selected and inactive is drawn as
        // selected; its inactive mark still shows in words.
        if (m_selected) {
            fill = dialog_parts::withOpacity(AppColors::primary(), 0.07);
            border = dialog_parts::withOpacity(AppColors::primary(), 0.55);
        } else if (m_inactive) {
            fill = dialog_parts::withOpacity(dialog_parts::themed(0xFFCBD5E1, 0xFF475569), 0.65);
            border = dialog_parts::themed(0xFF94A3B8, 0xFF64748B);
        }
        // Over the card's surface, so the shadow beneath does not show through the tinted fill.
        const qreal radius = 14 * designUnit();
        // The half-pixel inset centres the 1-pixel border on whole pixels and keeps its outer half
        // inside the widget, where it would otherwise be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B));
        p.drawRoundedRect(box, radius, radius);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, radius, radius);
        // A row that takes taps: a light primary tint under the pointer, a splash while pressed.
        if (!m_disabled && (underMouse() || m_pressed)) {
            p.setPen(Qt::NoPen);
            p.setBrush(dialog_parts::withOpacity(AppColors::primary(), m_pressed ? 0.08 : 0.04));
            p.drawRoundedRect(box, radius, radius);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A disabled row records the press as well; the tests of m_disabled in paintEvent() and
        // mouseReleaseEvent() are what keep it without tint and without action. A press of another
        // button clears the flag.
        m_pressed = event->button() == Qt::LeftButton;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The press is cleared before anything else happens, so the row does not stay tinted when
        // the release lands elsewhere. Only a release inside the row counts as a tap, which lets
        // the user cancel by dragging off it.
        const bool pressed = std::exchange(m_pressed, false);
        update();
        if (pressed && !m_disabled && rect().contains(event->position().toPoint()) && m_tapped) {
            // The callback is copied to the stack because a tap can lead to showRows(), which
            // replaces the list and deletes this row together with m_tapped. For the same reason
            // nothing after the call may use a member.
            auto tapped = m_tapped;
            tapped();
        }
    }

private:
    bool m_selected;
    bool m_disabled;
    bool m_inactive;
    bool m_pressed = false;
    std::function<void()> m_tapped;
};

// The scrolled list of rows, which paints each row's shadow under it.
class PanelList final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The list does this painting because a widget's own painting is clipped to its rectangle,
    // while the shadow spreads beyond the row. A parent paints before its children, so the shadows
    // end up beneath the rows.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // By their own type: a row has no meta-object of its own, so a meta-object lookup would take
        // the placeholder and the empty text for rows and read a shadow they do not have.
        for (const QObject* child : children())
            if (const auto* row = dynamic_cast<const PanelRow*>(child); row && row->isVisible())
                popup_menus::paintSoftShadow(p, QRectF(row->geometry()), 14 * designUnit(), row->shadow());
    }
};

// The list's placeholder while it loads: seven row frames 10 apart, inset 18 at the sides and
// 16 below, each holding a 44 square and two bars (16 high full width; 13 high at 68 % of it,
// 10 below), all under one sweep from the primary colour at 7 % over the light grey to the
// primary colour at 16 % over the lighter grey, once every 1400 ms.
class PanelPlaceholder final : public ShimmerCanvas {
public:
    static constexpr int kRows = 7;

    PanelPlaceholder(bool rowShadow, QWidget* parent)
        : ShimmerCanvas(QStringLiteral("sidePanelLoading"), parent), m_rowShadow(rowShadow)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height is fixed to the full seven rows, so in a shorter card the placeholder is
        // scrolled or cut off, not squeezed.
        setFixedHeight(sizeHint().height());
    }

    // The 44 square with 14 of padding above and below makes 72 design units.
    static qreal rowHeight() { return (44 + 2 * 14) * designUnit(); }

    // The outer box of each row at a width.
    static std::vector<QRectF> rowRects(qreal width)
    {
        const qreal unit = designUnit();
        std::vector<QRectF> rows;
        // Rows start 82 units apart, 72 of height plus the gap of 10. At a unit of 1 and a width
        // of 400 the second row is at (18, 82) and is 364 wide. Below a width of 36 units the row
        // width stops at 0 instead of turning negative.
        for (int i = 0; i < kRows; ++i)
            rows.emplace_back(18 * unit, i * (rowHeight() + 10 * unit), std::max<qreal>(0, width - 36 * unit), rowHeight());
        return rows;
    }

    // The sweep's two colours in the theme in force.
    static std::pair<QColor, QColor> sweepColors()
    {
        const AppColors& palette = AppColors::instance();
        // Mixes each channel linearly and returns an opaque colour, so the bars do not depend on
        // what lies beneath them. With a ground channel of 0.8, a primary channel of 0.2 and a
        // share of 0.07 the result is 0.8 - 0.6 * 0.07 = 0.758.
        const auto over = [](const QColor& ground, qreal share) {
            const QColor primary = AppColors::primary();
            return QColor::fromRgbF(float(ground.redF() + (primary.redF() - ground.redF()) * share),
                                    float(ground.greenF() + (primary.greenF() - ground.greenF()) * share),
                                    float(ground.blueF() + (primary.blueF() - ground.blueF()) * share));
        };
        return {over(palette.shade200, 0.07), over(palette.shade100, 0.16)};
    }

    QSize sizeHint() const override
    {
        const qreal unit = designUnit();
        // Seven rows of 72, six gaps of 10 and 16 below make 504 + 60 + 16 = 580 units. The height
        // is rounded up so that a fractional unit does not cut off the last pixel.
        return {int(std::lround(200 * unit)),
                int(std::ceil(kRows * rowHeight() + (kRows - 1) * 10 * unit + 16 * unit))};
    }

protected:
    void paintSkeleton(QPainter& painter, double, const QRectF&) override
    {
        const qreal unit = designUnit();
        const double phase = kitticker::phase(fw::Millis(1400), 0.45);
        const auto [base, highlight] = sweepColors();
        const AppColors& palette = AppColors::instance();
        for (const QRectF& row : rowRects(width())) {
            if (m_rowShadow) {
                painter.setPen(Qt::NoPen);
                // Four faint boxes, each half a pixel larger than the one before, overlap into a
                // soft edge: the middle gets all four layers and the rim just the last. All are
                // moved 2 units down, like the shadow of an unselected row.
                for (int i = 1; i <= 4; ++i) {
                    painter.setBrush(QColor(0, 0, 0, 4));
                    painter.drawRoundedRect(row.adjusted(-i * 0.5, -i * 0.5 + 2 * unit, i * 0.5, i * 0.5 + 2 * unit),
                                            14 * unit + i * 0.5, 14 * unit + i * 0.5);
                }
            }
            painter.setPen(QPen(palette.shade300, 1));
            painter.setBrush(palette.cardSurface);
            painter.drawRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), 14 * unit, 14 * unit);
            // The gradient spans this row alone, from its left to its right edge, so the highlight
            // stands at the same place in each row and the rows sweep in step.
            QLinearGradient band(row.left(), 0, row.right(), 0);
            // Keeps the highlight off the two ends. Setting a second colour at the same stop
            // replaces the first, so at exactly 1 the base colour set last would wipe the
            // highlight out. At a phase of 0.5 the row is base up to 0.3, brightest at 0.5 and
            // base again from 0.7; near the ends the outer stops are held at 0 and 1.
            const double middle = std::clamp(phase, 0.02, 0.98);
            band.setColorAt(0, base);
            band.setColorAt(std::max(0.0, middle - 0.2), base);
            band.setColorAt(middle, highlight);
            band.setColorAt(std::min(1.0, middle + 0.2), base);
            band.setColorAt(1, base);
            painter.setPen(Qt::NoPen);
            painter.setBrush(band);
            const QRectF square(row.left() + 14 * unit, row.top() + 14 * unit, 44 * unit, 44 * unit);
            painter.drawRoundedRect(square, 12 * unit, 12 * unit);
            const qreal left = square.right() + 14 * unit;
            const qreal full = std::max<qreal>(0, row.right() - 14 * unit - left);
            // Centres the two bars and their gap against the square: 16 + 10 + 13 = 39 of 44
            // units, so they begin 2.5 units below its top. The second bar starts 26 units further
            // down, past the first bar and the gap.
            const qreal top = square.top() + (44 - 16 - 10 - 13) * unit / 2;
            painter.drawRoundedRect(QRectF(left, top, full, 16 * unit), 6 * unit, 6 * unit);
            painter.drawRoundedRect(QRectF(left, top + 26 * unit, full * 0.68, 13 * unit), 6 * unit, 6 * unit);
        }
    }

private:
    bool m_rowShadow;
};

// Holds all that differs between the two panels. `load`, `rowDisabled` and `close` are called
// without a test and have to be set, as does `tapped` when `switchTo` is empty. `selectedId`,
// `afterSwitch`, `addBusiness` and `busy` are tested and may stay empty.
struct PanelSetup {
    QString objectName;
    QString title;
    QString emptyText;
    std::function<QCoro::Task<std::vector<SidePanelProfile>>()> load;
    std::function<QString()> selectedId;
    std::function<bool(const SidePanelProfile&)> rowDisabled;
    std::function<void(const SidePanelProfile&)> tapped;
    // A tap that keeps the panel open while it runs (a profile switch): the tapped row shows
    // selected and the rows and the search are inert until it ends, when `afterSwitch` runs.
    // A tap while one runs is ignored. Used instead of `tapped` when set.
    std::function<QCoro::Task<void>(const SidePanelProfile&)> switchTo;
    std::function<void()> afterSwitch;
    std::function<void()> addBusiness; // shown only when set
    // Read after each load: while it is set the search is read-only, the rows ignore taps and
    // the add button is disabled.
    std::function<std::shared_ptr<const fw::Rx<bool>>()> busy;
    // The manage-business list: inactive rows greyed and marked in words, the phone line, a chevron.
    bool businessList = false;
    bool placeholderRowShadow = false; // the loading rows carry the real rows' faint shadow
    int listBottomInset = 8; // below the last row
    std::function<void()> close;
};

// The panel card: header (title, refresh for businesses, close), divider, search field, then
// the loading text, the rows or the empty text.
class SidePanel final : public popup_menus::PopupCard {
public:
    // Builds the widgets from top to bottom and starts the first load at the very end, because the
    // load calls showRows() and applyInertness(), which use m_scroll and m_search.
    explicit SidePanel(PanelSetup setup, QWidget* parent)
        : PopupCard(16 * designUnit(), parent, true),
          m_setup(std::move(setup))
    {
        setObjectName(m_setup.objectName);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, px(14), 0, px(16));
        column->setSpacing(0);
        auto* header = new QHBoxLayout;
        header->setContentsMargins(px(18), 0, px(18), px(12));
        auto* title = new QLabel(m_setup.title, this);
        QFont titleFont = dialog_parts::dialogFont(16, 700);
        titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        title->setFont(titleFont);
        header->addWidget(title, 1);
        auto squareButton = [this](MaterialIcon icon, const QString& name) {
            auto* button = new QPushButton(this);
            button->setObjectName(name);
            button->setFixedSize(px(34), px(34));
            button->setIcon(QIcon(materialicons::pixmap(icon, px(20), dialog_parts::themed(0xFF334155, 0xFFE2E8F0), 2.0)));
            button->setIconSize(QSize(px(20), px(20)));
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:%2px;}")
                                      .arg(dialog_parts::themed(0xFFF1F5F9, 0xFF334155).name())
                                      .arg(px(10)));
            return button;
        };
        // The object name matters here beyond lookup: a user who is not a system admin gets no
        // `addBusiness`, and the name alone then brings the refresh button. Renaming the panel in
        // openManageBusiness() without changing this test would take the button from those users.
        if (m_setup.addBusiness || m_setup.objectName == QLatin1String("manageBusinessPanel")) {
            auto* refresh = squareButton(kRefreshGlyph, QStringLiteral("sidePanelRefresh"));
            QObject::connect(refresh, &QPushButton::clicked, this, [this] { reload(); });
            header->addWidget(refresh);
            header->addSpacing(px(6));
        }
        auto* close = squareButton(MaterialIcon::close, QStringLiteral("sidePanelClose"));
        QObject::connect(close, &QPushButton::clicked, this, [this] {
            // Closing can destroy this panel and m_setup with it, so a local copy of the callback
            // is run. The add button does the same with `addBusiness`.
            auto closeIt = m_setup.close;
            closeIt();
        });
        header->addWidget(close);
        column->addLayout(header);
        auto* divider = new QWidget(this);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:%1;").arg(dialog_parts::themed(0xFFE2E8F0, 0xFF334155).name()));
        auto* dividerRow = new QHBoxLayout;
        dividerRow->setContentsMargins(px(18), 0, px(18), 0);
        dividerRow->addWidget(divider);
        column->addLayout(dividerRow);
        column->addSpacing(px(14));
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("sidePanelSearch"));
        m_search->setPlaceholderText(fw::tr(QStringLiteral("textSearch")));
        m_search->setFont(dialog_parts::dialogFont(14, 500));
        m_search->setStyleSheet(
            QStringLiteral("QLineEdit{background:%1;border:1px solid transparent;border-radius:%2px;padding:%3px;}"
                           "QLineEdit:focus{border:1.5px solid %4;}")
                .arg(dialog_parts::themed(0xFFF1F5F9, 0xFF0F172A).name())
                .arg(px(14))
                .arg(px(8))
                .arg(dialog_parts::withOpacity(AppColors::primary(), 0.55).name(QColor::HexArgb)));
        m_search->setProperty(AppStyle::kLineEditIconProperty, px(22));
        m_search->addAction(QIcon(materialicons::pixmap(kSearchGlyph, px(22), QColor(0x94, 0xA3, 0xB8), 2.0)),
                            QLineEdit::LeadingPosition);
        // Each change of the text rebuilds the rows from what is already loaded; nothing is
        // fetched. While a load runs the placeholder stays, and the new filter takes effect with a
        // later rebuild.
        QObject::connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_filter = text;
            showRows();
        });
        auto* searchRow = new QHBoxLayout;
        searchRow->setContentsMargins(px(18), 0, px(18), 0);
        searchRow->addWidget(m_search);
        column->addLayout(searchRow);
        column->addSpacing(px(14));
        if (m_setup.addBusiness) {
            // The kit's button in its own colours, with the white add-business icon before the label.
            CustomButtonOptions look;
            look.icon = QIcon(materialicons::pixmap(kAddBusinessGlyph, px(18), AppColors::whiteStatic(), 2.0));
            look.iconSize = px(18);
            // The button is given the shared flag itself, not its present value, so that
            // applyInertness() can enable or disable it later by setting m_addEnabled.
            look.isEnabled = m_addEnabled;
            m_add = new CustomButtonNew(
                fw::tr(QStringLiteral("textAddNewBusiness")),
                [this] {
                    auto add = m_setup.addBusiness;
                    add();
                },
                look, this);
            m_add->setObjectName(QStringLiteral("sidePanelAddBusiness"));
            // Its own height, whatever the list below asks of the card's.
            m_add->setMinimumHeight(m_add->sizeHint().height());
            auto* addRow = new QHBoxLayout;
            addRow->setContentsMargins(px(18), 0, px(18), px(12));
            addRow->addWidget(m_add);
            column->addLayout(addRow);
        }
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
        column->addWidget(m_scroll, 1);
        reload();
    }

    ~SidePanel() override { *m_alive = false; }

private:
    // Starts the first load and serves the refresh button. A request made while a load is running
    // is dropped, not queued, so two loads cannot overlap and overwrite each other's result.
    void reload()
    {
        if (m_loading)
            return;
        fw::spawn(load(), QStringLiteral("sidePanelLoad"));
    }

    // Shows the placeholder, awaits the source and then swaps in the new rows. The result goes
    // into a local first, so a failed load leaves m_all alone: after a failed refresh the earlier
    // rows return, and after a failed first load the empty text shows.
    QCoro::Task<void> load()
    {
        // Taken before the first suspension, while the panel surely exists. After the await this
        // local is the only means of telling whether `this` may still be used.
        const std::weak_ptr<bool> alive = m_alive;
        m_loading = true;
        showRows();
        std::vector<SidePanelProfile> loaded;
        bool ok = true;
        try {
            loaded = co_await m_setup.load();
        } catch (const SidePanelLoadTold&) {
            ok = false; // the rows stay as they were
        } catch (const std::exception& error) {
            ok = false;
            qCWarning(lcUi).noquote() << "side panel load failed:" << error.what();
            fw::toastError(QString::fromUtf8(error.what()));
        }
        // The panel may have been closed during the await. From here on members are touched, so
        // the coroutine has to end first; the error handling above uses none of them and runs
        // either way.
        if (alive.expired())
            co_return;
        m_loading = false;
        if (ok) {
            m_all = std::move(loaded);
            // The business list's load shows every business again, whatever the field still holds,
            // until the search changes.
            if (m_setup.businessList)
                m_filter.clear();
        }
        // Done after each load because the source may hand out a different flag for the new list.
        // m_loading is already cleared here, otherwise showRows() would draw the placeholder
        // again.
        followBusy();
        showRows();
    }

    // Follows the busy flag of the controller the list came from.
    void followBusy()
    {
        m_busyFlag = m_setup.busy ? m_setup.busy() : nullptr;
        // Lets go of the subscription to the previous flag even when the new load brings none, so
        // that an old controller no longer drives this panel.
        m_busySub = {};
        if (m_busyFlag)
            m_busySub = m_busyFlag->subscribe([this](const bool&) {
                applyInertness();
                showRows();
            });
        applyInertness();
    }

    // Without a flag the panel counts as not busy, which is the case until the first load ends and
    // for a source that keeps none.
    bool busy() const { return m_busyFlag && m_busyFlag->value(); }

    // Covers the search field and the add button only. The rows get their inert state when they
    // are built, so whoever changes m_switching or the busy flag has to call showRows() as well.
    void applyInertness()
    {
        m_search->setReadOnly(m_switching || busy());
        m_addEnabled->set(!busy());
    }

    // Builds a fresh list for the present state instead of updating the old one; the states are
    // tested in the order loading, nothing to show, rows. Setting the new widget makes the scroll
    // area delete the old one, so pointers to rows must not be kept across a call.
    void showRows()
    {
        auto* list = new PanelList;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(px(18), 0, px(18), px(m_setup.listBottomInset));
        column->setSpacing(px(10));
        const std::vector<SidePanelProfile> shown = filterProfiles(m_all, m_filter);
        if (m_loading) {
            // The placeholder draws its own side insets and bottom space, so the margins set above
            // are dropped to avoid applying them twice.
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(new PanelPlaceholder(m_setup.placeholderRowShadow, list));
            column->addStretch();
        } else if (shown.empty()) {
            auto* text = new QLabel(m_setup.emptyText, list);
            text->setObjectName(QStringLiteral("sidePanelEmpty"));
            text->setAlignment(Qt::AlignCenter);
            text->setFont(dialog_parts::dialogFont(14, 500));
            text->setStyleSheet(QStringLiteral("color:%1;").arg(dialog_parts::themed(0xFF334155, 0xFFE2E8F0).name()));
            column->addStretch();
            column->addWidget(text);
            column->addStretch();
        } else {
            // The profile being switched to outranks the one the source reports. With "a" current
            // and "b" tapped, "b" shows selected while the switch runs; afterwards m_switchingTo
            // is cleared and the source's answer counts again, so a failed switch can fall back to
            // "a".
            const QString selected = !m_switchingTo.isEmpty() ? m_switchingTo
                : m_setup.selectedId                         ? m_setup.selectedId()
                                                             : QString();
            for (const SidePanelProfile& profile : shown) {
                const bool disabled = m_switching || busy() || m_setup.rowDisabled(profile);
                std::function<void()> tap;
                // The row's callback holds its own copy of the profile, because m_all may be
                // replaced by a later load while the row still refers to its entry.
                if (m_setup.switchTo)
                    tap = [this, profile] { fw::spawn(switchProfile(profile), QStringLiteral("switchProfile")); };
                else
                    tap = [tapped = m_setup.tapped, profile] { tapped(profile); };
                // The test for an empty id keeps a profile that has no id from matching when
                // nothing is selected.
                column->addWidget(new PanelRow(profile, !selected.isEmpty() && profile.id == selected, disabled,
                                               m_setup.businessList, m_setup.rowDisabled(profile), std::move(tap), list));
            }
            column->addStretch();
        }
        m_scroll->setWidget(list);
        // Comes after setWidget(), which turns the background fill on for the widget it takes; set
        // earlier, it would be undone and the list would cover the card's surface.
        list->setAutoFillBackground(false);
    }

    // Runs one switch at a time and keeps the panel inert meanwhile. The profile is taken by value
    // because the first showRows() deletes the tapped row and its callback, while the coroutine
    // still needs the profile after that.
    QCoro::Task<void> switchProfile(SidePanelProfile profile)
    {
        // A second tap during a switch is ignored. An empty id is refused too, which keeps
        // m_switchingTo non-empty for as long as m_switching is set, as showRows() expects.
        if (m_switching || profile.id.isEmpty())
            co_return;
        const std::weak_ptr<bool> alive = m_alive;
        // Copied before the await because the panel, and m_setup with it, may be gone afterwards.
        // The callback runs even then, so closing the panel early does not keep the menu from
        // being closed.
        auto after = m_setup.afterSwitch;
        m_switching = true;
        m_switchingTo = profile.id;
        applyInertness();
        showRows();
        // A switch that throws still ends the switching and closes the menu; what it threw then
        // goes on to the unhandled-error log (the spawn that runs this).
        std::exception_ptr failure;
        // The exception is stored and thrown again at the end, since the state has to be restored
        // and `after` has to run first whether or not the switch succeeded.
        try {
            co_await m_setup.switchTo(profile);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!alive.expired()) {
            m_switching = false;
            m_switchingTo.clear();
            applyInertness();
            showRows();
        }
        if (after)
            after();
        if (failure)
            std::rethrow_exception(failure);
    }

    PanelSetup m_setup;
    QLineEdit* m_search = nullptr;
    QString m_filter; // the search the rows follow
    CustomButtonNew* m_add = nullptr;
    QScrollArea* m_scroll = nullptr;
    // The last list that loaded successfully, unfiltered; the search never shortens it.
    std::vector<SidePanelProfile> m_all;
    bool m_loading = false;
    bool m_switching = false;
    QString m_switchingTo;
    std::shared_ptr<fw::Rx<bool>> m_addEnabled = std::make_shared<fw::Rx<bool>>(true);
    // Owning the flag keeps it alive for as long as the panel reads it. It is declared before
    // m_busySub, so on destruction the subscription goes first and the flag after it.
    std::shared_ptr<const fw::Rx<bool>> m_busyFlag;
    fw::Subscription m_busySub;
    // The panel has to stay the only owner. Coroutines keep weak pointers and take expiry to mean
    // that the panel is gone; a strong copy held elsewhere would make them use a destroyed panel.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Wraps the card in an entry that is larger by a halo on each side and inserts it into the menu's
// window. Returns null without a menu entry, otherwise the entry, which is what the overlay later
// removes.
QWidget* placePanel(QWidget* menuEntry, const popup_menus::MenuGeometry& menu, qreal tallest, PanelSetup setup)
{
    QWidget* host = menuEntry ? menuEntry->window() : nullptr;
    if (!host)
        return nullptr;
    const QRect rect = popup_menus::sidePanelRect(menu, QSizeF(host->size()), tallest, designUnit()).toAlignedRect();
    auto* entry = new popup_menus::PanelEntry(host);
    // The name has to be read here, because `setup` is moved into the panel a few lines below.
    entry->setObjectName(setup.objectName + QStringLiteral("Entry"));
    const int halo = px(28); // room for the card's shadows
    entry->setGeometry(rect.adjusted(-halo, -halo, halo, halo));
    auto* panel = new SidePanel(std::move(setup), entry);
    // The offset cancels the halo, so the card lands exactly on `rect`. With a halo of 28 and a
    // card of 400 by 600 at (100, 80), the entry is 456 by 656 at (72, 52) and the card sits at
    // (28, 28) inside it.
    panel->setGeometry(halo, halo, rect.width(), rect.height());
    entry->setCard(panel);
    entry->insert();
    return entry;
}

} // namespace side_panels

std::vector<QRectF> sidePanelPlaceholderRows(qreal width)
{
    return side_panels::PanelPlaceholder::rowRects(width);
}

// Removes an earlier switch panel before it looks for the source, so that panel is gone even when
// no source is found and nothing new opens.
void ProfileSidePanelsOverlay::openSwitchProfile(QWidget* menuEntry, const popup_menus::MenuGeometry& menu,
                                                 std::function<void()> closeMenu)
{
    closeSwitchProfile();
    auto source = fw::Registry::instance().find<SwitchProfileSource>();
    if (!source) {
        qCWarning(lcUi) << "openSwitchProfile: no profile source";
        return;
    }
    side_panels::PanelSetup setup;
    setup.objectName = QStringLiteral("switchProfilePanel");
    setup.title = fw::tr(QStringLiteral("textChangeProfile"));
    setup.emptyText = QStringLiteral("No profile found");
    setup.load = [source] { return source->loadProfiles(); };
    setup.selectedId = [source] { return source->selectedId(); };
    setup.placeholderRowShadow = true;
    setup.listBottomInset = 16;
    setup.rowDisabled = [](const SidePanelProfile& p) { return p.inactive; };
    setup.switchTo = [source](const SidePanelProfile& p) { return source->switchTo(p); };
    // The switch ends the menu that opened this panel, and the panel with it, after a failure too.
    setup.afterSwitch = std::move(closeMenu);
    // The callback keeps a bare pointer to this overlay, so the overlay has to outlive the panel.
    // The same holds for the callbacks of the business panel.
    setup.close = [this] { closeSwitchProfile(); };
    m_switch = side_panels::placePanel(menuEntry, menu, popup_menus::kSwitchProfileTallest, std::move(setup));
    // Makes the panel known to the other pop-up code. When placePanel() returned null this stores
    // null as well, so no stale entry stays behind.
    WebOverlayPopupCoordinator::activeSwitchProfileEntry = m_switch;
}

void ProfileSidePanelsOverlay::openManageBusiness(QWidget* menuEntry, const popup_menus::MenuGeometry& menu)
{
    closeManageBusiness();
    auto source = fw::pending<ManageBusinessSource>();
    if (!source) {
        // The business feature provides the source; without it the entry opens nothing.
        qCWarning(lcUi) << "openManageBusiness: no business source";
        return;
    }
    // Read once per opening: the add button and the rows' rights follow this value until the panel
    // is opened again, even across a refresh.
    const bool admin = source->isSystemAdmin();
    side_panels::PanelSetup setup;
    setup.objectName = QStringLiteral("manageBusinessPanel");
    setup.title = fw::tr(QStringLiteral("textManageBusiness"));
    setup.emptyText = QStringLiteral("No business found");
    setup.load = [source] { return source->loadBusinesses(); };
    // An inactive business is closed to ordinary users but not to a system admin, for whom the row
    // stays greyed and marked yet takes taps.
    setup.rowDisabled = [admin](const SidePanelProfile& p) { return p.inactive && !admin; };
    setup.businessList = true;
    setup.busy = [source] { return source->busy(); };
    auto closeAllThen = [this](std::function<QCoro::Task<void>()> action, QString tag) {
        // The coroutine captures nothing and gets all it needs as parameters, since parameters are
        // kept in the coroutine's frame while captures live in the lambda object. `run` is gone as
        // soon as closeAllThen returns, so captures would dangle after the first suspension.
        auto run = [](ProfileSidePanelsOverlay* self, std::function<QCoro::Task<void>()> action) -> QCoro::Task<void> {
            co_await WebOverlayPopupCoordinator::closeAllBeforeNavigation();
            // Awaiting the coordinator and closing this panel both come before the action, so the
            // editor does not start while the panel is still open.
            self->closeManageBusiness();
            // What the action throws is not caught here: it reaches the unhandled-error log
            // through spawn; the action's own failures it shows itself.
            co_await action();
        };
        fw::spawn(run(this, std::move(action)), tag);
    };
    setup.tapped = [source, closeAllThen](const SidePanelProfile& p) {
        closeAllThen([source, p] { return source->openForEdit(p); }, QStringLiteral("openBusinessForEdit"));
    };
    if (admin)
        setup.addBusiness = [source, closeAllThen] {
            closeAllThen([source] { return source->startCreate(); }, QStringLiteral("startCreateAndNavigate"));
        };
    setup.close = [this] { closeManageBusiness(); };
    m_manage = side_panels::placePanel(menuEntry, menu, popup_menus::kManageBusinessTallest, std::move(setup));
}

void ProfileSidePanelsOverlay::closeSwitchProfile()
{
    // The coordinator's pointer is shared, so it is cleared only while it still names this
    // overlay's panel. The comparison has to come before the removal, which may reset m_switch and
    // leave nothing to compare with.
    if (WebOverlayPopupCoordinator::activeSwitchProfileEntry == m_switch)
        WebOverlayPopupCoordinator::activeSwitchProfileEntry.clear();
    WebOverlayPopupCoordinator::safeRemove(m_switch);
}

void ProfileSidePanelsOverlay::closeManageBusiness()
{
    WebOverlayPopupCoordinator::safeRemove(m_manage);
}

void ProfileSidePanelsOverlay::closeAll()
{
    closeSwitchProfile();
    closeManageBusiness();
}

// Tells whether a widget belongs to one of the open panels. The entry itself does not count, since
// it also covers the transparent halo around the card; only widgets inside it do. A panel that was
// deleted leaves a null QPointer and one that is hidden fails the visibility test, so both give
// false.
bool ProfileSidePanelsOverlay::contains(const QWidget* widget) const
{
    auto inside = [widget](const QPointer<QWidget>& entry) {
        return entry && entry->isVisible() && widget != entry.data() && popup_menus::isWithin(widget, entry);
    };
    return inside(m_switch) || inside(m_manage);
}
