#include "ExportAll.h"

#include "GaugeProgress.h"
#include "LongRun.h"
#include "ReportTextFile.h"
#include "SegmentLoop.h"
#include "SegmentQueries.h"
#include "SentMonth.h"
#include "Tfr_TAVO.h"

#include "frame/DbRoutines.h"
#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/os/Convert.h"
#include "platform/ui/Gauge.h"

#include <QCheckBox>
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

std::optional<ReportFileSet> chooseReportFileSet(Tfr_TAVO &form)
{
    if (!form.sPathDialog1.Execute())
        return std::nullopt;
    ReportFileSet files;
    files.folder = form.sPathDialog1.Path;
    files.kodeJenisLjk = ReadParameter(u"TAVO_KODE_JENIS_LJK"_s, u"0103"_s);
    files.kodeLjk = ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s);
    files.period = form.period();
    return files;
}

} // namespace report

void Tfr_TAVO::bt_prosesClick()
{
    report::LongRun run(*this, *bt_proses);
    if (!run)
        return;
    if (!report::confirmExportRun(*this))
        return;

    // A month (or a correction of it) already recorded as sent is not exported again.
    if (report::refuseSentMonth(archivePeriod()))
        return;

    std::optional<report::ReportFileSet> chosen = report::chooseReportFileSet(*this);
    if (!chosen)
        return;
    report::ReportFileSet &files = *chosen;
    QString perFile = ReadParameter(u"TAVO_JUMLAH_REC_PERFILE"_s, u"100"_s);
    if (IsBlank(perFile))
        perFile = u"100"_s;
    files.perFile = StoredInt(perFile, u"Setting Max Record Per File (parameter TAVO_JUMLAH_REC_PERFILE)"_s,
                              u"Perbaiki melalui tombol Setting, menu Setting Max. Record Per File. "_s
                                  + recordsPerFileRule());
    const QDate p = files.period;

    buildSelection(report::SelectionBuilder::ExportAll);

    // The table always holds the header rows of the month's last run: with the last run's rows
    // still there, this run's rows would sit beside them, so no file is written.
    if (!ExecSqlLogged(u"DELETE FROM "_s + DatabaseName + u".tavo_header WHERE `tahun`="_s + QString::number(p.year())
                       + u" AND `bulan`="_s + QString::number(p.month()))) {
        ShowRefusedMsg(u"Header Segmen lama periode "_s + IndonesianMonthName(p) + u" "_s + QString::number(p.year()),
                       u"dihapus, Proses Export dibatalkan"_s);
        return;
    }

    const report::SegmentQueryInput input{MyQKreditTAVO->macro(u"WHERE"_s), DatabaseName, p, chk_DTL->isChecked()};
    // The header rows carry the codes the window shows, which the file headers may not.
    const QString boxJenisLjk = kode_jenis_ljk->text();
    const QString boxLjk = kode_ljk->text();
    report::GaugeProgress records(*sGaugeStatus, true);

    bool headerRefused = false;
    report::forEachListedSegment(run, true, [&](const report::ListedSegment &segment) {
        // The summary segment belongs to the initial report's own delivery, never to these
        // files; a run ended by a refused header row writes nothing more.
        if (headerRefused || segment.namaTable == u"tavo_summary_fasilitas")
            return;
        report::openSegmentQuery(*MyQuery1, segment.namaTable,
                                 report::exportSegmentStatement(segment.namaTable, input));
        const auto recordHeaderRow = [&](const report::SegmentFile &file) {
            if (ExecSqlLogged(report::headerRowInsert(DatabaseName, boxJenisLjk, boxLjk, p, file)))
                return true;
            ShowMsg(2, u"Proses Header Segmen "_s + segment.kodeForm + u" GAGAL...!"_s);
            return false;
        };
        headerRefused = !report::writeSegmentFiles(*MyQuery1, segment.namaTable, segment.kodeForm, files,
                                                   recordHeaderRow, &records);
        sGaugeStatus->hide();
    });
    if (headerRefused)
        return;

    ShowMsg(1, u"Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"_s);
    sGaugeJenisLaporan->hide();
    bt_proses->setEnabled(true);
    bt_save->setEnabled(true);
    run.finished();
}
