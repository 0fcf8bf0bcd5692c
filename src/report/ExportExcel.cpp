#include "ExportAll.h"
#include "ReportTextFile.h"
#include "SegmentQueries.h"
#include "Tfr_TAVO.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The window's caption after "<application> - ": the bank's name and, in parentheses, the
// database it reports from.
QString captionAfterDash(const QString &caption)
{
    return caption.mid(caption.indexOf(u'-') + 2);
}

} // namespace

void Tfr_TAVO::bt_export_excelClick()
{
    if (!report::confirmExportRun(*this))
        return;
    // Unlike the report files, workbooks of a month already sent may be made again.
    if (!sPathDialog1.Execute())
        return;

    bt_export_excel->setEnabled(false);
    // However the run ends (a query or a workbook in error), it can be run again without
    // restarting the program; the workbooks already written stay.
    bool finished = false;
    const auto restore = qScopeGuard([&] {
        if (finished)
            return;
        sGaugeStatus->hide();
        sGaugeJenisLaporan->hide();
        bt_export_excel->setEnabled(true);
    });

    report::ReportFileSet files;
    files.folder = sPathDialog1.Path;
    files.kodeJenisLjk = ReadParameter(u"TAVO_KODE_JENIS_LJK"_s, u"0103"_s);
    files.kodeLjk = ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s);
    files.period = period();

    buildSelection(report::SelectionBuilder::ExportExcel);

    MyQFormLapBul->reopen();
    sGaugeJenisLaporan->setMaxValue(MyQFormLapBul->recordCount());
    sGaugeJenisLaporan->setProgress(0);
    sGaugeJenisLaporan->show();

    const report::SegmentQueryInput input{MyQKreditTAVO->macro(u"WHERE"_s), DatabaseName, files.period,
                                          chk_DTL->isChecked()};
    platform::xlsx::QueryExport &exporter = dm_bpr1->QExport4Xlsx1;
    // The data module outlives this window: it keeps no hold on the window's query.
    const auto release = qScopeGuard([&exporter] { exporter.dataSet = nullptr; });
    const QStringList header{CompanyName, captionAfterDash(windowTitle()), u"Konsolidasi"_s};

    for (MyQFormLapBul->first(); !MyQFormLapBul->eof(); MyQFormLapBul->next()) {
        const QString namaTable = MyQFormLapBul->fieldByName(u"nama_table"_s).asString();
        if (namaTable != u"tavo_summary_fasilitas") {
            const QString kodeForm = MyQFormLapBul->fieldByName(u"kode_form"_s).asString();
            sGaugeJenisLaporan->setSuffix(u"% "_s + namaTable);
            const report::SegmentStatement statement = report::excelSegmentStatement(namaTable, input);
            MyQuery1->setSql(report::exportSegmentSql(namaTable));
            MyQuery1->setMacro(u"JOIN"_s, statement.join);
            MyQuery1->setMacro(u"WHERE"_s, statement.where);
            MyQuery1->setMacro(u"ORDER"_s, statement.order);
            MyQuery1->open();

            // One workbook per segment, however many rows: only file 1's name is ever used.
            const QString fileName = report::workbookFileName(files, kodeForm);
            QFile::remove(fileName);
            QFile::remove(QDir(files.folder).filePath(u"iphist.dat"_s));

            // The message loop does not run while a workbook is written, so the record gauge
            // stays as it is set here until the segment is done.
            sGaugeStatus->setMaxValue(MyQuery1->recordCount());
            sGaugeStatus->setProgress(0);
            sGaugeStatus->show();

            exporter.dataSet = MyQuery1;
            exporter.header = header;
            exporter.fileName = fileName;
            exporter.exportToFile();
        }
        sGaugeStatus->hide();
        sGaugeJenisLaporan->addProgress();
        QCoreApplication::processEvents();
    }

    ShowMsg(1, u"Proses Export Excel telah selesai...!"_s);
    sGaugeJenisLaporan->hide();
    bt_export_excel->setEnabled(true);
    bt_save->setEnabled(true);
    finished = true;
}
