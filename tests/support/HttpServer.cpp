#include "HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

HttpFileServer::HttpFileServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error("HttpFileServer: no socket");
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for any free port, and getsockname below reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("HttpFileServer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // The thread starts last, once m_listener and m_port are ready.
    m_thread = std::thread([this] { serve(); });
}

HttpFileServer::~HttpFileServer()
{
    // serve() sees m_stop within one 50 ms poll, though an answer() in progress can first wait up
    // to 2 s per read.
    m_stop = true;
    m_thread.join();
    // Held sockets are closed only after join(), when serve() can no longer add to m_held.
    for (const int client : std::as_const(m_held))
        ::close(client);
    ::close(m_listener);
}

QString HttpFileServer::unusedAddress()
{
    // Binds to port 0, reads the port and closes the socket, leaving that port with nothing
    // listening.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("HttpFileServer: no free port");
    ::close(s);
    return QStringLiteral("127.0.0.1:") + QString::number(ntohs(address.sin_port));
}

void HttpFileServer::silence(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_silent.insert(path);
}

QString HttpFileServer::hostPort() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

void HttpFileServer::put(const QString &path, const QByteArray &body, bool announceSize)
{
    std::lock_guard lock(m_mutex);
    // A put() ends any silence on the path. announceSize is kept as membership in m_unannounced.
    m_silent.remove(path);
    m_files.insert(path, body);
    if (announceSize)
        m_unannounced.remove(path);
    else
        m_unannounced.insert(path);
}

void HttpFileServer::remove(const QString &path)
{
    std::lock_guard lock(m_mutex);
    m_silent.remove(path);
    m_files.remove(path);
    m_unannounced.remove(path);
}

void HttpFileServer::redirect(const QString &path, const QString &location)
{
    std::lock_guard lock(m_mutex);
    // A redirect is checked before files in answer(), so it wins over a file at the same path.
    // remove() does not clear it.
    m_redirects.insert(path, location);
}

QStringList HttpFileServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpFileServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void HttpFileServer::serve()
{
    while (!m_stop) {
        pollfd p{m_listener, POLLIN, 0};
        // Both a timeout and a poll error just loop back to check m_stop.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // answer() returns false for a silenced request, and that socket stays open in m_held.
        if (answer(client))
            ::close(client);
    }
}

bool HttpFileServer::answer(int client)
{
    QByteArray request;
    char buffer[4096];
    // Reads until the blank line that ends the headers, and ignores any request body. A 2 s
    // silence or a closed peer returns true so that the caller closes the socket.
    while (!request.contains("\r\n\r\n")) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return true;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return true;
        request.append(buffer, n);
    }
    // "GET /a.bin HTTP/1.1" splits on spaces into the path "/a.bin". Any query string stays part
    // of the path. A line with fewer than two parts gives an empty path.
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = first.size() >= 2 ? QString::fromUtf8(first[1]) : QString();

    QByteArray head, body;
    bool announceSize = true;
    {
        std::lock_guard lock(m_mutex);
        // The path is logged before the silence check, so silenced requests also appear in
        // requests().
        m_requests << path;
        if (m_silent.contains(path)) {
            m_held << client;
            return false;
        }
        if (m_redirects.contains(path)) {
            // A 302 has no body, so its Content-Length is 0.
            head = "HTTP/1.1 302 Found\r\nLocation: " + m_redirects.value(path).toUtf8() + "\r\n";
        } else if (m_files.contains(path)) {
            head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            body = m_files.value(path);
            // For example, a 5-byte body put without announceSize goes out with no Content-Length,
            // and "Connection: close" marks its end.
            announceSize = !m_unannounced.contains(path);
        } else {
            head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
            body = "not found";
        }
    }
    if (announceSize)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    const QByteArray answer = head + "Connection: close\r\n\r\n" + body;
    // The loop resends after partial sends. MSG_NOSIGNAL keeps a peer that has closed from raising
    // SIGPIPE, and a failed send returns true so the socket is closed.
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(client, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return true;
        sent += n;
    }
    return true;
}

} // namespace testsupport
