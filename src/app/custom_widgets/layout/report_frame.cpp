/*
 * Builds the head of a report: a bar with the title and optional back, export and refresh buttons,
 * then a row of chips with a period line, and a second such row when two periods are compared. The
 * constructor creates the widgets from the options, which the frame keeps because clicks and
 * repaints read them later. The setters then change texts, enabled states, spinners and the marked
 * chip. On a theme switch a handler recolours the labels and quiet buttons and paints both chip
 * rows again from the stored selection.
 */
#include "app/custom_widgets/layout/report_frame.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/style/app_style.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kit {

namespace {

constexpr int kSidePadding = 14;
constexpr int kPhoneChipPadding = 8;
// Opacity of the accent behind a selected chip; its text and border take the accent without this
// tint.
constexpr qreal kChipTint = 0.15;
constexpr qreal kRefreshTint = 0.12;
// The export menu's entries are 48 high on every scale.
constexpr int kExportMenuRow = 48;
// The icon font's "date range" glyph, drawn before the text of the chip that opens the range picker.
constexpr auto kDateRangeIcon = static_cast<MaterialIcon>(0xe916);

// An icon of the icon font before a button's word, in the button's text colour.
void giveIcon(QPushButton* button, MaterialIcon glyph, const QColor& colour)
{
    const int size = qRound(customSizeScaler(16));
    // The colour is baked into the pixmap, so setExportState and setRefreshEnabled call this again
    // whenever the icon must change colour.
    button->setIcon(QIcon(materialicons::pixmap(glyph, size, colour, button->devicePixelRatioF())));
    button->setIconSize(QSize(size, size));
}

// A turning ring laid over `button`, hidden until the button's work runs.
KitSpinner* spinnerIn(QPushButton* button, const QString& objectName)
{
    // The layout only centres the ring. The button still paints its own text and icon, so whoever
    // shows the ring has to blank those first or they show through it.
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new KitSpinner(customSizeScaler(16), customSizeScaler(2), AppColors::primary(), button);
    spinner->setObjectName(objectName);
    spinner->hide();
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    return spinner;
}

QColor accentOf(QRgb accent)
{
    // Zero means the chip has no accent of its own and takes the theme's primary colour. Other
    // values are read as alpha, red, green, blue: 0xFF00FF00 is opaque green.
    return accent == 0 ? AppColors::primary() : QColor::fromRgba(accent);
}

QString buttonStyle(const QColor& fill, const QColor& text, const QColor& border, int sidePadding = kSidePadding)
{
    // The first arg call fills %1 to %4 together, and each chained one takes the lowest place
    // left: radius %5, upper and lower padding %6, side padding %7. The fill alone is written with
    // its alpha, as the tinted fills need it; plain name() drops it for the other colours.
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %5px; padding: %6px %7px; "
               "font-weight: 600; } QPushButton:disabled { color: %4; }")
        .arg(fill.name(QColor::HexArgb), text.name(), border.name(), AppColors::instance().shade400.name())
        .arg(theme::radius::well)
        .arg(theme::space::s)
        .arg(sidePadding);
}

QLabel* plainLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Keeps markup characters in a title or period literal; by default a label guesses whether its
    // text is rich.
    l->setTextFormat(Qt::PlainText);
    QFont font = l->font();
    font.setPixelSize(qRound(customSizeScaler(size)));
    font.setWeight(weight);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

QPushButton* quietButton(const QString& text, const QString& objectName, QWidget* parent)
{
    const AppColors& colors = AppColors::instance();
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setStyleSheet(buttonStyle(colors.cardSurface, colors.black, colors.borderSoft));
    return b;
}

} // namespace

