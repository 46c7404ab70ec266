/*
 * Builds the report as a tree of widgets in one pass from the constructor: a dark header with the
 * export menu, a strip of headline figures, then one card per subject. Most table rows start as
 * eod_report::screenLines, become finished text in linesAt, and are laid out by reportLineTable
 * or, for large figures, by highlightRow. A day whose summary is empty gets the header and a short
 * note instead of the figures. The view acts on nothing itself: export entries and the Back button
 * call the callbacks carried in Inputs.
 */
#include "app/modules/business_day/shared/widgets/eod_report_view.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/base/json/json_read.h"
#include "app/core/export/export_values.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/layout/width_direction.h"
#include "app/modules/business_day/shared/services/eod_report_export_service.h"
#include "app/modules/business_day/shared/services/eod_report_figures.h"
#include "app/modules/business_day/shared/widgets/business_day_widgets.h"
#include "app/theme/app_colors.h"

#include <boost/json.hpp>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using business_day_ui::label;
using business_day_ui::money;

namespace {

// A row ready to draw. Unlike eod_report::ScreenLine, which still carries a decimal and its kind,
// both sides are plain text here, so the table code needs no knowledge of currency or number
// formats.
struct EodLine {
    QString label;
    QString value; // already with the currency prefix where it is money
    bool emphasize = false;
};

QString reportCount(Decimal value)
{
    // Counts go through the export service's formatter rather than one of this view's own, so a
    // change to that rule reaches the screen too.
    return EodReportExportService::countText(value);
}

// The lines of one place of the screen, as the report's one description of its figures gives
// them: the screen's texts, money with the currency prefix.
std::vector<EodLine> linesAt(eod_report::ScreenPlace place, const BusinessDay& day)
{
    std::vector<EodLine> lines;
    for (const eod_report::ScreenLine& line : eod_report::screenLines(place, day))
        lines.push_back({line.label, line.kind == eod_report::FigureKind::money ? money(line.value) : reportCount(line.value),
                         line.emphasised});
    return lines;
}

QString auditText(const jsonio::JsonMap& map, const char* key)
{
    // Trimming makes a value of nothing but spaces count as empty, which auditBlock relies on when
    // it decides whether a row, or the whole section, has anything to show.
    return report_export::textAt(map.get(), key).trimmed();
}

// Label and value rows, striped, the value on the right; an emphasised row in the accent colour.
QWidget* reportLineTable(const std::vector<EodLine>& lines, const QString& valueHeader, QWidget* parent,
                         const std::optional<EodLine>& footer = std::nullopt)
{
    const AppColors& colors = AppColors::instance();
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // `row` is the next free grid row throughout. With a header, three lines and a footer, rows 0
    // to 4 are filled and it ends at 5, an empty row that then takes the spare height.
    int row = 0;
    if (!valueHeader.isEmpty()) {
        grid->addWidget(label(QStringLiteral("Item"), 12, QFont::DemiBold, colors.shade600, box), row, 0);
        auto* head = label(valueHeader, 12, QFont::DemiBold, colors.shade600, box);
        head->setAlignment(Qt::AlignRight);
        // The row advances with the second cell only, so "Item" and the value header share row 0.
        // Tables without a header start their first line there instead.
        grid->addWidget(head, row++, 1);
    }
    auto add = [&](const EodLine& line) {
        const QColor accent = line.emphasize ? AppColors::primary() : colors.black;
        auto* name = label(line.label, 13, line.emphasize ? QFont::DemiBold : QFont::Medium, colors.black, box);
        auto* value = label(line.value, 13, line.emphasize ? QFont::Bold : QFont::DemiBold, accent, box);
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The name is built from the visible text, so rewording a label also changes the name its
        // value is found by, and equal labels in two tables give two widgets of the same name.
        value->setObjectName(QStringLiteral("eodValue_") + line.label);
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    };
    for (const EodLine& line : lines)
        add(line);
    // The footer takes the same path as the lines and so stands last; it looks different only if
    // its own `emphasize` flag is set.
    if (footer)
        add(*footer);
    // A table beside a longer one keeps its rows at their own height: stretched to the other's,
    // a single row drew its figure at the top and its name halfway down.
    grid->setRowStretch(row, 1);
    // Width is shared 2 to 3 between names and values: of 500 pixels, about 200 go to the names
    // and 300 to the values, as far as the texts' minimum widths allow.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return box;
}

// One of the large figures above a block's table; `valueName` names its value where the reader
// looks it up.
struct Highlight {
    QString caption;
    QString value;
    QColor colour;
    // May be empty, in which case highlightRow leaves the value label without an object name.
    QString valueName;
};

// The figures side by side in equal columns. `valueFirst`: each value stands centred above its
// caption; else the caption stands above the value.
QHBoxLayout* highlightRow(const std::vector<Highlight>& figures, int valueSize, bool valueFirst, QWidget* box)
{
    const AppColors& colors = AppColors::instance();
    // The row has no parent yet; the labels belong to `box`, and the caller must add the returned
    // layout to that box's own layout so that it gets an owner and is laid out.
    auto* row = new QHBoxLayout();
    for (const Highlight& h : figures) {
        auto* cell = new QVBoxLayout();
        // A function rather than a ready label, so that each cell makes exactly one caption,
        // before or after its value as `valueFirst` asks, and no unplaced label is left lying on
        // `box`.
        auto caption = [&] { return label(h.caption, 12, QFont::Normal, colors.shade600, box); };
        // Null when the value comes first; it is read only in the other branch below.
        QLabel* above = valueFirst ? nullptr : caption();
        QLabel* value = label(h.value, valueSize, QFont::Bold, h.colour, box);
        if (!h.valueName.isEmpty())
            value->setObjectName(h.valueName);
        if (valueFirst) {
            value->setAlignment(Qt::AlignCenter);
            QLabel* below = caption();
            below->setAlignment(Qt::AlignCenter);
            cell->addWidget(value);
            cell->addWidget(below);
        } else {
            cell->addWidget(above);
            cell->addWidget(value);
        }
        row->addLayout(cell, 1);
    }
    return row;
}

} // namespace

