// What the client still reads of a reply itself, once libcurl has framed it: the compressed body
// (inflated here, so that a stream without its end is refused and each piece of output meets the
// caller's cap at once) and the length the reply states.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace remote::wire {

// The length the reply states from every value of its Content-Length: absent (-1), or the one
// value all agree on. A signed, non-numeric or disagreeing value makes the reply's end
// unknowable (-2): libcurl takes the last of several values and reads a negative one as a body
// that runs to the close.
qint64 statedLength(const QList<QByteArray>& contentLengths);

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

} // namespace remote::wire
