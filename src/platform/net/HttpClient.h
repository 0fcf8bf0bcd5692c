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
    using Error::Error;
};

class HttpClient final : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject *parent = nullptr);

    // The largest answer accepted, in bytes: no download fills the disk.
    static constexpr qint64 DefaultMaxSize = qint64(1) << 30;

    bool FollowRedirects = true;
    QString LocalFile;
    qint64 MaxSize = DefaultMaxSize;

    // Fetches the address (http or https) into LocalFile. Blocks the calling thread; the signals
    // fire during the call, so a slot connected to transfer() may let the message loop run.
    // LocalFile is replaced only by a complete download: a failed one leaves the previous file.
    // Raises DownloadError for an address that is no URL, no connection, a server status of
    // 400 or above, a redirect not followed, an answer larger than MaxSize (announced or
    // received: the transfer stops there), or a file that cannot be written.
    void Get(const QString &url);

Q_SIGNALS:
    // The body of the answer begins to arrive.
    void startTransfer();
    // percentDone 0 to 100; stays 0 while the server does not tell the size.
    void transfer(int percentDone);
    // The transfer ended, well or not; fires only after startTransfer().
    void endTransfer();
};

} // namespace platform::net
