/*
 * Lays out the screen where a business day is opened, followed and closed, either as two panels
 * for the desktop or as one scrolling column for the phone. The state lives in the controller: the
 * constructor subscribes to its observables, and a change requests a rebuild of the main part or
 * of the history. A rebuild discards the old widgets and makes new ones from the current state, so
 * the form fields are bound afresh each time through m_fields. mainContent chooses what is shown:
 * loading, then an error, then a report, then the cards for the current flow. Buttons start the
 * controller's tasks with fw::spawn.
 */
#include "app/modules/business_day/web/views/manage_business_day_web_view.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/app_landing.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/base/base_controller.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/modules/business_day/shared/controllers/manage_business_day_controller.h"
#include "app/modules/business_day/shared/widgets/business_day_history_list_tile.h"
#include "app/modules/business_day/shared/widgets/business_day_widgets.h"
#include "app/modules/business_day/shared/widgets/eod_report_view.h"
#include "app/custom_widgets/controls/outlined_tap_box.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/form_bindings.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QLocale>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using business_day_ui::label;

namespace {
const QString kDaySummaryPattern = QStringLiteral("dd MMM yyyy, hh:mm a");
// The phone's summary names the scheduled end of day without its year.
const QString kPhoneScheduledPattern = QStringLiteral("dd MMM, hh:mm a");
// These two colours are read once at program start, so they stay the same when the theme changes,
// unlike the AppColors values, which the builders below read again on each rebuild.
const QColor kDayGreen = status_colors::goodDeep();
const QColor kDayRed = status_colors::badStrong();

// Filled when `fill` is valid, else outlined; the colours are those of the current theme.
void styleDayButton(QPushButton* b, const QColor& fill = QColor())
{
    // Replaces the button's whole style sheet, so it can be called again on a finished button.
    // rebuildMain does that for the bar buttons, which outlive a rebuild and would otherwise keep
    // the old theme's colours.
    const AppColors& colors = AppColors::instance();
    if (fill.isValid())
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                        "padding: 8px 16px; font-weight: 600; } QPushButton:disabled { background: %2; }")
                             .arg(fill.name(), colors.gray400.name()));
    else
        b->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 8px; "
                           "padding: 8px 16px; font-weight: 600; }")
                .arg(colors.black.name(), colors.gray400.name()));
}

// `name` matters beyond styling: applyPanelMode and rebuildMain find some of these buttons by it,
// so a renamed button must be renamed there too.
QPushButton* dayButton(const QString& text, const QString& name, QWidget* parent, const QColor& fill = QColor())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    styleDayButton(b, fill);
    return b;
}

QLineEdit* dayField(const QString& name, const QString& hint, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(38);
    const AppColors& colors = AppColors::instance();
    // The placeholders are matched by number, not by place in the text: %2, the primary colour, is
    // the second argument although it comes last, in the focus border.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 10px; background: %3; "
                       "color: %4; } QLineEdit:focus { border: 1.5px solid %2; }")
            .arg(colors.gray400.name(), AppColors::primary().name(), colors.cardSurface.name(), colors.black.name()));
    return edit;
}

// A notes field of `lines` lines kept in step with its form field.
QPlainTextEdit* dayNotesField(const QString& name, const QString& hint, fw::FormField& model, fw::SubscriptionBag& bag,
                              QWidget* parent, int lines = 3)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setPlainText(model.text());
    // The height is fixed by the number of text lines: with a line spacing of 17 pixels, three
    // lines give 17 * 3 + 16 = 67 pixels and the phone's two give 50. Longer notes scroll inside
    // the field.
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * lines + 16);
    const AppColors& colors = AppColors::instance();
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 8px; background: %2; color: %3; }")
                            .arg(colors.gray400.name(), colors.cardSurface.name(), colors.black.name()));
    // The model is captured by reference, so it must outlive the field. The connection itself ends
    // with the field, which is its context.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, &model] { model.text.set(edit->toPlainText()); });
    // This subscription holds a bare pointer to the field, so the bag must be cleared before the
    // field is deleted; rebuildMain clears m_fields first for that reason.
    bag += model.text.subscribe([edit](const QString& text) {
        // Typing sets the model, which calls back here with the same text. Without the comparison
        // setPlainText would run on each keystroke, throwing the cursor back to the start and
        // dropping the undo history.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
    });
    return edit;
}

// The foot of the start and end panels: the notes, a notice when the person may not take the
// step, and the button that takes it, held while a request is out. The texts and object names
// of each step, in this order.
struct DayStepFoot {
    QString notesTitle;
    QString notesName;
    QString notesHint;
    QString refusal;
    QString refusalName;
    QString busyText;
    QString buttonText;
    QString buttonName;
};

// The eight texts are filled in by position and are all strings, so two swapped entries still
// compile and would show up only as a wrong text or object name on the screen.
const DayStepFoot kStartDayFoot(QStringLiteral("Opening Notes"), QStringLiteral("openingNotesField"),
                                QStringLiteral("Optional notes for opening..."),
                                QStringLiteral("You do not have permission to start the business day."),
                                QStringLiteral("startPermissionNotice"), QStringLiteral("Starting\u2026"),
                                QStringLiteral("Start Day"), QStringLiteral("startDayButton"));
const DayStepFoot kEndDayFoot(QStringLiteral("Closing Notes"), QStringLiteral("closingNotesField"),
                              QStringLiteral("Optional notes for closing..."),
                              QStringLiteral("You do not have permission to close the business day."),
                              QStringLiteral("endPermissionNotice"), QStringLiteral("Closing\u2026"), QStringLiteral("End Day"),
                              QStringLiteral("endDayButton"));

// The phone's forms share one short hint for their notes.
DayStepFoot phoneFoot(DayStepFoot foot)
{
    // `foot` is a copy, so the shared constants keep the longer hints that the desktop panels
    // show.
    foot.notesHint = QStringLiteral("Optional notes...");
    return foot;
}

struct DayStepState {
    // A reference to the controller's form field. The struct itself lives just for the call to
    // addDayStepFoot, but the field it names is bound to a widget and must last longer than that.
    fw::FormField& notes;
    bool allowed = false;
    bool busy = false;
    QColor fill;
    int notesLines = 3;
};

void addDayStepFoot(QVBoxLayout* column, QWidget* panel, const DayStepFoot& foot, const DayStepState& state,
                    fw::SubscriptionBag& bag, const QObject* context, std::function<void()> take)
{
    const AppColors& colors = AppColors::instance();
    column->addWidget(label(foot.notesTitle, 13, QFont::DemiBold, colors.black, panel));
    column->addWidget(dayNotesField(foot.notesName, foot.notesHint, state.notes, bag, panel, state.notesLines));
    // A person without the permission still sees the notes and the button, with the reason for the
    // refusal between them; the button is disabled further down.
    if (!state.allowed) {
        auto* refusal = label(foot.refusal, 13, QFont::Medium, QColor(0xDC, 0x26, 0x26), panel);
        refusal->setObjectName(foot.refusalName);
        column->addWidget(refusal);
    }
    // The text follows `busy` alone, while the button is enabled only if the step is allowed and
    // no request is out. This keeps a second click from sending the same request while the first
    // is pending.
    auto* go = dayButton(state.busy ? foot.busyText : foot.buttonText, foot.buttonName, panel, state.fill);
    go->setEnabled(state.allowed && !state.busy);
    // `take` is moved into the connection, which lasts until the button or `context` is destroyed,
    // whichever goes first.
    QObject::connect(go, &QPushButton::clicked, context, std::move(take));
    column->addWidget(go);
}

