#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {

// A small HTTP file server on 127.0.0.1, on a free port, answering in a thread of its own (the
// downloads it serves block the test's thread). Files live in memory; an unknown path gets 404.
class HttpFileServer
{
public:
    HttpFileServer();
    ~HttpFileServer();
    HttpFileServer(const HttpFileServer &) = delete;
    HttpFileServer &operator=(const HttpFileServer &) = delete;

    // "127.0.0.1:port"
    QString hostPort() const;
    QString url(const QString &path) const { return QStringLiteral("http://") + hostPort() + path; }

    // path starts with "/". Without announceSize the answer carries no Content-Length: its end
    // is the end of the connection.
    void put(const QString &path, const QByteArray &body, bool announceSize = true);
    void remove(const QString &path);
    // Answers path with 302 to location.
    void redirect(const QString &path, const QString &location);
    // Takes the request for path and never answers it: the connection stays open, silent,
    // until the server ends.
    void silence(const QString &path);
    // "127.0.0.1:port" of a port where nothing listens: a server that is down.
    static QString unusedAddress();
    // The paths asked for, in order.
    QStringList requests() const;
    void clearRequests();

private:
    void serve();
    // False when the connection is held open.
    bool answer(int client);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QHash<QString, QByteArray> m_files;
    QSet<QString> m_unannounced;
    QHash<QString, QString> m_redirects;
    QSet<QString> m_silent;
    QList<int> m_held;
    QStringList m_requests;
    std::thread m_thread;
};

} // namespace testsupport
