// kit::pick's pop-up built and answering the user: its title bar, search, tabs, list or card grid
// and forms, a tap on a row, the typed quantities, and Select. How it loads, shows and saves is
// in kit_pick_view.cpp; how its rows are painted, in kit_pick_rows.cpp.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/pickers/kit_pick_rows.h"
#include "app/custom_widgets/pickers/kit_pick_view.h"

#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/emoji/category_emoji_picker_field.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/pickers/kit_pick_parts.h"
#include "app/custom_widgets/pickers/pick_rows_shimmer.h"
#include "app/custom_widgets/text/widget_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "framework/route_context.h"

#include <algorithm>
#include <any>

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace kit {

namespace {

// Shown by select() as a toast when nothing is chosen and the setup has no selectWithoutChoice;
// the picker stays open.
const QString kChooseFirst = QStringLiteral("Please select an option and then proceed");

// The view's margin at its left and right.
constexpr int kSideMargin = 20;

// The box's value kept of what was typed: its digits, never past what a whole quantity holds.
QString digitsOf(const QString& typed)
{
    // Keeps the digits in their order and drops the rest, so "1a2,5" gives "125" and text with no
    // digit gives an empty string, which typeQuantity() takes as no quantity.
    QString digits;
    for (QChar ch : typed)
        if (ch.isDigit())
            digits.append(ch);
    // Twelve digits make 999999999999 at most, well inside an int64_t, so the toLongLong in
    // typeQuantity() cannot overflow on a long paste.
    return digits.left(12);
}

QLabel* plainLabel(const QString& text, QWidget* parent, int px, bool strong = false)
{
    return pickparts::label(text, parent, px, strong);
}

} // namespace

namespace pickview {

// `setup` is moved from in the initialiser list, so the body reads m_setup only. The order of the
// body matters: first the state and the current tab, which the widgets read as they are built,
// then the list page, then the form pages, which borrow from it, and the first load last.
PickView::PickView(PickSetup setup, Finish onFinish)
    : m_setup(std::move(setup)),
      m_finish(std::move(onFinish)),
      m_state(std::make_shared<PickState>()),
      m_searchDelay(fw::Millis(350), this)
{
    setObjectName(m_setup.name.isEmpty() ? QStringLiteral("kitPicker") : m_setup.name);
    setProperty("dialogKind", objectName());
    // The row and card delegates are handed m_state and not the setup, so the settings that
    // painting needs are put into it here, before buildListPage() makes the delegates.
    m_state->mode = m_setup.mode;
    m_state->quantityHint = m_setup.quantityHint;
    m_state->oneLineRows = m_setup.oneLineRows;
    m_state->unfilledRows = m_setup.unfilledRows;
    if (m_setup.rowAction)
        m_state->actionIcon = m_setup.rowAction->icon;
    m_state->quantities = m_setup.preselectedQuantities;
    // With preselected a, b, c and quantities a=3, b=0, only a is chosen: b holds less than 1, and
    // c has no entry, which value() reads as 0.
    if (m_setup.mode == PickMode::TypedQuantity) {
        // The choice is the boxes holding 1 or more, in the order given.
        for (const QString& key : m_setup.preselected)
            if (m_state->quantities.value(key) >= 1)
                m_state->chosen << key;
    } else {
        m_state->chosen = m_setup.preselected;
    }
    m_tabSet = m_setup.tabs;
    // The first tab is the fallback: a startTab that matches no key leaves it current. fillTabs()
    // later makes the bar show whatever m_tab holds here.
    if (!m_tabSet.empty())
        m_tab = m_tabSet.front().key;
    for (const PickTab& tab : m_tabSet)
        if (!m_setup.startTab.isEmpty() && tab.key == m_setup.startTab)
            m_tab = tab.key;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(kSideMargin, 16, kSideMargin, 16);
    root->setSpacing(10);
    // The bar over the picker: back (closing with nothing chosen), the title and Refresh. The card
    // grid's pop-up, and a picker asking for `cancelText`, has no back: its header ends with Cancel.
    const bool combined = m_setup.cardGrid;
    const bool cancelText = combined || m_setup.cancelText;
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    const QColor ink = palette().color(QPalette::WindowText);
    // The ways out without a choice, this arrow, Cancel in the bar and Cancel beside Select, all
    // call finish(std::nullopt) and share the object name pickCancel. The arrow is left out as
    // soon as either kind of Cancel is asked for.
    if (!cancelText && !m_setup.cancelBesideSelect) {
        QToolButton* back = iconToolButton(MaterialIcon::arrowBack, 22, ink, QStringLiteral("pickCancel"),
                                           QStringLiteral("Back"), [this] { finish(std::nullopt); }, this);
        back->setAutoRaise(true);
        head->addWidget(back, 0, Qt::AlignVCenter);
    }
    // A long title ("Select Preparing Person") beside Refresh on a phone's width goes on to a
    // second line rather than lose its end.
    QLabel* title = plainLabel(m_setup.title, this, 18, true);
    title->setObjectName(QStringLiteral("pickTitle"));
    title->setWordWrap(true);
    head->addWidget(title, 1);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    // Hidden rather than left out when the setup wants no Refresh: the add button and the card
    // grid's Select are placed in the bar by this button's index, so it has to be in the layout
    // either way.
    refresh->setVisible(m_setup.refresh);
    refresh->setObjectName(QStringLiteral("pickRefresh"));
    refresh->setFlat(!combined);
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setIcon(QIcon(materialicons::pixmap(MaterialIcon::refresh, 18, ink, devicePixelRatioF())));
    refresh->setIconSize(QSize(18, 18));
    head->addWidget(refresh, 0, Qt::AlignVCenter);
    if (cancelText) {
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("pickCancel"));
        cancel->setFlat(!combined);
        cancel->setCursor(Qt::PointingHandCursor);
        cancel->setIcon(QIcon(materialicons::pixmap(MaterialIcon::close, 18, ink, devicePixelRatioF())));
        cancel->setIconSize(QSize(18, 18));
        connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
        head->addWidget(cancel, 0, Qt::AlignVCenter);
    }
    root->addLayout(head);
    if (combined) {
        // The pop-up's header ends on a line in the border grey.
        auto* rule = new QFrame(this);
        rule->setObjectName(QStringLiteral("pickHeaderRule"));
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(AppColors::instance().shade300.name()));
        root->addWidget(rule);
    }

    m_pages = new QStackedWidget(this);
    // With a side pane, the pages and the pane share the width 38 to 62 with a line between them;
    // otherwise the pages take the whole width. The forms live in m_pages, so they open over the
    // list only and the pane stays in view.
    if (m_setup.side && m_setup.side->build) {
        auto* split = new QWidget(this);
        split->setObjectName(QStringLiteral("pickSplit"));
        auto* h = new QHBoxLayout(split);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(theme::space::l);
        m_pages->setParent(split);
        h->addWidget(m_pages, 38);
        auto* rule = new QFrame(split);
        rule->setObjectName(QStringLiteral("pickSideRule"));
        rule->setFrameShape(QFrame::VLine);
        rule->setFixedWidth(1);
        h->addWidget(rule);
        // The pane keeps the callback and may call it at any time, so it holds a QPointer, which
        // turns null when the view is deleted, instead of a bare `this`.
        QPointer<PickView> self(this);
        QWidget* pane = m_setup.side->build(split, [self](const QString& key) {
            if (!self)
                return;
            self->chooseCreated(key);
            self->reload();
        });
        pane->setParent(split);
        h->addWidget(pane, 62);
        root->addWidget(split, 1);
    } else {
        root->addWidget(m_pages, 1);
    }
    // The list has to be the first page added: the forms' Back, Cancel and Close return to it with
    // setCurrentIndex(0).
    m_pages->addWidget(buildListPage());
    // buildListPage() put the add button above the tabs; here it moves into the bar. Its text is
    // set again without the "+", since the icon now carries it. setParent() hides a widget, so
    // showAddNew() has to settle its visibility once more at the end.
    if (m_add && m_setup.addNew->inBar) {
        m_add->setParent(this);
        m_add->setText(m_setup.addNew->text);
        m_add->setStyleSheet(QString());
        kitlooks::linkButton(m_add);
        m_add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary(), devicePixelRatioF())));
        m_add->setIconSize(QSize(18, 18));
        head->insertWidget(head->indexOf(refresh), m_add, 0, Qt::AlignVCenter);
        showAddNew();
    }
    if (combined) {
        // Select stands before Refresh; while rows load its place stays empty.
        m_select->setFixedHeight(34);
        QSizePolicy keep = m_select->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_select->setSizePolicy(keep);
        // Inserted after the add button was, and at the same anchor, so with both in the bar it
        // reads title, add, Select, Refresh, Cancel.
        head->insertWidget(head->indexOf(refresh), m_select, 0, Qt::AlignVCenter);
    }
    // A setup with its own `open` gets no add form; the add button's handler makes the same test
    // before it uses m_addForm. Both forms are built after the list page because buildFormPage()
    // copies the style of m_select, which is made there.
    if (m_setup.addNew && !m_setup.addNew->open) {
        // The add form's subtitle is a function, called each time the text is asked for, so it can
        // change while the picker is open; the edit form's, below, is a fixed text. Neither
        // depends on the row key it is passed.
        std::function<QString()> subtitle = m_setup.addNew->formSubtitle;
        m_addForm = buildFormPage(m_setup.addNew->formTitle, m_setup.addNew->fields,
                                  [subtitle](const QString&) { return subtitle ? subtitle() : QString(); });
    }
    if (m_setup.rowAction) {
        const QString subtitle = m_setup.rowAction->formSubtitle;
        m_editForm = buildFormPage(m_setup.rowAction->formTitle, m_setup.rowAction->fields,
                                   [subtitle](const QString&) { return subtitle; });
    }

    connect(refresh, &QPushButton::clicked, this, [this] { reload(true); });
    // A change reported here repaints through redrawRows() and starts no load. The QPointer covers
    // a report that comes after the view is gone.
    if (m_setup.watchRows) {
        QPointer<PickView> self(this);
        m_setup.watchRows(this, [self] {
            if (self)
                self->redrawRows();
        });
    }
    reload();
}

