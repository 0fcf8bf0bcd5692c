#pragma once

#include <QByteArray>
#include <QString>

namespace platform::os {

// The mode the process's umask gives a new file, for a file made under a temporary name.
unsigned newFileMode();

// A file written through the system's own calls behind a buffer of its own. Whatever fails
// (making the file, a write, the last flush, the close, putting a replacement in place) keeps
// the system's error number. Qt's file classes lose it when a buffered write fails and say
// "Unknown error", which hides a full disk from the user.
class FileWriter
{
public:
    enum class Mode {
        // Made anew (an older file of the name is emptied); one left unfinished is removed.
        Truncate,
        // Written after what the file holds, made when missing; what was written stays.
        Append,
        // Written beside the file under a temporary name and put in its place whole by commit();
        // one left unfinished leaves the file as it was.
        Replace,
    };

    FileWriter() = default;
    // Discards whatever was not committed.
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    // Replace: where no temporary file can be made beside the file (a folder the user may not
    // write in, a file the user may), the file is written in place instead.
    bool directWriteFallback = false;

    bool open(const QString &fileName, Mode mode);
    bool write(QByteArrayView bytes);
    // The whole file on disk: the buffer written, the file closed (Replace: synced and put in
    // place). When a step fails the file is discarded as an unfinished one.
    bool commit();
    // Closes the file and removes what an unfinished Truncate or Replace wrote.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    const QString &fileName() const { return m_fileName; }
    // The system's error number of the first failure; 0 when nothing failed.
    int error() const { return m_error; }
    // The system's words for it ("No space left on device").
    QString errorString() const;

private:
    bool fail(int error);
    bool writeOut(const char *data, qsizetype size);
    bool flushBuffer();
    void closeQuietly();

    QString m_fileName;
    QByteArray m_path;      // the file written to: the temporary one while replacing
    QByteArray m_target;    // Replace: the file it goes in place of
    Mode m_mode = Mode::Truncate;
    int m_fd = -1;
    int m_error = 0;
    QByteArray m_buffer;
};

} // namespace platform::os
