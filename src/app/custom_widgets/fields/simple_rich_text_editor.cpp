/*
 * Builds a toolbar above a plain text editor and styles the two as one box. A button press reaches
 * wrap(), which takes the editor's text and selection, has wrapWithTags() compute the new text and
 * cursor position, writes the text to the form field and then restores cursor and focus. The field
 * is held by reference and used on each press, so it must outlive the widget. Colours are read
 * again in restyle(), which runs once at construction and again through the dark-mode
 * subscription.
 */
#include "app/custom_widgets/fields/simple_rich_text_editor.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/form_bindings.h"
#include "framework/form_field.h"
#include "framework/subscription.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextCursor>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kit {

// Works on plain values, without a widget. With "hello world", bounds 6 and 11 and the bold pair,
// the fragment is 3 + 5 + 4 = 12 characters long, so the result is "hello <b>world</b>" with the
// cursor at 6 + 12 = 18.
TagWrap wrapWithTags(const QString& text, int start, int end, const QString& open, const QString& close)
{
    if (start < 0 || end < 0)
        return {text, -1};
    // Reversed bounds are put in order and both are cut to the text's length, so a position past
    // the end appends the tags. Equal bounds replace nothing and insert the bare pair.
    const int from = std::min<int>(std::min(start, end), int(text.size()));
    const int to = std::min<int>(std::max(start, end), int(text.size()));
    const QString fragment = open + text.mid(from, to - from) + close;
    QString out = text;
    out.replace(from, to - from, fragment);
    return {out, from + int(fragment.size())};
}

struct SimpleRichTextEditor::Bindings {
    fw::SubscriptionBag bag;
};

namespace rich_text_editor {

// The input remembers whether it ever had the cursor: before that a toolbar press has no
// selection to act on.
class Input : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool everFocused = false;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        everFocused = true;
        QPlainTextEdit::focusInEvent(event);
    }
};

} // namespace rich_text_editor

SimpleRichTextEditor::SimpleRichTextEditor(fw::FormField& field, int minLines, QString hint, QString name, QWidget* parent)
    : QWidget(parent), m_field(field), m_bindings(new Bindings)
{
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(name + QStringLiteral("Toolbar"));
    // Lets a plain QWidget paint the background and border that restyle() sets in its style sheet.
    m_toolbar->setAttribute(Qt::WA_StyledBackground, true);
    auto* tools = new QHBoxLayout(m_toolbar);
    tools->setContentsMargins(theme::space::s, theme::space::xs, theme::space::s, theme::space::xs);
    tools->setSpacing(theme::space::xs);
    struct Tool {
        const char* suffix;
        const char* glyph;
        const char* tip;
        const char* open;
        const char* close;
    };
    static const Tool kTools[] = {{"Bold", "B", "Bold", "<b>", "</b>"},
                                  {"Italic", "I", "Italic", "<i>", "</i>"},
                                  {"Underline", "U", "Underline", "<u>", "</u>"},
                                  {"LineBreak", "↵", "Line break", "<br/>", ""}};
    for (const Tool& t : kTools) {
        auto* button = new QToolButton(m_toolbar);
        button->setObjectName(name + QString::fromLatin1(t.suffix));
        button->setText(QString::fromUtf8(t.glyph));
        button->setToolTip(QString::fromLatin1(t.tip));
        button->setAccessibleName(QString::fromLatin1(t.tip));
        button->setCursor(Qt::PointingHandCursor);
        QFont f = button->font();
        f.setBold(QByteArray(t.suffix) == "Bold");
        f.setItalic(QByteArray(t.suffix) == "Italic");
        f.setUnderline(QByteArray(t.suffix) == "Underline");
        button->setFont(f);
        // The tags are captured by value as QStrings, so the handler does not depend on the loop
        // variable.
        connect(button, &QToolButton::clicked, this,
                [this, open = QString::fromLatin1(t.open), close = QString::fromLatin1(t.close)] { wrap(open, close); });
        tools->addWidget(button);
    }
    tools->addStretch(1);
    column->addWidget(m_toolbar);

    auto* input = new rich_text_editor::Input(this);
    m_input = input;
    m_input->setObjectName(name + QStringLiteral("Input"));
    m_input->setPlaceholderText(hint);
    // Tab moves on to the next widget instead of typing a tab character into the text.
    m_input->setTabChangesFocus(true);
    const int line = QFontMetrics(m_input->font()).lineSpacing();
    // A minLines of zero or less still gives the height of one line.
    m_input->setMinimumHeight(line * std::max(minLines, 1) + 2 * theme::space::l);
    m_input->setMaximumHeight(line * 12 + 2 * theme::space::l);
    column->addWidget(m_input);
    m_bindings->bag += fw::bindMultiLine(field, m_input);
    m_bindings->bag += ThemeState::instance().isDark().subscribe([this](const bool&) { restyle(); });
    // Must come after both child widgets exist, since restyle() uses them unchecked.
    restyle();
}

SimpleRichTextEditor::~SimpleRichTextEditor()
{
    // Runs before the QWidget base deletes the children, so the bindings go while the input still
    // exists.
    delete m_bindings;
}

void SimpleRichTextEditor::wrap(const QString& open, const QString& close)
{
    // The cast holds because the constructor makes m_input an Input and nothing reassigns it.
    auto* input = static_cast<rich_text_editor::Input*>(m_input);
    QTextCursor cursor = m_input->textCursor();
    // Without a selection both ends equal the cursor position, so the tags go in there.
    const int start = input->everFocused ? cursor.selectionStart() : -1;
    const int end = input->everFocused ? cursor.selectionEnd() : -1;
    const TagWrap wrapped = wrapWithTags(m_input->toPlainText(), start, end, open, close);
    if (wrapped.cursor < 0)
        return;
    m_field.input(wrapped.text);
    // Skipped when the field's binding has already updated the editor, as setPlainText() also
    // clears the undo history.
    if (m_input->toPlainText() != wrapped.text)
        m_input->setPlainText(wrapped.text);
    // Fetched afresh because replacing the text moves the editor's cursor.
    cursor = m_input->textCursor();
    cursor.setPosition(std::min<int>(wrapped.cursor, int(wrapped.text.size())));
    m_input->setTextCursor(cursor);
    m_input->setFocus();
}

void SimpleRichTextEditor::restyle()
{
    const QString border = formBorder().now().name(QColor::HexArgb);
    const QString surface = formSurface().now().name(QColor::HexArgb);
    const QString ink = formInk().now().name(QColor::HexArgb);
    const QString primary = AppColors::primary().name(QColor::HexArgb);
    // Each arg() call fills the lowest-numbered markers left, so the order of the calls must
    // follow %1 to %6. The toolbar has no bottom border: the input's top border serves as the
    // dividing line.
    m_toolbar->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border: 1px solid %3; border-bottom: none; "
                                            "border-top-left-radius: %4px; border-top-right-radius: %4px; }"
                                            "QToolButton { color: %5; background: transparent; border: none; padding: 2px 8px; }"
                                            "QToolButton:hover { color: %6; }")
                                 .arg(m_toolbar->objectName(), surface, border)
                                 .arg(theme::radius::button)
                                 .arg(ink, primary));
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                                          "border-bottom-left-radius: %4px; border-bottom-right-radius: %4px; padding: %5px; "
                                          "font-size: 14px; }"
                                          "QPlainTextEdit:focus { border: 1.5px solid %6; }")
                               .arg(surface, ink, border)
                               .arg(theme::radius::button)
                               .arg(theme::space::m)
                               .arg(primary));
}

} // namespace kit