// The order of the calls in the body is the order on the screen. The inputs are moved into
// m_inputs before the body runs, so the body and the block methods must read the member and not
// the emptied parameter.
EodReportView::EodReportView(Inputs inputs, QWidget* parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("eodReportView"));
    auto* column = new QVBoxLayout(this);
    const int gap = m_inputs.compact ? 10 : 16;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(heroHeader());
    // Without a summary there are no saved figures to lay out, so the page ends here with the
    // header and this note, and none of the block methods below runs.
    if (m_inputs.day.summary.empty()) {
        auto* body = label(QStringLiteral("Historical detail may be limited for this record."), 13, QFont::Normal,
                           AppColors::instance().shade600, this);
        column->addWidget(section(QStringLiteral("eodNoSummary"), QStringLiteral("No summary"),
                                  QStringLiteral("This day was closed before summary was saved."), body));
        column->addStretch(1);
        return;
    }
    column->addWidget(headlineStrip());
    column->addWidget(section(QStringLiteral("eodOrders"), QStringLiteral("Orders"),
                              QStringLiteral("How many orders moved through each status today"), block(&EodReportView::ordersBlock)));
    column->addWidget(section(QStringLiteral("eodPayments"), QStringLiteral("Sales & payments"),
                              QStringLiteral("Where money came from and adjustments"), block(&EodReportView::paymentsBlock)));
    column->addWidget(section(QStringLiteral("eodCosts"), QStringLiteral("Costs & cash drawer"),
                              QStringLiteral("Expenses, waste, and closing cash check"), block(&EodReportView::costsBlock)));
    // auditBlock returns null when no device platform was recorded. The test has to stand here
    // because section() uses its body without checking it.
    if (QWidget* audit = auditBlock())
        column->addWidget(section(QStringLiteral("eodAudit"), QStringLiteral("Audit trail"),
                                  QStringLiteral("Recorded when this day was opened and closed"), audit));
    auto* back = new QPushButton(QStringLiteral("\u2190  Back"), this);
    back->setObjectName(QStringLiteral("eodReportBack"));
    back->setCursor(Qt::PointingHandCursor);
    // The lambda keeps its own copy of the callback under the name `back`, which hides the button
    // of that name inside it. A host that passes no callback gets a button that does nothing.
    connect(back, &QPushButton::clicked, this, [back = m_inputs.onBack] {
        if (back)
            back();
    });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addStretch(1);
}

