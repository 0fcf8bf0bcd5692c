#pragma once

#include "platform/os/Error.h"

#include <QObject>
#include <QString>

// The HTTP client of a window: one address fetched into a local file, with the transfer's
// start, progress and end as signals, the way the update downloads show their progress.
namespace platform::net {

class DownloadError : public Error
{
public:
    enum class Kind {
        InvalidAddress, // no http(s) address, or no local file to write
        NoServer,       // the host is unknown or refuses the connection
        NoAnswer,       // nothing came from the server within the client's StallTimeout
        TooLarge,       // the answer is larger than MaxSize
        Refused,        // the server answered with an error status (or a redirect not followed)
        Interrupted,    // the transfer broke off
        NotWritten,     // the local file could not be written
    };

    DownloadError(Kind kind, const QString &url, const QString &message, int systemError = 0)
        : Error(message, systemError), m_kind(kind), m_url(url)
    {
    }
    Kind kind() const noexcept { return m_kind; }
    const QString &url() const noexcept { return m_url; }
    // The server's status for Refused; the bound in bytes for TooLarge; the wait in
    // milliseconds for NoAnswer.
    qint64 figure() const noexcept { return m_figure; }
    // The network library's or the file system's own text.
    const QString &detail() const noexcept { return m_detail; }

    DownloadError &withFigure(qint64 figure)
    {
        m_figure = figure;
        return *this;
    }
    DownloadError &withDetail(const QString &detail)
    {
        m_detail = detail;
        return *this;
    }

private:
    Kind m_kind;
    QString m_url;
    qint64 m_figure = 0;
    QString m_detail;
};

class HttpClient final : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject *parent = nullptr);

    // The largest answer accepted, in bytes: no download fills the disk.
    static constexpr qint64 DefaultMaxSize = qint64(1) << 30;
    // How long a download waits for the server to send anything (a connection, a header, a
    // byte of the answer) before it gives up.
    static constexpr int DefaultStallTimeoutMs = 20000;

    bool FollowRedirects = true;
    QString LocalFile;
    qint64 MaxSize = DefaultMaxSize;
    int StallTimeoutMs = DefaultStallTimeoutMs;

    // Fetches the address (http or https) into LocalFile. The calling thread waits, but the
    // signals fire during the call: waiting() several times a second however slow the server,
    // so a slot connected to it may let the message loop run and the window keeps painting.
    // LocalFile is replaced only by a complete download: a failed one leaves the previous file.
    // Raises DownloadError, whose kind says why.
    void Get(const QString &url);

Q_SIGNALS:
    // The body of the answer begins to arrive.
    void startTransfer();
    // percentDone 0 to 100; stays 0 while the server does not tell the size.
    void transfer(int percentDone);
    // The transfer ended, well or not; fires only after startTransfer().
    void endTransfer();
    // The download goes on; fires about every 50 ms while Get runs, however slow the server.
    void waiting();
};

} // namespace platform::net
