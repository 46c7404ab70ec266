#include "framework/form_group.h"

#include "framework/async.h"

namespace fw {

struct FormGroup::Member {
    FormField* field = nullptr;
    std::weak_ptr<const bool> alive;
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
    });
    m_members.push_back(std::move(member));
    return field;
}

FormField& FormGroup::add(std::shared_ptr<FormField> field)
{
    FormField& added = add(*field);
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
        if (!f->isValid())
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
            verdicts.push_back({f, m->alive, f->check()});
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
            if (!firstFailed && !v.error.isEmpty() && v.field->enabled.value() && v.field->hasWidget())
                firstFailed = v.field;
        }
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
        auto action = m_onSubmit;
        action();
    }
    return true;
}

void FormGroup::onEnter(const FormField* from)
{
    size_t i = 0;
    while (i < m_members.size() && m_members[i]->live() != from)
        ++i;
    if (i == m_members.size())
        return;
    for (size_t next = i + 1; next < m_members.size(); ++next) {
        FormField* f = m_members[next]->live();
        if (f && f->enabled.value() && f->hasWidget()) {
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
    if (!member || member->recheckPending)
        return;
    member->recheckPending = true;
    std::weak_ptr<bool> group = m_alive;
    afterFrame(nullptr, [group, member] {
        if (group.expired())
            return;
        member->recheckPending = false;
        if (FormField* f = member->live())
            f->validate();
    });
}

} // namespace fw