// Stacks the heading, search, add button, tabs and body in `content`, with the summary and the
// buttons in a foot under it. It also sets the members the rest of the class works through, such
// as m_search, m_list, m_model and m_select. For the card grid m_select is made here but left out
// of the foot; the constructor puts it in the bar.
QWidget* PickView::buildListPage()
{
    auto* page = new QWidget(m_pages);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    // Everything over the actions, in one box that a picker drawn to its measure sizes.
    auto* content = new QWidget(page);
    content->setObjectName(QStringLiteral("pickContent"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    // Its width comes from the pop-up's, which holds it exactly on a wide window; on a phone's
    // narrower card it gives way rather than run past the card's edges.
    if (m_setup.contentSize) {
        content->setFixedHeight(qRound(customSizeScaler(m_setup.contentSize->height())));
        content->setMaximumWidth(qRound(customSizeScaler(m_setup.contentSize->width())));
    }
    outer->addWidget(content, 1);
    if (m_setup.side && !m_setup.side->listHeading.isEmpty()) {
        QLabel* heading = plainLabel(m_setup.side->listHeading, page, 15, true);
        heading->setObjectName(QStringLiteral("pickListHeading"));
        v->addWidget(heading);
    }
    // The kit's search box: its busy spinner turns while the rows load.
    SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("pickSearchBox");
    searchOptions.hintText = m_setup.searchHint;
    searchOptions.searchGlyph = !m_setup.bareSearchBox;
    searchOptions.clearButton = !m_setup.bareSearchBox;
    m_searchBox = new CustomSearchField(&m_searchText, std::move(searchOptions), page);
    m_search = m_searchBox->input();
    m_search->setObjectName(QStringLiteral("pickSearch"));
    QWidget* searchPart = m_searchBox;
    if (m_setup.searchSubmits) {
        // The search asked for at once: its button at the end of the box, and Enter in the box.
        searchPart = new QWidget(page);
        auto* row = new QHBoxLayout(searchPart);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        m_searchBox->setParent(searchPart);
        row->addWidget(m_searchBox, 1);
        QToolButton* go = iconToolButton(MaterialIcon::search, 20, AppColors::instance().shade500, QStringLiteral("pickSearchGo"),
                                         QStringLiteral("Search"), [this] { reload(); }, searchPart);
        go->setAutoRaise(true);
        row->addWidget(go, 0, Qt::AlignVCenter);
        // The filter goes on the search input only in this mode, so the Enter branch in
        // eventFilter() never runs for a picker without searchSubmits.
        m_search->installEventFilter(this);
    }
    if (!m_setup.searchUnderTabs)
        v->addWidget(searchPart);
    if (m_setup.addNew) {
        m_add = new QPushButton(QStringLiteral("+  ") + m_setup.addNew->text, page);
        m_add->setObjectName(QStringLiteral("pickAddNew"));
        m_add->setFlat(true);
        m_add->setCursor(Qt::PointingHandCursor);
        m_add->setStyleSheet(QStringLiteral("text-align:left;color:%1;font-weight:600;").arg(AppColors::primary().name()));
        // The empty key passed to openForm() stands for a new record; tap() passes the row's key
        // when it opens the edit form.
        connect(m_add, &QPushButton::clicked, this, [this] {
            if (m_setup.addNew->open)
                fw::spawn(openOwnScreen(), QStringLiteral("kit.pick.addNew"));
            else
                openForm(m_addForm, {});
        });
        v->addWidget(m_add);
    }
    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("pickTabs"));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Removing and adding tabs in fillTabs() fires this signal too; without the flag,
        // refilling the bar would change m_tab and start loads. The index is -1 once the last tab
        // has been removed.
        if (m_fillingTabs || index < 0 || index >= int(m_tabSet.size()))
            return;
        m_tab = m_tabSet[size_t(index)].key;
        // The choice and its quantities go together, so that no quantity is left behind for a key
        // that is no longer chosen.
        if (m_setup.tabDropsChoice) {
            m_state->chosen.clear();
            m_state->quantities.clear();
        }
        if (!m_setup.tabKeepsSearch) {
            m_searchText.text.set(QString());
            m_search->clear();
        }
        showAddNew();
        reload();
    });
    v->addWidget(m_tabs);
    if (m_setup.searchUnderTabs)
        v->addWidget(searchPart);
    fillTabs();
    m_body = new QStackedWidget(page);
    m_list = new QListView(page);
    m_list->setObjectName(QStringLiteral("pickList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_model = new fw::ListModel<ChoiceRow>([](const ChoiceRow& r) { return QVariant(r.title); }, m_list);
    const QString actionText = m_setup.rowAction ? m_setup.rowAction->text : QString();
    fw::setUpRowView(m_list, m_model, new ChoiceRowDelegate(m_state, actionText, m_list));
    if (m_setup.cardGrid) {
        // The card settings come after setUpRowView(), which installs the row delegate; set before
        // it, they could be replaced.
        m_list->setItemDelegate(new ChoiceCardDelegate(m_state, m_list));
        m_list->setUniformItemSizes(false);
        m_list->setViewMode(QListView::IconMode);
        // Icon mode on its own lets the user drag items about. Static movement keeps the cards in
        // the order of the model, and Adjust, below, lays them out again when the width changes.
        m_list->setMovement(QListView::Static);
        m_list->setFlow(QListView::LeftToRight);
        m_list->setWrapping(true);
        m_list->setResizeMode(QListView::Adjust);
        m_list->setSpacing(0);
        m_list->setDragEnabled(false);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Qt's own selection is off because the choice lives in m_state->chosen, which the delegates
    // paint from and tap() changes; two notions of "selected" could disagree.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    // A list view's mouse events arrive at its viewport, not at the view, so this is where
    // eventFilter() must listen to turn a release into tap().
    m_list->viewport()->installEventFilter(this);
    if (m_setup.mode == PickMode::TypedQuantity) {
        // One box editor, moved onto the row being typed into; the rows stay painted.
        m_quantityEditor = new QLineEdit(m_list->viewport());
        m_quantityEditor->setObjectName(QStringLiteral("pickQuantityEditor"));
        m_quantityEditor->setAlignment(Qt::AlignCenter);
        m_quantityEditor->setPlaceholderText(m_setup.quantityHint);
        m_quantityEditor->setInputMethodHints(Qt::ImhDigitsOnly);
        m_quantityEditor->hide();
        // textEdited fires for the user's typing only, not for setText(). So typeQuantity() can
        // write the filtered text back, and openQuantityEditor() can fill the box, without setting
        // this off again.
        connect(m_quantityEditor, &QLineEdit::textEdited, this, [this](const QString& typed) { typeQuantity(typed); });
        connect(m_quantityEditor, &QLineEdit::editingFinished, this, [this] { closeQuantityEditor(); });
        // The editor would stay where it is while its row scrolls away under it, so scrolling
        // closes it. Nothing typed is lost, as typeQuantity() stores the quantity at each
        // keystroke.
        connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { closeQuantityEditor(); });
    }
    m_empty = new CustomNoRecord(m_setup.emptyTitle, m_setup.emptyText, page);
    m_empty->setObjectName(QStringLiteral("pickEmpty"));
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    // This page exists only when the setup asks for it, so the loading view after it has index 2
    // or 3; pages of m_body are best picked by widget, not by number.
    if (m_setup.emptyLine) {
        m_emptyLine = plainLabel(QString(), page, 12);
        m_emptyLine->setObjectName(QStringLiteral("pickEmptyLine"));
        m_emptyLine->setAlignment(Qt::AlignCenter);
        m_emptyLine->setWordWrap(true);
        m_emptyLine->setTextFormat(Qt::PlainText);
        m_body->addWidget(m_emptyLine);
    }
    // The setup's own loading view wins over loadingRows, and the spinner is what is left when
    // neither is given.
    if (m_setup.loadingView) {
        m_loadingView = m_setup.loadingView(m_body);
    } else if (m_setup.loadingRows) {
        m_loadingView = new PickRowsShimmer(m_body);
    } else {
        m_loadingView = new QWidget(m_body);
        m_loadingView->setObjectName(QStringLiteral("pickSpinner"));
        auto* centre = new QVBoxLayout(m_loadingView);
        centre->addWidget(new KitSpinner(28, 3, AppColors::primary(), m_loadingView), 0, Qt::AlignCenter);
    }
    m_body->addWidget(m_loadingView);
    v->addWidget(m_body, 1);
    auto* foot = new QHBoxLayout;
    m_summary = plainLabel(QString(), page, 12);
    m_summary->setObjectName(QStringLiteral("pickSummary"));
    foot->addWidget(m_summary, 1);
    if (m_setup.cancelBesideSelect) {
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), page);
        cancel->setObjectName(QStringLiteral("pickCancel"));
        cancel->setFlat(true);
        cancel->setCursor(Qt::PointingHandCursor);
        connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
        foot->addWidget(cancel);
    }
    m_select = pickparts::selectButton(m_setup.selectText, page);
    m_select->setObjectName(QStringLiteral("pickSelect"));
    m_select->setMinimumWidth(140);
    if (m_setup.selectIcon) {
        const QColor ink(Qt::white); // as the button's text
        m_select->setIcon(QIcon(materialicons::pixmap(*m_setup.selectIcon, 18, ink, devicePixelRatioF())));
        m_select->setIconSize(QSize(18, 18));
    }
    if (!m_setup.cardGrid) {
        foot->addWidget(m_select);
        // As wide a space after it as the summary's before it.
        if (m_setup.selectCentred)
            foot->addStretch(1);
    }
    outer->addLayout(foot);

    // textChanged also fires when the text is cleared from code, as the tab handler does. Each
    // change first marks the rows at hand as not answering the text. Then a server search loads
    // through the 350 ms delay, while a local one goes straight to showRows().
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString&) {
        m_rowsAnswerSearch = false;
        if (m_setup.searchOnServer)
            m_searchDelay.run([this] { reload(false, true); });
        else
            showRows();
    });
    connect(m_select, &QPushButton::clicked, this, [this] { fw::spawn(select(), QStringLiteral("kit.pick.select")); });
    showAddNew();
    return page;
}

