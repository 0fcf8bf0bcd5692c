/*
 * Exercises the pieces an update passes through. HttpClient downloads into LocalFile, with start,
 * progress and end signals, a size bound and a choice whether to follow redirects. ZipReader
 * unpacks an archive under BaseDir, and the signature helpers check signed bytes and hash a file.
 * A local testsupport::HttpFileServer serves files and records the paths asked for, while makeZip
 * and SigningKey build archives and keys. Failure cases check that DownloadError, ZipError or
 * KeyError is raised. They also check that an earlier file stays as it was and nothing
 * half-written is left.
 */
#include "HttpServer.h"
#include "UpdateSupport.h"

#include "platform/crypto/Signature.h"
#include "platform/net/HttpClient.h"
#include "platform/zip/ZipReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::net::DownloadError;
using platform::net::HttpClient;

namespace {

// A missing file reads as "<missing>", so absence is told apart from an empty file.
QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &name, const QByteArray &data)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The events of one download, in order: "start", a percentage each, "end".
struct EventLog
{
    // Each lambda captures this, so the log must outlive any download it records.
    explicit EventLog(HttpClient &client)
    {
        QObject::connect(&client, &HttpClient::startTransfer, [this] { events << u"start"_s; });
        QObject::connect(&client, &HttpClient::transfer, [this](int p) { events << QString::number(p); });
        QObject::connect(&client, &HttpClient::endTransfer, [this] { events << u"end"_s; });
    }
    QStringList events;
};

} // namespace

TEST(HttpClient, FetchesThroughARedirectWithRisingProgress)
{
    testsupport::HttpFileServer server;
    // A byte pattern of i*7 instead of zeros, so a dropped or misplaced chunk changes the content.
    QByteArray body(1 << 20, '\0');
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    server.put(u"/files/setup.zip"_s, body);
    // The old path answers with a redirect to the real file; the request list shows both were
    // fetched.
    server.redirect(u"/old/setup.zip"_s, server.url(u"/files/setup.zip"_s));

    QTemporaryDir dir;
    HttpClient client;
    EventLog log(client);
    client.LocalFile = dir.filePath(u"setup.zip"_s);
    client.Get(server.url(u"/old/setup.zip"_s));

    EXPECT_EQ(readFile(client.LocalFile), body);
    EXPECT_EQ(server.requests(), (QStringList{u"/old/setup.zip"_s, u"/files/setup.zip"_s}));
    ASSERT_GE(log.events.size(), 3);
    EXPECT_EQ(log.events.first(), u"start"_s);
    EXPECT_EQ(log.events.last(), u"end"_s);
    // The last percentage before "end" is 100.
    EXPECT_EQ(log.events[log.events.size() - 2], u"100"_s);
    int previous = -1;
    // The events between "start" and "end" must strictly rise.
    for (const QString &e : log.events.mid(1, log.events.size() - 2)) {
        EXPECT_GT(e.toInt(), previous) << log.events.join(u' ').toStdString();
        previous = e.toInt();
    }
}

TEST(HttpClient, AFailedDownloadRaisesAndKeepsThePreviousFile)
{
    testsupport::HttpFileServer server;
    server.put(u"/ok.txt"_s, "new");
    server.redirect(u"/moved.txt"_s, server.url(u"/ok.txt"_s));
    int closedPort = 0;
    {
        testsupport::HttpFileServer gone;
        // The port comes from a server destroyed at the end of this block, so no server of the
        // test listens there.
        closedPort = gone.hostPort().section(u':', 1).toInt();
    }
    const struct
    {
        const char *what;
        QString url;
        bool followRedirects;
    } cases[] = {
        {"not on the server", server.url(u"/missing.txt"_s), true},
        {"no address", QString(), true},
        {"no one listening", u"http://127.0.0.1:"_s + QString::number(closedPort) + u"/ok.txt"_s, true},
        {"redirect not followed", server.url(u"/moved.txt"_s), false},
        {"not http", u"file:///etc/hostname"_s, true},
    };
    QTemporaryDir dir;
    const QString local = dir.filePath(u"update.ini"_s);
    // Before each case the target holds "previous". A failed Get must leave it unchanged and pair
    // every start signal with an end.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(local, "previous");
        HttpClient client;
        EventLog log(client);
        client.FollowRedirects = c.followRedirects;
        client.LocalFile = local;
        EXPECT_THROW(client.Get(c.url), DownloadError);
        EXPECT_EQ(readFile(local), "previous");
        EXPECT_EQ(log.events.count(u"start"_s), log.events.count(u"end"_s));
    }
    // No temporary download file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"update.ini"_s}); // no leftovers

    HttpClient client;
    client.LocalFile = dir.filePath(u"no/such/folder/ok.txt"_s);
    // A target in a missing folder also raises DownloadError.
    EXPECT_THROW(client.Get(server.url(u"/ok.txt"_s)), DownloadError);
}

