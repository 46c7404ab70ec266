// The dark panel of the inactive-business notice and block page: a red "block" badge, an
// "INACTIVE" pill, the title and the business name, tiles for the reason and the time the
// business was marked inactive, a note (the countdown or the block note) and the actions
// (sign out, and switching to another business when that is allowed).
//
// Its colours are its own dark ones whatever the theme; only the business name and the primary
// button take the program's primary colour, read when painting. Texts from the server are shown
// as plain text.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
namespace dialog_parts {
class TextBlock;
}

struct InactivePanelContent {
    QString title;
    QString businessName;
    QString reason; // shown trimmed; no tile when blank
    std::optional<QDateTime> markedAt; // on the clock to show it in (the viewer's local time)
    QString note;
    QString primaryLabel;
    QString secondaryLabel;
    bool switchAllowed = false;
    std::function<void()> primaryAction;
    std::function<void()> secondaryAction; // no secondary button without one (or when switching is not allowed)
};

namespace inactive_panel {

// A full-width action of the panel: filled in the primary colour, or outlined in white.
class ActionButton : public QPushButton {
public:
    ActionButton(const QString& text, QChar glyph, bool filled, QWidget* parent = nullptr);
    bool filled() const { return m_filled; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QChar m_glyph;
    bool m_filled;
};

// "dd MMM yyyy, hh:mm AM" of the fields of `when` as given: the owner hands in the time on the
// clock it is to be read on.
QString markedAtText(const QDateTime& when);

} // namespace inactive_panel

class InactivePanel : public QWidget {
public:
    explicit InactivePanel(InactivePanelContent content, QWidget* parent = nullptr);

    const InactivePanelContent& content() const { return m_content; }
    void setNote(const QString& note);
    dialog_parts::TextBlock* noteLabel() const { return m_note; }
    // The inset of the content inside the card for a window width: 40 from 640 up, else 28 (scaled).
    static int contentInset(int windowWidth);
    // The room the panel keeps around its card for the card's shadow, on every side: a host sizes
    // the panel this much larger than the card it wants.
    static int shadowRoom();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyInset();

    InactivePanelContent m_content;
    QVBoxLayout* m_layout = nullptr;
    dialog_parts::TextBlock* m_note = nullptr;
    int m_inset = -1;
};
