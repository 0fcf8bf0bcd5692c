/*
 * Downloads one http or https address into LocalFile with libcurl's multi interface, running the
 * transfer in short polls so the calling thread can emit waiting() between them. A Transfer record
 * is shared by the body, header and progress callbacks. It counts bytes against MaxSize and
 * restarts the stall timer on anything the server sends. It also emits startTransfer() once and
 * transfer() only when the percentage changes. The body goes through a FileWriter in Replace mode
 * and is committed only if no failure was found; otherwise the first failure that applies is
 * thrown as a DownloadError.
 */
#include "HttpClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>

#include "platform/os/FileWriter.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace platform::net {

namespace {

// How often a waiting download hands the thread back to its caller.
constexpr int kPumpIntervalMs = 50;

using Kind = DownloadError::Kind;

void initialiseCurl(const QString &url)
{
    // The static runs curl_global_init only on the first call; a failed init is remembered, so
    // every later call throws too, without retrying.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!done)
        throw DownloadError(Kind::Interrupted, url, u"The network library could not be initialised"_s);
}

// State shared by the callbacks through their user pointer; it lives on Get's stack, and
// MultiCleanup, declared after it, detaches the easy handle before it goes away.
struct Transfer
{
    HttpClient *client = nullptr;
    platform::os::FileWriter *file = nullptr;
    qint64 maxSize = 0;
    qint64 received = 0;
    bool started = false;
    // Starts at -1 so the first report, even of 0, is emitted.
    int percent = -1;
    bool writeFailed = false;
    bool tooLarge = false;
    // Restarted by everything the server sends, headers included.
    QElapsedTimer sinceServer;

    void start()
    {
        // Guards startTransfer() to fire once, whether from the first body chunk or from Get's end
        // for an empty body.
        if (started)
            return;
        started = true;
        Q_EMIT client->startTransfer();
    }
    void report(curl_off_t now, curl_off_t total)
    {
        // Example: now 250 of total 1000 gives 25; an unknown total (0) gives 0; the clamp keeps a
        // server that overshoots its announced size at 100.
        const int p = total > 0 ? int(std::clamp<curl_off_t>(now * 100 / total, 0, 100)) : 0;
        if (p == percent)
            return;
        percent = p;
        Q_EMIT client->transfer(p);
    }
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    t->sinceServer.restart();
    t->start();
    // A server that announces no size, or a false one, is held to the bound as it sends.
    if (qint64(bytes) > t->maxSize - t->received) {
        // With maxSize 100 and 90 received, a 20-byte chunk exceeds the 10 bytes left; returning
        // anything but bytes makes libcurl abort the transfer, and Get tells why through tooLarge.
        t->tooLarge = true;
        return 0;
    }
    t->received += qint64(bytes);
    if (!t->file->write(QByteArrayView(data, qsizetype(bytes)))) {
        t->writeFailed = true;
        return 0; // ends the transfer with a write error
    }
    return bytes;
}

size_t readHeader(char *, size_t size, size_t count, void *user)
{
    // Headers count as server activity for the stall timer but are not kept; returning the full
    // size lets libcurl go on.
    static_cast<Transfer *>(user)->sinceServer.restart();
    return size * count;
}

int progressInfo(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    // Progress before the first body byte is ignored, so transfer() never fires ahead of
    // startTransfer(); returning 0 keeps the transfer going.
    if (t->started)
        t->report(dlnow, dltotal);
    return 0;
}

Kind kindOf(CURLcode rc)
{
    // Maps libcurl results to the kinds a caller acts on; any code not listed counts as
    // Interrupted.
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return Kind::InvalidAddress;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return Kind::NoServer;
    case CURLE_OPERATION_TIMEDOUT:
        return Kind::NoAnswer;
    case CURLE_FILESIZE_EXCEEDED:
        return Kind::TooLarge;
    case CURLE_HTTP_RETURNED_ERROR:
        return Kind::Refused;
    default:
        return Kind::Interrupted;
    }
}

// Detaches the easy handle from the multi handle before cleaning both up; as a local it runs on
// every exit from Get, throws included.
struct MultiCleanup
{
    CURLM *multi;
    CURL *easy;
    ~MultiCleanup()
    {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }
};

} // namespace

HttpClient::HttpClient(QObject *parent) : QObject(parent) {}