QWidget* dayScrolled(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    // Lets the content follow the width of the area; otherwise it would stay at its own preferred
    // size and neither widen nor narrow with the panel.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area becomes the owner of `content`, whatever parent it was created with.
    area->setWidget(content);
    return area;
}

// The closed and open days, newest first, one tile each; a closed day's tile opens its report.
// The desktop's list keeps a gutter for its scroll bar, the phone's column none.
QWidget* historyTiles(const std::shared_ptr<ManageBusinessDayController>& controller, bool compact, int rightMargin,
                      QWidget* parent)
{
    auto* list = new QWidget(parent);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, rightMargin, 0);
    column->setSpacing(12);
    // The tiles hold the controller weakly, so a click handler neither keeps it alive nor reaches
    // it once it is gone.
    std::weak_ptr<ManageBusinessDayController> weak = controller;
    for (const BusinessDay& day : controller->history.value()) {
        std::function<void()> view;
        // `view` stays an empty function for a day that is still open, and that is how the tile is
        // told that it has no report to open.
        if (day.isClosed())
            view = [weak, day] {
                // The day is captured by value, since the loop's reference points into the
                // controller's history, which may have been replaced by the time the tile is
                // clicked.
                if (auto alive = weak.lock())
                    fw::spawn(alive->viewHistoryReport(day), QStringLiteral("businessDay.viewReport"));
            };
        // The marked tile is the one whose report is shown. The check for an empty id comes first
        // because a day without an id would otherwise equal an empty eodReportDayId and be marked
        // while no report is open.
        column->addWidget(new BusinessDayHistoryListTile(day, !day.id.isEmpty() && day.id == controller->eodReportDayId(),
                                                         view, compact, list));
    }
    return list;
}

// The two end-of-day modes as chips, the one in force filled; a tap picks the other.
QHBoxLayout* eodModeChips(const QString& current, QWidget* panel, const std::function<void(const QString&)>& pick)
{
    const AppColors& colors = AppColors::instance();
    auto* modes = new QHBoxLayout();
    for (const auto& [text, value] : {std::pair{QStringLiteral("Manual"), QStringLiteral("manual")},
                                      std::pair{QStringLiteral("Auto"), QStringLiteral("auto")}}) {
        // If `current` is neither "manual" nor "auto", no chip is filled, and a tap on either one
        // sets a known mode.
        const bool selected = current == value;
        auto* chip = new QPushButton(text, panel);
        chip->setObjectName(QStringLiteral("eodMode_") + value);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(selected
                                ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 16px; "
                                                 "padding: 6px 18px; }")
                                      .arg(AppColors::primary().name())
                                : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                                 "border-radius: 16px; padding: 6px 18px; }")
                                      .arg(colors.shade100.name(), colors.shade600.name(), colors.gray400.name()));
        // The lambda gets its own copies of the callback and the mode: `value` refers to the list
        // in the loop's head, which no longer exists once the loop has ended.
        QObject::connect(chip, &QPushButton::clicked, chip, [pick, mode = value] { pick(mode); });
        modes->addWidget(chip);
    }
    // The stretch after the last chip takes the remaining width, so the chips keep their own size
    // at the left.
    modes->addStretch(1);
    return modes;
}

} // namespace

// The arrangement is chosen once and never changes. The phone branch fills m_phoneBar,
// m_phoneRefresh and m_phoneColumn, the other one the title, the action button and the history
// panel; later code must test m_layout or the pointer before it uses a member of one branch.
ManageBusinessDayWebView::ManageBusinessDayWebView(std::shared_ptr<ManageBusinessDayController> controller, Layout layout,
                                                   QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_layout(layout)
{
    setObjectName(QStringLiteral("manageBusinessDayWebView"));
    // Makes the widget paint its background from the palette, without which the window colour set
    // in rebuildMain might not show.
    setAutoFillBackground(true);
    const AppColors& colors = AppColors::instance();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);

    m_mainPanel = new QWidget(this);
    auto* mainColumn = new QVBoxLayout(m_mainPanel);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    m_mainBody = new QVBoxLayout();
    if (m_layout == Layout::phoneColumn) {
        // The phone's bar runs edge to edge: back, the title, and a refresh icon.
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        mainColumn->setSpacing(0);
        // The icon gets a function instead of a colour, so it can ask for the current theme's
        // black again rather than keep the one from the moment it was made.
        auto* refresh = new AppBarIconButton(MaterialIcon::refresh, 24, 8, [] { return AppColors::instance().black; });
        refresh->setObjectName(QStringLiteral("manageDayRefresh"));
        refresh->setCursor(Qt::PointingHandCursor);
        connect(refresh, &QAbstractButton::clicked, this, [this] { m_controller->refresh(); });
        m_phoneRefresh = refresh;
        CustomAppBarOptions bar;
        bar.actions = {refresh};
        // The title starts empty because rebuildMain, called at the end of the constructor, fills
        // it in and keeps it in step with the flow and the report.
        m_phoneBar = new CustomAppBarCustom([this] { phoneBack(); }, QString(), bar, m_mainPanel);
        m_phoneBar->setObjectName(QStringLiteral("manageDayAppBar"));
        mainColumn->addWidget(m_phoneBar);
        // The cards, the history's toggle and the history scroll together.
        auto* content = new QWidget(m_mainPanel);
        m_phoneColumn = new QVBoxLayout(content);
        m_phoneColumn->setContentsMargins(16, 12, 16, 16);
        m_phoneColumn->setSpacing(12);
        // The order in this column matters: the cards are item 0 and the history comes after them,
        // and rebuildHistoryToggle inserts its button at index 1, between the two. Anything added
        // above the cards would shift that place.
        m_phoneColumn->addLayout(m_mainBody);
        m_historyBody = new QVBoxLayout();
        m_historyBody->setSpacing(12);
        m_phoneColumn->addLayout(m_historyBody);
        m_phoneColumn->addStretch(1);
        auto* area = dayScrolled(content, m_mainPanel);
        area->setObjectName(QStringLiteral("manageDayPhoneScroll"));
        mainColumn->addWidget(area, 1);
        row->addWidget(m_mainPanel, 1);
    } else {
        auto* mainBar = new QHBoxLayout();
        m_mainTitle = label(QString(), 20, QFont::Bold, colors.black, m_mainPanel);
        m_mainTitle->setObjectName(QStringLiteral("manageDayTitle"));
        mainBar->addWidget(m_mainTitle, 1);
        m_mainAction = dayButton(QString(), QStringLiteral("manageDayAction"), m_mainPanel);
        // One button does two jobs, and the choice is made at the moment of the click: it closes
        // the report while one is shown and otherwise reloads. rebuildMain changes its text to
        // match.
        connect(m_mainAction, &QPushButton::clicked, this, [this] {
            if (m_controller->showEodReport())
                m_controller->dismissEodReport();
            else
                m_controller->refresh();
        });
        mainBar->addWidget(m_mainAction);
        mainColumn->addLayout(mainBar);
        mainColumn->addLayout(m_mainBody, 1);
        // Has to come after the main column is filled: it appends the "Next" button below the
        // body, and it is also what puts the main panel into the row.
        buildHistoryPanel(row);
    }

    // Generic lambdas, because the observables carry different types. The new value is ignored, as
    // a rebuild reads the whole state from the controller again.
    auto main = [this](const auto&) { scheduleMain(); };
    auto history = [this](const auto&) { scheduleHistory(); };
    ManageBusinessDayController& c = *m_controller;
    // These subscriptions last as long as the view, unlike those in m_fields. The balances and the
    // notes are not among them: a rebuild on each keystroke would replace the very field being
    // typed in.
    m_watch += c.isLoading.subscribe(main);
    m_watch += c.loadError.subscribe(main);
    m_watch += c.activeDay.subscribe(main);
    m_watch += c.hasActiveDay.subscribe(main);
    m_watch += c.isSubmitting.subscribe(main);
    m_watch += c.eodMode.subscribe(main);
    // The scheduled time is a box that shows the choice.
    m_watch += c.scheduledEodAt.subscribe(main);
    m_watch += c.showEodReport.subscribe(main);
    m_watch += c.eodReport.subscribe(main);
    m_watch += c.isEodExporting().subscribe(main);
    m_watch += c.isHistoryLoading.subscribe(history);
    m_watch += c.history.subscribe(history);
    m_watch += c.showHistory.subscribe(history);
    m_watch += c.eodReportDayId.subscribe(history);
    // Colours are written into style sheets and labels when they are made, so a theme change is
    // applied by building both parts again.
    m_watch += ThemeState::instance().isDark().subscribe([this](bool) {
        scheduleMain();
        scheduleHistory();
    });
    // The first build is done directly, so the view is complete when the constructor returns. The
    // panel mode comes last, when the widgets it shows and hides exist.
    rebuildMain();
    rebuildHistory();
    applyPanelMode();
}