// The argument is moved from here, so the body reads m_options and never `options`.
ReportFrame::ReportFrame(ReportFrameOptions options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    const AppColors& colors = AppColors::instance();
    const QString& names = m_options.names;
    setObjectName(names + QStringLiteral("Frame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(customSizeScaler(theme::space::l)));

    auto* bar = new QHBoxLayout;
    if (m_options.onBack) {
        auto* back = quietButton(QStringLiteral("\u2190"), names + QStringLiteral("Back"), this);
        back->setAccessibleName(QStringLiteral("Back"));
        // The callback is copied into the slot, and `this` as context ends the connection with the
        // frame.
        QObject::connect(back, &QPushButton::clicked, this, [on = m_options.onBack] { on(); });
        bar->addWidget(back);
    }
    // The phone's bar holds the title beside three buttons: a long title takes a smaller size.
    const qreal titleSize = m_options.phone ? (m_options.title.size() > 18 ? 16 : 18) : 22;
    // Sizes before scaling: on a phone a title of 18 characters gets 18 and one of 19 gets 16; a
    // large window uses 22 for any length.
    auto* title = plainLabel(m_options.title, titleSize, QFont::Bold, colors.black, this);
    title->setObjectName(names + QStringLiteral("Title"));
    // A title longer than the bar's room (a person's name and role on a phone) takes a second line.
    title->setWordWrap(true);
    title->setMinimumWidth(0);
    bar->addWidget(title, 1);

    if (!m_options.exports.empty()) {
        // The phone's bar has room for the title only beside two icon buttons.
        m_export = quietButton(m_options.phone ? QStringLiteral("\u2913") : QStringLiteral("Export"),
                               names + QStringLiteral("Export"), this);
        // The phone's face is a bare arrow, so the name tells assistive tools what the button does
        // on both layouts.
        m_export->setAccessibleName(QStringLiteral("Export"));
        auto* menu = new QMenu(m_export);
        menu->setObjectName(names + QStringLiteral("ExportMenu"));
        for (const ReportExportEntry& entry : m_options.exports) {
            QAction* action = menu->addAction(entry.text);
            if (entry.icon) {
                // An icon colour of zero falls back to the theme's text colour, so fully
                // transparent black cannot be asked for.
                const QColor colour = entry.iconColour ? QColor::fromRgba(entry.iconColour) : colors.black;
                const int size = qRound(customSizeScaler(18));
                action->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(entry.icon), size, colour,
                                                            m_export->devicePixelRatioF())));
            }
            // The object name is the text without spaces: "Save as PDF" becomes "SaveasPDF".
            // Entries with equal texts get equal names.
            action->setObjectName(QString(entry.text).remove(QLatin1Char(' ')));
            QObject::connect(action, &QAction::triggered, this, [on = entry.onPick] { on(); });
        }
        // With a menu set, pressing the button opens it, which is why no clicked handler is
        // connected here.
        m_export->setMenu(menu);
        // Entries a finger can hit, at the same height on both layouts.
        menu->setProperty(AppStyle::kMenuRowProperty, kExportMenuRow);
        // The phone's menu belongs to the page: it opens at the screen's top right, under the bar.
        if (m_options.phone)
            kit::keepAtWindowTopRight(menu, m_export, qRound(customSizeScaler(56)));
        else
            // The large window's menu keeps a clear band of 40 under the button.
            kit::keepInWindow(menu, m_export, {kit::MenuEdge::Left, qRound(customSizeScaler(40))});
        bar->addWidget(m_export);
        if (!m_options.phone)
            giveIcon(m_export, MaterialIcon::download, colors.black);
        // A running export turns the button's face into a turning ring, in the button's place.
        m_exportSpinner = spinnerIn(m_export, names + QStringLiteral("ExportSpinner"));
    }
    // Without a callback there is no refresh button, and m_refresh stays null; setRefreshEnabled
    // relies on that.
    if (m_options.onRefresh) {
        m_refresh = new QPushButton(m_options.phone ? QStringLiteral("\u21BB") : QStringLiteral("Refresh"), this);
        m_refresh->setAccessibleName(QStringLiteral("Refresh"));
        m_refresh->setObjectName(names + QStringLiteral("Refresh"));
        QColor tint = AppColors::primary();
        tint.setAlphaF(kRefreshTint);
        m_refresh->setStyleSheet(buttonStyle(tint, AppColors::primary(), tint));
        QObject::connect(m_refresh, &QPushButton::clicked, this, [on = m_options.onRefresh] { on(); });
        bar->addWidget(m_refresh);
        if (!m_options.phone) {
            giveIcon(m_refresh, MaterialIcon::refresh, AppColors::primary());
            // A large window's refresh turns while the report loads; the phone's keeps its icon.
            m_refreshSpinner = spinnerIn(m_refresh, names + QStringLiteral("RefreshSpinner"));
        }
    }
    column->addLayout(bar);
    if (m_options.chipsApart) {
        m_chipsPanel = new QWidget(this);
        m_chipsPanel->setObjectName(names + QStringLiteral("Chips"));
        // Read before `column` is redirected, so the panel's rows keep the spacing of the frame's
        // own column.
        const int spacing = column->spacing();
        // From here `column` is the panel's layout, so the chip rows below land in the panel. The
        // panel is a child of the frame but is not added to the frame's layout.
        column = new QVBoxLayout(m_chipsPanel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing);
    }

    const bool compared = !m_options.compareChips.empty();
    // Collects the labels in the main text colour, for the theme handler at the end to recolour.
    std::vector<QLabel*> headings;
    // One row of chips with its heading (when the frame compares two periods) and its period line.
    const auto chipRow = [&](const QString& heading, const std::vector<ReportChip>& row, std::function<void(int)> ReportFrameOptions::*pick,
                             std::vector<QPushButton*>& buttons, const QString& lineName) {
        // A single row shows no heading even when the options give one.
        if (compared && !heading.isEmpty()) {
            auto* title = plainLabel(heading, 14, QFont::DemiBold, colors.black, this);
            title->setObjectName(lineName + QStringLiteral("Heading"));
            headings.push_back(title);
            column->addWidget(title);
        }
        // A large window's chips wrap onto further lines; a phone's stay on one line that
        // scrolls sideways.
        const int gap = qRound(customSizeScaler(theme::space::m));
        // The frame is only the first parent: adding the holder to `column` moves it under the
        // chips panel when the chips stand apart.
        auto* chipHolder = new QWidget(this);
        chipHolder->setObjectName(lineName + QStringLiteral("Chips"));
        QLayout* chips = nullptr;
        if (m_options.phone) {
            auto* line = new QHBoxLayout(chipHolder);
            line->setSpacing(gap);
            chips = line;
        } else {
            chips = new kitcards::FlowLayout(gap, gap, chipHolder);
        }
        chips->setContentsMargins(0, 0, 0, 0);
        for (const ReportChip& chip : row) {
            auto* button = new QPushButton(chip.text, chipHolder);
            button->setObjectName(chip.objectName);
            // The slot keeps the pointer to member, not the callback, so one lambda serves both
            // rows and looks the callback up in m_options at each click. An unset callback makes
            // the click do nothing. The click does not mark the chip either; that takes a call to
            // setSelectedChip or setSelectedCompareChip.
            QObject::connect(button, &QPushButton::clicked, this, [this, pick, id = chip.id] {
                if (m_options.*pick)
                    (m_options.*pick)(id);
            });
            chips->addWidget(button);
            // Buttons are stored in the order of `row`, because paintChips pairs the two by index.
            buttons.push_back(button);
        }
        if (m_options.phone) {
            // The cast holds because the phone branch above made this very type. The stretch takes
            // up spare width, so few chips stay together at the leading edge.
            static_cast<QHBoxLayout*>(chips)->addStretch(1);
            auto* strip = new SidewaysScrollArea(this);
            strip->setObjectName(lineName + QStringLiteral("ChipStrip"));
            strip->setRow(chipHolder);
            // The row takes the strip's width, or its chips' where they need more.
            strip->setWidgetResizable(true);
            // Remembered because the height can only be fixed once the chips have their style,
            // after both rows are built.
            m_chipStrips.push_back(strip);
            column->addWidget(strip);
        } else {
            column->addWidget(chipHolder);
        }
        // Stays empty until setPeriodLine or setComparePeriodLine gives it a text.
        auto* line = plainLabel(QString(), 13, QFont::Medium, colors.shade600, this);
        line->setObjectName(lineName);
        column->addWidget(line);
        return line;
    };
    // The button list is passed by reference and filled by the call, so m_chips is complete before
    // the first painting below.
    m_periodLine = chipRow(m_options.chipsHeading, m_options.chips, &ReportFrameOptions::onChip, m_chips,
                           names + QStringLiteral("PeriodLine"));
    if (compared)
        m_comparePeriodLine = chipRow(m_options.compareHeading, m_options.compareChips, &ReportFrameOptions::onCompareChip,
                                      m_compareChips, names + QStringLiteral("ComparePeriodLine"));
    // Chips get their style sheet only through painting, so this is needed even with nothing
    // chosen; -1 marks no chip unless one carries that id. It must come before the strips are
    // measured, as the padding changes the chips' height.
    setSelectedChip(-1);
    setSelectedCompareChip(-1);
    // A strip is as high as its chips in their look.
    for (QScrollArea* strip : m_chipStrips)
        strip->setFixedHeight(strip->widget()->sizeHint().height());
    // The frame stays while its report is open, so a switch of the light or dark mode draws it
    // again in the new colours.
    headings.push_back(title);
    // `headings` is copied into the handler because the local list ends with the constructor; the
    // labels it points to live on in the frame or its chips panel.
    kitlooks::followTheme(this, [this, headings] {
        const AppColors& now = AppColors::instance();
        std::vector<QLabel*> lines = {m_periodLine};
        if (m_comparePeriodLine)
            lines.push_back(m_comparePeriodLine);
        for (QLabel* label : headings) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, now.black);
            label->setPalette(palette);
        }
        for (QLabel* label : lines) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, now.shade600);
            label->setPalette(palette);
        }
        // Chips are left out of the quiet look below, as a selected one has a different style; the
        // two setters at the end paint them.
        const auto isChip = [this](QPushButton* b) {
            return std::find(m_chips.begin(), m_chips.end(), b) != m_chips.end()
                   || std::find(m_compareChips.begin(), m_compareChips.end(), b) != m_compareChips.end();
        };
        // The search goes through all levels, so a QPushButton placed anywhere inside the frame
        // later would take the quiet look too, unless it is excluded here.
        for (QPushButton* quiet : findChildren<QPushButton*>())
            if (quiet != m_refresh && !isChip(quiet))
                quiet->setStyleSheet(buttonStyle(now.cardSurface, now.black, now.borderSoft));
        // Passing the stored ids back changes no selection; it only draws the chips again in the
        // new colours.
        setSelectedChip(m_selected);
        setSelectedCompareChip(m_compareSelected);
    });
}

