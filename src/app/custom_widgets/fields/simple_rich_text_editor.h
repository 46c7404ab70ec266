// SimpleRichTextEditor: a multi-line text input with a toolbar of four buttons that type a small
// tag set into the text: Bold ("<b>" … "</b>"), Italic ("<i>" … "</i>"), Underline ("<u>" …
// "</u>") and Line break ("<br/>"). A button wraps the selection (or puts the pair at the cursor)
// and leaves the cursor after the closing tag. The text lives in the owner's form field; the
// editor owns nothing. Object names <name>, <name>Input, <name>Bold, <name>Italic,
// <name>Underline, <name>LineBreak.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace fw {
class FormField;
}
class QPlainTextEdit;

namespace kit {

// The text with the selection [start, end) between `open` and `close`, and where the cursor goes
// (right after the closing tag). A negative bound (the input never had a cursor) changes nothing
// and gives a cursor of -1.
struct TagWrap {
    QString text;
    int cursor = -1;
};
TagWrap wrapWithTags(const QString& text, int start, int end, const QString& open, const QString& close);

class SimpleRichTextEditor : public QWidget {
public:
    SimpleRichTextEditor(fw::FormField& field, int minLines, QString hint, QString name, QWidget* parent = nullptr);
    ~SimpleRichTextEditor() override;

    QPlainTextEdit* input() const { return m_input; }
    // What a toolbar button does.
    void wrap(const QString& open, const QString& close);

private:
    void restyle();

    fw::FormField& m_field;
    QPlainTextEdit* m_input = nullptr;
    QWidget* m_toolbar = nullptr;
    struct Bindings;
    Bindings* m_bindings = nullptr;
};

} // namespace kit
