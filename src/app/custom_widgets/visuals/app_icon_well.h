// AppIconWell: a rounded square tinted with the brand colour holding one icon; it heads form
// sections, settings cards and the rows of the profile menu. Screens may ask for a well by the
// asset path of our icon set or by a profile menu entry id; both map to an icon of the icon font.
#pragma once

#include "app/theme/material_icon.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class AppIconWell : public QWidget {
public:
    // Sizes are design lengths (scaled for the platform when the well is made).
    AppIconWell(MaterialIcon icon, qreal size, qreal iconSize, bool accent, bool emphasised,
                std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    struct AssetRow {
        MaterialIcon icon;
        qreal size;
        bool emphasised;
        bool outlined = false; // a solid glyph drawn as its outline
    };
    // The row of an asset path (compared whole); the generic shapes icon at 44 for any other.
    static AssetRow assetRow(const QString& assetPath);
    // The icon size a well made from an asset gets without an explicit one: 22 above 30 (or for
    // a size that is not a number), else 0.55 x the size.
    static qreal defaultIconSize(qreal size);
    static AppIconWell* fromAsset(const QString& assetPath, std::optional<qreal> size = std::nullopt,
                                  std::optional<qreal> iconSize = std::nullopt,
                                  std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    // The icon of a profile menu entry: by its id, else by its icon asset path when it has one,
    // else the generic shapes icon.
    static MaterialIcon profileMenuIcon(const QString& entryId, const QString& iconAssetPath);
    static AppIconWell* forProfileMenuItem(const QString& entryId, const QString& iconAssetPath,
                                           QWidget* parent = nullptr);

    // The corner radius of a well: 6, scaled, whatever the size.
    static qreal leadingRadius(qreal size);

    MaterialIcon icon() const { return m_icon; }
    bool outlined() const { return m_outlined; }
    void setOutlined(bool outlined);
    qreal designSize() const { return m_size; }
    qreal designIconSize() const { return m_iconSize; }
    QColor fill() const;
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_icon;
    bool m_outlined = false;
    qreal m_size;
    qreal m_iconSize;
    bool m_accent;
    bool m_emphasised;
    std::optional<QColor> m_color;
};
