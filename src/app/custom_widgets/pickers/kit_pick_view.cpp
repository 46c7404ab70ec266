// kit::pick's pop-up loading its rows (a newer load supersedes an older one), showing them or the
// failure, its forms for a new record or a row's action, and the answer it gives once.
#include "app/custom_widgets/pickers/kit_pick_view.h"

#include <algorithm>

#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "framework/feedback.h"
#include "framework/list_model.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace kit::pickview {

void PickView::updateSummary()
{
    if (m_state->mode == PickMode::Single || !m_setup.countChosen) {
        m_summary->clear();
        return;
    }
    m_summary->setText(QString::number(m_state->chosen.size()) + QStringLiteral(" selected"));
}

void PickView::reload(bool refreshing, bool typed)
{
    if (!m_setup.load)
        return;
    closeQuantityEditor();
    const uint64_t ticket = ++m_ticket;
    m_loading = true;
    m_searchBox->setLoading(true);
    m_select->setVisible(false);
    m_body->setCurrentWidget(m_loadingView);
    const bool sendSearch = m_setup.searchOnServer || (refreshing && m_setup.refreshSendsSearch);
    const QString search = sendSearch ? m_search->text().trimmed() : QString();
    m_rowsAnswerSearch = !m_setup.searchOnServer && !search.isEmpty();
    fw::spawn(loadRows(ticket, search, m_tab, typed), QStringLiteral("kit.pick.load"));
}

QCoro::Task<> PickView::loadRows(uint64_t ticket, QString search, QString tab, bool typed)
{
    QPointer<PickView> self(this);
    const auto load = m_setup.load; // kept in this frame, should the picker close meanwhile
    auto loading = load(search, tab);
    PickLoad loaded = co_await std::move(loading);
    if (!self || ticket != m_ticket)
        co_return; // closed, or a newer load is on its way
    if (!loaded.error && loaded.tabs && takeTabs(std::move(*loaded.tabs)))
        co_return; // the tab shown went: the first tab's own load follows
    m_loading = false;
    m_searchBox->setLoading(false);
    m_select->setVisible(true);
    // A failure is said in its toast; the list keeps what it showed ("No Record Found" when
    // nothing was listed yet).
    if (loaded.error && m_setup.quietTypedSearch) {
        // Nothing stands for the search any more: the list is empty, said only when asked for.
        m_rows.clear();
        if (!typed && !loaded.error->isEmpty())
            fw::toastError(*loaded.error);
    } else if (loaded.error) {
        // What stays shown is the earlier load, narrowed as before.
        m_rowsAnswerSearch = false;
        fw::toastError(*loaded.error);
    } else {
        m_rows = std::move(loaded.rows);
    }
    showRows();
    // The owner may offer the add-new entry by what its load decided.
    showAddNew();
}

void PickView::showRows()
{
    if (m_loading)
        return;
    closeQuantityEditor();
    const QString typed = m_setup.searchOnServer || m_rowsAnswerSearch ? QString() : m_search->text();
    const QString query = typed.trimmed().toLower();
    std::vector<ChoiceRow> shown;
    for (const ChoiceRow& row : m_rows) {
        const bool hit = m_setup.matches
            ? m_setup.matches(row, typed)
            : query.isEmpty() || row.title.toLower().contains(query) || row.subtitle.toLower().contains(query);
        if (hit)
            shown.push_back(row);
    }
    const bool any = !shown.empty();
    if (m_setup.cardGrid)
        shown = withHeadings(std::move(shown));
    m_model->assignKeyed(std::move(shown), [](const ChoiceRow& r) { return r.key; });
    if (!any && m_emptyLine) {
        m_emptyLine->setText(m_setup.emptyLine(m_search->text().trimmed()));
        m_body->setCurrentWidget(m_emptyLine);
    } else if (!any) {
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_list);
    }
    updateSummary();
}

void PickView::redrawRows()
{
    // A load on its way brings its own rows, drawn as they are then.
    if (!m_setup.restyle || m_loading)
        return;
    for (ChoiceRow& row : m_rows)
        row = m_setup.restyle(row);
    showRows();
}

