// Kept only as the anchor of bench/http_request.cpp: the client the program had before libcurl.
// The HTTP/1.1 reading of the REST client: a reply is read from the connection's bytes by our own
// code, so its end is always known from its framing (its length, its last chunk, the close for a
// body that runs to the close) and a reply cut short is never taken as whole, whatever the timing
// of the close. Qt's own HTTP stack (6.4) may end a chunked reply at the peer's close as if its
// last chunk had come.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

namespace legacy_http1 {

struct ResponseHead {
    int status = 0;
    int minorVersion = 1; // HTTP/1.<minor>
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case, in arrival order
    QList<QByteArray> values(const QByteArray& lowerName) const;
    // Every value of the header joined by ", " (empty when absent).
    QByteArray value(const QByteArray& lowerName) const;
    bool has(const QByteArray& lowerName) const;
};

// A length the head states: absent (-1), or the one value every Content-Length agrees on. A
// signed, non-numeric or disagreeing value makes the reply's end unknowable (-2).
qint64 statedLength(const ResponseHead& head);

// Reads one reply from the bytes of its connection, in arrival order. Interim (1xx) replies are
// skipped. The head is held to a size and a count of lines; the body's end comes from its framing.
class ResponseReader {
public:
    enum class Framing { None, Length, Chunked, UntilClose };

    explicit ResponseReader(bool headRequest) : m_headRequest(headRequest) {}

    // Appends the body bytes (chunking removed) that `bytes` holds to `body`. False once the
    // reply is malformed (error() says why); bytes past the reply's end are counted in leftover().
    bool feed(QByteArrayView bytes, QByteArray& body);
    // The connection closed: whether the reply is whole (already ended, or a body that runs to
    // the close). A reply whose framing says more was to come is cut short.
    bool wholeAtClose() const { return !m_failed && (m_state == State::Done || m_state == State::UntilClose); }

    bool headReady() const { return m_headReady; }
    const ResponseHead& head() const { return m_head; }
    bool complete() const { return m_state == State::Done; }
    bool failed() const { return m_failed; }
    const QString& error() const { return m_error; }
    bool sawBytes() const { return m_sawBytes; }
    Framing framing() const { return m_framing; }
    qsizetype leftover() const { return m_leftover; }

private:
    enum class State { StatusLine, HeaderLine, Length, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose, Done };
    bool fail(QString why);
    bool takeLine(QByteArrayView& line, qsizetype& pos, qsizetype limit);
    bool statusLine(QByteArrayView line);
    bool headerLine(QByteArrayView line);
    bool endOfHead();

    bool m_headRequest = false;
    State m_state = State::StatusLine;
    Framing m_framing = Framing::None;
    ResponseHead m_head;
    bool m_headReady = false;
    bool m_failed = false;
    bool m_sawBytes = false;
    QString m_error;
    QByteArray m_pending;    // bytes not yet taken (a partial line)
    qint64 m_remaining = 0;  // of the stated length or of the current chunk
    qsizetype m_headBytes = 0;
    qsizetype m_trailerBytes = 0;
    qsizetype m_leftover = 0;
};

// Inflates a gzip or deflate body as it arrives, handing each piece of output on at once, so a
// reader that stops at its cap stops the inflation there too.
class Inflater {
public:
    enum class Step { Ok, Stopped, Broken };
    // Null for an identity body, and for a coding the client did not offer (handed on as it is).
    static std::unique_ptr<Inflater> forEncoding(const QByteArray& contentEncoding);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Stopped: `out` answered false; Broken: the stream is damaged (error()).
    Step push(QByteArrayView in, const std::function<bool(QByteArray)>& out);
    // Whether the stream's own end came: a compressed body without it is cut short.
    bool ended() const { return m_ended; }
    const QString& error() const { return m_error; }

private:
    explicit Inflater(bool gzip);
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    bool m_gzip = false;
    bool m_ended = false;
    QString m_error;
};

} // namespace legacy_http1
