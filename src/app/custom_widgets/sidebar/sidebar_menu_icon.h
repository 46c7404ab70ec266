// SidebarMenuIcon: one menu icon of the sidebars and the drawer, drawn from the program's own
// asset set in one tint colour (every drawn pixel takes the colour and keeps its coverage).
//
// - An empty path draws the generic outlined circle.
// - A path ending in ".svg" (any letter case) draws that vector picture fitted in the box.
// - Any other path draws that bitmap inside an inset of 4, as the kit's icon tile does.
// The path is only ever looked up in the compiled-in resources, never on disk or the network, so a
// path from configuration data cannot reach a file of the machine. A picture that cannot be read
// keeps its box and shows a stand-in glyph in the tint (the outlined picture for a vector, the
// broken picture for a bitmap), so a missing asset never leaves a hole or a crash.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class QSvgRenderer;

class SidebarMenuIcon : public QWidget {
public:
    enum class Kind { outlinedCircle, vector, bitmap };

    // `size` is the logical width and height of the drawn icon (already scaled by the caller).
    SidebarMenuIcon(QString icon, qreal size, QColor color, QWidget* parent = nullptr);
    ~SidebarMenuIcon() override;

    const QString& icon() const { return m_icon; }
    qreal iconSize() const { return m_size; }
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    Kind kind() const { return m_kind; }
    // True when the path named a picture that could not be read (a stand-in glyph is drawn).
    bool failed() const { return m_failed; }

    // The kind a path is drawn as.
    static Kind kindOf(const QString& icon);
    // The resource a path is read from (":/" + the path).
    static QString resourcePath(const QString& icon);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    qreal m_size;
    QColor m_color;
    Kind m_kind;
    bool m_failed = false;
    std::unique_ptr<QSvgRenderer> m_svg;
    QPixmap m_bitmap;
};

// A SidebarMenuIcon with that path, size and colour.
SidebarMenuIcon* menuAssetIcon(const QColor& color, const QString& icon, qreal size, QWidget* parent = nullptr);

// True when the path names a bundled asset: it begins with "assets/" or "packages/" (exact,
// case-sensitive, not trimmed). Callers holding other image references test this first.
bool isBundledAssetPath(const QString& path);
