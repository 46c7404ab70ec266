/*
 * Turns the raw bytes of an HTTP/1 connection into a parsed head and an unframed body, and undoes
 * gzip or deflate compression. A state machine accepts pieces of any size: it walks the status
 * line, the header lines, then a body framed by chunks, by length or by the close. The end of the
 * head picks the framing, and bytes past the reply's end are counted, since Exchange keeps a
 * connection only when there are none. A failure is sticky. Decompression is a separate step, in
 * which Exchange::deliver pushes body pieces into an Inflater picked from the content coding.
 */
#include "legacy_http1/http1_wire.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace legacy_http1 {

namespace {

// A head (status line and headers, interim replies included) larger than this, or with more
// lines, is refused: a server cannot make the client hold an endless head.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr int kMaxHeaderLines = 100;
constexpr qsizetype kMaxChunkLine = 1024; // the size and its extensions
constexpr qsizetype kMaxTrailerBytes = 16 * 1024;
constexpr int kInflateStep = 64 * 1024;

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also matches the terminating zero of its string, so without the first test a NUL byte
    // would pass as a token character.
    return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

QByteArrayView trimmedView(QByteArrayView v)
{
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t'))
        v.chop(1);
    return v;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Names are compared byte for byte: headerLine stores them in lower case, so a caller must ask in
// lower case too. Repeated headers stay separate and in order, which Set-Cookie needs because its
// dates hold commas.
QList<QByteArray> ResponseHead::values(const QByteArray& lowerName) const
{
    QList<QByteArray> out;
    for (const auto& [name, value] : headers)
        if (name == lowerName)
            out.append(value);
    return out;
}

// Gives an empty array both for an absent header and for one with an empty value; has() tells the
// two apart.
QByteArray ResponseHead::value(const QByteArray& lowerName) const
{
    return values(lowerName).join(", ");
}

bool ResponseHead::has(const QByteArray& lowerName) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == lowerName; });
}

// Returns the length in bytes, -1 when no Content-Length was sent, or -2 when it is unusable.
// Repeated headers arrive joined by commas, so "5, 5" gives 5 while "5, 6" gives -2.
qint64 statedLength(const ResponseHead& head)
{
    if (!head.has("content-length"))
        return -1;
    qint64 agreed = -1;
    for (const QByteArray& part : head.value("content-length").split(',')) {
        const QByteArray digits = part.trimmed();
        // Eighteen digits always fit a qint64, so the conversion below cannot overflow. An empty
        // part, as in "5,", is refused as well.
        if (digits.isEmpty() || digits.size() > 18)
            return -2;
        for (char ch : digits)
            if (ch < '0' || ch > '9')
                return -2;
        const qint64 value = digits.toLongLong();
        if (agreed >= 0 && value != agreed)
            return -2;
        agreed = value;
    }
    return agreed;
}

bool ResponseReader::fail(QString why)
{
    m_failed = true;
    m_error = std::move(why);
    return false;
}

// Takes the next line (without its CR LF, or a bare LF) from m_pending at `pos`; false when the
// line is not all in yet. A line that cannot end within `limit` bytes fails the reply.
bool ResponseReader::takeLine(QByteArrayView& line, qsizetype& pos, qsizetype limit)
{
    const qsizetype nl = m_pending.indexOf('\n', pos);
    if (nl < 0) {
        // Checked before the line feed arrives, so a line that never ends cannot grow m_pending
        // without bound.
        if (m_pending.size() - pos > limit)
            fail(QStringLiteral("The reply's head or chunk framing is larger than the client reads"));
        return false;
    }
    if (nl - pos > limit) {
        fail(QStringLiteral("The reply's head or chunk framing is larger than the client reads"));
        return false;
    }
    line = QByteArrayView(m_pending).sliced(pos, nl - pos);
    if (line.endsWith('\r'))
        line.chop(1);
    pos = nl + 1;
    return true;
}

bool ResponseReader::statusLine(QByteArrayView line)
{
    // "HTTP/1.x 200 Reason"
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || line[7] < '0' || line[7] > '9' || line[8] != ' ')
        return fail(QStringLiteral("The reply does not begin with an HTTP/1 status line"));
    int status = 0;
    for (int i = 9; i < 12; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return fail(QStringLiteral("The reply's status is not a number"));
        status = status * 10 + (line[i] - '0');
    }
    // The reason may be missing, but a fourth digit may not follow: "HTTP/1.1 2000" is refused
    // here.
    if ((line.size() > 12 && line[12] != ' ') || status < 100 || status > 599)
        return fail(QStringLiteral("The reply's status line is malformed"));
    // Starting from an empty head drops the headers of an interim reply, so they do not mix with
    // those of the final one.
    m_head = ResponseHead{};
    m_head.status = status;
    m_head.minorVersion = line[7] - '0';
    m_state = State::HeaderLine;
    return true;
}

