#include "Tfr_TAVO.h"

#include "LongRun.h"
#include "ReportTextFile.h"
#include "SegmentLoop.h"
#include "SentMonth.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/os/AnsiText.h"
#include "platform/ui/Gauge.h"

#include <QFile>
#include <QPushButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What a report file says of itself: its header's segment code and counts, and the detail
// records it holds.
struct FileSummary
{
    QString kodeForm;
    std::optional<qint64> inSegment; // header field 8, when it is a number
    qint64 records = 0;              // non-blank lines after the header
};

std::optional<FileSummary> summarise(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    FileSummary s;
    const QString header = platform::os::fromWindows1252(file.readLine()).trimmed();
    const QStringList fields = header.split(u'|');
    if (fields.size() >= 8 && fields[0].trimmed() == u"H"_s) {
        s.kodeForm = fields[5].trimmed();
        bool number = false;
        const qint64 n = fields[7].trimmed().toLongLong(&number);
        if (number)
            s.inSegment = n;
    }
    while (!file.atEnd())
        if (!IsBlank(QString::fromLatin1(file.readLine())))
            ++s.records;
    return s;
}

// What kept a segment's files from reaching its table whole.
struct SegmentShortfall
{
    int refusedLines = 0;
    bool filesMissing = false;
    bool tableKept = false; // the server would not empty the table: it keeps its rows

    bool any() const { return refusedLines > 0 || filesMissing || tableKept; }
    // "3 baris ditolak", "file tidak lengkap", "tabel tidak dapat dikosongkan", or several.
    QString text() const
    {
        QStringList parts;
        if (tableKept)
            parts << u"tabel tidak dapat dikosongkan"_s;
        if (refusedLines > 0)
            parts << QString::number(refusedLines) + u" baris ditolak"_s;
        if (filesMissing)
            parts << u"file tidak lengkap"_s;
        return parts.join(u", "_s);
    }
};

// Reads a segment's report files back into its table. File 1 replaces the table's rows; when
// Export All split the segment, the files after it add theirs until the records counted in file
// 1's header are read. A file of the set that is missing, or whose header belongs to another
// export, ends the segment with a warning: its table then holds part of the segment.
SegmentShortfall importSegment(const report::ReportFileSet &set, const QString &kodeForm, const QString &table)
{
    SegmentShortfall shortfall;
    const QString first = report::reportFileName(set, kodeForm, 1);
    if (!QFile::exists(first))
        return shortfall;
    const std::optional<FileSummary> head = summarise(first);
    if (!ImportTextFile(first, table, false, &shortfall.refusedLines)) {
        shortfall.tableKept = true;
        return shortfall;
    }
    if (!head || !head->inSegment)
        return shortfall;
    const qint64 total = *head->inSegment;
    qint64 read = head->records;
    for (int n = 2; read < total; ++n) {
        const QString name = report::reportFileName(set, kodeForm, n);
        const std::optional<FileSummary> next = summarise(name);
        if (!next || next->kodeForm != head->kodeForm || next->inSegment != head->inSegment) {
            ShowMsg(2, u"File "_s + name + u" tidak ditemukan, data segmen "_s + kodeForm + u" baru terbaca "_s
                           + QString::number(read) + u" dari "_s + QString::number(total) + u" record...!"_s);
            shortfall.filesMissing = true;
            return shortfall;
        }
        int refused = 0;
        ImportTextFile(name, table, true, &refused);
        shortfall.refusedLines += refused;
        read += next->records;
    }
    return shortfall;
}

} // namespace

void Tfr_TAVO::bt_import_text_allClick()
{
    report::LongRun run(*this, *bt_proses);
    if (!run)
        return;
    const QDate per = period();
    // A month (or correction) already sent is not overwritten from files.
    if (report::refuseSentMonth(archivePeriod()))
        return;
    if (!ShowMsg(3, u"Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?"_s))
        return;
    if (!sPathDialog1.Execute())
        return;

    report::ReportFileSet set;
    set.folder = sPathDialog1.Path;
    set.kodeJenisLjk = ReadParameter(u"TAVO_KODE_JENIS_LJK"_s, u"0103"_s);
    set.kodeLjk = ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s);
    set.period = per;

    QStringList notWhole;
    bool linesRefused = false, tableKept = false;
    report::forEachListedSegment(run, true, [&](const report::ListedSegment &segment) {
        const SegmentShortfall shortfall =
            importSegment(set, segment.kodeForm, DatabaseName + u'.' + segment.namaTable);
        if (shortfall.any())
            notWhole << segment.kodeForm + u" ("_s + shortfall.text() + u')';
        linesRefused = linesRefused || shortfall.refusedLines > 0;
        tableKept = tableKept || shortfall.tableKept;
        sGaugeStatus->hide();
    });
    sGaugeJenisLaporan->hide();
    // The working tables do not hold the files whole: nothing to keep with Save Point yet.
    if (!notWhole.isEmpty()) {
        ShowMsg(2, u"Proses Import belum berhasil seluruhnya...! Segment : "_s + notWhole.join(u", "_s)
                       + (linesRefused ? u". Baris yang ditolak tercatat di zeph_logbin"_s
                          : tableKept  ? u"."_s + RefusedLogNote()
                                       : QString()));
        return;
    }
    ShowMsg(1, u"Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"_s);
    bt_proses->setEnabled(true);
    bt_save->setEnabled(true);
    run.finished();
}