void ManageBusinessDayWebView::buildHistoryPanel(QHBoxLayout* row)
{
    const AppColors& colors = AppColors::instance();
    // The cast relies on the constructor having given the main panel a QVBoxLayout before this
    // call.
    auto* mainColumn = static_cast<QVBoxLayout*>(m_mainPanel->layout());
    auto* next = dayButton(QStringLiteral("Next"), QStringLiteral("manageDayNext"), m_mainPanel, AppColors::colorButton());
    // "Next" and the "Back" button below only flip m_showHistoryStep and apply it. Nothing is
    // rebuilt, so text typed in the main panel is still there on return.
    connect(next, &QPushButton::clicked, this, [this] {
        m_showHistoryStep = true;
        applyPanelMode();
    });
    mainColumn->addWidget(next);

    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("manageDayDivider"));
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.borderSoft.name()));

    m_historyPanel = new QWidget(this);
    auto* historyColumn = new QVBoxLayout(m_historyPanel);
    historyColumn->setContentsMargins(0, 0, 0, 0);
    auto* historyBar = new QHBoxLayout();
    auto* recent = label(QStringLiteral("Recent Days"), 18, QFont::Bold, colors.black, m_historyPanel);
    recent->setObjectName(QStringLiteral("recentDaysTitle"));
    historyBar->addWidget(recent, 1);
    auto* historyRefresh = dayButton(QStringLiteral("\u21bb"), QStringLiteral("historyRefresh"), m_historyPanel);
    connect(historyRefresh, &QPushButton::clicked, this, [this] { m_controller->refresh(); });
    historyBar->addWidget(historyRefresh);
    historyColumn->addLayout(historyBar);
    m_historyBody = new QVBoxLayout();
    historyColumn->addLayout(m_historyBody, 1);
    auto* back = dayButton(QStringLiteral("Back"), QStringLiteral("manageDayBackStep"), m_historyPanel);
    connect(back, &QPushButton::clicked, this, [this] {
        m_showHistoryStep = false;
        applyPanelMode();
    });
    historyColumn->addWidget(back);

    // The panels share the width 9 to 4: of 1300 pixels, about 900 go to the day and 400 to the
    // history. The divider has no stretch and keeps its own width.
    row->addWidget(m_mainPanel, 9);
    row->addWidget(divider);
    row->addWidget(m_historyPanel, 4);
}

ManageBusinessDayWebView::~ManageBusinessDayWebView() = default;

QWidget* ManageBusinessDayWebView::page(const fw::RouteContext& ctx)
{
    // Created without a parent, so the caller has to take ownership. The controller is found
    // through the route's context and shared with the view.
    return new ManageBusinessDayWebView(ctx.find<ManageBusinessDayController>());
}

QWidget* ManageBusinessDayWebView::phonePage(const fw::RouteContext& ctx)
{
    return new ManageBusinessDayWebView(ctx.find<ManageBusinessDayController>(), Layout::phoneColumn);
}

void ManageBusinessDayWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyPanelMode();
}

void ManageBusinessDayWebView::applyPanelMode()
{
    // The phone has none of the widgets named below. This return is needed because resizeEvent
    // calls the method for both arrangements and the lookups are used without a null test.
    if (m_layout == Layout::phoneColumn)
        return;
    const bool onePanel = width() < kOnePanelBelow;
    // Wide: both panels and the divider show, the two step buttons do not. Narrow: one panel
    // shows, the main one with "Next" or the history with "Back". The step is kept while the
    // window is wide, so narrowing it again returns to the same panel.
    m_mainPanel->setVisible(!onePanel || !m_showHistoryStep);
    m_historyPanel->setVisible(!onePanel || m_showHistoryStep);
    findChild<QFrame*>(QStringLiteral("manageDayDivider"))->setVisible(!onePanel);
    findChild<QPushButton*>(QStringLiteral("manageDayNext"))->setVisible(onePanel);
    findChild<QPushButton*>(QStringLiteral("manageDayBackStep"))->setVisible(onePanel);
}

void ManageBusinessDayWebView::scheduleMain()
{
    m_mainRebuild.request();
}

void ManageBusinessDayWebView::scheduleHistory()
{
    m_historyRebuild.request();
}

