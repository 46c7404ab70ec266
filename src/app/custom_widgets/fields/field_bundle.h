// FieldBundle: the text model and form key of one input field built in code. Each field gets a
// fresh bundle and owns it; two fields never share one, so moving a bundle hands the field over.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace fw {
class FormField;
}

namespace kit {

struct FieldBundle {
    FieldBundle();
    ~FieldBundle();
    FieldBundle(FieldBundle&&) noexcept;
    FieldBundle& operator=(FieldBundle&&) noexcept;
    FieldBundle(const FieldBundle&) = delete;
    FieldBundle& operator=(const FieldBundle&) = delete;

    // The field's text model.
    fw::FormField& controller() const { return *m_controller; }
    // The key under which the field's form state is found; unique in the process.
    const QString& refKey() const { return m_refKey; }
    // The current text.
    QString value() const;

private:
    std::unique_ptr<fw::FormField> m_controller;
    QString m_refKey;
};

} // namespace kit
