#include "ReportTextFile.h"

#include "ExportFieldRules.h"
#include "Progress.h"

#include "frame/MyZepLib.h"
#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/os/AnsiText.h"
#include "platform/os/Error.h"
#include "platform/os/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// One report file being written: it stays open while its records go in, and the bytes are
// those of appending each line on its own. Whatever cannot be made or written throws, naming
// the file and keeping the system's cause (a full disk is told as one); a file left unfinished
// (an error on the way) is removed, so no report file is left half written.
class ReportFile
{
public:
    void start(const QString &fileName)
    {
        if (!m_file.open(fileName, platform::os::FileWriter::Mode::Truncate))
            throw platform::Error(u"File "_s + QDir::toNativeSeparators(fileName) + u" tidak dapat dibuat: "_s
                                      + m_file.errorString(),
                                  m_file.error());
    }
    void append(QStringView line)
    {
        QByteArray bytes = platform::os::toWindows1252(line);
        bytes += "\r\n";
        if (!m_file.write(bytes))
            fail();
    }
    // The whole file is on disk; the next one may start.
    void finish()
    {
        if (!m_file.commit())
            fail();
    }
    bool isOpen() const { return m_file.isOpen(); }

private:
    [[noreturn]] void fail()
    {
        throw platform::Error(u"File "_s + QDir::toNativeSeparators(m_file.fileName()) + u" gagal ditulis: "_s
                                  + m_file.errorString(),
                              m_file.error());
    }

    platform::os::FileWriter m_file;
};

} // namespace

QString reportFileName(const ReportFileSet &set, const QString &kodeForm, int number)
{
    return QDir(set.folder).filePath(set.kodeJenisLjk + u'.' + set.kodeLjk + u'.' + ZeroPad(set.period.year(), 4)
                                     + u'.' + ZeroPad(set.period.month(), 2) + u'.' + kodeForm + u'.'
                                     + QString::number(number) + u".txt"_s);
}

QString workbookFileName(const ReportFileSet &set, const QString &kodeForm)
{
    QString name = reportFileName(set, kodeForm, 1);
    name.chop(4);
    return name + u".xls"_s;
}

QString headerIdentity(const ReportFileSet &set, const QString &kodeForm)
{
    return u"H|"_s + set.kodeJenisLjk + u'|' + set.kodeLjk + u'|' + ZeroPad(set.period.year(), 4) + u'|'
        + ZeroPad(set.period.month(), 2) + u'|' + kodeForm;
}

QString headerRecord(const ReportFileSet &set, const QString &kodeForm, int inFile, int inSegment)
{
    return headerIdentity(set, kodeForm) + u'|' + QString::number(inFile) + u'|' + QString::number(inSegment);
}

std::optional<HeaderRead> readHeaderRecord(const QString &line)
{
    const QStringList fields = line.split(u'|');
    if (fields.size() != 8 || fields[0] != u"H"_s)
        return std::nullopt;
    static const QRegularExpression count(u"^(0|[1-9][0-9]{0,17})$"_s);
    if (!count.match(fields[6]).hasMatch() || !count.match(fields[7]).hasMatch())
        return std::nullopt;
    return HeaderRead{fields.mid(0, 6).join(u'|'), fields[6].toLongLong(), fields[7].toLongLong()};
}

QString headerRowInsert(const QString &databaseName, const QString &kodeJenisLjk, const QString &kodeLjk,
                        const QDate &period, const SegmentFile &file)
{
    using platform::db::quoted;
    return u"INSERT INTO "_s + databaseName + u".`tavo_header` "_s
        + u"(`flag_header`, `kode_jenis_ljk`, `kode_ljk`, `tahun`, `bulan`, "_s
        + u"`kode_segmen`, `jumlah_data`, `jumlah_data_segmen`) VALUES ("_s + quoted(u"H"_s) + u", "_s
        + quoted(kodeJenisLjk) + u", "_s + quoted(kodeLjk) + u", "_s + QString::number(period.year()) + u", "_s
        + QString::number(period.month()) + u", "_s + quoted(file.kodeForm) + u", "_s
        + QString::number(file.jumlahData) + u", "_s + QString::number(file.jumlahDataSegmen) + u')';
}

void removeStaleFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists() || file.remove())
        return;
    throw platform::Error(u"File lama "_s + QDir::toNativeSeparators(fileName) + u" tidak dapat dihapus: "_s
                          + file.errorString());
}

bool writeSegmentFiles(platform::db::Query &query, const QString &namaTable, const QString &kodeForm,
                       const ReportFileSet &set, const SegmentFileAccepted &accepted, Progress *progress)
{
    const platform::db::ResultSet &rows = query.rows();
    const int total = query.recordCount();
    // A maximum of 0 or below would head every record into file 1 under a count of no records
    // (or a negative one); the whole segment in one correctly counted file is what such a
    // setting can sensibly mean.
    const int perFile = set.perFile > 0 ? set.perFile : qMax(total, 1);

    int number = 1;
    QString fileName = reportFileName(set, kodeForm, number);
    removeStaleFile(fileName);
    // Not a report file: left behind by other tools, it goes when it can.
    QFile::remove(QDir(set.folder).filePath(u"iphist.dat"_s));

    ReportFile file;
    int inFile = 0;
    const auto beginFile = [&](int records) {
        inFile = records;
        file.start(fileName);
        file.append(headerRecord(set, kodeForm, records, total));
    };
    // A file is recorded once it is whole; a file the run refuses to record does not stay.
    const auto endFile = [&] {
        file.finish();
        if (accepted(SegmentFile{kodeForm, number, fileName, inFile, total}))
            return true;
        QFile::remove(fileName);
        return false;
    };

    if (total == 0) {
        beginFile(0);
        if (!endFile())
            return false;
    }

    // The message loop runs after every record, and the rows are read in place: should
    // anything reopen or close the query meanwhile, its rows are gone and the writing stops.
    bool rowsReplaced = false;
    const auto markReplaced = [&rowsReplaced] { rowsReplaced = true; };
    const QMetaObject::Connection onOpened = QObject::connect(&query, &platform::db::Query::opened, markReplaced);
    const QMetaObject::Connection onClosed = QObject::connect(&query, &platform::db::Query::closed, markReplaced);
    const auto disconnect = qScopeGuard([&] {
        QObject::disconnect(onOpened);
        QObject::disconnect(onClosed);
    });

    if (progress)
        progress->begin(total, namaTable);
    const ExportFieldRules rules(namaTable, rows.fields);
    std::vector<ExportValue> values(rows.fields.size());
    for (int i = 1; i <= total; ++i) {
        if (i == (number - 1) * perFile + 1) {
            const bool lastFile = qint64(number) * perFile >= total;
            beginFile(lastFile ? total - (number - 1) * perFile : perFile);
        }
        const int row = i - 1;
        for (size_t c = 0; c < values.size(); ++c)
            values[c] = ExportValue{rows.raw(row, int(c)), rows.isNull(row, int(c))};
        file.append(rules.record(values));
        if (progress)
            progress->step();
        if (rowsReplaced)
            throw platform::db::DbError(0, u"Data segmen "_s + kodeForm + u" berubah selama proses export"_s);
        if (qint64(number) * perFile == i) {
            if (!endFile())
                return false;
            ++number;
            fileName = reportFileName(set, kodeForm, number);
            removeStaleFile(fileName);
        }
    }
    if (file.isOpen() && !endFile())
        return false;
    if (progress)
        progress->end();
    return true;
}

} // namespace report
