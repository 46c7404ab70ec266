// The drag-and-drop pieces of the desktop point of sale: the "Drag & Drop" switch, the drag
// source that sits on the catalogue's tile view (one for all tiles, no object per product), and
// the drop target around the order panel. The payload travels inside this process only.
#pragma once

#include "app/modules/pos/shared/controllers/pos_catalog_drag_drop.h"
#include "framework/subscription.h"

#include <QtCore/QMimeData>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QAbstractItemView;
class KitMotion;

// The drag's data: the payload itself (never serialised) under a format of our own.
class PosCatalogDragMime : public QMimeData {
public:
    static inline const QString kFormat = QStringLiteral("application/x-morvessa-pos-catalog-item");
    explicit PosCatalogDragMime(PosCatalogDragPayload payload);
    const PosCatalogDragPayload& payload() const { return m_payload; }

private:
    PosCatalogDragPayload m_payload;
};

class PosDragDropToggle : public QWidget {
public:
    explicit PosDragDropToggle(PosCatalogDragDrop& dragDrop, QWidget* parent = nullptr);
    ~PosDragDropToggle() override;

private:
    void restyle();

    PosCatalogDragDrop& m_dragDrop;
    class QLabel* m_icon = nullptr;
    class QLabel* m_text = nullptr;
    class QAbstractButton* m_switch = nullptr;
    fw::Subscription m_watch;
    fw::Subscription m_theme;
};

// Starts a drag when the pointer is pressed on a tile of `view` and moved, while drag-and-drop
// is on; `entryAt` names the catalogue entry under a viewport point (null: nothing to drag). The
// tile shows faded while it is dragged.
class PosCatalogDraggable : public QObject {
public:
    using EntryAt = std::function<PosCatalogueRowPtr(const QPoint&)>;
    PosCatalogDraggable(PosCatalogDragDrop& dragDrop, QAbstractItemView* view, EntryAt entryAt);
    // The feedback chip that follows the pointer: the brand colour, a drag handle and the label.
    static QPixmap feedbackChip(const QString& label, qreal devicePixelRatio);
    // The entry being dragged now, for the tile delegate to fade (null when none).
    const PosCatalogueRowPtr& dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PosCatalogDragDrop& m_dragDrop;
    QPointer<QAbstractItemView> m_view;
    QPointer<QWidget> m_viewport;
    EntryAt m_entryAt;
    QPoint m_pressed;
    bool m_armed = false;
    PosCatalogueRowPtr m_dragging;
};

// Takes catalogue drags over `child` (the order panel's content) while drag-and-drop is on, and
// shows a brand border and tint while an accepted drag hovers.
class PosCatalogDropTarget : public QWidget {
public:
    PosCatalogDropTarget(PosCatalogDragDrop& dragDrop, QWidget* child, QWidget* parent = nullptr);
    ~PosCatalogDropTarget() override;
    // 0 … 1: how far the hover decoration has come in.
    qreal hoverLevel() const { return m_hover; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void animateHover(bool on);

    PosCatalogDragDrop& m_dragDrop;
    std::unique_ptr<KitMotion> m_motion;
    qreal m_hover = 0;
    fw::Subscription m_watch;
};
