/*
 * Runs validation, submission and saving over a form's fields, kept in the order they were added.
 * Each member pairs a raw field pointer with that field's alive flag, and the flag is asked before
 * the pointer is used. Verdicts are reached at once, while errors and focus wait for an afterFrame
 * callback, which first checks m_alive because the group may be gone by then. Key presses and
 * edits come in through the subscriptions made by add().
 */
#include "framework/form_group.h"

#include "framework/async.h"

#include <algorithm>

namespace fw {

// Held by unique_ptr so its address survives growth of m_members: the subscriptions, m_shownWhen
// and the pending recheck all keep raw Member pointers.
struct FormGroup::Member {
    FormField* field = nullptr;
    std::weak_ptr<const bool> alive;
    // Empty for a field added by reference. Declared before the subscriptions, so they are
    // destroyed while an owned field still exists.
    std::shared_ptr<FormField> owned;
    Subscription enter;
    Subscription edits;
    bool recheckPending = false;

    FormField* live() const
    {
        auto flag = alive.lock();
        return flag && *flag ? field : nullptr;
    }
};

FormGroup::FormGroup() = default;

FormGroup::~FormGroup()
{
    *m_alive = false;
}

FormField& FormGroup::add(FormField& field)
{
    auto member = std::make_unique<Member>();
    Member* m = member.get();
    m->field = &field;
    m->alive = field.aliveToken();
    m->enter = field.onSubmitted([this, m] { onEnter(m->field); });
    m->edits = field.text.subscribe([this, m](const QString&) {
        if (FormField* f = m->live(); f && !f->error.value().isEmpty())
            recheckLater(f);
        if (!m_shownWhen.empty())
            updateVisibility();
    });
    m_members.push_back(std::move(member));
    return field;
}

FormField& FormGroup::add(std::shared_ptr<FormField> field)
{
    FormField& added = add(*field);
    // add(*field) has just pushed this field's member, so back() is the one to own it.
    m_members.back()->owned = std::move(field);
    return added;
}

std::vector<FormField*> FormGroup::fields() const
{
    std::vector<FormField*> out;
    for (const auto& m : m_members)
        if (FormField* f = m->live())
            out.push_back(f);
    return out;
}

bool FormGroup::isValid() const
{
    for (FormField* f : fields())
        if (f->visible.value() && !f->isValid())
            return false;
    return true;
}

void FormGroup::clearErrors()
{
    for (FormField* f : fields())
        f->clearError();
}

bool FormGroup::validateAll()
{
    struct Verdict {
        FormField* field;
        std::weak_ptr<const bool> alive;
        QString error;
    };
    std::vector<Verdict> verdicts;
    bool passed = true;
    for (const auto& m : m_members) {
        if (FormField* f = m->live()) {
            // A hidden field gets an empty verdict: it cannot fail the form, and storing it wipes
            // an earlier error.
            verdicts.push_back({f, m->alive, f->visible.value() ? f->check() : QString()});
            passed = passed && verdicts.back().error.isEmpty();
        }
    }
    std::weak_ptr<bool> group = m_alive;
    afterFrame(nullptr, [group, verdicts = std::move(verdicts)] {
        if (group.expired())
            return;
        FormField* firstFailed = nullptr;
        for (const Verdict& v : verdicts) {
            auto flag = v.alive.lock();
            if (!flag || !*flag)
                continue;
            v.field->error.set(v.error);
            if (!firstFailed && !v.error.isEmpty() && v.field->enabled.value() && v.field->visible.value()
                && v.field->hasWidget())
                firstFailed = v.field;
        }
        // Focus moves only after the loop, when all the errors are stored.
        if (firstFailed)
            firstFailed->requestFocus();
    });
    return passed;
}

bool FormGroup::submit()
{
    if (!validateAll())
        return false;
    // The action may close the form and destroy this group: nothing of it is touched after.
    if (m_onSubmit) {
        // The local copy keeps the callable alive if running it destroys the group and m_onSubmit
        // with it.
        auto action = m_onSubmit;
        action();
    }
    return true;
}

QCoro::Task<SaveResult> FormGroup::save()
{
    if (saving.value())
        co_return SaveResult::refused({});
    if (!validateAll())
        co_return SaveResult{SaveOutcome::Invalid, {}, nullptr};
    if (!m_onSave)
        co_return SaveResult::saved();
    std::weak_ptr<bool> group = m_alive;
    saving.set(true);
    // Copied into the coroutine frame, so the callable and its captures outlive the group while
    // the save is awaited.
    const SaveAction action = m_onSave;
    auto running = action();
    SaveResult result = co_await std::move(running);
    if (group.expired())
        co_return result; // the form closed while it saved
    saving.set(false);
    if (result.outcome == SaveOutcome::Refused && result.field) {
        // Only a field still in the group is touched: the answer may name one that went.
        const auto live = fields();
        // Compares addresses only, so a pointer to a destroyed field is never dereferenced.
        if (std::find(live.begin(), live.end(), result.field) != live.end()) {
            result.field->error.set(result.message);
            if (result.field->hasWidget())
                result.field->requestFocus();
        } else {
            result.field = nullptr;
        }
    }
    co_return result;
}

void FormGroup::showWhen(FormField& field, std::function<bool()> predicate)
{
    for (const auto& m : m_members)
        if (m->live() == &field) {
            m_shownWhen.emplace_back(m.get(), std::move(predicate));
            updateVisibility();
            return;
        }
}

void FormGroup::updateVisibility()
{
    // Every rule runs, since an edit in one field can change the answer for another. If a field
    // has two rules, the later one decides.
    for (const auto& [member, predicate] : m_shownWhen)
        if (FormField* f = member->live()) {
            const bool shown = predicate();
            f->visible.set(shown);
            if (!shown)
                f->clearError();
        }
}

void FormGroup::onEnter(const FormField* from)
{
    size_t i = 0;
    while (i < m_members.size() && m_members[i]->live() != from)
        ++i;
    if (i == m_members.size())
        return;
    // Of four fields where the second is disabled and the third has no widget, Enter in the first
    // focuses the fourth; Enter in the fourth finds no successor and submits.
    for (size_t next = i + 1; next < m_members.size(); ++next) {
        FormField* f = m_members[next]->live();
        if (f && f->enabled.value() && f->visible.value() && f->hasWidget()) {
            f->requestFocus();
            return;
        }
    }
    submit();
}

void FormGroup::recheckLater(FormField* field)
{
    Member* member = nullptr;
    for (const auto& m : m_members)
        if (m->live() == field)
            member = m.get();
    // Several edits before the callback runs share one recheck.
    if (!member || member->recheckPending)
        return;
    member->recheckPending = true;
    std::weak_ptr<bool> group = m_alive;
    afterFrame(nullptr, [group, member] {
        if (group.expired())
            return;
        // Cleared before validating, so a later edit can schedule another recheck.
        member->recheckPending = false;
        if (FormField* f = member->live())
            f->validate();
    });
}

} // namespace fw
