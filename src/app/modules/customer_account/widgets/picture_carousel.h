// The viewer's pages side by side: each 94 per cent of the width and 80 of the height, the one on show centred at full
// size and its neighbours drawn barely smaller (1 less 0.02 for each page away, eased out), round
// at both ends. A change of page slides there in 800 milliseconds, fast out and slow in. A press
// holds the pictures (the owner pauses its paging) until it is released; a drag of a fifth of
// the width pages on or back.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

class PictureCarousel : public QWidget {
public:
    static constexpr double kPageWidth = 0.94;
    static constexpr double kPageHeight = 0.8; // of the carousel's height, centred on black
    static constexpr int kSlideMs = 800;

    struct Hooks {
        std::function<void(bool held)> held;
        std::function<void(int by)> step; // a drag asks for the page after (1) or before (-1)
    };

    // Takes the pages (one per picture); shows `current` first.
    PictureCarousel(std::vector<QWidget*> pages, int current, Hooks hooks, QWidget* parent = nullptr);

    int current() const { return m_current; }
    // The page position shown now (a whole number once a slide has ended).
    double position() const { return m_position; }
    // Slides to `index`, the short way round (forwards when both are as short).
    void showPage(int index);
    // The scale a page `distance` pages from the centre is drawn at.
    static double scaleAt(double distance);
    // The signed distance of page `index` from `position`, round the ends of `count` pages.
    static double distanceOf(int index, double position, int count);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();

    std::vector<QWidget*> m_pages;
    int m_current = 0;
    double m_position = 0;
    Hooks m_hooks;
    QVariantAnimation* m_slide = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
};
