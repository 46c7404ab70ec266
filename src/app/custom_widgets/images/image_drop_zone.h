// ImageDropZone: a box around an image-adding control that also takes picture files dragged onto
// it from the computer's file manager. While such a drag is over it the box shows a 2-pixel
// border in the primary colour on a 5 % fill of it; otherwise it draws nothing of its own.
//
// Only files on this computer are taken (a web address or a remote share's link is not), and of
// them only those whose name ends as a picture (png, jpg, jpeg, webp, gif, bmp): a drag carrying
// none of them is refused at once, so the pointer says so. The dropped files' contents are not
// trusted for that: whoever uploads them checks the bytes and the size as for a picked file.
#pragma once

#include "app/theme/app_colors.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>

#include <functional>

namespace kit {

class ImageDropZone : public QFrame {
public:
    // `onFiles` gets the local picture paths of a drop, in the order dragged.
    ImageDropZone(std::function<void(const QStringList&)> onFiles, QWidget* parent = nullptr);

    bool isDragging() const { return m_dragging; }
    // The local picture files a drag carries (empty: the drag is refused).
    static QStringList pictureFilesOf(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDragging(bool on);

    std::function<void(const QStringList&)> m_onFiles;
    bool m_dragging = false;
};

inline ImageDropZone::ImageDropZone(std::function<void(const QStringList&)> onFiles, QWidget* parent)
    : QFrame(parent),
      m_onFiles(std::move(onFiles))
{
    setObjectName(QStringLiteral("imageDropZone"));
    setAcceptDrops(true);
    setFrameShape(QFrame::NoFrame);
}

inline QStringList ImageDropZone::pictureFilesOf(const QMimeData* data)
{
    static const QStringList kinds{QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("bmp")};
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // A file URL with a host names a file on another machine: not one of ours.
        if (!url.isLocalFile() || !url.host().isEmpty())
            continue;
        const QFileInfo file(url.toLocalFile());
        if (file.isFile() && kinds.contains(file.suffix().toLower()))
            files << file.absoluteFilePath();
    }
    return files;
}

inline void ImageDropZone::dragEnterEvent(QDragEnterEvent* event)
{
    if (pictureFilesOf(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDragging(true);
}

inline void ImageDropZone::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDragging(false);
    QFrame::dragLeaveEvent(event);
}

inline void ImageDropZone::dropEvent(QDropEvent* event)
{
    setDragging(false);
    const QStringList files = pictureFilesOf(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (m_onFiles)
        m_onFiles(files);
}

inline void ImageDropZone::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_dragging)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppColors::primary();
    fill.setAlphaF(0.05);
    painter.setBrush(fill);
    painter.setPen(QPen(AppColors::primary(), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

inline void ImageDropZone::setDragging(bool on)
{
    if (m_dragging == on)
        return;
    m_dragging = on;
    update();
}

} // namespace kit
