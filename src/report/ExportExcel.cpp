#include "ExportAll.h"
#include "LongRun.h"
#include "ReportTextFile.h"
#include "SegmentLoop.h"
#include "SegmentQueries.h"
#include "Tfr_TAVO.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QCheckBox>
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
    // However the run ends (a query or a workbook in error), the workbooks already written stay.
    report::LongRun run(*this, *bt_export_excel);
    if (!run)
        return;
    if (!report::confirmExportRun(*this))
        return;
    // Unlike the report files, workbooks of a month already sent may be made again.
    const std::optional<report::ReportFileSet> chosen = report::chooseReportFileSet(*this);
    if (!chosen)
        return;
    const report::ReportFileSet &files = *chosen;

    buildSelection(report::SelectionBuilder::ExportExcel);

    const report::SegmentQueryInput input{MyQKreditTAVO->macro(u"WHERE"_s), DatabaseName, files.period,
                                          chk_DTL->isChecked()};
    platform::xlsx::QueryExport &exporter = dm_bpr1->QExport4Xlsx1;
    // The data module outlives this window: it keeps no hold on the window's query.
    const auto release = qScopeGuard([&exporter] { exporter.dataSet = nullptr; });
    const QStringList header{CompanyName, captionAfterDash(windowTitle()), u"Konsolidasi"_s};

    report::forEachListedSegment(run, true, [&](const report::ListedSegment &segment) {
        if (segment.namaTable == u"tavo_summary_fasilitas")
            return;
        report::openSegmentQuery(*MyQuery1, segment.namaTable,
                                 report::excelSegmentStatement(segment.namaTable, input));

        // One workbook per segment, however many rows: only file 1's name is ever used.
        const QString fileName = report::workbookFileName(files, segment.kodeForm);
        report::removeStaleFile(fileName);
        QFile::remove(QDir(files.folder).filePath(u"iphist.dat"_s));

        // The message loop does not run while a workbook is written, so the record gauge stays
        // as it is set here until the segment is done.
        sGaugeStatus->setMaxValue(MyQuery1->recordCount());
        sGaugeStatus->setProgress(0);
        sGaugeStatus->show();

        exporter.dataSet = MyQuery1;
        exporter.header = header;
        exporter.fileName = fileName;
        exporter.exportToFile();
        sGaugeStatus->hide();
    });

    ShowMsg(1, u"Proses Export Excel telah selesai...!"_s);
    sGaugeJenisLaporan->hide();
    bt_export_excel->setEnabled(true);
    bt_save->setEnabled(true);
    run.finished();
}
