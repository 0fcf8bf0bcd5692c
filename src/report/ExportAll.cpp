#include "ExportAll.h"

#include "ExportButtonLock.h"
#include "GaugeProgress.h"
#include "ReportTextFile.h"
#include "SegmentQueries.h"
#include "SentMonth.h"
#include "Tfr_TAVO.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"
#include "platform/ui/Gauge.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace report {

bool confirmExportRun(Tfr_TAVO &form)
{
    form.InitialReportMode = form.isS01Visible();
    form.flg_koreksiClick();

    if (form.InitialReportMode) {
        ShowMsg(1, u"Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik tombol segment D01 "
                   u"s/d S01..."_s);
    } else {
        ShowMsg(1, u"Pastikan anda sudah pernah menjalankan proses pengumpulan data dengam klik tombol segment D01 "
                   u"s/d K01..."_s);
        // A regular month follows a month that has been sent and archived by Update Status.
        const QDate p = form.period();
        const QDate previous = QDate(p.year(), p.month(), 1).addDays(-1);
        if (QueryValue(u"SELECT COUNT(*) FROM "_s + DatabaseName + u".`tavo_d01_arsip` "_s + u"WHERE tgl_laporan="_s
                       + SqlDate(previous))
            == u"0"_s) {
            ShowMsg(2, u"Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan="_s
                           + IndonesianMonthName(previous) + u" Tahun="_s + QString::number(previous.year())
                           + u"...!"_s);
            return false;
        }
    }
    return ShowMsg(3, u"Jalankan Proses Export Data "_s + (form.flg_koreksi->isChecked() ? u"KOREKSI "_s : QString())
                          + u"TAVO pada semua segment ?"_s);
}

} // namespace report

void Tfr_TAVO::bt_prosesClick()
{
    if (!report::confirmExportRun(*this))
        return;

    // A month (or a correction of it) already recorded as sent is not exported again.
    if (report::refuseSentMonth(archivePeriod()))
        return;

    if (!sPathDialog1.Execute())
        return;

    report::ExportButtonLock lock(*this);

    report::ReportFileSet files;
    files.folder = sPathDialog1.Path;
    files.kodeJenisLjk = ReadParameter(u"TAVO_KODE_JENIS_LJK"_s, u"0103"_s);
    files.kodeLjk = ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s);
    QString perFile = ReadParameter(u"TAVO_JUMLAH_REC_PERFILE"_s, u"100"_s);
    if (IsBlank(perFile))
        perFile = u"100"_s;
    files.perFile = platform::os::toInt(perFile);
    const QDate p = period();
    files.period = p;

    buildSelection(report::SelectionBuilder::ExportAll);

    // The table always holds the header rows of the month's last run.
    ExecSqlLogged(u"DELETE FROM "_s + DatabaseName + u".tavo_header WHERE `tahun`="_s + QString::number(p.year())
                  + u" AND `bulan`="_s + QString::number(p.month()));

    MyQFormLapBul->reopen();
    sGaugeJenisLaporan->setMaxValue(MyQFormLapBul->recordCount());
    sGaugeJenisLaporan->setProgress(0);
    sGaugeJenisLaporan->show();

    const report::SegmentQueryInput input{MyQKreditTAVO->macro(u"WHERE"_s), DatabaseName, p, chk_DTL->isChecked()};
    // The header rows carry the codes the window shows, which the file headers may not.
    const QString boxJenisLjk = kode_jenis_ljk->text();
    const QString boxLjk = kode_ljk->text();
    report::GaugeProgress records(*sGaugeStatus, true);

    for (MyQFormLapBul->first(); !MyQFormLapBul->eof(); MyQFormLapBul->next()) {
        const QString namaTable = MyQFormLapBul->fieldByName(u"nama_table"_s).asString();
        // The summary segment belongs to the initial report's own delivery, never to these files.
        if (namaTable != u"tavo_summary_fasilitas") {
            const QString kodeForm = MyQFormLapBul->fieldByName(u"kode_form"_s).asString();
            sGaugeJenisLaporan->setSuffix(u"% "_s + namaTable);
            report::openSegmentQuery(*MyQuery1, namaTable, report::exportSegmentStatement(namaTable, input));

            const auto recordHeaderRow = [&](const report::SegmentFile &file) {
                if (ExecSqlLogged(report::headerRowInsert(DatabaseName, boxJenisLjk, boxLjk, p, file)))
                    return true;
                ShowMsg(2, u"Proses Header Segmen "_s + kodeForm + u" GAGAL...!"_s);
                return false;
            };
            if (!report::writeSegmentFiles(*MyQuery1, namaTable, kodeForm, files, recordHeaderRow, &records))
                return;
        }
        sGaugeStatus->hide();
        sGaugeJenisLaporan->addProgress();
        QCoreApplication::processEvents();
    }

    ShowMsg(1, u"Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"_s);
    sGaugeJenisLaporan->hide();
    bt_proses->setEnabled(true);
    bt_save->setEnabled(true);
    lock.finished();
}