bool ResponseReader::headerLine(QByteArrayView line)
{
    if (line.isEmpty())
        return endOfHead();
    // A continuation line would otherwise be read as a header of its own, or lost from the value
    // it belongs to.
    if (line.front() == ' ' || line.front() == '\t')
        return fail(QStringLiteral("The reply folds a header over lines"));
    if (m_head.headers.size() >= kMaxHeaderLines)
        return fail(QStringLiteral("The reply has more headers than the client reads"));
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return fail(QStringLiteral("The reply holds a header line without a name"));
    const QByteArrayView name = line.first(colon);
    // A space before the colon, as in "Name : x", fails here because a space is not a token
    // character.
    if (!std::all_of(name.begin(), name.end(), isTokenChar))
        return fail(QStringLiteral("The reply holds a header whose name is malformed"));
    m_head.headers.append({name.toByteArray().toLower(), trimmedView(line.sliced(colon + 1)).toByteArray()});
    return true;
}

bool ResponseReader::endOfHead()
{
    const int status = m_head.status;
    if (status < 200) {
        // An interim reply (100 Continue, 103 Early Hints): the real one follows. A switch of
        // protocols was never asked for.
        if (status == 101)
            return fail(QStringLiteral("The server switched protocols unasked"));
        m_state = State::StatusLine;
        return true;
    }
    m_headReady = true;
    // These replies end with their head whatever length or coding they state; waiting for that
    // body would hang the exchange.
    if (m_headRequest || status == 204 || status == 304) {
        m_framing = Framing::None;
        m_state = State::Done;
        return true;
    }
    if (m_head.has("transfer-encoding")) {
        // Only chunked is read; a reply with both a coding and a length is framed by its coding.
        const QList<QByteArray> codings = m_head.value("transfer-encoding").toLower().split(',');
        // A list such as "gzip, chunked" splits in two and is refused, as is any single coding but
        // chunked.
        if (codings.size() != 1 || codings.front().trimmed() != "chunked")
            return fail(QStringLiteral("The reply uses a transfer coding the client does not read"));
        m_framing = Framing::Chunked;
        m_state = State::ChunkSize;
        return true;
    }
    const qint64 length = statedLength(m_head);
    if (length == -2)
        return fail(QStringLiteral("The reply's Content-Length is negative, not a number or contradicts itself"));
    if (length >= 0) {
        m_framing = Framing::Length;
        m_remaining = length;
        m_state = length == 0 ? State::Done : State::Length;
        return true;
    }
    m_framing = Framing::UntilClose;
    m_state = State::UntilClose;
    return true;
}

