// asset_render: turns the brand artwork (SVG sources under assets/morvessa/art/) into the bitmap
// files the program bundles, at build time, so that only the drawings live in the repository.
//
//   asset_render picture <in.svg> <out.png|out.jpg> <width> <height>
//       draws the SVG scaled to width x height (aspect kept, centred) on a transparent canvas
//       (on black for a .jpg).
//   asset_render spinner <out.gif> <size> <argb>
//       writes an animated GIF of a ring of dots in the given colour (the splash's loading mark).
//   asset_render chime <out.wav>
//       writes the new-order tone: two soft bell notes a fourth apart, rising (G5 then C6), as
//       16-bit mono PCM at 44.1 kHz, under a second long.
//
// Text in the artwork is set in Inter, loaded from the Debian package's folder.
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "asset_render: %s\n", qPrintable(message));
    return 1;
}

int renderPicture(const QString& in, const QString& out, int width, int height)
{
    for (const char* face : {"Inter-Regular.otf", "Inter-SemiBold.otf", "Inter-Bold.otf", "Inter-ExtraBold.otf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/inter/") + QLatin1String(face));
    QSvgRenderer svg(in);
    if (!svg.isValid())
        return fail(QStringLiteral("cannot read %1").arg(in));
    // A photograph-like backdrop goes out as JPEG, which keeps no transparency: drawn on black.
    const bool jpeg = out.endsWith(QLatin1String(".jpg"));
    QImage image(width, height, jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(jpeg ? Qt::black : Qt::transparent);
    QSizeF size = svg.viewBoxF().size();
    size.scale(width, height, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    svg.render(&painter, QRectF(QPointF((width - size.width()) / 2, (height - size.height()) / 2), size));
    painter.end();
    if (!(jpeg ? image.save(out, "JPG", 88) : image.save(out, "PNG")))
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

// GIF89a with a two-entry palette (transparent, the colour). Pixel data is LZW-coded without
// building a dictionary: a clear code before every 254 indices keeps the code width at 3 bits,
// which every reader accepts.
class GifWriter {
public:
    explicit GifWriter(int size, QRgb colour) : m_size(size)
    {
        put("GIF89a");
        word(size);
        word(size);
        byte(0x80); // global colour table of 2 entries
        byte(0);
        byte(0);
        rgb(0xFFFFFF);
        rgb(colour);
        // loop for ever
        byte(0x21);
        byte(0xFF);
        byte(11);
        put("NETSCAPE2.0");
        byte(3);
        byte(1);
        word(0);
        byte(0);
    }

    void frame(const QImage& image, int delayCentiseconds)
    {
        byte(0x21);
        byte(0xF9);
        byte(4);
        byte(0x09); // dispose to background, transparent index present
        word(delayCentiseconds);
        byte(0); // index 0 is transparent
        byte(0);
        byte(0x2C);
        word(0);
        word(0);
        word(m_size);
        word(m_size);
        byte(0);
        byte(2); // minimum code size
        std::vector<unsigned char> codes;
        Bits bits{codes};
        const int clear = 4, end = 5;
        int sinceClear = 0;
        bits.add(clear, 3);
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                if (sinceClear == 2) { // two codes after a clear would widen the code; clear again
                    bits.add(clear, 3);
                    sinceClear = 0;
                }
                bits.add(qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0, 3);
                ++sinceClear;
            }
        bits.add(end, 3);
        bits.flush();
        for (size_t at = 0; at < codes.size(); at += 255) {
            const size_t n = std::min<size_t>(255, codes.size() - at);
            byte(int(n));
            m_data.append(reinterpret_cast<const char*>(codes.data() + at), qsizetype(n));
        }
        byte(0);
    }

    QByteArray finish()
    {
        byte(0x3B);
        return m_data;
    }

private:
    struct Bits {
        std::vector<unsigned char>& out;
        unsigned acc = 0;
        int count = 0;
        void add(unsigned code, int width)
        {
            acc |= code << count;
            count += width;
            while (count >= 8) {
                out.push_back(static_cast<unsigned char>(acc & 0xFF));
                acc >>= 8;
                count -= 8;
            }
        }
        void flush()
        {
            if (count > 0)
                out.push_back(static_cast<unsigned char>(acc & 0xFF));
            acc = 0;
            count = 0;
        }
    };
    void put(const char* text) { m_data.append(text); }
    void byte(int b) { m_data.append(char(b & 0xFF)); }
    void word(int w)
    {
        byte(w);
        byte(w >> 8);
    }
    void rgb(QRgb c)
    {
        byte(qRed(c));
        byte(qGreen(c));
        byte(qBlue(c));
    }

    int m_size;
    QByteArray m_data;
};

int renderSpinner(const QString& out, int size, QRgb colour)
{
    constexpr int kDots = 8;
    GifWriter gif(size, colour);
    for (int frame = 0; frame < kDots; ++frame) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(colour));
        const double ring = size * 0.36;
        for (int dot = 0; dot < kDots; ++dot) {
            const int age = (frame - dot + kDots) % kDots; // 0: the leading dot
            const double radius = size * (0.105 - 0.009 * age);
            const double angle = 2 * M_PI * dot / kDots - M_PI / 2;
            painter.drawEllipse(QPointF(size / 2.0 + ring * std::cos(angle), size / 2.0 + ring * std::sin(angle)), radius,
                                radius);
        }
        painter.end();
        gif.frame(image, 10);
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(gif.finish()) < 0)
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

// One bell note: a quick rise, then an exponential fade; two quiet overtones make it a bell
// rather than a beep.
double bellNote(double t, double frequency, double fade)
{
    if (t < 0)
        return 0;
    const double attack = std::min(1.0, t / 0.006);
    const double phase = 2 * M_PI * frequency * t;
    const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    return attack * std::exp(-t / fade) * tone;
}

int renderChime(const QString& out)
{
    constexpr int kRate = 44100;
    constexpr double kLength = 0.9;
    constexpr double kSecondNoteAt = 0.16;
    constexpr double kEndFade = 0.03;
    const int frames = int(kRate * kLength);
    std::vector<double> wave(size_t(frames), 0.0);
    double peak = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        double v = 0.8 * bellNote(t, 783.99, 0.16) + bellNote(t - kSecondNoteAt, 1046.50, 0.26);
        if (t > kLength - kEndFade)
            v *= (kLength - t) / kEndFade;
        wave[size_t(i)] = v;
        peak = std::max(peak, std::abs(v));
    }
    // Well below full scale: an alert, not an alarm.
    const double gain = 0.55 * 32767 / peak;
    QByteArray pcm;
    pcm.reserve(frames * 2);
    for (double v : wave) {
        const auto sample = static_cast<qint16>(std::lround(v * gain));
        pcm.append(char(sample & 0xff));
        pcm.append(char((sample >> 8) & 0xff));
    }
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        for (int b = 0; b < 4; ++b)
            wav.append(char((v >> (8 * b)) & 0xff));
    };
    const auto u16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char((v >> 8) & 0xff));
    };
    wav.append("RIFF");
    u32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);        // size of the format block
    u16(1);         // PCM
    u16(1);         // mono
    u32(kRate);     // frames per second
    u32(kRate * 2); // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) < 0)
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("picture"))
        return renderPicture(args[2], args[3], args[4].toInt(), args[5].toInt());
    if (args.size() == 5 && args[1] == QLatin1String("spinner"))
        return renderSpinner(args[2], args[3].toInt(), args[4].toUInt(nullptr, 16));
    if (args.size() == 3 && args[1] == QLatin1String("chime"))
        return renderChime(args[2]);
    return fail(QStringLiteral("usage: asset_render picture IN.svg OUT.png W H | spinner OUT.gif SIZE AARRGGBB | chime OUT.wav"));
}
