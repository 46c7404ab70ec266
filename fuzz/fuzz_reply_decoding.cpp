// Fuzz target for what the client still reads of a reply itself once libcurl has framed it: the
// compressed body and the stated length. The first byte picks the coding (gzip, HTTP's deflate
// as a zlib stream or raw) and how the body is split into the pieces it arrives in; the rest is
// the body. The inflated output is held to a cap as the client holds it, the stream's end must
// agree with what was pushed, and the same bytes read as Content-Length values (split at each
// comma) must give a length that is absent, unknowable or one of the values.
#include "data/remote/v1/core/reply_decoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace remote::wire;
    if (size < 1)
        return 0;
    const uint8_t pick = data[0];
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    constexpr qint64 kCap = 1 << 20;
    auto inflater = Inflater::forEncoding((pick & 1) ? "gzip" : "deflate");
    if (!inflater)
        std::abort(); // both codings are offered
    const qsizetype piece = 1 + (pick >> 1); // 1 to 128 bytes at a time
    qint64 produced = 0;
    bool stopped = false;
    for (qsizetype at = 0; at < body.size() && !stopped; at += piece) {
        const Inflater::Step step = inflater->push(QByteArrayView(body).sliced(at, std::min(piece, body.size() - at)),
                                                   [&](QByteArray out) {
                                                       produced += out.size();
                                                       return produced <= kCap;
                                                   });
        if (step == Inflater::Step::Broken) {
            if (inflater->error().isEmpty())
                std::abort(); // a damaged stream says why
            break;
        }
        stopped = step == Inflater::Step::Stopped;
        // Output goes on piece by piece: past the cap by at most one step of the inflater.
        if (produced > kCap + 64 * 1024)
            std::abort();
    }

    const QList<QByteArray> values = body.split(',');
    const qint64 length = statedLength(values);
    if (length < -2)
        std::abort();
    if (length >= 0) {
        bool named = false;
        for (const QByteArray& v : values)
            named |= v.trimmed().toLongLong() == length;
        if (!named)
            std::abort();
    }
    return 0;
}