TEST(HttpClient, AnAnswerOverTheBoundIsCutOffAndLeavesNoFile)
{
    testsupport::HttpFileServer server;
    // 256 KiB. The cases sit just over, far over and exactly at it, with the size announced or
    // not.
    const qint64 bound = 256 * 1024;
    const struct
    {
        const char *what;
        qint64 size;
        bool announced;
        bool fits;
    } cases[] = {
        {"announced, over", bound + 1, true, false},
        {"not announced, over", 4 * bound, false, false},
        {"announced, exactly the bound", bound, true, true},
        {"not announced, exactly the bound", bound, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        server.put(u"/setup.zip"_s, QByteArray(c.size, 'x'), c.announced);
        HttpClient client;
        EventLog log(client);
        client.MaxSize = bound;
        client.LocalFile = dir.filePath(u"setup.zip"_s);
        if (c.fits) {
            client.Get(server.url(u"/setup.zip"_s));
            EXPECT_EQ(QFileInfo(client.LocalFile).size(), c.size);
        } else {
            EXPECT_THROW(client.Get(server.url(u"/setup.zip"_s)), DownloadError);
            const auto everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
            // Nothing may remain in the folder, hidden files included.
            EXPECT_TRUE(QDir(dir.path()).isEmpty(everything))
                << QDir(dir.path()).entryList(everything).join(u' ').toStdString();
        }
        EXPECT_EQ(log.events.count(u"start"_s), log.events.count(u"end"_s));
    }
}

TEST(ZipReader, UnpacksFoldersBackslashNamesAndPermissions)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(u"TAVOSetup1025.zip"_s);
    // The entries give an executable mode, a folder entry, a nested file and a backslash-separated
    // name. readme.txt already exists, to show it is overwritten.
    writeFile(archive, testsupport::makeZip({
                           {u"TAVOSetup"_s, "#!/bin/sh\n", 0755},
                           {u"readme.txt"_s, "baru", 0},
                           {u"data/"_s, {}, 0},
                           {u"data/kode.txt"_s, "kode", 0644},
                           {u"lib\\tavo.so"_s, "so", 0},
                       }));
    const QString base = dir.filePath(u"update"_s);
    QDir().mkpath(base);
    writeFile(base + u"/readme.txt"_s, "lama");

    platform::zip::ZipReader zip;
    zip.BaseDir = base;
    zip.FileName = archive;
    const QStringList written = zip.ExtractAll();

    // Four files are written; the folder entry is not counted.
    EXPECT_EQ(written.size(), 4);
    EXPECT_EQ(readFile(base + u"/readme.txt"_s), "baru");
    EXPECT_EQ(readFile(base + u"/data/kode.txt"_s), "kode");
    EXPECT_EQ(readFile(base + u"/lib/tavo.so"_s), "so");
    // The 0755 mode makes the script executable, while 0644 leaves kode.txt non-executable.
    EXPECT_TRUE(QFileInfo(base + u"/TAVOSetup"_s).isExecutable());
    EXPECT_FALSE(QFileInfo(base + u"/data/kode.txt"_s).isExecutable());
}