// Appends to `body` what this piece yields and returns false once the reply has failed. Several
// states may pass in one call, since a single read can hold the head, the body and more.
bool ResponseReader::feed(QByteArrayView bytes, QByteArray& body)
{
    if (m_failed)
        return false;
    if (bytes.isEmpty())
        return true;
    m_sawBytes = true;
    if (m_state == State::Done) {
        m_leftover += bytes.size();
        return true;
    }
    // The body of a stated length or one that runs to the close needs no buffering of its own.
    if (m_pending.isEmpty() && (m_state == State::Length || m_state == State::UntilClose)) {
        const qsizetype take = m_state == State::UntilClose ? bytes.size() : qsizetype(std::min<qint64>(m_remaining, bytes.size()));
        body.append(bytes.first(take));
        // m_remaining is reduced only for a stated length; a body that runs to the close has no
        // count to reach.
        if (m_state == State::Length && (m_remaining -= take) == 0)
            m_state = State::Done;
        if (take < bytes.size())
            m_leftover += bytes.size() - take;
        return true;
    }
    m_pending.append(bytes);
    qsizetype pos = 0;
    QByteArrayView line;
    while (!m_failed && m_state != State::Done) {
        const qsizetype available = m_pending.size() - pos;
        switch (m_state) {
        case State::StatusLine:
        case State::HeaderLine: {
            const qsizetype before = pos;
            // The limit is what is left of one budget that m_headBytes spends across all lines,
            // interim replies included.
            if (!takeLine(line, pos, kMaxHeadBytes - m_headBytes))
                goto out;
            m_headBytes += pos - before;
            if (m_state == State::StatusLine ? !statusLine(line) : !headerLine(line))
                goto out;
            break;
        }
        case State::Length:
        case State::ChunkData: {
            const qsizetype take = qsizetype(std::min<qint64>(m_remaining, available));
            // m_remaining is above zero in both states, since a zero length goes to Done and a
            // zero chunk to Trailer, so nothing to take means the input has run out.
            if (take == 0)
                goto out;
            body.append(QByteArrayView(m_pending).sliced(pos, take));
            pos += take;
            if ((m_remaining -= take) == 0)
                m_state = m_state == State::Length ? State::Done : State::ChunkEnd;
            break;
        }
        case State::UntilClose:
            if (available == 0)
                goto out;
            body.append(QByteArrayView(m_pending).sliced(pos));
            pos = m_pending.size();
            break;
        case State::ChunkSize: {
            if (!takeLine(line, pos, kMaxChunkLine))
                goto out;
            const qsizetype ext = line.indexOf(';');
            // Extensions after the semicolon are ignored: "1A;x=y" leaves "1A", which is 1 * 16 +
            // 10 = 26 bytes.
            const QByteArrayView digits = trimmedView(ext >= 0 ? line.first(ext) : line);
            // Fifteen hex digits are 60 bits, so the sum below stays positive in a qint64.
            if (digits.isEmpty() || digits.size() > 15) {
                fail(QStringLiteral("The reply's chunk size is malformed"));
                goto out;
            }
            qint64 size = 0;
            for (char c : digits) {
                const int v = hexValue(c);
                if (v < 0) {
                    fail(QStringLiteral("The reply's chunk size is malformed"));
                    goto out;
                }
                size = size * 16 + v;
            }
            m_remaining = size;
            m_state = size == 0 ? State::Trailer : State::ChunkData;
            break;
        }
        case State::ChunkEnd:
            // Only the line break that closes the chunk's data may stand here, hence a limit of
            // two bytes.
            if (!takeLine(line, pos, 2))
                goto out;
            if (!line.isEmpty()) {
                fail(QStringLiteral("The reply's chunk is longer than its size"));
                goto out;
            }
            m_state = State::ChunkSize;
            break;
        // Trailer lines are read and discarded; the empty line after them ends the reply.
        case State::Trailer: {
            const qsizetype before = pos;
            if (!takeLine(line, pos, kMaxTrailerBytes - m_trailerBytes))
                goto out;
            m_trailerBytes += pos - before;
            if (line.isEmpty())
                m_state = State::Done;
            break;
        }
        case State::Done: break;
        }
    }
out:
    // After the end, unread bytes are only counted. Otherwise the consumed part is cut off and an
    // unfinished line stays for the next call; once m_pending is empty, body bytes can take the
    // unbuffered path above.
    if (m_state == State::Done) {
        m_leftover += m_pending.size() - pos;
        m_pending.clear();
    } else {
        m_pending.remove(0, pos);
    }
    return !m_failed;
}

struct Inflater::Stream {
    z_stream z{};
    bool begun = false;
};

// A null result means the body is passed on as it came. That covers no coding, "identity" and
// codings not handled here, such as "br" or a list of several.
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
    // inflateEnd is due only after a successful inflateInit2, which happens at the first non-empty
    // push.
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
        // The low four bits are the method and the high four the window's log2 less 8: 0x78 gives
        // 8 and 7, a zlib stream with a 32 KiB window, while 0x4B gives 11 and is taken as raw.
        const bool zlibWrapped = (first & 0x0F) == 8 && (first >> 4) <= 7;
        // In zlib's convention, adding 16 selects a gzip wrapper and a negative value selects raw
        // deflate without header or checksum.
        const int bits = m_gzip ? 16 + MAX_WBITS : (zlibWrapped ? MAX_WBITS : -MAX_WBITS);
        if (inflateInit2(&z, bits) != Z_OK) {
            m_error = QStringLiteral("the inflater could not start");
            return Step::Broken;
        }
        m_stream->begun = true;
    }
    QByteArray step(kInflateStep, Qt::Uninitialized);
    while (!in.isEmpty()) {
        const auto feed = uInt(std::min<qsizetype>(in.size(), INT_MAX));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = feed;
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(step.data());
            z.avail_out = uInt(step.size());
            const int rc = inflate(&z, Z_NO_FLUSH);
            const qsizetype produced = step.size() - qsizetype(z.avail_out);
            // Z_BUF_ERROR only means that no progress was possible with these buffers, so it is
            // not damage. A request for a preset dictionary does end here, as none is supplied.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                m_error = QString::fromLatin1(z.msg ? z.msg : "the compressed stream is damaged");
                return Step::Broken;
            }
            // Output goes out in steps of at most 64 KiB, so a small input that expands hugely is
            // never held whole here, and the callback can stop it between steps.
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

} // namespace legacy_http1