void HttpClient::Get(const QString &url)
{
    initialiseCurl(url);
    // Checked before any file is opened, so an empty LocalFile throws without touching the disk.
    if (LocalFile.isEmpty())
        throw DownloadError(Kind::InvalidAddress, url, u"No local file to download "_s + url + u" into"_s);

    // The download takes the local file's place only once it is whole.
    platform::os::FileWriter file;
    if (!file.open(LocalFile, platform::os::FileWriter::Mode::Replace))
        throw DownloadError(Kind::NotWritten, url, u"Cannot write "_s + LocalFile + u": "_s + file.errorString(),
                            file.error())
            .withDetail(file.errorString());

    CURLM *multi = curl_multi_init();
    CURL *c = curl_easy_init();
    // Both cleanup calls accept null, so whichever handle was made is freed.
    if (!multi || !c) {
        curl_easy_cleanup(c);
        curl_multi_cleanup(multi);
        throw DownloadError(Kind::Interrupted, url, u"The network library could not start a transfer"_s);
    }

    // A negative MaxSize is raised to 0, which leaves room only for an empty body.
    Transfer t{this, &file, qMax<qint64>(MaxSize, 0)};
    // libcurl writes its own text of a failure here; zeroed so an empty first byte means none was
    // written and curl_easy_strerror is used instead.
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // The first request and every redirect are held to http and https.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, FollowRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 20L);
    // A status of 400 or more ends the transfer as CURLE_HTTP_RETURNED_ERROR, which kindOf turns
    // into Refused; lower statuses reach the status check after the loop.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Lets libcurl refuse a body whose announced size is too large before it arrives; with maxSize
    // 0 libcurl sets no limit, and writeBody alone enforces it.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxSize));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progressInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    // Progress callbacks are off by default in libcurl; 0 turns progressInfo on.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_multi_add_handle(multi, c);
    const MultiCleanup cleanup{multi, c};

    // The transfer runs in small slices, so the caller can keep its window painting, and a
    // server that stops sending ends the download after StallTimeoutMs, not never.
    const int stallTimeout = qMax(StallTimeoutMs, 1);
    // Started before the first perform, so the wait for the connection counts toward the stall
    // timeout too.
    t.sinceServer.start();
    QElapsedTimer sincePump;
    sincePump.start();
    CURLcode rc = CURLE_OK;
    bool stalled = false;
    for (int running = 1; running;) {
        // Each call moves whatever data is ready without blocking; running drops to 0 once the
        // transfer has ended, well or not.
        const CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            // A multi-level failure has no CURLcode of its own; recording CURLE_FAILED_INIT makes
            // the checks below treat it as a failure that kindOf reports as Interrupted.
            rc = CURLE_FAILED_INIT;
            qstrncpy(error, curl_multi_strerror(mc), sizeof error);
            break;
        }
        if (!running)
            break;
        // Checked only while the transfer still runs: with the default 20000 ms, a server silent
        // for 20 s since its last header or chunk ends the loop even on an open connection.
        if (t.sinceServer.elapsed() >= stallTimeout) {
            stalled = true;
            break;
        }
        // Sleeps until the socket has activity or 50 ms pass, so the loop neither spins nor leaves
        // the caller unanswered for long.
        curl_multi_poll(multi, nullptr, 0, kPumpIntervalMs, nullptr);
        // Timed separately because the poll returns early on activity; with steady data waiting()
        // still fires only about every 50 ms.
        if (sincePump.elapsed() >= kPumpIntervalMs) {
            sincePump.restart();
            Q_EMIT waiting();
        }
    }
    // The transfer's own result is only in the multi's message queue; the queue is drained,
    // keeping the message for this handle.
    if (!stalled && rc == CURLE_OK) {
        int left = 0;
        while (CURLMsg *m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE && m->easy_handle == c)
                rc = m->data.result;
    }
    long status = 0;
    // Read even after a failure; it stays 0 when no response arrived.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);

    std::optional<DownloadError> failure;
    // Prefers the specific text libcurl wrote to the buffer over the generic text for the code.
    const QString curlText = QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc));
    // Order matters: a stall comes first, then size and write failures, because both made
    // writeBody return 0, which libcurl reports only as a generic write error.
    if (stalled) {
        failure.emplace(Kind::NoAnswer, url,
                        u"Download of "_s + url + u" failed: no answer within "_s + QString::number(stallTimeout)
                            + u" ms"_s);
        failure->withFigure(stallTimeout);
    } else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        failure.emplace(Kind::TooLarge, url,
                        u"Download of "_s + url + u" failed: the answer is larger than "_s
                            + QString::number(t.maxSize) + u" bytes"_s);
        failure->withFigure(t.maxSize);
    } else if (t.writeFailed) {
        failure.emplace(Kind::NotWritten, url,
                        u"Download of "_s + url + u" failed: cannot write "_s + LocalFile + u": "_s
                            + file.errorString(),
                        file.error());
        failure->withDetail(file.errorString());
    } else if (rc != CURLE_OK) {
        failure.emplace(kindOf(rc), url, u"Download of "_s + url + u" failed: "_s + curlText);
        failure->withDetail(curlText).withFigure(status);
    } else if (status >= 300) {
        // A redirect not followed.
        failure.emplace(Kind::Refused, url,
                        u"Download of "_s + url + u" failed: the server answered "_s + QString::number(status));
        failure->withFigure(status);
    }
    if (!failure) {
        // An empty body still counts as a transfer.
        t.start();
        // Emits 100 unless 100 was already sent, so a body of unannounced size also ends at 100.
        t.report(1, 1);
        // Commit can still fail at the flush, sync, close or rename; the FileWriter then has
        // already removed its temporary file, and the failure becomes NotWritten.
        if (!file.commit()) {
            failure.emplace(Kind::NotWritten, url,
                            u"Download of "_s + url + u" failed: cannot write "_s + LocalFile + u": "_s
                                + file.errorString(),
                            file.error());
            failure->withDetail(file.errorString());
        }
    } else {
        // Removes the temporary file; LocalFile keeps its previous content.
        file.discard();
    }
    // Pairs with startTransfer(); on success, start() above makes sure both fire.
    if (t.started)
        Q_EMIT endTransfer();
    // Thrown only after the signals and the file are settled; MultiCleanup frees the handles as
    // the throw leaves Get.
    if (failure)
        throw *failure;
}

} // namespace platform::net