TEST(ZipReader, RefusesEntriesThatLeaveTheFolderBeforeWritingAnything)
{
    // Parent steps, absolute paths and drive letters, with either separator, all lead out of
    // BaseDir.
    const QString escaping[] = {u"../evil.txt"_s,  u"sub/../../evil.txt"_s, u"..\\evil.txt"_s,
                                u"/tmp/evil.txt"_s, u"C:\\evil.txt"_s,      u"C:evil.txt"_s};
    for (const QString &name : escaping) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(platform::zip::safeEntryPath(name), QString());
        QTemporaryDir dir;
        const QString archive = dir.filePath(u"a.zip"_s);
        writeFile(archive, testsupport::makeZip({{u"first.txt"_s, "1", 0}, {name, "evil", 0}}));
        platform::zip::ZipReader zip;
        zip.BaseDir = dir.filePath(u"update/inner"_s);
        zip.FileName = archive;
        // The bad entry comes second, yet first.txt is not written either, so every name is
        // checked before anything is extracted.
        EXPECT_THROW(zip.ExtractAll(), platform::zip::ZipError);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"update/inner/first.txt"_s)));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"update/evil.txt"_s)));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"evil.txt"_s)));
    }
    // Backslashes become slashes and "." parts are dropped.
    EXPECT_EQ(platform::zip::safeEntryPath(u"folder\\./setup.zip"_s), u"folder/setup.zip"_s);
}

TEST(ZipReader, ADamagedArchiveRaises)
{
    QTemporaryDir dir;
    QByteArray good = testsupport::makeZip({{u"setup.txt"_s, QByteArray(5000, 'x'), 0}});
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"not a zip", "bukan zip"},
        {"cut short", good.left(good.size() / 2)},
        {"missing", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = dir.filePath(QString::fromLatin1(c.what) + u".zip"_s);
        // The missing case has a null byte array, so no file is written for it.
        if (!c.bytes.isNull())
            writeFile(archive, c.bytes);
        platform::zip::ZipReader zip;
        zip.BaseDir = dir.filePath(u"out"_s);
        zip.FileName = archive;
        EXPECT_THROW(zip.ExtractAll(), platform::zip::ZipError);
    }
}

TEST(Signature, VerifiesOnlyTheSignedBytesUnderTheGivenKey)
{
    const QByteArray message = "1.0.2.5\nabc  TAVOSetup1025.zip\n";
    using Kind = testsupport::SigningKey::Kind;
    // For each key type a signature must fail under another key, on a changed message and when
    // empty.
    for (Kind kind : {Kind::Ed25519, Kind::Rsa}) {
        SCOPED_TRACE(kind == Kind::Ed25519 ? "Ed25519" : "RSA");
        const testsupport::SigningKey key(kind), other(kind);
        const QByteArray signature = key.sign(message);
        // The public key is accepted as PEM or as bare base64.
        for (const QByteArray &publicKey : {key.publicKeyPem(), key.publicKeyBase64().toLatin1()})
            EXPECT_TRUE(platform::crypto::verifySignature(message, signature, publicKey));
        EXPECT_FALSE(platform::crypto::verifySignature(message, other.sign(message), key.publicKeyPem()));
        EXPECT_FALSE(platform::crypto::verifySignature(message + "x", signature, key.publicKeyPem()));
        EXPECT_FALSE(platform::crypto::verifySignature(message, {}, key.publicKeyPem()));
    }
    // A key that cannot be read throws KeyError instead of returning false.
    EXPECT_THROW(platform::crypto::verifySignature("x", "x", "bukan kunci"), platform::crypto::KeyError);
    EXPECT_THROW(platform::crypto::verifySignature("x", "x", ""), platform::crypto::KeyError);
}

TEST(Signature, TheDigestOfAFileIsItsContentsSha256InHex)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"TAVOSetup1025.zip"_s);
    const QByteArray content = QByteArray(300000, 'z') + "akhir";
    writeFile(file, content);
    EXPECT_EQ(platform::crypto::fileSha256Hex(file),
              QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    // A missing file gives an empty digest.
    EXPECT_EQ(platform::crypto::fileSha256Hex(dir.filePath(u"missing.zip"_s)), QByteArray());
}