void ManageBusinessDayWebView::rebuildMain()
{
    const ManageBusinessDayController& c = *m_controller;
    // A report counts as shown only if it is asked for and has an id. mainContent,
    // rebuildHistoryToggle and phoneBack make the same test; if one of them differed, the title,
    // the content and the back action could disagree.
    const bool report = c.showEodReport() && !c.eodReport().id.isEmpty();
    // The flow's enum value is the index, so the entries must keep the enum's order. A further
    // flow needs its own entry here and in the phone's titles as well, or the lookup would run
    // past the array.
    static const QString titles[] = {QStringLiteral("Business Day Management"), QStringLiteral("Start of Day"),
                                     QStringLiteral("End of Day")};
    // The page's own colours follow the theme, as its panels do.
    const AppColors& colors = AppColors::instance();
    QPalette page = palette();
    page.setColor(QPalette::Window, colors.pageBackground);
    setPalette(page);
    // These titles are not part of what a rebuild replaces, so they are recoloured in place. On
    // the phone neither exists, hence the null test.
    for (QLabel* title : {m_mainTitle, findChild<QLabel*>(QStringLiteral("recentDaysTitle"))}) {
        if (!title)
            continue;
        QPalette text = title->palette();
        text.setColor(QPalette::WindowText, colors.black);
        title->setPalette(text);
    }
    if (m_phoneBar) {
        static const QString phoneTitles[] = {QStringLiteral("Business Day"), QStringLiteral("Start of Day"),
                                              QStringLiteral("End of Day")};
        m_phoneBar->titleText()->setText(report ? QStringLiteral("End of Day Report") : phoneTitles[int(c.screenFlow)]);
        // While a report is open the bar offers only the way back; the refresh icon returns when
        // the report is closed.
        m_phoneRefresh->setVisible(!report);
    } else {
        styleDayButton(m_mainAction);
        if (auto* historyRefresh = findChild<QPushButton*>(QStringLiteral("historyRefresh")))
            styleDayButton(historyRefresh);
        m_mainTitle->setText(report ? QStringLiteral("End of Day Report") : titles[int(c.screenFlow)]);
        m_mainAction->setText(report ? QStringLiteral("\u2715  Close report") : QStringLiteral("\u21bb  Refresh"));
    }
    // Comes before the old content goes and the new is made: the bindings point at the old fields,
    // and clearing them first means that no change of a form field can reach a widget about to be
    // deleted.
    m_fields.clear();
    if (m_mainContent) {
        // Taken out of the layout and hidden at once, so it leaves no gap beside its successor.
        // deleteLater puts off the destruction, because the rebuild may stem from a click on a
        // button inside this very content.
        m_mainBody->removeWidget(m_mainContent);
        m_mainContent->hide();
        m_mainContent->deleteLater();
    }
    m_mainContent = mainContent();
    m_mainBody->addWidget(m_mainContent);
    // On the phone the history's toggle stands under the cards only: not while the page loads,
    // fails or shows a report.
    if (m_layout == Layout::phoneColumn)
        scheduleHistory();
}

QWidget* ManageBusinessDayWebView::scrolledContent(QWidget* content)
{
    // The phone's page already scrolls as a whole, cards and history together, so a scroll area
    // here would be nested in another one.
    return m_layout == Layout::phoneColumn ? content : dayScrolled(content, this);
}

QWidget* ManageBusinessDayWebView::mainContent()
{
    ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    // Loading is tested first and so hides an error or a report until the new data is in. The
    // phone shows a spinner and the desktop a text, both under the same object name.
    if (c.isLoading() && m_layout == Layout::phoneColumn) {
        auto* loading = new KitSpinner(32, 3, AppColors::primary(), this);
        loading->setObjectName(QStringLiteral("manageDayLoading"));
        loading->setMinimumHeight(160);
        return loading;
    }
    if (c.isLoading()) {
        auto* loading = label(QStringLiteral("Loading\u2026"), 14, QFont::Normal, colors.shade600, this);
        loading->setObjectName(QStringLiteral("manageDayLoading"));
        loading->setAlignment(Qt::AlignCenter);
        return loading;
    }
    // The load error replaces the cards altogether, so no day can be opened or closed from a state
    // that failed to load. The stretches at both ends keep the block in the vertical middle.
    if (!c.loadError().isEmpty()) {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->addStretch(1);
        auto* icon = label(QStringLiteral("\u2601"), 40, QFont::Normal, colors.shade500, box);
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto* error = label(c.loadError(), 14, QFont::Normal, colors.black, box);
        error->setObjectName(QStringLiteral("manageDayError"));
        error->setAlignment(Qt::AlignCenter);
        column->addWidget(error);
        auto* retry = dayButton(QStringLiteral("Retry"), QStringLiteral("manageDayRetry"), box, AppColors::colorButton());
        connect(retry, &QPushButton::clicked, this, [this] { m_controller->refresh(); });
        column->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch(1);
        return box;
    }
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 8, 8);
    column->setSpacing(12);
    if (c.showEodReport() && !c.eodReport().id.isEmpty()) {
        // The report's callbacks hold the controller weakly, so a report widget that is still
        // waiting to be deleted does not keep it alive.
        std::weak_ptr<ManageBusinessDayController> weak = m_controller;
        EodReportView::Inputs inputs;
        inputs.day = c.eodReport();
        // The first pair of parentheses fetches the observable, the second reads its present
        // value. The report gets a plain flag, and a change reaches it through the rebuild that
        // the constructor's subscription requests.
        inputs.isExporting = c.isEodExporting()();
        inputs.onExportSelected = [weak](const QString& kind) {
            if (auto alive = weak.lock())
                alive->onEodExportSelected(kind);
        };
        inputs.onBack = [weak] {
            if (auto alive = weak.lock())
                alive->dismissEodReport();
        };
        inputs.compact = m_layout == Layout::phoneColumn;
        column->addWidget(new EodReportView(std::move(inputs), content));
        return scrolledContent(content);
    }
    if (m_layout == Layout::phoneColumn) {
        // The phone's column already has margins of its own, so those set above for the desktop's
        // scroll area are taken back.
        column->setContentsMargins(0, 0, 0, 0);
        addPhoneCards(column, content);
        return content;
    }
    const bool active = c.hasActiveDay();
    // Meaningful only together with `active`; the branch below that uses it has already dealt with
    // the case of no active day.
    const bool locked = c.activeDay().requiresEodCompletion();
    auto toEnd = [] { fw::spawn(NavHandlingUtils::goToEndOfBusinessDay(true), QStringLiteral("businessDay.toEnd")); };
    auto toStart = [] { fw::spawn(NavHandlingUtils::goToStartOfBusinessDay(true), QStringLiteral("businessDay.toStart")); };
    switch (c.screenFlow) {
    case BusinessDayScreenFlow::combined: column->addWidget(active ? activeDayPanel() : openDayPanel()); break;
    case BusinessDayScreenFlow::startOfDay:
        // Three cases: no day open gives the opening form; an open day past its scheduled end
        // gives a notice that leads to closing it; any other open day gives its summary and a link
        // to the end of day. The opening form is thus offered only when no day is open.
        if (!active) {
            column->addWidget(openDayPanel());
        } else if (locked) {
            column->addWidget(notice(QStringLiteral("pendingEodLockPanel"), QStringLiteral("Start of day is locked"),
                                     QStringLiteral("Scheduled auto end of day has passed. Complete end of day with closing "
                                                    "amount before you can start a new day."),
                                     QStringLiteral("Complete end of day"), toEnd, true));
        } else {
            column->addWidget(daySummary());
            column->addWidget(
                label(QStringLiteral("Today's business day is already open. Use End of Day when you are ready to close."), 13,
                      QFont::Normal, colors.shade700, content));
            auto* go = dayButton(QStringLiteral("Go to End of Day"), QStringLiteral("goToEndOfDay"), content);
            connect(go, &QPushButton::clicked, this, toEnd);
            column->addWidget(go, 0, Qt::AlignLeft);
        }
        break;
    case BusinessDayScreenFlow::endOfDay:
        if (active)
            column->addWidget(activeDayPanel());
        else
            column->addWidget(notice(QStringLiteral("eodNoActivePanel"), QStringLiteral("No active business day"),
                                     QStringLiteral("Start the business day first, then return here to close it."),
                                     QStringLiteral("Go to Start of Day"), toStart, false));
        break;
    }
    // Takes up the spare height, so short panels stay at the top instead of being spread over the
    // page.
    column->addStretch(1);
    return scrolledContent(content);
}

