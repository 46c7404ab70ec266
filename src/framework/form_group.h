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
//
// Enter in a bound field moves the focus to the next enabled field that has a widget; in the
// last such field it submits. Once a field shows an error, each edit of it judges it again
// after the frame, so the error goes as soon as the text is right (and changes with it); a
// field without an error is left alone while the user types.
#pragma once

#include "framework/form_field.h"

#include <functional>
#include <memory>
#include <vector>

namespace fw {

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

private:
    struct Member;
    void onEnter(const FormField* from);
    void recheckLater(FormField* field);

    std::vector<std::unique_ptr<Member>> m_members;
    std::function<void()> m_onSubmit;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace fw
