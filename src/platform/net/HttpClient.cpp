#include "HttpClient.h"

#include <QFileInfo>
#include <QSaveFile>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace platform::net {

namespace {

void initialiseCurl()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!done)
        throw DownloadError(u"The network library could not be initialised"_s);
}

struct Transfer
{
    HttpClient *client = nullptr;
    CURL *curl = nullptr;
    QSaveFile *file = nullptr;
    qint64 maxSize = 0;
    qint64 received = 0;
    bool started = false;
    int percent = -1;
    bool writeFailed = false;
    bool tooLarge = false;

    void start()
    {
        if (started)
            return;
        started = true;
        Q_EMIT client->startTransfer();
    }
    void report(curl_off_t now, curl_off_t total)
    {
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
    t->start();
    // A server that announces no size, or a false one, is held to the bound as it sends.
    if (qint64(bytes) > t->maxSize - t->received) {
        t->tooLarge = true;
        return 0;
    }
    t->received += qint64(bytes);
    if (t->file->write(data, qint64(bytes)) != qint64(bytes)) {
        t->writeFailed = true;
        return 0; // ends the transfer with a write error
    }
    return bytes;
}

int progressInfo(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    if (t->started)
        t->report(dlnow, dltotal);
    return 0;
}

} // namespace

HttpClient::HttpClient(QObject *parent) : QObject(parent) {}

void HttpClient::Get(const QString &url)
{
    initialiseCurl();
    if (LocalFile.isEmpty())
        throw DownloadError(u"No local file to download "_s + url + u" into"_s);

    QSaveFile file(LocalFile);
    if (!file.open(QIODevice::WriteOnly))
        throw DownloadError(u"Cannot write "_s + LocalFile + u": "_s + file.errorString());

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw DownloadError(u"The network library could not start a transfer"_s);

    Transfer t{this, curl.get(), &file, qMax<qint64>(MaxSize, 0)};
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, FollowRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxSize));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A server that stops answering ends the download instead of holding the program forever.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progressInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);

    QString failure;
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        failure = u"the answer is larger than "_s + QString::number(t.maxSize) + u" bytes"_s;
    else if (t.writeFailed)
        failure = u"Cannot write "_s + LocalFile + u": "_s + file.errorString();
    else if (rc != CURLE_OK)
        failure = QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc));
    else if (status >= 300)
        failure = u"The server answered "_s + QString::number(status); // a redirect not followed
    if (failure.isEmpty()) {
        // An empty body still counts as a transfer.
        t.start();
        t.report(1, 1);
    }
    if (failure.isEmpty() && !file.commit())
        failure = u"Cannot write "_s + LocalFile + u": "_s + file.errorString();
    if (!failure.isEmpty())
        file.cancelWriting();
    if (t.started)
        Q_EMIT endTransfer();
    if (!failure.isEmpty())
        throw DownloadError(u"Download of "_s + url + u" failed: "_s + failure);
}

} // namespace platform::net
