// CollapsingHeader: a page's head that stands `expanded` high over a list and folds to its
// toolbar's height as the list scrolls. The toolbar stays across the top; the ground below it (a
// picture under a veil, and what is laid on them) moves up with the list and is clipped under
// the toolbar, as a collapsing app bar does.
//
// The head and the list share one scroll: scrolled down, the head folds first and the list moves
// only once the head is down to its toolbar; scrolled up, the list comes back to its top before
// the head opens again. So what lies in the list moves exactly as far as the wheel or the drag
// asks, never twice as far while the head folds above it.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QAbstractScrollArea;

class CollapsingHeader : public QWidget {
public:
    CollapsingHeader(int expanded, int collapsed, QWidget* parent = nullptr);

    // Across the top, `collapsed` high, over everything else.
    QWidget* toolbar() const { return m_toolbar; }
    // The whole expanded area, behind the toolbar: the screen lays its facts on it.
    QWidget* ground() const { return m_ground; }
    // The picture that fills the ground under the veil (none: the ground's colour shows).
    void setPicture(QWidget* picture);
    // The colour under everything, and the veil over the picture (transparent: none).
    void setColours(const QColor& ground, const QColor& veil);
    // Takes `list`'s scroll first: the wheel over the list and any other scroll of it down fold
    // the head until it is collapsed, the rest scrolls the list; the wheel up at the list's top
    // opens the head again.
    void follow(QAbstractScrollArea* list);
    // Folds by `scrolled` pixels: `expanded` at 0, never below `collapsed`.
    void setScrolled(int scrolled);
    // How far the head has folded (0 to expanded − collapsed).
    int folded() const { return m_expanded - height(); }
    // Scrolls the head and the followed list together by `pixels` (down when positive): the head
    // takes what it can fold or open, the list the rest.
    void scrollBy(int pixels);

    int expandedHeight() const { return m_expanded; }
    int collapsedHeight() const { return m_collapsed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void listScrolled(int value);

    int m_expanded;
    int m_collapsed;
    QWidget* m_toolbar;
    QWidget* m_ground;
    QWidget* m_veil;
    QWidget* m_picture = nullptr;
    QColor m_groundColour;
    QAbstractScrollArea* m_list = nullptr;
    int m_listValue = 0;    // the list's scroll when last seen
    bool m_moving = false;  // the head itself sets the list's scroll
};
