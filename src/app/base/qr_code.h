// A QR code of a text: the matrix of dark and light modules libqrencode makes, and its picture
// with whole modules (no blur from scaling) and the four-module quiet zone readers need.
#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <optional>
#include <vector>

struct QrMatrix {
    int size = 0;           // modules a side
    std::vector<bool> dark; // row by row, size × size

    bool isDark(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

namespace qr_code {

inline constexpr int kQuietZone = 4;

// None when the text is empty or too long for a QR code.
std::optional<QrMatrix> encode(const QByteArray& text);
// The code at `modulePixels` a module, black on white, with the quiet zone around it.
QImage render(const QrMatrix& matrix, int modulePixels);
// The largest whole module size whose picture fits `pixels` a side (at least 1).
int modulePixelsFor(const QrMatrix& matrix, int pixels);

} // namespace qr_code
