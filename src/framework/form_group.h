// FormGroup: the fields of one form, in order, with the form's submit action. Like its fields it
// lives in a controller, apart from any widget.
//
//   add(field)       appends a field (its order is the order Enter walks). A field added by
//                    reference may be destroyed before the group: it is then skipped. Adding a
//                    shared field keeps it alive with the group.
//   validateAll()    judges every field (disabled ones too) now and returns whether all passed.
//                    After the current event has been handled, the error texts are stored in the
//                    fields and the first failing field that can take the focus (enabled, with a
//                    widget) asks for it: errors appear after the frame, never in the middle of
//                    the key press that submitted the form.
//   submit()         validateAll(), then the submit action when every field passed.
//   save()           the same for a save that takes time and can fail: validateAll(), then the
//                    save action, answering what came of it (SaveOutcome). While it runs,
//                    `saving` is true and another save() is refused without running it. A
//                    refusal that names one of the group's fields shows its message under that
//                    field and gives it the focus.
//   showWhen(f, p)   shows `f` only while `p` holds, judged again after every edit of the
//                    group's fields; a hidden field is neither judged nor walked by Enter.
//
// Enter in a bound field moves the focus to the next enabled field that has a widget; in the
// last such field it submits. Once a field shows an error, each edit of it judges it again
// after the frame, so the error goes as soon as the text is right (and changes with it); a
// field without an error is left alone while the user types.
#pragma once

#include "framework/form_field.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace fw {

enum class SaveOutcome {
    Saved,   // the save action kept the record
    Invalid, // a field failed its rules: nothing was sent
    Refused, // the other side turned the record down (a taken name, a wrong PIN)
    Failed,  // it could not be kept (no connection, a server fault)
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    QString message;            // Refused / Failed: what to tell the person
    FormField* field = nullptr; // Refused: the field the refusal is about, when it is one

    static SaveResult saved() { return {}; }
    static SaveResult refused(QString message, FormField* field = nullptr)
    {
        return {SaveOutcome::Refused, std::move(message), field};
    }
    static SaveResult failed(QString message) { return {SaveOutcome::Failed, std::move(message), nullptr}; }
    bool isSaved() const { return outcome == SaveOutcome::Saved; }
};

class FormGroup {
public:
    FormGroup();
    ~FormGroup();
    FormGroup(const FormGroup&) = delete;
    FormGroup& operator=(const FormGroup&) = delete;

    FormField& add(FormField& field);
    FormField& add(std::shared_ptr<FormField> field);

    // The live fields, in order.
    std::vector<FormField*> fields() const;

    bool validateAll();
    // Whether every field passes, touching nothing.
    bool isValid() const;
    void clearErrors();

    void setOnSubmit(std::function<void()> action) { m_onSubmit = std::move(action); }
    // Returns whether the form passed (and so whether the action ran).
    bool submit();

    // The save action: a member coroutine of the controller, given here as a plain function.
    using SaveAction = std::function<QCoro::Task<SaveResult>()>;
    void setOnSave(SaveAction action) { m_onSave = std::move(action); }
    Rx<bool> saving{false};
    // Valid fields, then the save action (Saved when there is none). The group may be gone when
    // the action answers; the answer is still returned.
    QCoro::Task<SaveResult> save();

    void showWhen(FormField& field, std::function<bool()> predicate);
    // Judges every showWhen rule now (the group does it after each edit).
    void updateVisibility();

private:
    struct Member;
    void onEnter(const FormField* from);
    void recheckLater(FormField* field);

    std::vector<std::unique_ptr<Member>> m_members;
    std::function<void()> m_onSubmit;
    SaveAction m_onSave;
    std::vector<std::pair<Member*, std::function<bool()>>> m_shownWhen;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The settings variant of a form: the record as applied and an edited copy the form changes.
// apply() keeps the copy (the owner saves it first), cancel() brings the copy back to what was
// applied, and `dirty` says whether they differ, so Apply and Cancel show only when they would
// do something.
template <typename T>
class EditedCopy {
public:
    explicit EditedCopy(T applied = {}) : m_applied(applied), edited(std::move(applied))
    {
        m_watch = edited.subscribe([this](const T&) { dirty.set(!(edited.value() == m_applied)); });
    }
    EditedCopy(const EditedCopy&) = delete;
    EditedCopy& operator=(const EditedCopy&) = delete;

    const T& applied() const { return m_applied; }
    // A new record from the owner (loaded again): both the applied record and the copy.
    void reset(T record)
    {
        m_applied = record;
        edited.set(std::move(record));
        dirty.set(false);
    }
    void apply() { reset(edited.value()); }
    void cancel() { edited.set(m_applied); }
    // Changes one part of the copy: `change` gets the copy and edits it.
    template <typename F>
    void edit(F&& change)
    {
        T copy = edited.value();
        change(copy);
        edited.set(std::move(copy));
    }

private:
    T m_applied;

public:
    Rx<T> edited;
    Rx<bool> dirty{false};

private:
    Subscription m_watch;
};

} // namespace fw
