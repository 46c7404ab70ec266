// IntroPicture: one brand picture of the intro screens, drawn to fit its box with its aspect kept
// and centred. Bitmaps are drawn at twice the density (a 700-pixel file is 350 units wide), SVG
// drawings at their own size; a fixed size or a width given by the layout decides how large it
// is shown. A picture that cannot be read draws nothing and says so in the log once.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>

class QSvgRenderer;

class IntroPicture : public QWidget {
public:
    // `assetPath` is a bundle path of AssetsConstants ("assets/morvessa/…").
    explicit IntroPicture(const QString& assetPath, QWidget* parent = nullptr);
    ~IntroPicture() override;

    const QString& assetPath() const { return m_path; }
    bool isLoaded() const;
    // The picture's own size in units (before scaling to the box).
    QSizeF naturalSize() const { return m_natural; }
    // The natural size scaled for the platform (customSizeScaler): what the picture asks for.
    QSizeF shownSize() const;
    // Stretched, the picture fills the whole widget whatever its aspect (backgrounds).
    void setStretched(bool stretched);
    // Where the picture is drawn inside the widget now.
    QRectF drawnRect() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QImage m_image;
    std::unique_ptr<QSvgRenderer> m_svg;
    QSizeF m_natural;
    bool m_stretched = false;
};
