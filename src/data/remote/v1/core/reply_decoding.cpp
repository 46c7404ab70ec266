#include "data/remote/v1/core/reply_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace remote::wire {

namespace {
// The most output one call of zlib produces before it is handed on.
constexpr int kInflateOutputStep = 64 * 1024;
} // namespace

qint64 statedLength(const QList<QByteArray>& contentLengths)
{
    qint64 length = -1;
    for (const QByteArray& raw : contentLengths) {
        const QByteArray value = raw.trimmed();
        if (value.isEmpty() || value.size() > 18)
            return -2;
        for (char c : value)
            if (c < '0' || c > '9')
                return -2;
        const qint64 n = value.toLongLong();
        if (length >= 0 && n != length)
            return -2;
        length = n;
    }
    return length;
}

struct Inflater::Stream {
    z_stream z{};
    bool begun = false;
};

std::unique_ptr<Inflater> Inflater::forEncoding(const QByteArray& contentEncoding)
{
    const QByteArray coding = contentEncoding.trimmed().toLower();
    if (coding.isEmpty() || coding == "identity")
        return nullptr;
    if (coding == "gzip" || coding == "x-gzip")
        return std::unique_ptr<Inflater>(new Inflater(true));
    if (coding == "deflate")
        return std::unique_ptr<Inflater>(new Inflater(false));
    return nullptr;
}

Inflater::Inflater(bool gzip) : m_stream(std::make_unique<Stream>()), m_gzip(gzip) {}

Inflater::~Inflater()
{
    if (m_stream->begun)
        inflateEnd(&m_stream->z);
}

Inflater::Step Inflater::push(QByteArrayView in, const std::function<bool(QByteArray)>& out)
{
    if (!m_error.isEmpty())
        return Step::Broken;
    // Bytes after the stream's end are not part of the body.
    if (m_ended || in.isEmpty())
        return Step::Ok;
    z_stream& z = m_stream->z;
    if (!m_stream->begun) {
        // HTTP's "deflate" is a zlib stream, though some servers send raw deflate: a zlib stream
        // opens with the method 8 and a window of at most 32 KiB.
        const auto first = static_cast<unsigned char>(in.front());
        const bool zlibWrapped = (first & 0x0F) == 8 && (first >> 4) <= 7;
        const int bits = m_gzip ? 16 + MAX_WBITS : (zlibWrapped ? MAX_WBITS : -MAX_WBITS);
        if (inflateInit2(&z, bits) != Z_OK) {
            m_error = QStringLiteral("the inflater could not start");
            return Step::Broken;
        }
        m_stream->begun = true;
    }
    QByteArray step(kInflateOutputStep, Qt::Uninitialized);
    while (!in.isEmpty()) {
        const auto feed = uInt(std::min<qsizetype>(in.size(), INT_MAX));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = feed;
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(step.data());
            z.avail_out = uInt(step.size());
            const int rc = inflate(&z, Z_NO_FLUSH);
            const qsizetype produced = step.size() - qsizetype(z.avail_out);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                m_error = QString::fromLatin1(z.msg ? z.msg : "the compressed stream is damaged");
                return Step::Broken;
            }
            if (produced > 0 && !out(QByteArray(step.constData(), produced)))
                return Step::Stopped;
            if (rc == Z_STREAM_END) {
                m_ended = true;
                return Step::Ok;
            }
            // All input taken and the output not full: more input is needed.
            if (z.avail_in == 0 && z.avail_out != 0)
                break;
            if (rc == Z_BUF_ERROR && produced == 0)
                break;
        }
        in = in.sliced(feed - z.avail_in);
        if (z.avail_in != 0 && feed == z.avail_in)
            break; // no progress at all (cannot happen with a working zlib)
    }
    return Step::Ok;
}

} // namespace remote::wire
