// The splash screen's logo: its picture drawn to fit its box (aspect kept) at the opacity of the
// fade-in. Only the splash screen and code that checks it include this.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace splash_view_detail {

class SplashLogo : public QWidget {
public:
    // `picturePath` is a resource path.
    SplashLogo(const QString& picturePath, QSize size, QWidget* parent);
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    qreal m_opacity = 1.0;
};

} // namespace splash_view_detail
