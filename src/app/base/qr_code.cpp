/*
 * Turns a text into a matrix of modules with libqrencode and paints that matrix as a greyscale
 * picture. A caller encodes first, may ask modulePixelsFor for a module size that suits the space,
 * and then renders. Both sizing and painting count the quiet zone on each side, so the two must
 * use the same margin.
 */
#include "app/base/qr_code.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace qr_code {

std::optional<QrMatrix> encode(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Medium error correction: a printed code still reads with a scuff or a fold.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M),
                                                         &QRcode_free);
    // libqrencode returns null when it cannot encode the text.
    if (!code)
        return std::nullopt;
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(size_t(code->width) * size_t(code->width));
    // Only the lowest bit of each libqrencode byte is the colour; the other bits describe the
    // module's role.
    for (size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = (code->data[i] & 1) != 0;
    return matrix;
}

QImage render(const QrMatrix& matrix, int modulePixels)
{
    const int module = std::max(1, modulePixels);
    // 21 modules at 4 pixels give (21 + 8) * 4 = 116 pixels a side.
    const int side = (matrix.size + 2 * kQuietZone) * module;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < matrix.size; ++y)
        for (int x = 0; x < matrix.size; ++x) {
            if (!matrix.isDark(x, y))
                continue;
            for (int dy = 0; dy < module; ++dy) {
                // Rows are fetched through scanLine because QImage may pad them to an aligned
                // length.
                uchar* line = image.scanLine((y + kQuietZone) * module + dy);
                std::fill_n(line + (x + kQuietZone) * module, module, uchar(0));
            }
        }
    return image;
}

int modulePixelsFor(const QrMatrix& matrix, int pixels)
{
    // For 21 modules and 300 pixels, 300 / 29 gives 10, a picture of 290 pixels.
    const int modules = matrix.size + 2 * kQuietZone;
    return modules > 0 ? std::max(1, pixels / modules) : 1;
}

} // namespace qr_code
