// The picker's pop-up (kit::pick): its state and its view. The view is built and answers taps in
// kit_pick.cpp; it loads, shows and saves in kit_pick_view.cpp. For the picker's own files.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/async.h"
#include "framework/form_field.h"

#include <QtCore/QMap>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTabBar;
class CustomNoRecord;

namespace kit {
class CustomSearchField;
}

namespace fw {
template <typename T>
class ListModel;
}

namespace kit::pickview {

struct PickState {
    PickMode mode = PickMode::Single;
    QStringList chosen; // in the order chosen
    // Counted quantities; in TypedQuantity mode what each box holds (a key without a box value
    // is absent, a box at 0 is kept as 0 and chosen only from 1 up).
    QMap<QString, int64_t> quantities;
    QString quantityHint;
    bool oneLineRows = false;                 // PickSetup::oneLineRows
    bool unfilledRows = false;                // PickSetup::unfilledRows
    std::optional<MaterialIcon> actionIcon;   // PickRowAction::icon
    bool isChosen(const QString& key) const { return chosen.contains(key); }
};

class PickView final : public QWidget {
public:
    using Finish = std::function<void(std::optional<PickChoice>)>;
    PickView(PickSetup setup, Finish onFinish);

private:
    // One of the small forms the pop-up shows instead of its list: the add-new form or the form of
    // a row's action.
    struct FormPage {
        QWidget* page = nullptr;
        QLabel* error = nullptr;
        QLabel* subtitle = nullptr;                           // under the heading; sheets only
        std::function<QString(const QString& rowKey)> subtitleOf; // its text as the form opens
        std::vector<std::pair<PickFormField, QLineEdit*>> fields;
    };

    QWidget* buildListPage();

    // The tab bar over the current tab set, the current tab highlighted; hidden without tabs.
    void fillTabs();

    // A load brought the tab set as it is now: the current tab stays when it is still offered;
    // otherwise the first is shown, loaded afresh. True when that second load was started.
    bool takeTabs(std::vector<PickTab> tabs);
    void showAddNew();
    FormPage buildFormPage(const QString& title, const std::vector<PickFormField>& fields,
                           std::function<QString(const QString& rowKey)> subtitleOf);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A tap on a row; in quantity mode a tap on "−" or "+" of a chosen row changes its quantity,
    // in typed mode it opens the row's box; a tap on the row's action opens its form.
    void tap(const ChoiceRow& row, QPoint at, QRect rect);
    void openQuantityEditor(const QString& key, QRect box);

    // What the box keeps of the typed text (the owner's filter, else its digits) becomes the row's
    // quantity; an empty box is none, and 1 or more makes the row part of the choice.
    void typeQuantity(const QString& typed);
    void closeQuantityEditor();
    void updateSummary();
    // `refreshing`: asked for by Refresh (which may send the search, refreshSendsSearch); `typed`:
    // started by typing in the search (quietTypedSearch).
    void reload(bool refreshing = false, bool typed = false);
    QCoro::Task<> loadRows(uint64_t ticket, QString search, QString tab, bool typed);
    void showRows();
    // The listed rows as the owner now shows them, the choice and the search kept.
    void redrawRows();

    // The card grid's rows: each group's heading before its first card.
    static std::vector<ChoiceRow> withHeadings(std::vector<ChoiceRow> cards);
    QCoro::Task<> select();

    // Answers once: a second press while the owner closes the picker answers nothing more.
    void finish(std::optional<PickChoice> choice);

    // The form, empty for a new record or filled with the row's values for its action.
    void openForm(FormPage& form, const QString& rowKey);
    QCoro::Task<> openOwnScreen();

    // A save that names no row leaves the choice as it was.
    void chooseCreated(const QString& key);
    QCoro::Task<> saveForm();

    PickSetup m_setup;
    Finish m_finish;
    std::shared_ptr<PickState> m_state;
    fw::Debouncer m_searchDelay;
    QString m_tab;
    std::vector<PickTab> m_tabSet;
    bool m_fillingTabs = false;
    std::vector<ChoiceRow> m_rows;
    uint64_t m_ticket = 0;
    bool m_loading = false;
    // The rows shown are a server's answer to the search typed: not narrowed again by it.
    bool m_rowsAnswerSearch = false;
    bool m_confirming = false;
    bool m_saving = false;
    QStackedWidget* m_pages = nullptr;
    QStackedWidget* m_body = nullptr;
    fw::FormField m_searchText;
    CustomSearchField* m_searchBox = nullptr;
    QLineEdit* m_search = nullptr; // the box's own input
    QPushButton* m_add = nullptr;
    QTabBar* m_tabs = nullptr;
    QListView* m_list = nullptr;
    fw::ListModel<ChoiceRow>* m_model = nullptr;
    QLineEdit* m_quantityEditor = nullptr;
    QString m_typingKey;
    CustomNoRecord* m_empty = nullptr;
    QLabel* m_emptyLine = nullptr; // PickSetup::emptyLine
    QWidget* m_loadingView = nullptr; // shown in the list's place while rows load
    QLabel* m_summary = nullptr;
    QPushButton* m_select = nullptr;
    FormPage m_addForm;
    FormPage m_editForm;
    FormPage* m_openForm = nullptr;
    QString m_formKey;
};

} // namespace kit::pickview