QWidget* EodReportView::heroHeader()
{
    const BusinessDay& day = m_inputs.day;
    auto* hero = new QFrame(this);
    hero->setObjectName(QStringLiteral("eodHero"));
    // The selector names this one frame. QLabel derives from QFrame, so a plain "QFrame" rule
    // would paint the gradient and the rounded corners behind each label in the header as well.
    hero->setStyleSheet(QStringLiteral("QFrame#eodHero { border-radius: 14px; background: qlineargradient(x1:0, y1:0, x2:1, "
                                       "y2:1, stop:0 #1E293B, stop:1 #334155); }"));
    auto* column = new QVBoxLayout(hero);
    column->setContentsMargins(18, 16, 18, 16);
    auto* top = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    const QColor white = AppColors::whiteStatic();
    titles->addWidget(label(QStringLiteral("End of Day Report"), 20, QFont::Bold, white, hero));
    auto* subtitle =
        label(day.businessDate.isEmpty() ? QStringLiteral("Business day") : day.businessDate, 13, QFont::Normal, white, hero);
    subtitle->setObjectName(QStringLiteral("eodSubtitle"));
    titles->addWidget(subtitle);
    top->addLayout(titles, 1);

    auto* exportButton = new QToolButton(hero);
    exportButton->setObjectName(QStringLiteral("eodExportButton"));
    // Text and enabled state come from the same flag: while an export runs the button is disabled,
    // so its menu cannot start another one.
    exportButton->setText(m_inputs.isExporting ? QStringLiteral("Exporting\u2026") : QStringLiteral("\u2913  Export"));
    exportButton->setEnabled(!m_inputs.isExporting);
    // A click opens the menu at once; the button has no action of its own, and the choice arrives
    // through the entries' triggered signals.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    exportButton->setStyleSheet(
        QStringLiteral("QToolButton { color: white; background: rgba(255,255,255,0.14); border: 1px solid "
                       "rgba(255,255,255,0.35); border-radius: 8px; padding: 6px 14px; }"
                       "QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(exportButton);
    // The second text of each pair serves twice: it ends the action's object name and is what the
    // callback receives. Picking "Export Excel" fires the action "eodExport_excel" and calls
    // onExportSelected with "excel".
    const std::pair<const char*, const char*> entries[] = {
        {"Export PDF", "pdf"}, {"Export Excel", "excel"}, {"Export CSV", "csv"}};
    for (const auto& [title, value] : entries) {
        QAction* action = menu->addAction(QString::fromLatin1(title));
        action->setObjectName(QStringLiteral("eodExport_") + QString::fromLatin1(value));
        // `kind` is a string of its own, so the connection does not depend on the local table,
        // which is gone by the time anyone opens the menu.
        connect(action, &QAction::triggered, this, [pick = m_inputs.onExportSelected, kind = QString::fromLatin1(value)] {
            if (pick)
                pick(kind);
        });
    }
    exportButton->setMenu(menu);
    kit::keepInWindow(menu, exportButton);
    top->addWidget(exportButton, 0, Qt::AlignTop);
    column->addLayout(top);

    // The times and names wrap onto more rows on a narrow column rather than widen the report.
    auto* pillRow = new QWidget(hero);
    pillRow->setObjectName(QStringLiteral("eodPills"));
    auto* pills = new kitcards::FlowLayout(8, 6, pillRow);
    auto pill = [&](const QString& text, const QString& name) {
        auto* p = label(text, 12, QFont::Medium, white, pillRow);
        p->setObjectName(name);
        // Each pill stays on one line, which leaves the flow layout to move whole pills to the
        // next row instead of breaking the text inside one.
        p->setWordWrap(false);
        p->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.12); border-radius: 10px; padding: 3px 10px;"));
        pills->addWidget(p);
    };
    // The two time pills are always present, with a dash for a time that was not recorded. The two
    // name pills further down are left out when the name is empty.
    pill(QStringLiteral("Opened ") + (day.openedAt ? BusinessDateTime::formatDateTime(day.openedAt) : business_day_ui::kDash),
         QStringLiteral("eodPillOpened"));
    pill(QStringLiteral("Closed ") + (day.closedAt ? BusinessDateTime::formatDateTime(day.closedAt) : business_day_ui::kDash),
         QStringLiteral("eodPillClosed"));
    if (const QString opener = report_export::textAt(day.openedBy.get(), "name"); !opener.isEmpty())
        pill(QStringLiteral("SOD \u00b7 ") + opener, QStringLiteral("eodPillSod"));
    if (const QString closer = report_export::textAt(day.closedBy.get(), "name"); !closer.isEmpty())
        pill(QStringLiteral("EOD \u00b7 ") + closer, QStringLiteral("eodPillEod"));
    column->addWidget(pillRow);
    return hero;
}