QWidget* ManageBusinessDayWebView::openDayPanel()
{
    ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    auto* panel = business_day_ui::card(QStringLiteral("openDayPanel"), this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    auto* header = business_day_ui::card(QStringLiteral("openDayHeader"), panel, AppColors::instance().shade400);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->addWidget(
        label(QStringLiteral("\U0001F4C5  No Active Business Day"), 16, QFont::DemiBold, colors.black, header));
    headerColumn->addWidget(label(QStringLiteral("Start a new business day to begin recording sales and expenses."), 13,
                                  QFont::Normal, colors.shade600, header));
    column->addWidget(header);
    column->addWidget(label(QStringLiteral("Start of Day"), 18, QFont::Bold, colors.black, panel));
    column->addWidget(label(QStringLiteral("Opening Balance *"), 13, QFont::DemiBold, colors.black, panel));
    auto* balance = dayField(QStringLiteral("openingBalanceField"), QStringLiteral("e.g. 500.00"), panel);
    // The typed text belongs to the controller's openingBalance and the widget is only bound to
    // it. That is why a rebuild, for instance after a change of mode, can replace the widget
    // without losing the input.
    m_fields += fw::bindText(c.openingBalance, balance);
    column->addWidget(balance);
    column->addWidget(label(QStringLiteral("End of Day Mode"), 13, QFont::DemiBold, colors.black, panel));
    // Picking a chip only sets the controller's eodMode. The view watches it, so the main part is
    // rebuilt with the other chip filled and the box for the scheduled time added or dropped.
    column->addLayout(eodModeChips(c.eodMode(), panel, [this](const QString& mode) { m_controller->eodMode.set(mode); }));
    if (c.eodMode() == QLatin1String("auto")) {
        column->addWidget(label(QStringLiteral("Scheduled EOD Time"), 13, QFont::DemiBold, colors.black, panel));
        column->addWidget(scheduledEodBox(panel));
    }
    // The braces fill DayStepState by position: notes, allowed, busy, fill. The number of note
    // lines is left out and stays at its default of 3.
    addDayStepFoot(column, panel, kStartDayFoot, {c.openingNotes, c.canOpenDay(), c.isSubmitting(), AppColors::colorButton()},
                   m_fields, this, [this] { fw::spawn(m_controller->openDay(), QStringLiteral("businessDay.open")); });
    return panel;
}

QWidget* ManageBusinessDayWebView::daySummary()
{
    const BusinessDay& day = m_controller->activeDay();
    const AppColors& colors = AppColors::instance();
    const QColor green(0x05, 0x96, 0x69);
    auto* box = business_day_ui::card(QStringLiteral("daySummary"), this, green);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->addWidget(label(QStringLiteral("\u2714  Day Active"), 16, QFont::DemiBold, green, box), 0, 0, 1, 2);
    // Row 0 is taken by the heading, which spans both columns, so the pairs start at 1. `add`
    // moves on after the value cell, which keeps each name and its value in one row.
    int row = 1;
    auto add = [&](const QString& name, const QString& value) {
        auto* key = label(name, 13, QFont::Normal, colors.shade600, box);
        key->setFixedWidth(130);
        auto* text = label(value, 13, QFont::DemiBold, colors.black, box);
        // The object name includes the visible name with its spaces, as in "summary_Opened At".
        // The phone's summary words some rows differently, so the same fact can have another name
        // there, such as "summary_Opened".
        text->setObjectName(QStringLiteral("summary_") + name);
        grid->addWidget(key, row, 0);
        grid->addWidget(text, row++, 1);
    };
    // The date row is always there, with a dash when the date is empty, while the opening time is
    // left out when it is missing.
    add(QStringLiteral("Business Date"), day.businessDate.isEmpty() ? business_day_ui::kDash : day.businessDate);
    if (day.openedAt)
        add(QStringLiteral("Opened At"), BusinessDateTime::formatDateTime(day.openedAt, kDaySummaryPattern));
    add(QStringLiteral("Opening Balance"), business_day_ui::money(day.openingBalance));
    const bool automatic = day.eodMode == QLatin1String("auto");
    add(QStringLiteral("EOD Mode"), automatic ? QStringLiteral("Auto") : QStringLiteral("Manual"));
    // Needs both the automatic mode and a time, so a time that is still set on a day in manual
    // mode is not shown as if it applied.
    if (automatic && day.scheduledEodAt)
        add(QStringLiteral("Scheduled EOD"), BusinessDateTime::formatDateTime(day.scheduledEodAt, kDaySummaryPattern));
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* ManageBusinessDayWebView::activeDayPanel()
{
    ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The banner only informs. The closing form below it is the way out of the lock, and its
    // button still depends on the permission and on a request being out, not on the lock.
    if (c.activeDay().requiresEodCompletion()) {
        auto* lock = business_day_ui::card(QStringLiteral("eodLockBanner"), panel, QColor(0xDC, 0x26, 0x26));
        auto* lockRow = new QHBoxLayout(lock);
        lockRow->addWidget(
            label(QStringLiteral("\U0001F512  Operations are locked until you enter the actual closing balance below."), 13,
                  QFont::DemiBold, QColor(0xDC, 0x26, 0x26), lock));
        column->addWidget(lock);
    }
    column->addWidget(daySummary());
    column->addWidget(label(QStringLiteral("Close Business Day"), 18, QFont::Bold, colors.black, panel));
    column->addWidget(label(QStringLiteral("Actual Closing Balance *"), 13, QFont::DemiBold, colors.black, panel));
    auto* balance = dayField(QStringLiteral("closingBalanceField"), QStringLiteral("e.g. 1500.00"), panel);
    m_fields += fw::bindText(c.closingBalance, balance);
    column->addWidget(balance);
    addDayStepFoot(column, panel, kEndDayFoot, {c.closingNotes, c.canCloseDay(), c.isSubmitting(), AppColors::primary()},
                   m_fields, this, [this] { fw::spawn(m_controller->closeDay(), QStringLiteral("businessDay.close")); });
    return panel;
}

QWidget* ManageBusinessDayWebView::notice(const QString& name, const QString& title, const QString& text,
                                          const QString& buttonText, std::function<void()> action, bool danger,
                                          bool wideButton)
{
    const AppColors& colors = AppColors::instance();
    const QColor red(0xDC, 0x26, 0x26);
    // `danger` decides the look as a whole: the red accent, the lock icon and the filled button.
    // Otherwise the card gets an invalid colour, the icon is a calendar and the button is
    // outlined.
    auto* panel = business_day_ui::card(name, this, danger ? red : QColor());
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    auto* icon = label(danger ? QStringLiteral("\U0001F512") : QStringLiteral("\U0001F4C5"), 36, QFont::Normal,
                       danger ? red : colors.shade500, panel);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* heading = label(title, 18, QFont::Bold, danger ? red : colors.black, panel);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* body = label(text, 13, QFont::Normal, colors.shade700, panel);
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body);
    // The button's object name comes from the panel's: "eodNoActivePanel" gives
    // "eodNoActivePanelButton". Renaming a notice therefore renames its button.
    auto* go = dayButton(buttonText, name + QStringLiteral("Button"), panel, danger ? red : QColor());
    connect(go, &QPushButton::clicked, this, std::move(action));
    // Without an alignment the layout stretches the button over the full width of the panel; with
    // AlignCenter it keeps its preferred width in the middle.
    if (wideButton)
        column->addWidget(go);
    else
        column->addWidget(go, 0, Qt::AlignCenter);
    return panel;
}

void ManageBusinessDayWebView::rebuildHistory()
{
    ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    if (m_historyContent) {
        m_historyBody->removeWidget(m_historyContent);
        m_historyContent->hide();
        m_historyContent->deleteLater();
        // Reset here because on the phone nothing may take its place, when the history is folded
        // or the toggle is absent. A pointer left over would have the next rebuild handle a widget
        // that is already deleted.
        m_historyContent = nullptr;
    }
    if (m_layout == Layout::phoneColumn) {
        // The toggle must be settled first: it is null while the page loads, has failed or shows a
        // report, and the test below then leaves the history out as well, even if it is unfolded.
        rebuildHistoryToggle();
        if (m_historyToggle && c.showHistory()) {
            m_historyContent = phoneHistory();
            m_historyBody->addWidget(m_historyContent);
        }
        return;
    }
    // Loading is tested before emptiness; otherwise a list that has not arrived yet would be
    // announced as "No Records Found".
    if (c.isHistoryLoading()) {
        m_historyContent = label(QStringLiteral("Loading\u2026"), 14, QFont::Normal, colors.shade600, this);
    } else if (c.history.size() == 0) {
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("historyEmpty"));
        auto* column = new QVBoxLayout(empty);
        column->addStretch(1);
        auto* title = label(QStringLiteral("No Records Found"), 16, QFont::DemiBold, colors.black, empty);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* text = label(QStringLiteral("No business days have been recorded yet."), 13, QFont::Normal, colors.shade600, empty);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch(1);
        m_historyContent = empty;
    } else {
        // The 6 pixels are the gutter at the right for the scroll bar. The stretch added next
        // keeps a few tiles at the top, and its cast relies on historyTiles using a QVBoxLayout.
        auto* list = historyTiles(m_controller, false, 6, this);
        static_cast<QVBoxLayout*>(list->layout())->addStretch(1);
        m_historyContent = dayScrolled(list, this);
    }
    m_historyBody->addWidget(m_historyContent);
}