// `chips` must be at least as long as `buttons` and in the same order; the constructor ensures
// this by adding one button per chip. If two chips share the id, both are marked, and an unknown
// id marks none.
void ReportFrame::paintChips(const std::vector<ReportChip>& chips, const std::vector<QPushButton*>& buttons, int id)
{
    const AppColors& colors = AppColors::instance();
    const int padding = m_options.phone ? kPhoneChipPadding : kSidePadding;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool selected = chips[i].id == id;
        const QColor accent = accentOf(chips[i].accent);
        // The glyph is drawn again at each painting, since its colour follows the selection:
        // accent when selected, grey otherwise. A phone's chips go without it.
        if (chips[i].rangeIcon && !m_options.phone) {
            const int size = qRound(customSizeScaler(16));
            buttons[i]->setIcon(QIcon(materialicons::pixmap(kDateRangeIcon, size, selected ? accent : colors.shade600,
                                                            buttons[i]->devicePixelRatioF())));
            buttons[i]->setIconSize(QSize(size, size));
        }
        QColor fill = accent;
        fill.setAlphaF(kChipTint);
        buttons[i]->setStyleSheet(selected ? buttonStyle(fill, accent, accent, padding)
                                           : buttonStyle(colors.cardSurface, colors.black, colors.borderSoft, padding));
        // Records the state on the button for readers of the property; the style sheets above do
        // not select on it.
        buttons[i]->setProperty("selected", selected);
    }
}

