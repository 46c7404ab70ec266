// CustomSearchField: the search box at the top of list screens. A plain text input (not a form
// field with validation) with a search icon before it and, after it, an optional busy indicator
// and a clear button that is always there. It delays and filters nothing itself: every edit goes
// straight to onChanged, and the caller decides when to search (a debouncer of its own, its own
// request counter). Clearing empties the caller's text and then calls onChanged with "", since a
// change made from code is not an edit.
//
// The text lives in the caller's fw::FormField. When that field is gone (the screen released it
// while this box was still shown) the box shows only its empty frame and the clear button does
// nothing but log a line.
//
// Object names, with the box named "search": "searchInput" (unless named otherwise), "searchClear",
// "searchBusy".
#pragma once

#include "framework/form_field.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QToolButton;

namespace kit {

struct SearchFieldOptions {
    QString name = QStringLiteral("search");
    QString inputName; // the input's object name; "<name>Input" when empty
    QString hintText;
    std::function<void(const QString&)> onChanged;
    bool isLoading = false;
    std::optional<qreal> height;       // design length; 52 when absent
    std::optional<qreal> borderRadius; // design length; 12 when absent
    // The search glyph before the text and the clear button after it (a box whose search is a
    // button of its own beside it has neither).
    bool searchGlyph = true;
    bool clearButton = true;
};

class CustomSearchField : public QWidget {
public:
    // `text` may be null (an already released text: the empty box).
    CustomSearchField(fw::FormField* text, SearchFieldOptions options, QWidget* parent = nullptr);
    ~CustomSearchField() override;

    void setLoading(bool loading);
    bool isLoading() const { return m_options.isLoading; }
    // Whether the caller's text is still there (else only the empty box shows).
    bool isTextUsable() const;

    QLineEdit* input() const { return m_input; }
    // The hint painted while the text is empty.
    const QString& hintText() const { return m_options.hintText; }
    // The slot after the text: the busy indicator (when loading) and the clear button.
    QWidget* suffix() const { return m_suffix; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class BusyIndicator;
    void clear();
    void restyle();
    void layoutParts();
    qreal boxHeight() const;

    fw::FormField* m_field = nullptr;
    std::weak_ptr<const bool> m_alive;
    SearchFieldOptions m_options;
    QLineEdit* m_input = nullptr;
    QWidget* m_suffix = nullptr;
    BusyIndicator* m_busy = nullptr;
    QToolButton* m_clear = nullptr;
    std::vector<fw::Subscription> m_subscriptions;
};

} // namespace kit