// The outlined toggle under the phone's cards: "View History" while the history is folded,
// "Hide History" while it is unfolded.
void ManageBusinessDayWebView::rebuildHistoryToggle()
{
    const ManageBusinessDayController& c = *m_controller;
    // The old button is always removed first, so the early return below leaves no toggle and a
    // null pointer, which rebuildHistory reads as a sign to show no history.
    if (m_historyToggle) {
        m_phoneColumn->removeWidget(m_historyToggle);
        m_historyToggle->hide();
        m_historyToggle->deleteLater();
        m_historyToggle = nullptr;
    }
    const bool report = c.showEodReport() && !c.eodReport().id.isEmpty();
    if (c.isLoading() || !c.loadError().isEmpty() || report)
        return;
    const bool unfolded = c.showHistory();
    const QColor ink = AppColors::instance().black;
    CustomButtonOptions outlined;
    outlined.buttonColor = QColor(Qt::transparent);
    outlined.borderColor = AppColors::instance().gray400;
    outlined.textStyle = TextStyle{ink, 600, 14};
    outlined.buttonPadding = QMargins(16, 8, 16, 8);
    outlined.iconPadding = QMargins(0, 0, 8, 0);
    outlined.iconSize = 20;
    outlined.icon =
        QIcon(materialicons::pixmap(unfolded ? MaterialIcon::expandLess : MaterialIcon::history, 20, ink, devicePixelRatioF()));
    // A click flips showHistory in the controller. The view watches that value, so the rebuild it
    // requests replaces this button with one of the other text and icon.
    std::weak_ptr<ManageBusinessDayController> weak = m_controller;
    auto* toggle = new CustomButtonNew(
        unfolded ? QStringLiteral("Hide History") : QStringLiteral("View History"),
        [weak] {
            if (auto alive = weak.lock())
                alive->toggleHistory();
        },
        outlined, this);
    toggle->setObjectName(QStringLiteral("historyToggle"));
    // With the previous toggle gone, the cards are item 0 and the history body item 1. Inserting
    // at 1 pushes the history down to 2 and puts the button between them.
    m_historyToggle = toggle;
    // Under the cards, above the history.
    m_phoneColumn->insertWidget(1, toggle);
}

// The unfolded history on the phone: a spinner while it loads, the days as compact tiles, or the
// empty block.
QWidget* ManageBusinessDayWebView::phoneHistory()
{
    ManageBusinessDayController& c = *m_controller;
    // As on the desktop, loading comes before the test for an empty list. None of the three
    // results has a scroll area, because the page around them scrolls.
    if (c.isHistoryLoading()) {
        auto* spinner = new KitSpinner(28, 3, AppColors::primary(), this);
        spinner->setObjectName(QStringLiteral("historyLoading"));
        return spinner;
    }
    if (c.history.size() == 0) {
        auto* empty = new CustomNoRecord(QStringLiteral("No Records"), QStringLiteral("No business days recorded yet."), this);
        empty->setObjectName(QStringLiteral("historyEmpty"));
        return empty;
    }
    auto* list = historyTiles(m_controller, true, 0, this);
    list->setObjectName(QStringLiteral("historyList"));
    return list;
}

// ---- the phone's column ----