void ReportFrame::setSelectedChip(int id)
{
    // Stored before painting so that a theme switch can bring the same selection back.
    m_selected = id;
    paintChips(m_options.chips, m_chips, id);
}

void ReportFrame::setSelectedCompareChip(int id)
{
    m_compareSelected = id;
    // Without a second row both lists are empty and the call paints nothing.
    paintChips(m_options.compareChips, m_compareChips, id);
}

void ReportFrame::setPeriodLine(const QString& text)
{
    m_periodLine->setText(text);
}

void ReportFrame::setComparePeriodLine(const QString& text)
{
    // With a single row there is no such line, and the text is dropped.
    if (m_comparePeriodLine)
        m_comparePeriodLine->setText(text);
}

void ReportFrame::setExportState(bool enabled, bool exporting)
{
    // Null when the options listed no exports. The spinner is made together with the button, so
    // this one test covers both.
    if (!m_export)
        return;
    // A running export wins: enabled and exporting together still leave the button disabled, so a
    // second export cannot be started from it.
    m_export->setEnabled(enabled && !exporting);
    m_export->setText(exporting ? QString() : m_options.phone ? QStringLiteral("\u2913") : QStringLiteral("Export"));
    // The icon turns transparent instead of being removed, so it keeps its room in the button
    // while the ring shows.
    if (!m_options.phone)
        giveIcon(m_export, MaterialIcon::download, exporting ? Qt::transparent : AppColors::instance().black);
    m_exportSpinner->setVisible(exporting);
}

void ReportFrame::setRefreshEnabled(bool enabled)
{
    if (!m_refresh)
        return;
    m_refresh->setEnabled(enabled);
    // Only a large window's button has a ring; on a phone nothing changes but the enabled state.
    if (!m_refreshSpinner)
        return;
    // Disabled is shown as loading: the word and icon vanish and the ring turns until the next
    // call with true. A caller that disables the button for another reason gets the ring as well.
    m_refresh->setText(enabled ? QStringLiteral("Refresh") : QString());
    giveIcon(m_refresh, MaterialIcon::refresh, enabled ? AppColors::primary() : Qt::transparent);
    m_refreshSpinner->setVisible(!enabled);
}

} // namespace kit
