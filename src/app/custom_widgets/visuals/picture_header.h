// The top of a page about one thing (a reservable product): its picture across the width, cropped
// to cover, darkening towards the bottom so that its name and place read over it, with a round
// back button at the top left. Without a picture a neutral panel with the restaurant icon stands
// in its place.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

namespace kit {

struct PictureHeaderOptions {
    QString names;                   // <names>, <names>Back, <names>Title, <names>Place
    QString title;                   // at most two lines
    QString place;                   // one line beside a pin; left out when empty
    std::optional<QString> imageUrl; // none: the neutral panel
    std::function<void()> onBack;
    int height = 240; // before the size scaler
};

class PictureHeader : public QWidget {
public:
    explicit PictureHeader(PictureHeaderOptions options, QWidget* parent = nullptr);
    bool showsPicture() const { return m_picture != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_picture = nullptr;
    QWidget* m_shade = nullptr;
    QAbstractButton* m_back = nullptr;
};

} // namespace kit