void ManageBusinessDayWebView::phoneBack()
{
    // Going back has three stages: an open report is closed first and the page stays; otherwise
    // the previous page is shown if there is one; and if there is nothing to return to, the
    // dashboard opens, so the arrow never leads nowhere.
    if (m_controller->showEodReport() && !m_controller->eodReport().id.isEmpty()) {
        m_controller->dismissEodReport();
        return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (navigator && navigator->canPop()) {
        navigator->back();
        return;
    }
    fw::spawn(AppLanding::moveToDashboard(nullptr), QStringLiteral("businessDay.back"));
}

void ManageBusinessDayWebView::addPhoneCards(QVBoxLayout* column, QWidget* content)
{
    const ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    const bool active = c.hasActiveDay();
    // Includes `active`, so a lock is never reported when no day is open.
    const bool locked = active && c.activeDay().requiresEodCompletion();
    // The screen size is asked for inside the lambdas, at the time of the click and not when the
    // card is built, so a window resized in between is taken into account.
    auto toEnd = [] { fw::spawn(NavHandlingUtils::goToEndOfBusinessDay(ScreenSizeUtils::isWebDesktop()), QStringLiteral("businessDay.toEnd")); };
    auto toStart = [] { fw::spawn(NavHandlingUtils::goToStartOfBusinessDay(ScreenSizeUtils::isWebDesktop()), QStringLiteral("businessDay.toStart")); };
    switch (c.screenFlow) {
    case BusinessDayScreenFlow::combined:
        column->addWidget(phoneStatusBanner(active));
        column->addWidget(active ? phoneActiveDayCard() : phoneOpenDayCard());
        break;
    case BusinessDayScreenFlow::startOfDay:
        if (!active) {
            column->addWidget(phoneStatusBanner(false));
            column->addWidget(phoneOpenDayCard());
        } else if (locked) {
            column->addWidget(notice(QStringLiteral("pendingEodLockPanel"), QStringLiteral("Start of day is locked"),
                                     QStringLiteral("Scheduled auto end of day has passed. Complete end of day with closing "
                                                    "amount before you can start a new day."),
                                     QStringLiteral("Complete end of day"), toEnd, true, true));
        } else {
            // This case has no status banner above it, so the summary carries its own "Day Active"
            // heading. Where the banner is shown, phoneActiveDayCard asks for the summary without
            // one.
            column->addWidget(phoneDaySummary(true));
            column->addWidget(
                label(QStringLiteral("Today's business day is already open. Use End of Day when you are ready to close."), 13,
                      QFont::Normal, colors.shade700, content));
            auto* go = dayButton(QStringLiteral("Go to End of Day"), QStringLiteral("goToEndOfDay"), content);
            connect(go, &QPushButton::clicked, this, toEnd);
            column->addWidget(go);
        }
        break;
    case BusinessDayScreenFlow::endOfDay:
        if (active) {
            column->addWidget(phoneStatusBanner(true));
            column->addWidget(phoneActiveDayCard());
        } else {
            column->addWidget(notice(QStringLiteral("eodNoActivePanel"), QStringLiteral("No active business day"),
                                     QStringLiteral("Start the business day first, then return here to close it."),
                                     QStringLiteral("Go to Start of Day"), toStart, false));
        }
        break;
    }
}

QWidget* ManageBusinessDayWebView::phoneStatusBanner(bool active)
{
    const AppColors& colors = AppColors::instance();
    // The caller passes `active`, so the banner and the card beneath it come from one reading of
    // the state and cannot contradict each other.
    auto* box = business_day_ui::card(QStringLiteral("dayStatusBanner"), this, active ? kDayGreen : colors.shade400);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    const QColor tint = active ? kDayGreen : colors.shade600;
    auto* icon = new QLabel(box);
    icon->setPixmap(materialicons::pixmap(active ? MaterialIcon::checkCircle : MaterialIcon::calendarToday, 24, tint,
                                          devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = label(active ? QStringLiteral("Day Active") : QStringLiteral("No Active Day"), 15, QFont::DemiBold,
                        active ? kDayGreen : colors.black, box);
    title->setObjectName(QStringLiteral("dayStatusTitle"));
    texts->addWidget(title);
    auto* line = label(active ? QStringLiteral("Business day is currently open.") : QStringLiteral("Start a new business day below."),
                       13, QFont::Normal, colors.shade600, box);
    line->setObjectName(QStringLiteral("dayStatusText"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    return box;
}

QWidget* ManageBusinessDayWebView::phoneOpenDayCard()
{
    ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    // Uses the same object names as the desktop's panel for the card, the balance field and the
    // button, so a lookup by name works in either arrangement.
    auto* panel = business_day_ui::card(QStringLiteral("openDayPanel"), this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(label(QStringLiteral("Start of Day"), 17, QFont::Bold, colors.black, panel));
    column->addWidget(label(QStringLiteral("Opening Balance *"), 13, QFont::DemiBold, colors.black, panel));
    auto* balance = dayField(QStringLiteral("openingBalanceField"), QStringLiteral("e.g. 500.00"), panel);
    m_fields += fw::bindText(c.openingBalance, balance);
    column->addWidget(balance);
    auto* modeLabel = label(QStringLiteral("EOD Mode"), 13, QFont::DemiBold, colors.black, panel);
    modeLabel->setObjectName(QStringLiteral("eodModeLabel"));
    column->addWidget(modeLabel);
    column->addLayout(eodModeChips(c.eodMode(), panel, [this](const QString& mode) { m_controller->eodMode.set(mode); }));
    if (c.eodMode() == QLatin1String("auto")) {
        column->addWidget(label(QStringLiteral("Scheduled EOD Time"), 13, QFont::DemiBold, colors.black, panel));
        column->addWidget(scheduledEodBox(panel));
    }
    // The trailing 2 is the number of note lines, one fewer than the default, and phoneFoot swaps
    // in the short hint. Otherwise the step behaves as on the desktop, with the same permission
    // and busy rules.
    addDayStepFoot(column, panel, phoneFoot(kStartDayFoot),
                   {c.openingNotes, c.canOpenDay(), c.isSubmitting(), AppColors::colorButton(), 2}, m_fields, this,
                   [this] { fw::spawn(m_controller->openDay(), QStringLiteral("businessDay.open")); });
    return panel;
}

QWidget* ManageBusinessDayWebView::scheduledEodBox(QWidget* parent)
{
    const ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    auto* box = new QPushButton(parent);
    box->setObjectName(QStringLiteral("scheduledEodField"));
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(40);
    // Decides both text and colour: a chosen time in black, or a greyer prompt. The stored moment
    // is turned into local time, so 18:30 UTC on a device two hours ahead reads 08:30 PM. The
    // English locale keeps month names the same on any system language.
    const bool chosen = c.scheduledEodAt().has_value();
    kit::styleOutlinedTapBox(box);
    // A label of its own: a button's text would take the "&" for a shortcut mark.
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    auto* icon = new QLabel(box);
    icon->setPixmap(materialicons::pixmap(MaterialIcon::accessTime, 18, colors.shade600, devicePixelRatioF()));
    row->addWidget(icon);
    // The choice reads on the device's own clock, as it was picked there.
    auto* text = label(chosen ? QLocale(QLocale::English)
                                    .toString(c.scheduledEodAt()->toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP"))
                              : QStringLiteral("Tap to select date & time"),
                       13, QFont::Normal, chosen ? colors.black : colors.shade500, box);
    text->setObjectName(QStringLiteral("scheduledEodText"));
    // The text is shown as it stands, with no attempt to read it as rich text.
    text->setTextFormat(Qt::PlainText);
    // The labels lie on top of the button and would otherwise get the mouse events; letting them
    // through makes the whole box clickable, text and icon included.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1);
    connect(box, &QPushButton::clicked, this, [this] { pickScheduledEodAt(); });
    return box;
}

// A date from today to a year ahead, then a time (23:59 when none is chosen yet); either one
// cancelled leaves the choice as it was. The box reads and picks the device's own clock; the
// controller keeps the moment, which the summary then shows on the business's clock.
void ManageBusinessDayWebView::pickScheduledEodAt()
{
    fw::Navigator* navigator = fw::Navigator::root();
    // The flag stops a second click from opening another picker while one is open. Each way out of
    // the task below must clear it if the view still exists, or the box would stay dead.
    if (!navigator || m_picking)
        return;
    m_picking = true;
    // The view can be destroyed while a dialog is open. The guarded pointer then becomes null, and
    // the task tests it after each wait before it touches a member.
    QPointer<ManageBusinessDayWebView> self(this);
    std::weak_ptr<ManageBusinessDayController> weak = m_controller;
    // The lambda captures nothing and takes what it needs as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would sit in the lambda object, which is
    // gone as soon as this method returns, long before the dialogs are answered.
    auto picking = [](QPointer<ManageBusinessDayWebView> self, std::weak_ptr<ManageBusinessDayController> weak,
                      fw::Navigator* navigator) -> QCoro::Task<void> {
        const QDateTime now = fw::localNow();
        std::optional<QDateTime> current;
        if (auto alive = weak.lock(); alive && alive->scheduledEodAt())
            current = alive->scheduledEodAt()->toLocalTime();
        const QDate first = now.date();
        // Counted as 365 days, so if a leap day lies in between, the last date on offer is one day
        // short of the same calendar date next year.
        const QDate last = now.addDays(365).date();
        const std::optional<QDate> initial = current ? std::optional<QDate>(current->date()) : std::optional<QDate>(first);
        fw::PopupOptions popup;
        popup.name = QStringLiteral("/date-picker");
        // The dates are captured by value, because the navigator calls this factory to make the
        // dialog and the factory is moved away into it.
        fw::PageFactory content = [first, last, initial](const fw::RouteContext& ctx) -> QWidget* {
            return new kit::DatePickerDialog(ctx.dialog(), first, last, initial, first);
        };
        const fw::TypedRouteResult<QDate> opened = navigator->openDialog<QDate>(std::move(content), std::move(popup));
        const fw::RouteOutcome<QDate> day = co_await opened;
        // Two cases share this exit: the view is gone, or the date was cancelled. Only in the
        // second is there still a flag to clear, and no time is asked for in either.
        if (!self || !day.hasValue()) {
            if (self)
                self->m_picking = false;
            co_return;
        }
        // Seconds are dropped, since the time is picked in whole hours and minutes; 23:59 is the
        // proposal when there is no earlier choice.
        const QTime initialTime = current ? QTime(current->time().hour(), current->time().minute()) : QTime(23, 59);
        auto asking = BaseController::showThemedTimePicker(initialTime);
        const std::optional<QTime> time = co_await std::move(asking);
        if (!self)
            co_return;
        // Cleared before the answer is looked at, so a cancelled time also frees the box for the
        // next click.
        self->m_picking = false;
        auto alive = weak.lock();
        if (!time || !alive)
            co_return;
        // Date and time are joined on the device's clock and stored in UTC: 23:59 on a device
        // three hours ahead becomes 20:59 UTC. Setting the value also requests the rebuild that
        // shows it in the box.
        alive->scheduledEodAt.set(QDateTime(*day.value, QTime(time->hour(), time->minute()), Qt::LocalTime).toUTC());
    };
    fw::spawn(picking(self, weak, navigator), QStringLiteral("businessDay.pickScheduledEod"));
}

QWidget* ManageBusinessDayWebView::phoneDaySummary(bool headed)
{
    const BusinessDay& day = m_controller->activeDay();
    const AppColors& colors = AppColors::instance();
    auto* box = business_day_ui::card(QStringLiteral("daySummary"), this, kDayGreen);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setVerticalSpacing(6);
    int row = 0;
    // The heading, when asked for, takes row 0 across both columns and moves the pairs down by
    // one; without it they start at row 0.
    if (headed) {
        auto* head = new QHBoxLayout();
        auto* icon = new QLabel(box);
        icon->setPixmap(materialicons::pixmap(MaterialIcon::checkCircle, 20, kDayGreen, devicePixelRatioF()));
        head->addWidget(icon);
        head->addWidget(label(QStringLiteral("Day Active"), 15, QFont::DemiBold, kDayGreen, box), 1);
        grid->addLayout(head, row++, 0, 1, 2);
    }
    auto add = [&](const QString& name, const QString& value) {
        auto* key = label(name, 13, QFont::Normal, colors.shade600, box);
        key->setFixedWidth(110);
        auto* text = label(value, 13, QFont::DemiBold, colors.black, box);
        text->setObjectName(QStringLiteral("summary_") + name);
        // Long values wrap on the narrow screen instead of widening the card. The names are
        // aligned to the top, so each stays level with the first line of its value.
        text->setWordWrap(true);
        grid->addWidget(key, row, 0, Qt::AlignTop);
        grid->addWidget(text, row++, 1);
    };
    // An empty date drops the row here, whereas the desktop's summary shows a dash.
    if (!day.businessDate.isEmpty())
        add(QStringLiteral("Date"), day.businessDate);
    if (day.openedAt)
        add(QStringLiteral("Opened"), BusinessDateTime::formatTime(*day.openedAt));
    add(QStringLiteral("Opening Balance"), business_day_ui::money(day.openingBalance));
    const bool automatic = day.eodMode == QLatin1String("auto");
    add(QStringLiteral("EOD Mode"), automatic ? QStringLiteral("Auto") : QStringLiteral("Manual"));
    if (automatic && day.scheduledEodAt)
        add(QStringLiteral("Scheduled EOD"), BusinessDateTime::formatDateTime(day.scheduledEodAt, kPhoneScheduledPattern));
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* ManageBusinessDayWebView::phoneActiveDayCard()
{
    ManageBusinessDayController& c = *m_controller;
    const AppColors& colors = AppColors::instance();
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The card shows up to three parts: the lock banner if the scheduled end has passed, the
    // summary, and the closing form, which is there with or without the lock since it is what ends
    // it.
    if (c.activeDay().requiresEodCompletion()) {
        auto* lock = business_day_ui::card(QStringLiteral("eodLockBanner"), panel, kDayRed);
        auto* lockRow = new QHBoxLayout(lock);
        lockRow->setContentsMargins(14, 10, 14, 10);
        auto* icon = new QLabel(lock);
        icon->setPixmap(materialicons::pixmap(MaterialIcon::lockOutline, 20, kDayRed, devicePixelRatioF()));
        lockRow->addWidget(icon, 0, Qt::AlignTop);
        auto* text = label(QStringLiteral("Operations are locked until you enter the actual closing balance below."), 13,
                           QFont::DemiBold, kDayRed, lock);
        text->setWordWrap(true);
        lockRow->addWidget(text, 1);
        column->addWidget(lock);
    }
    // Without a heading, as the callers place the status banner with "Day Active" right above this
    // card.
    column->addWidget(phoneDaySummary(false));
    auto* close = business_day_ui::card(QStringLiteral("closeDayCard"), panel);
    auto* closeColumn = new QVBoxLayout(close);
    closeColumn->setContentsMargins(16, 14, 16, 14);
    closeColumn->setSpacing(8);
    closeColumn->addWidget(label(QStringLiteral("Close Business Day"), 17, QFont::Bold, colors.black, close));
    closeColumn->addWidget(label(QStringLiteral("Actual Closing Balance *"), 13, QFont::DemiBold, colors.black, close));
    auto* balance = dayField(QStringLiteral("closingBalanceField"), QStringLiteral("e.g. 1500.00"), close);
    m_fields += fw::bindText(c.closingBalance, balance);
    closeColumn->addWidget(balance);
    // The clicked button starts closeDay as a task. Its progress comes back through isSubmitting,
    // which the view watches: the rebuild shows the button disabled with its busy text, while the
    // balance and the notes are kept in the controller's form fields.
    addDayStepFoot(closeColumn, close, phoneFoot(kEndDayFoot),
                   {c.closingNotes, c.canCloseDay(), c.isSubmitting(), AppColors::primary(), 2}, m_fields, this,
                   [this] { fw::spawn(m_controller->closeDay(), QStringLiteral("businessDay.close")); });
    column->addWidget(close);
    return panel;
}
