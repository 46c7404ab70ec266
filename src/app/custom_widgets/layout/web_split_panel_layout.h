// WebSplitPanelLayout: a list panel and a detail panel side by side, becoming two steps with a bar
// at the bottom when the width it is given (unscaled) is below `narrowBreakpoint`.
//
// Wide, or without a detail panel: a row of the list (share primaryFlex), a 1-unit divider in the
// soft border colour and the detail (share secondaryFlex). Narrow: both panels kept alive in the
// same place, only the one of the current step (0 list, 1 detail) shown, and below them the step
// bar: at step 1 an outlined back button (arrow and backLabel), at step 0 a filled next button
// (manual mode only; in selection-driven mode step 0 has no bar, the page moves on by selecting).
//
// Steps change:
//   - by the buttons: next → 1; back → 0, then onBack runs (pages in selection-driven mode clear
//     their selection there);
//   - by the page (setHasSelection, selection-driven mode only): a selection at step 0 moves to
//     1 at once, clearing it at step 1 moves to 0 at once;
//   - by layout, deferred until the current event has been handled and skipped when the layout is
//     gone or hidden by then (or the reason no longer holds): narrow, selection-driven, with a
//     selection at step 0 → 1; wide at a step other than 0 → 0, so a later narrowing starts on
//     the list.
#pragma once

#include "app/core/constants/shared_enums.h"

#include <QtWidgets/QWidget>

#include <functional>

class CustomButtonNew;

struct WebSplitPanelOptions {
    int primaryFlex = 9;
    int secondaryFlex = 4;
    double narrowBreakpoint = 720;
    // Narrow by the window's width rather than the layout's own (a screen whose steps follow the
    // window, whatever a side menu beside it takes).
    bool measureWindow = false;
    QString nextLabel = QStringLiteral("Next");
    QString backLabel = QStringLiteral("Back");
    WebSplitPanelStepMode stepMode = WebSplitPanelStepMode::manual;
    bool hasSelection = false;
    std::function<void()> onBack;
};

class WebSplitPanelLayout final : public QWidget {
public:
    // Takes ownership of the panels; `secondary` may be null (the list alone, never narrow).
    WebSplitPanelLayout(QWidget* primary, QWidget* secondary, WebSplitPanelOptions options = {}, QWidget* parent = nullptr);
    ~WebSplitPanelLayout() override;

    // Narrow for that width: a detail panel is given and the width is below the breakpoint. A
    // width that is not a number counts as wide.
    static bool isNarrowFor(double availableWidth, double narrowBreakpoint, bool hasSecondary);

    // The page's selection changed (the page rebuilt the layout with a new hasSelection).
    void setHasSelection(bool hasSelection);

    int step() const { return m_step; }
    bool isNarrow() const { return m_narrow; }
    // The step bar; null while none is shown.
    QWidget* stepBar() const;
    QWidget* primary() const { return m_primary; }
    QWidget* secondary() const { return m_secondary; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setStep(int step);
    void relayout();
    void scheduleLayoutStep();
    void onBackPressed();
    void placeChildren();

    QWidget* m_primary;
    QWidget* m_secondary;
    QWidget* m_divider = nullptr;
    QWidget* m_bar = nullptr;
    CustomButtonNew* m_next = nullptr;
    CustomButtonNew* m_back = nullptr;
    WebSplitPanelOptions m_options;
    int m_step = 0;
    bool m_narrow = false;
    bool m_stepQueued = false;
};