// Rebuilds the bar from m_tabSet and makes m_tab current, so both must be set before the call. It
// changes neither of them and loads nothing; with no tabs the bar is hidden.
void PickView::fillTabs()
{
    m_fillingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (size_t i = 0; i < m_tabSet.size(); ++i) {
        m_tabs->addTab(kit::asWrittenInWidget(m_tabSet[i].label));
        if (m_tabSet[i].key == m_tab)
            m_tabs->setCurrentIndex(int(i));
    }
    m_fillingTabs = false;
    m_tabs->setVisible(!m_tabSet.empty());
}

// Returns true only when it has started a load itself, because the current tab is gone. On tab b
// of a, b: getting a, b, c keeps b and returns false; getting a, c moves to a, reloads and returns
// true. The same keys with a new label refill the bar but load nothing.
bool PickView::takeTabs(std::vector<PickTab> tabs)
{
    const bool same = tabs.size() == m_tabSet.size()
        && std::equal(tabs.begin(), tabs.end(), m_tabSet.begin(),
                      [](const PickTab& a, const PickTab& b) { return a.key == b.key && a.label == b.label; });
    if (same)
        return false;
    m_tabSet = std::move(tabs);
    const bool kept = std::any_of(m_tabSet.begin(), m_tabSet.end(), [this](const PickTab& t) { return t.key == m_tab; });
    const QString before = m_tab;
    // When the current tab is gone the first new one takes over, or the empty key if there are
    // none. This comes before fillTabs() and showAddNew(), which both read m_tab.
    if (!kept)
        m_tab = m_tabSet.empty() ? QString() : m_tabSet.front().key;
    fillTabs();
    showAddNew();
    if (kept || m_tab == before)
        return false;
    reload();
    return true;
}

