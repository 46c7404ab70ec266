// What a person sees cut, clipped or piled up on a page: the checks the route walk runs on every
// page it opens, and the screen tests run on the pages they build.
//
// A page is judged as it is laid out now, in the window it sits in:
// - a text wider than its room: a one-line label or button whose text does not fit, a wrapped
//   label or kit text taller than its box, a kit text cut short of its last line;
// - a label the program elided itself, its full text left only in its tooltip;
// - a text widget clipped by a box it sits in (a scroll area's viewport clips only sideways: what
//   lies below the fold is reached by scrolling);
// - a table or scroll area that needs a sideways scroll, or has columns past its right edge with
//   no scroll bar to reach them, a table header whose title is cut, and a table whose design
//   columns would scroll sideways once it has rows (told while it is empty or loading);
// - an input squeezed below the height its text needs;
// - two texts or inputs side by side in one box drawn over each other;
// - a pop-up window (a menu, a list, a sheet) reaching past the main window.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <string>

class QLineEdit;
class QWidget;

namespace testsupport {

struct LayoutCheckOptions {
    // A widget the check passes over with all it holds (a scroll area whose sideways scroll its
    // screen asks for, a drawing the program clips on purpose); given the widget, true to skip.
    std::function<bool(const QWidget*)> exempt;
};

// One line per fault: the kind, where (the object names from the page down) and the text.
QStringList layoutFaults(QWidget* page, QWidget* window, const LayoutCheckOptions& options = {});

// The faults of `root` in its own window, one a line, as a test message reads them.
std::string layoutFaultText(QWidget* root);

// The pop-up windows shown now (every visible top-level window but `window`) that reach past
// `window`'s frame; one line each.
QStringList popupsOutside(QWidget* window);

// An empty line edit whose hint is wider than the room for its text (Qt then draws it cut short
// with an ellipsis): what it needs and what it has, or empty while the hint reads whole.
QString hintTextCut(const QLineEdit* edit);

// The object names from `root` down to `w` ("page/header/title"), for a reader of a fault.
QString widgetPath(const QWidget* w, const QWidget* root);

} // namespace testsupport