QWidget* EodReportView::headlineStrip()
{
    const BusinessDay& day = m_inputs.day;
    const AppColors& colors = AppColors::instance();
    auto* strip = business_day_ui::card(QStringLiteral("eodHeadline"), this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 12, 12, 12);
    // One entry per figure, so a further figure needs just another entry. The variance alone has a
    // colour that depends on its value.
    const struct {
        const char* name;
        QString label;
        QString value;
        QColor colour;
    } cells[] = {
        {"eodHeadlineSales", QStringLiteral("Total sales"), money(day.totalSales()), colors.black},
        {"eodHeadlineNet", QStringLiteral("Net revenue"), money(day.netRevenue()), colors.black},
        {"eodHeadlineOrders", QStringLiteral("Orders"), reportCount(day.totalOrders()), colors.black},
        {"eodHeadlineVariance", QStringLiteral("Cash variance"), money(day.cashVariance()),
         business_day_ui::varianceColour(day.cashVariance())},
    };
    bool first = true;
    for (const auto& cell : cells) {
        // A divider goes before each cell except the first, so four cells get three. Dividers have
        // no stretch and the cells have 1 each, which keeps the cells equally wide.
        if (!first) {
            auto* divider = new QFrame(strip);
            divider->setFrameShape(QFrame::VLine);
            divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.borderSoft.name()));
            row->addWidget(divider);
        }
        first = false;
        auto* box = new QVBoxLayout();
        box->addWidget(label(cell.label, 12, QFont::Normal, colors.shade600, strip));
        auto* value = label(cell.value, 18, QFont::Bold, cell.colour, strip);
        value->setObjectName(QString::fromLatin1(cell.name));
        box->addWidget(value);
        row->addLayout(box, 1);
    }
    return strip;
}

QWidget* EodReportView::section(const QString& name, const QString& title, const QString& subtitle, QWidget* body)
{
    const AppColors& colors = AppColors::instance();
    auto* frame = business_day_ui::card(name, this);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    column->addWidget(label(title, 16, QFont::DemiBold, colors.black, frame));
    column->addWidget(label(subtitle, 12, QFont::Normal, colors.shade600, frame));
    auto* divider = new QFrame(frame);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.borderSoft.name()));
    column->addWidget(divider);
    // The bodies are created with the view as parent; here the card takes them over, so they live
    // and die with it. `body` must not be null.
    body->setParent(frame);
    column->addWidget(body);
    return frame;
}

// Runs `fill` at once, so the box already holds its content when the constructor hands it to
// section(). Passing a member function lets the three blocks share this set-up.
QWidget* EodReportView::block(void (EodReportView::*fill)(QWidget* box, QVBoxLayout* column))
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    (this->*fill)(box, column);
    return box;
}

void EodReportView::ordersBlock(QWidget* box, QVBoxLayout* column)
{
    const BusinessDay& day = m_inputs.day;
    const QColor black = AppColors::instance().black;
    std::vector<Highlight> three;
    for (const EodLine& line : linesAt(eod_report::ScreenPlace::orderFigures, day))
        three.push_back({line.label, line.value, black, {}});
    // The completion rate is not one of the lines screenLines gives; it is worked out from the day
    // separately and put last. It is also the one figure in this row that gets an object name.
    three.push_back({QStringLiteral("Completion rate"), business_day_ui::completionRate(day), black,
                     QStringLiteral("eodCompletionRate")});
    column->addLayout(highlightRow(three, 20, true, box));
    column->addWidget(reportLineTable(linesAt(eod_report::ScreenPlace::orderTable, day), QStringLiteral("Count"), box));
}