// Without a shownOn the button is always visible. Since shownOn is asked about m_tab, this has to
// be called again after m_tab changes. m_add is only made when addNew is set, so the test for it
// covers both.
void PickView::showAddNew()
{
    if (m_add)
        m_add->setVisible(!m_setup.addNew->shownOn || m_setup.addNew->shownOn(m_tab));
}

namespace {

// A form's emoji box: the kit's emoji field over a text of its own, which lives as long as the box.
class EmojiFormBox final : public QWidget {
public:
    EmojiFormBox(const PickFormField& field, QWidget* parent) : QWidget(parent)
    {
        // The suffix keeps this name apart from the one buildFormPage() gives the input inside:
        // for a field with key "icon" the box is pickField_iconBox and its input pickField_icon.
        setObjectName(QStringLiteral("pickField_") + field.key + QStringLiteral("Box"));
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        CategoryEmojiPickerOptions options;
        options.name = QStringLiteral("pickEmoji_") + field.key;
        options.labelText = field.label;
        options.hintText = field.hint;
        m_box = new CategoryEmojiPickerField(m_text, options, this);
        line->addWidget(m_box);
    }
    // The emoji field holds a reference to the text: it goes first.
    ~EmojiFormBox() override { delete m_box; }
    QLineEdit* input() const { return m_box->input(); }

private:
    // Members are destroyed before QWidget's destructor deletes the child widgets, so without the
    // explicit delete in the destructor the emoji field would for a moment refer to a text that no
    // longer exists.
    fw::FormField m_text;
    CategoryEmojiPickerField* m_box = nullptr;
};

} // namespace

