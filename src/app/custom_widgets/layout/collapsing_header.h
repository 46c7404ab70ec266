// CollapsingHeader: a page's head that stands `expanded` high over a list and folds to its
// toolbar's height as the list scrolls. The toolbar stays across the top; the ground below it (a
// picture under a veil, and what is laid on them) moves up with the list and is clipped under
// the toolbar, as a collapsing app bar does.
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
    // Folds by how far `list` is scrolled: `expanded` at the top, never below `collapsed`.
    void follow(QAbstractScrollArea* list);
    // Folds by `scrolled` pixels.
    void setScrolled(int scrolled);

    int expandedHeight() const { return m_expanded; }
    int collapsedHeight() const { return m_collapsed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    int m_expanded;
    int m_collapsed;
    QWidget* m_toolbar;
    QWidget* m_ground;
    QWidget* m_veil;
    QWidget* m_picture = nullptr;
    QColor m_groundColour;
};
