// A product picture: the image of a reference (from the image cache, inline data, our own
// resources or the network, as ImageStorageUtils::resolveDisplaySource allows), drawn with its
// fit in a box of the given size. While it loads the placeholder builder's view (or nothing) is
// shown; when there is nothing to show or loading fails, the placeholder picture of the
// default business's type takes its place.
#pragma once

#include "app/custom_widgets/images/image_fit.h"
#include "app/core/ui/image_cache.h"

#include <QtCore/QMargins>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

struct ImageResult;

class ProductCachedNetworkImage final : public QWidget {
public:
    // Builds the view of the loaded image (instead of drawing it with the fit).
    using ImageBuilder = std::function<QWidget*(const QImage& image, QWidget* parent)>;
    // Builds the view shown while the image loads.
    using PlaceholderBuilder = std::function<QWidget*(QWidget* parent)>;

    struct Options {
        std::optional<QString> imageUrl;
        int width = 0;
        int height = 0;
        ImageFit fit = ImageFit::cover;
        ImageBuilder imageBuilder;
        PlaceholderBuilder placeholderBuilder;
        // Builds the view shown when there is nothing to show or loading fails (instead of the
        // placeholder picture of the business type).
        PlaceholderBuilder errorBuilder;
        // Decode the picture at most this size in memory (0: not limited on that side).
        int memCacheWidth = 0;
        int memCacheHeight = 0;
        ImageFit placeholderFit = ImageFit::contain;
        QMargins placeholderInnerSpacing;
        QString businessType; // picks the placeholder picture: the owner's (default) business's type
        // A file path is shown only for a picture the user picked on this device.
        ImageOrigin origin = ImageOrigin::serverRecord;
    };

    enum class State { loading, image, failed };

    explicit ProductCachedNetworkImage(Options options, QWidget* parent = nullptr);
    ~ProductCachedNetworkImage() override;

    State state() const { return m_state; }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply(const ImageResult& result);
    void showImage(QImage image);
    void showFailure();
    void setContent(QWidget* content);

    Options m_options;
    State m_state = State::loading;
    QImage m_image;
    QWidget* m_content = nullptr; // the placeholder, the built image view, or the failure picture
};