// Adds a form to m_pages and returns pointers to the parts that are used later: the page, the
// error line and each field with its input. Only a sheet gets a subtitle; without formsAsSheets
// the subtitleOf passed in is not kept. m_select must exist already, since Save copies its style.
PickView::FormPage PickView::buildFormPage(const QString& title, const std::vector<PickFormField>& fields,
                                           std::function<QString(const QString& rowKey)> subtitleOf)
{
    FormPage form;
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("pickForm"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    const bool sheet = m_setup.formsAsSheets;
    QLabel* heading = plainLabel(title, page, 16, true);
    heading->setObjectName(QStringLiteral("pickFormTitle"));
    if (sheet) {
        // The sheet's head: the heading over its subtitle, the close button at the right, and a
        // divider under them.
        auto* head = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(heading);
        form.subtitle = plainLabel(QString(), page, 13);
        form.subtitle->setObjectName(QStringLiteral("pickFormSubtitle"));
        form.subtitle->setForegroundRole(QPalette::PlaceholderText);
        form.subtitle->hide();
        form.subtitleOf = std::move(subtitleOf);
        texts->addWidget(form.subtitle);
        head->addLayout(texts, 1);
        QToolButton* close = iconToolButton(MaterialIcon::close, 22, palette().color(QPalette::WindowText),
                                            QStringLiteral("pickFormClose"), QStringLiteral("Close"),
                                            [this] { m_pages->setCurrentIndex(0); }, page);
        close->setAutoRaise(true);
        head->addWidget(close, 0, Qt::AlignTop);
        v->addLayout(head);
        auto* rule = new QFrame(page);
        rule->setObjectName(QStringLiteral("pickFormDivider"));
        rule->setFrameShape(QFrame::HLine);
        v->addWidget(rule);
    } else {
        v->addWidget(heading);
    }
    // With an emoji box the fields share one row (the box at its own width, the others filling the
    // rest); else each has its labelled row.
    const bool oneRow = std::any_of(fields.begin(), fields.end(), [](const PickFormField& f) { return f.emoji; });
    // Exactly one of `layout` and `row` is set, and the loop tells the cases apart by testing
    // `row`. An emoji field means `row` was made, so that branch uses it untested. In a shared row
    // a plain field shows only its hint; the label and the " *" of a required field belong to the
    // form layout.
    auto* layout = oneRow ? nullptr : new QFormLayout;
    auto* row = oneRow ? new QHBoxLayout : nullptr;
    for (const PickFormField& field : fields) {
        QLineEdit* edit = nullptr;
        if (field.emoji) {
            auto* box = new EmojiFormBox(field, page);
            edit = box->input();
            row->addWidget(box, 0);
        } else {
            edit = new QLineEdit(page);
            edit->setPlaceholderText(field.hint);
            if (row)
                row->addWidget(edit, 1);
            else
                layout->addRow(field.label + (field.required ? QStringLiteral(" *") : QString()), edit);
        }
        edit->setObjectName(QStringLiteral("pickField_") + field.key);
        // Zero or less sets no limit of the form's own, and QLineEdit's default stays.
        if (field.maxLength > 0)
            edit->setMaxLength(field.maxLength);
        // An emoji field's input is stored like any other, so code that goes through form.fields
        // need not know which kind it has.
        form.fields.push_back({field, edit});
    }
    if (row)
        v->addLayout(row);
    else
        v->addLayout(layout);
    form.error = plainLabel(QString(), page, 12);
    form.error->setObjectName(QStringLiteral("pickFormError"));
    form.error->setStyleSheet(QStringLiteral("color:#DC2626;"));
    form.error->setWordWrap(true);
    v->addWidget(form.error);
    v->addStretch();
    auto* foot = new QHBoxLayout;
    auto* back = new QPushButton(sheet ? QStringLiteral("Cancel") : QStringLiteral("Back"), page);
    back->setObjectName(QStringLiteral("pickFormBack"));
    auto* save = new QPushButton(QStringLiteral("Save"), page);
    save->setObjectName(QStringLiteral("pickFormSave"));
    save->setStyleSheet(m_select->styleSheet());
    foot->addWidget(back);
    foot->addStretch();
    foot->addWidget(save);
    v->addLayout(foot);
    form.page = page;
    m_pages->addWidget(page);
    connect(back, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
    connect(save, &QPushButton::clicked, this, [this] { fw::spawn(saveForm(), QStringLiteral("kit.pick.save")); });
    return form;
}

// Handles Enter in a search box that submits, and mouse releases on the list. Returning true ends
// the event there; everything else goes on to QWidget.
bool PickView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The search now, and not the pop-up's Select: the typed search's pause is not waited for.
            m_searchDelay.cancel();
            reload();
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The position is in the viewport's coordinates, which indexAt() and visualRect() use as
        // well. Below the last row the index is invalid and nothing is tapped.
        const QModelIndex index = m_list->indexAt(me->position().toPoint());
        if (const ChoiceRow* row = index.isValid() ? m_model->rowAt(index.row()) : nullptr)
            tap(*row, me->position().toPoint() - m_list->visualRect(index).topLeft(), m_list->visualRect(index));
        // The release is taken even when it hit no row, so the list view never handles one itself
        // and its clicked signal does not come; taps are answered in tap() alone.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// `at` is measured from the row's top left corner, `rect` is the row in the viewport. What the tap
// does depends on the mode and on the zone it hit.
void PickView::tap(const ChoiceRow& row, QPoint at, QRect rect)
{
    // The zones are worked out for a row placed at (0, 0), to match `at`. For a row whose top is
    // at 120, a tap at y 140 arrives as 20.
    const RowZones z = zonesOf(QRect(QPoint(0, 0), rect.size()), *m_state, row);
    // Tested before `enabled`, so the action of a row that cannot be chosen still works.
    if (row.hasAction && m_setup.rowAction && z.action.contains(at)) {
        openForm(m_editForm, row.key);
        return;
    }
    if (!row.enabled)
        return;
    PickState& s = *m_state;
    if (s.mode == PickMode::TypedQuantity) {
        // The editor is a child of the viewport, so the box zone is moved back there: a box at y
        // 10 in a row at 120 goes to 130.
        openQuantityEditor(row.key, z.box.translated(rect.topLeft()));
        return;
    }
    if (s.mode == PickMode::ManyWithQuantity && s.isChosen(row.key)) {
        // A reference into the map, which adds 0 for a key without a quantity; the next line lifts
        // that to 1. From 3, "−" leaves 2 and the row stays chosen; from 1 it reaches 0, `off`
        // becomes true and the key is removed. `qty` must not be used after that removal.
        int64_t& qty = s.quantities[row.key];
        qty = std::max<int64_t>(qty, 1);
        // "+" adds one, "−" takes one off down to none; a tap elsewhere takes the row off.
        bool off = !z.plus.contains(at) && !z.minus.contains(at);
        if (z.plus.contains(at))
            ++qty;
        else if (z.minus.contains(at))
            off = --qty < 1;
        if (off) {
            s.chosen.removeAll(row.key);
            s.quantities.remove(row.key);
        }
    } else if (s.mode == PickMode::Single) {
        s.chosen = QStringList{row.key}; // tapping the chosen row again keeps it chosen
        if (m_setup.side && m_setup.side->chosen)
            m_setup.side->chosen(row.key);
        if (m_setup.chosen) {
            m_setup.chosen(row.key);
            // The setup's `chosen` may change what shownOn answers, so the add button's visibility
            // is settled again after it.
            showAddNew();
        }
    } else if (s.isChosen(row.key)) {
        s.chosen.removeAll(row.key);
    } else {
        // A row newly chosen with a quantity starts at 1; later taps on it go to the stepper
        // branch above.
        s.chosen << row.key;
        if (s.mode == PickMode::ManyWithQuantity)
            s.quantities[row.key] = 1;
    }
    // The choice is kept outside the model, so no model signal repaints the rows; without this
    // call the old marks would stay on screen.
    m_list->viewport()->update();
    updateSummary();
}

// Closes the editor on the row typed into before, then takes over the new key. A key with no
// quantity opens an empty box, so the hint shows instead of a 0. All text is selected, so the
// first digit typed replaces the old number.
void PickView::openQuantityEditor(const QString& key, QRect box)
{
    closeQuantityEditor();
    m_typingKey = key;
    m_quantityEditor->setGeometry(box);
    m_quantityEditor->setText(m_state->quantities.contains(key) ? QString::number(m_state->quantities.value(key)) : QString());
    m_quantityEditor->show();
    m_quantityEditor->setFocus(Qt::MouseFocusReason);
    m_quantityEditor->selectAll();
}

// Runs at each keystroke and keeps quantities and chosen in step. "12a" becomes "12", is stored as
// 12 and chooses the row; "0" is stored but takes the row out of the choice; an empty box removes
// the quantity and the choice.
void PickView::typeQuantity(const QString& typed)
{
    if (m_typingKey.isEmpty())
        return;
    const QString kept = m_setup.quantityFilter ? m_setup.quantityFilter(m_typingKey, typed) : digitsOf(typed);
    // Written back only when something was filtered out, because setText() moves the cursor to the
    // end and would disturb typing in the middle of a number.
    if (kept != typed)
        m_quantityEditor->setText(kept);
    PickState& s = *m_state;
    bool ok = false;
    const int64_t value = kept.toLongLong(&ok);
    if (kept.isEmpty() || !ok)
        s.quantities.remove(m_typingKey);
    else
        s.quantities[m_typingKey] = value;
    const bool chosen = ok && value >= 1;
    // The test keeps the key from being added twice: typing "1" and then "2" calls this for 1 and
    // again for 12.
    if (chosen && !s.isChosen(m_typingKey))
        s.chosen << m_typingKey;
    else if (!chosen)
        s.chosen.removeAll(m_typingKey);
    m_list->viewport()->update();
    updateSummary();
}

// Does nothing in modes without an editor, where the pointer is null, or when no row is being
// typed into. There is nothing to store, as typeQuantity() has done so already.
void PickView::closeQuantityEditor()
{
    if (!m_quantityEditor || m_typingKey.isEmpty())
        return;
    // The key is cleared before hiding: hiding takes the focus away, which can fire
    // editingFinished and call this again, and the empty key ends that second call at once.
    m_typingKey.clear();
    m_quantityEditor->hide();
    m_list->viewport()->update();
}

// Gathers the choice, lets the setup's confirm accept or refuse it, and finishes. A refusal leaves
// the picker open with the choice as it was.
QCoro::Task<> PickView::select()
{
    // While confirm is still being waited for, another press of Select is ignored, so the question
    // is not asked twice.
    if (m_confirming)
        co_return;
    closeQuantityEditor();
    if (m_state->chosen.isEmpty() && !m_setup.selectWithoutChoice) {
        fw::toastError(kChooseFirst);
        co_return;
    }
    PickChoice choice{m_state->chosen, {}};
    // Only the two quantity modes fill in quantities. A chosen key without one counts as 1, and so
    // does anything below 1, so whoever asked never gets a zero for a chosen key.
    if (m_state->mode == PickMode::ManyWithQuantity || m_state->mode == PickMode::TypedQuantity)
        for (const QString& key : choice.keys)
            choice.quantities[key] = std::max<int64_t>(1, m_state->quantities.value(key, 1));
    if (m_setup.confirm) {
        QPointer<PickView> self(this);
        m_confirming = true;
        // Copied into the coroutine, so that the function and what it captured live on until its
        // task is done, even if the view and its m_setup are deleted while waiting.
        const auto confirm = m_setup.confirm;
        auto asking = confirm(choice);
        const bool ok = co_await std::move(asking);
        // The view may be deleted during the wait, so this test has to come before any member is
        // touched, m_confirming included.
        if (!self)
            co_return;
        m_confirming = false;
        if (!ok)
            co_return;
    }
    finish(choice);
}

} // namespace pickview

using pickview::PickView;

// Opens the picker in a pop-up and waits for it to close. The result is the choice, or
// std::nullopt when the user leaves without one or the pop-up could not be opened.
QCoro::Task<std::optional<PickChoice>> pickKeys(fw::Navigator* navigator, PickSetup setup)
{
    Q_UNUSED(navigator); // the pop-up sits on the window's root navigator, above every page
    ScreenPopupOptions options;
    options.showCenter = true;
    options.disableAnimation = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.62;
    options.desktopWebPopupMaxHeightFraction = 0.88;
    // The card grid's pop-up is a column 90 % of the window high.
    if (setup.cardGrid) {
        options.desktopWebPopupMaxHeightFraction = 0.90;
        options.fillsMaxHeight = true;
    }
    // Drawn to its measure: as wide as its content and the view's side margins, as tall as it asks.
    const bool measured = setup.contentSize.has_value();
    // contentSize is in the units that customSizeScaler() turns into pixels, while the margins are
    // pixels already, so they are divided by the scale first. At a scale of 1.25 the 2 × 20 pixels
    // count as 32 units.
    if (measured)
        options.fixedSize = QSizeF(setup.contentSize->width() + 2 * kSideMargin / customSizeScaler(1), 0);
    // What is needed from `setup` must be read before the builder below moves it away; that is
    // also why `measured` is kept as a value of its own.
    options.name = setup.name;
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [setup = std::move(setup), measured](const fw::RouteContext& ctx) -> QWidget* {
            auto* view = new PickView(setup, [handle = ctx.dialog()](std::optional<PickChoice> choice) {
                // The std::any has to hold exactly a PickChoice, the type asked of
                // handle.outcome() further down. Closing without a value is how Cancel and Back
                // come out as std::nullopt.
                if (choice)
                    handle.close(std::any(std::move(*choice)));
                else
                    handle.close();
            });
            if (!measured)
                view->setMinimumHeight(520);
            return view;
        },
        options);
    // No window to open it in (the program is ending): nothing is chosen. Its outcome would never
    // come, and whoever asked would wait for good.
    if (!handle.isOpen())
        co_return std::nullopt;
    const auto closed = handle.outcome<PickChoice>();
    const fw::RouteOutcome<PickChoice> outcome = co_await closed;
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}

// The same view without a pop-up. It is returned without a parent, so the caller has to place it
// and thereby own it. `done` gets the choice, or std::nullopt on Back or Cancel, and it is for the
// caller to take the page away.
QWidget* pickKeysPage(PickSetup setup, std::function<void(std::optional<PickChoice>)> done)
{
    return new PickView(std::move(setup), std::move(done));
}

namespace pickparts {

QLabel* label(const QString& text, QWidget* parent, int px, bool strong)
{
    auto* l = new QLabel(text, parent);
    // Left to itself QLabel guesses whether a text is rich text, so a title or heading containing
    // tags would be formatted instead of shown as written.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(strong ? QFont::DemiBold : QFont::Normal);
    l->setFont(f);
    return l;
}

QPushButton* selectButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // As the default button it is pressed by Enter in a dialog, which is why eventFilter() takes
    // Enter from a search box that submits.
    button->setDefault(true);
    // The primary colour is written into the style as text, so the button keeps the colour of the
    // moment it was made.
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:8px 18px;"
                                         "font-weight:600;}")
                              .arg(AppColors::primary().name()));
    return button;
}

} // namespace pickparts

} // namespace kit
