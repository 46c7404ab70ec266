#include "app/custom_widgets/windows/popup_windows.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kit {

namespace {

// The screen the program's windows go to: the one its display name ends with (":0.1"), as the
// X connection was opened with it.
int displayScreen()
{
    const QByteArray name = qgetenv("DISPLAY");
    int display = 0;
    int screen = 0;
    char* host = nullptr;
    if (!name.isEmpty() && xcb_parse_display(name.constData(), &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

// The atom of the compositing manager's selection, asked once per connection.
xcb_atom_t compositorSelection(xcb_connection_t* connection)
{
    static xcb_connection_t* askedOn = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (askedOn == connection)
        return atom;
    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S") + QByteArray::number(displayScreen());
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                         &std::free);
    if (!reply)
        return XCB_ATOM_NONE; // asked again next time
    askedOn = connection;
    atom = reply->atom;
    return atom;
}

bool compositorRuns(xcb_connection_t* connection)
{
    const xcb_atom_t selection = compositorSelection(connection);
    if (selection == XCB_ATOM_NONE)
        return false;
    const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(connection, selection);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->owner != XCB_WINDOW_NONE;
}

QRegion roundedRegion(const QSize& size, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// Keeps an opaque pop-up's corners cut as it is resized.
class CornerMask final : public QObject {
public:
    CornerMask(QWidget* popup, qreal radius) : QObject(popup), m_popup(popup), m_radius(radius)
    {
        setObjectName(QString::fromLatin1(kName));
        popup->installEventFilter(this);
        apply();
    }

    static constexpr const char* kName = "kitPopupCornerMask";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_popup && event->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    void apply()
    {
        if (!m_popup->size().isEmpty())
            m_popup->setMask(roundedRegion(m_popup->size(), m_radius));
    }

    QWidget* m_popup;
    qreal m_radius;
};

// The keeper goes with its pop-up too (a filter object's end removes it as a filter); the mask is
// cleared only here, never from a pop-up already being destroyed.
void dropCornerMask(QWidget* popup)
{
    QObject* keeper = popup->findChild<QObject*>(QString::fromLatin1(CornerMask::kName), Qt::FindDirectChildrenOnly);
    if (!keeper)
        return;
    delete keeper;
    popup->clearMask();
}

} // namespace

bool translucentWindowsAllowed()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && compositorRuns(connection);
}

void preparePopupWindow(QWidget* popup, qreal cornerRadius)
{
    dropCornerMask(popup);
    if (translucentWindowsAllowed()) {
        popup->setAttribute(Qt::WA_TranslucentBackground, true);
        return;
    }
    popup->setAttribute(Qt::WA_TranslucentBackground, false);
    if (cornerRadius > 0)
        new CornerMask(popup, cornerRadius);
}

void releasePopupWindow(QWidget* popup)
{
    dropCornerMask(popup);
    popup->setAttribute(Qt::WA_TranslucentBackground, false);
}

QPoint popupPlaceUnder(const QRect& anchor, const QSize& size, const QRect& room)
{
    QPoint at(anchor.left(), anchor.bottom() + 1);
    if (at.y() + size.height() > room.bottom() + 1 && anchor.top() - size.height() >= room.top())
        at.setY(anchor.top() - size.height());
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
    return at;
}

void placePopupUnder(QWidget* popup, const QWidget* anchor)
{
    const QRect box(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QScreen* screen = anchor->screen();
    popup->move(screen ? popupPlaceUnder(box, popup->frameGeometry().size(), screen->availableGeometry())
                       : QPoint(box.left(), box.bottom() + 1));
}

QRect widenedComboList(const QRect& list, int neededWidth, const QRect& bounds)
{
    if (neededWidth <= list.width())
        return list;
    QRect out(list.topLeft(), QSize(std::min(neededWidth, std::max(list.width(), bounds.width())), list.height()));
    if (out.right() > bounds.right())
        out.moveRight(std::max(list.right(), bounds.right()));
    if (out.left() < bounds.left())
        out.moveLeft(bounds.left());
    return out;
}

void widenComboListToEntries(QWidget* listWindow)
{
    auto* box = qobject_cast<QComboBox*>(listWindow->parentWidget());
    QAbstractItemView* view = listWindow->findChild<QAbstractItemView*>();
    if (!box || !view || !view->model() || view->model()->rowCount(view->rootIndex()) == 0)
        return;
    // What the list needs beside its entries: its own frame and the window's margins, and the
    // scroll bar when there are more entries than rows shown.
    int needed = view->sizeHintForColumn(box->modelColumn()) + 2 * view->frameWidth() + listWindow->width() - view->width();
    if (view->verticalScrollBar() && view->verticalScrollBar()->isVisible())
        needed += view->verticalScrollBar()->width();
    const QRect list(listWindow->mapToGlobal(QPoint(0, 0)), listWindow->size());
    const QWidget* window = box->window();
    const QRect bounds(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect widened = widenedComboList(list, needed, bounds);
    if (widened != list)
        listWindow->setGeometry(widened);
}

} // namespace kit
