// A page that scrolls down one column on the page's colour, as the dashboards and the business
// detail are laid out: the page takes the page background, and a frameless area across its width
// (it never scrolls sideways) holds a content widget filled with the same colour, whose column the
// caller fills.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtGui/QPalette>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kit {

// Gives `page` the page background (filled, so no parent shows through) and returns its palette.
QPalette fillWithPageColour(QWidget* page);

struct PageScrollColumn {
    QScrollArea* area = nullptr; // already holds `content`; the caller places it
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
};

// `palette` is the page's (from fillWithPageColour); an empty `objectName` leaves the area unnamed.
// With `asksWholeHeight` the area asks for its content's whole height (a scroll area otherwise
// asks for a few lines at most): in a holder that caps the height (a dialog at most nine tenths
// of the window high) it takes all the room its content needs up to the cap and scrolls past it.
PageScrollColumn pageScrollColumn(const QString& objectName, const QPalette& palette, const QMargins& margins, int spacing,
                                  bool asksWholeHeight = false);

} // namespace kit
