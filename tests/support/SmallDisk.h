#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A real filesystem of a few pages (tmpfs), mounted for one test: a write that does not fit
// fails as it does on a full disk, part-way through a file, with the system's own error. A
// machine that refuses the mount (no root) gives a reason to skip by.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Why the mount was refused.
    const QString &refusal() const { return m_refusal; }
    const QString &path() const { return m_path; }
    // Takes the room of all but `bytes` with a file of its own, as other files on a nearly full
    // disk would.
    void fillLeaving(qint64 bytes);
    // The room left, in bytes.
    qint64 free() const;
    // The room a file like this one takes there: its size in whole pages.
    static qint64 roomOf(const QString &file);

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
    QString m_refusal;
};

} // namespace testsupport
