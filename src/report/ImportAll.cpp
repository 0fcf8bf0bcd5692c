#include "Tfr_TAVO.h"

#include "ExportButtonLock.h"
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

// Reads a segment's report files back into its table. File 1 replaces the table's rows; when
// Export All split the segment, the files after it add theirs until the records counted in file
// 1's header are read. A file of the set that is missing, or whose header belongs to another
// export, ends the segment with a warning: its table then holds part of the segment.
void importSegment(const report::ReportFileSet &set, const QString &kodeForm, const QString &table)
{
    const QString first = report::reportFileName(set, kodeForm, 1);
    if (!QFile::exists(first))
        return;
    const std::optional<FileSummary> head = summarise(first);
    ImportTextFile(first, table, false);
    if (!head || !head->inSegment)
        return;
    const qint64 total = *head->inSegment;
    qint64 read = head->records;
    for (int n = 2; read < total; ++n) {
        const QString name = report::reportFileName(set, kodeForm, n);
        const std::optional<FileSummary> next = summarise(name);
        if (!next || next->kodeForm != head->kodeForm || next->inSegment != head->inSegment) {
            ShowMsg(2, u"File "_s + name + u" tidak ditemukan, data segmen "_s + kodeForm + u" baru terbaca "_s
                           + QString::number(read) + u" dari "_s + QString::number(total) + u" record...!"_s);
            return;
        }
        ImportTextFile(name, table, true);
        read += next->records;
    }
}

} // namespace

void Tfr_TAVO::bt_import_text_allClick()
{
    const QDate per = period();
    // A month (or correction) already sent is not overwritten from files.
    if (report::refuseSentMonth(archivePeriod()))
        return;
    if (!ShowMsg(3, u"Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?"_s))
        return;
    if (!sPathDialog1.Execute())
        return;

    report::ExportButtonLock lock(*this);
    report::ReportFileSet set;
    set.folder = sPathDialog1.Path;
    set.kodeJenisLjk = ReadParameter(u"TAVO_KODE_JENIS_LJK"_s, u"0103"_s);
    set.kodeLjk = ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s);
    set.period = per;

    report::forEachListedSegment(*this, true, [&](const report::ListedSegment &segment) {
        importSegment(set, segment.kodeForm, DatabaseName + u'.' + segment.namaTable);
        sGaugeStatus->hide();
    });
    ShowMsg(1, u"Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"_s);
    sGaugeJenisLaporan->hide();
    bt_proses->setEnabled(true);
    bt_save->setEnabled(true);
    lock.finished();
}