void EodReportView::paymentsBlock(QWidget* box, QVBoxLayout* column)
{
    const BusinessDay& day = m_inputs.day;
    const AppColors& colors = AppColors::instance();
    column->addWidget(label(QStringLiteral("Payment methods"), 13, QFont::DemiBold, colors.shade700, box));
    // At most one line is used: the first becomes the table's footer, and an empty list means a
    // table without a footer.
    const std::vector<EodLine> total = linesAt(eod_report::ScreenPlace::paymentsTotal, day);
    column->addWidget(reportLineTable(linesAt(eod_report::ScreenPlace::paymentMethods, day), QStringLiteral("Amount"), box,
                                      total.empty() ? std::nullopt : std::optional<EodLine>(total.front())));
    column->addWidget(label(QStringLiteral("Adjustments"), 13, QFont::DemiBold, colors.shade700, box));
    column->addWidget(reportLineTable(linesAt(eod_report::ScreenPlace::adjustments, day), QStringLiteral("Amount"), box));
}

void EodReportView::costsBlock(QWidget* box, QVBoxLayout* column)
{
    const BusinessDay& day = m_inputs.day;
    const AppColors& colors = AppColors::instance();
    std::vector<Highlight> three;
    // Reads the raw lines instead of linesAt, because the variance colour needs the decimal and
    // the key, which EodLine no longer has. The colour goes by the key, the object name by the
    // label's text.
    for (const eod_report::ScreenLine& line : eod_report::screenLines(eod_report::ScreenPlace::drawer, day))
        three.push_back({line.label, money(line.value),
                         line.key == "cashVariance" ? business_day_ui::varianceColour(line.value) : colors.black,
                         line.label == QStringLiteral("Variance") ? QStringLiteral("eodVarianceHighlight") : QString()});
    column->addLayout(highlightRow(three, 16, false, box));
    const std::vector<EodLine> rows = linesAt(eod_report::ScreenPlace::costs, day);
    // Two panels side by side where there is room, else one above the other: squeezed side by side
    // on a phone, the net revenue's label fell under its figure.
    if (!m_inputs.compact) {
        // Kept in a member as a plain QBoxLayout because its direction follows the width of the
        // view. In compact mode it is never created and the member stays null.
        m_costPanels = new QBoxLayout(QBoxLayout::LeftToRight);
        // The first four rows and the last one.
        const auto split = rows.begin() + std::min<std::ptrdiff_t>(4, std::ptrdiff_t(rows.size()));
        // With five rows, `split` points at the fifth: four go left and one right. With three rows
        // the minimum puts it at the end, so the left table takes them all and the right one is
        // empty, without stepping past the vector.
        m_costPanels->addWidget(reportLineTable({rows.begin(), split}, QString(), box), 1);
        m_costPanels->addWidget(reportLineTable({split, rows.end()}, QString(), box), 1);
        column->addLayout(m_costPanels);
        kit::followWidth(this, m_costPanels, kCostPanelsSideBySideFrom);
    } else {
        column->addWidget(reportLineTable(rows, QString(), box));
    }
}

QWidget* EodReportView::auditBlock()
{
    const BusinessDay& day = m_inputs.day;
    const QString openPlatform = auditText(day.openingDeviceInfo, "platform");
    const QString closePlatform = auditText(day.closingDeviceInfo, "platform");
    // A platform on either side is enough to show the section; app versions without any platform
    // are not.
    if (openPlatform.isEmpty() && closePlatform.isEmpty())
        return nullptr;
    auto joined = [](const QString& platform, const QString& version) {
        QStringList parts;
        // Empty parts are skipped, so a platform without a version reads "web" and not "web"
        // followed by a stray separator. If both parts are empty the result is too, and that
        // device's row is left out.
        if (!platform.isEmpty())
            parts << platform;
        if (!version.isEmpty())
            parts << version;
        return parts.join(QStringLiteral(" \u00b7 "));
    };
    std::vector<EodLine> rows;
    if (const QString start = joined(openPlatform, auditText(day.openingDeviceInfo, "appVersion")); !start.isEmpty())
        rows.push_back({QStringLiteral("Start of day device"), start});
    if (const QString end = joined(closePlatform, auditText(day.closingDeviceInfo, "appVersion")); !end.isEmpty())
        rows.push_back({QStringLiteral("End of day device"), end});
    return reportLineTable(rows, QString(), this);
}
