// CategoryEmojiPickerField: the small boxed input holding a category's emoji, with a smiling-face
// button inside it that opens the food emoji picker. Picking an emoji replaces the whole text;
// closing the picker keeps it. The field is an ordinary text input too (an emoji may be typed or
// pasted); what it holds is the emoji's text, in the caller's form field. It is not required and
// shows no label.
//
// Object names, with the field named "categoryEmoji": "categoryEmojiInput" (the line edit) and
// "categoryEmojiPicker" (the button).
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "framework/form_field.h"

#include <QtCore/QPointer>

class QLineEdit;
class QToolButton;

struct CategoryEmojiPickerOptions {
    QString name = QStringLiteral("categoryEmoji");
    QString labelText;                              // not shown; the accessible name
    QString hintText;                               // shown while empty
    qreal width = 80;                               // design length
    QMargins contentPadding{6, 18, 6, 18};          // design lengths around the text
    std::optional<kitcards::ModeColor> borderColor; // the border grey when absent
};

class CategoryEmojiPickerField : public kitcards::ThemedCard {
public:
    // `field` must outlive the widget.
    CategoryEmojiPickerField(fw::FormField& field, CategoryEmojiPickerOptions options = {}, QWidget* parent = nullptr);
    ~CategoryEmojiPickerField() override;

    QLineEdit* input() const { return m_input; }
    QToolButton* pickerButton() const { return m_picker; }
    // Opens the picker with the trimmed text and puts a chosen emoji into the field.
    void openPicker();
    // The empty error line's room under the box.
    static int errorLineHeight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void themeChanged() override;

private:
    fw::FormField& m_field;
    CategoryEmojiPickerOptions m_options;
    QLineEdit* m_input = nullptr;
    QToolButton* m_picker = nullptr;
    fw::Subscription m_binding;
};