std::vector<ChoiceRow> PickView::withHeadings(std::vector<ChoiceRow> cards)
{
    std::vector<ChoiceRow> out;
    out.reserve(cards.size() + 4);
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i == 0 || cards[i].group != out.back().group) {
            ChoiceRow heading;
            heading.key = QStringLiteral("\x01heading:") + QString::number(i) + cards[i].group;
            heading.title = cards[i].group;
            heading.group = cards[i].group;
            heading.heading = true;
            heading.enabled = false;
            out.push_back(std::move(heading));
        }
        out.push_back(std::move(cards[i]));
    }
    return out;
}

void PickView::finish(std::optional<PickChoice> choice)
{
    if (!m_finish)
        return;
    const Finish done = std::exchange(m_finish, {});
    done(std::move(choice));
}

void PickView::openForm(FormPage& form, const QString& rowKey)
{
    if (!form.page)
        return;
    closeQuantityEditor();
    m_openForm = &form;
    m_formKey = rowKey;
    const QMap<QString, QString> values = !rowKey.isEmpty() && m_setup.rowAction && m_setup.rowAction->values
        ? m_setup.rowAction->values(rowKey)
        : QMap<QString, QString>();
    const bool keeps = &form == &m_addForm && m_setup.addNew && m_setup.addNew->keepsTyped;
    if (!keeps)
        for (auto& [field, edit] : form.fields)
            edit->setText(values.value(field.key));
    form.error->clear();
    if (form.subtitle) {
        const QString subtitle = form.subtitleOf ? form.subtitleOf(rowKey) : QString();
        form.subtitle->setText(subtitle);
        form.subtitle->setVisible(!subtitle.isEmpty());
    }
    m_pages->setCurrentWidget(form.page);
    // The first field to type in takes the focus (an emoji box is filled from its picker).
    const auto typed = std::find_if(form.fields.begin(), form.fields.end(), [](const auto& f) { return !f.first.emoji; });
    if (typed != form.fields.end())
        typed->second->setFocus();
    else if (!form.fields.empty())
        form.fields.front().second->setFocus();
}

QCoro::Task<> PickView::openOwnScreen()
{
    if (m_saving)
        co_return;
    QPointer<PickView> self(this);
    m_saving = true;
    const auto open = m_setup.addNew->open; // kept in this frame, should the picker close meanwhile
    auto opening = open();
    const std::optional<PickCreated> created = co_await std::move(opening);
    if (!self)
        co_return;
    m_saving = false;
    if (!created)
        co_return;
    chooseCreated(created->key);
    reload();
}

void PickView::chooseCreated(const QString& key)
{
    if (key.isEmpty())
        return;
    if (m_state->mode == PickMode::Single)
        m_state->chosen = QStringList{key};
    else if (!m_state->isChosen(key))
        m_state->chosen << key;
}

QCoro::Task<> PickView::saveForm()
{
    if (m_saving || !m_openForm)
        co_return;
    FormPage& form = *m_openForm;
    const bool editing = &form == &m_editForm;
    QMap<QString, QString> values;
    for (const auto& [field, edit] : form.fields) {
        const QString value = edit->text().trimmed();
        if (field.required && value.isEmpty()) {
            form.error->setText(field.requiredText.isEmpty() ? field.label + QStringLiteral(" is required.") : field.requiredText);
            co_return;
        }
        values.insert(field.key, value);
    }
    QPointer<PickView> self(this);
    m_saving = true;
    PickCreated created;
    if (editing) {
        const auto save = m_setup.rowAction->save;
        auto saving = save(m_formKey, values);
        created = co_await std::move(saving);
    } else {
        const auto save = m_setup.addNew->save;
        auto saving = save(values);
        created = co_await std::move(saving);
    }
    if (!self)
        co_return;
    m_saving = false;
    if (!created.error.isEmpty()) {
        form.error->setText(created.error);
        co_return;
    }
    m_pages->setCurrentIndex(0);
    m_openForm = nullptr;
    // What the add form kept is spent once a save went through.
    if (m_setup.addNew && m_setup.addNew->keepsTyped)
        for (auto& [field, edit] : m_addForm.fields)
            edit->clear();
    if (!created.key.isEmpty() && m_state->mode != PickMode::TypedQuantity)
        chooseCreated(created.key);
    reload();
}

} // namespace kit::pickview
