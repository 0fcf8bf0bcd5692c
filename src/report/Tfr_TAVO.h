#pragma once

#include "ArchiveNames.h"
#include "CreditSelection.h"
#include "Segment.h"

#include "frame/Form_Template.h"
#include "frame/MainReportHooks.h"
#include "platform/ui/PathDialog.h"
#include "platform/zip/ZipReader.h"

#include <QDate>

#include <array>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSystemTrayIcon;
class QTimer;

namespace platform::db {
class Query;
}
namespace platform::net {
class HttpClient;
}
namespace platform::ui {
class Gauge;
}
namespace report {
class LongRun;
}

// The main report window, from the login to the end of the program: the reporting period,
// the institution codes, the correction and filter options, the credit-account selection every
// segment shares, the segment buttons that open the segment lists, and the month's workflow
// (export, archive, restore, month change, update). Its one instance is "fr_TAVO".
//
// The segment lists and the operations read and write the public state below; the workflow
// operations live in files of their own and fill the handlers declared at the end.
class Tfr_TAVO final : public Tfr_template
{
    Q_OBJECT
public:
    // Needs dm_bpr1 connected and the login state set. A window made for an update run alone
    // asks nothing about admin mode.
    explicit Tfr_TAVO(QWidget *parent = nullptr, MainWindowUse use = MainWindowUse::Work);
    ~Tfr_TAVO() override;

    // Period, codes and options.
    QDateEdit *per_tgl = nullptr;
    QLineEdit *kode_jenis_ljk = nullptr;
    QLineEdit *kode_ljk = nullptr;
    QCheckBox *flg_koreksi = nullptr;
    QSpinBox *koreksi_ke = nullptr;
    QCheckBox *chk_DTL = nullptr;

    // Segment buttons.
    QPushButton *bt_D01 = nullptr;
    QPushButton *bt_D02 = nullptr;
    QPushButton *bt_F01 = nullptr;
    QPushButton *bt_F02 = nullptr;
    QPushButton *bt_F06 = nullptr;
    QPushButton *bt_A01 = nullptr;
    QPushButton *bt_P01 = nullptr;
    QPushButton *bt_M01 = nullptr;
    QPushButton *bt_K01 = nullptr;
    QPushButton *bt_S01 = nullptr;

    // Workflow buttons.
    QPushButton *bt_setting = nullptr;
    QPushButton *bt_ganti_bulan = nullptr;
    QPushButton *bt_restore_data = nullptr;
    QPushButton *bt_restore_point = nullptr;
    QPushButton *bt_update_status = nullptr;
    QPushButton *bt_export_excel = nullptr;
    QPushButton *bt_import_text_all = nullptr;
    QPushButton *bt_save = nullptr;
    QPushButton *bt_proses = nullptr;
    QPushButton *bt_close = nullptr;

    // Progress over the segments and over the rows of one segment; hidden until a loop runs.
    platform::ui::Gauge *sGaugeJenisLaporan = nullptr;
    platform::ui::Gauge *sGaugeStatus = nullptr;

    // Queries on the data module's connection.
    platform::db::Query *MyQKreditTAVO = nullptr; // the credit-account selection
    platform::db::Query *MyQFormLapBul = nullptr; // the segment list tavo_ref_kode_form in id order
    platform::db::Query *MyQuery1 = nullptr;      // per-segment statement of the exports and Save Point
    platform::db::Query *MyQField = nullptr;      // scratch query of the restores

    QMenu *PopupMenu1 = nullptr;
    QAction *S1 = nullptr;
    QTimer *TimerUpdater = nullptr; // 3 s, off until an update is asked for
    QSystemTrayIcon *TrayIcon1 = nullptr;
    platform::net::HttpClient *HTTP1 = nullptr; // the updater's downloads
    platform::zip::ZipReader ZipForge1;          // unpacks the update archive
    platform::ui::PathDialog sPathDialog1;

    // The report is the initial report (S01 mode): copied from bt_S01's visibility by FormShow
    // and at the start of Export All, Save Point and Export All Excel.
    bool InitialReportMode = false;
    // Mirror of the sistem rows TGL_TAVO_D01 ... TGL_TAVO_S01, in report::Segment order.
    std::array<QDate, report::SegmentCount> LastCollectionDate{};
    // The update was asked for with the login's Check Update button.
    bool ExplicitUpdate = false;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool &CanClose) override;
    void FormClose(TCloseAction &Action) override;

    void per_tglExit();
    void flg_koreksiClick();
    void bt_D01Click();
    void bt_D02Click();
    void bt_F01Click();
    void bt_A01Click();
    void bt_P01Click();
    void bt_M01Click();
    void bt_K01Click();
    void bt_closeClick();
    void bt_settingClick();
    void S1Click();
    // How the records-per-file setting is written, in the words of S1Click's refusal; Export All
    // gives them too when the stored value is no such number.
    static QString recordsPerFileRule();
    void TrayIcon1Click();

    // The period: the last day of a month once the form is created.
    QDate period() const;
    // The last day of the period's month (per_tgl may hold another day while it is edited).
    QDate periodEnd() const;
    // bt_S01 is not hidden (the window itself may not be shown yet).
    bool isS01Visible() const;
    QDate &lastCollectionDate(report::Segment segment) { return LastCollectionDate[size_t(segment)]; }
    // The period and correction the archive names are formed from (kode_arsip, restore points).
    ArchivePeriod archivePeriod() const;
    // The selection's macro WHERE by the builder's rule with the form's period, InitialReportMode
    // and chk_DTL as they are now; the query is refreshed or opened.
    void buildSelection(report::SelectionBuilder builder);
    // Opens the segment's list window modally (one at a time) and frees it afterwards.
    void openSegmentForm(report::Segment segment);
    // After the stored period has moved (month change, a restore): the window as a new login
    // leaves it on that period for the answers the user gives now: FormCreate again, the
    // selection the segment lists and collections walk, the archive filter and the segment
    // buttons.
    void startOnStoredPeriod();
    // The administrator answered Yes to "Masuk dalam Mode : Admin ?" at the last start: the
    // period is chosen on the window, and each collection of it records its date.
    bool adminMode() const { return m_adminMode; }
    // One of the workflow runs (report::LongRun) holds the window.
    bool longRunActive() const { return m_longRun != nullptr; }

    // The workflow operations; each is filled by the file of its operation.
    void bt_prosesClick();            // Export All
    void bt_import_text_allClick();   // Import All
    void bt_export_excelClick();      // Export All Excel
    void bt_saveClick();              // Save Point
    void bt_update_statusClick();     // Update Status
    void bt_ganti_bulanClick();       // month change
    void bt_restore_dataClick();      // Restore Data
    void bt_restore_pointClick();     // Restore Point
    void TimerUpdaterTimer();         // the self-updater's run
    void HTTP1StartTransfer();
    void HTTP1Transfer(int PercentDone);
    void HTTP1EndTransfer();

private:
    void buildLayout();
    void readCollectionDates();
    // The controls as a new window has them, before the login's questions.
    void startAsCreated();
    // The period picker (admin mode only), the correction tick and number and the DTL filter
    // take input unless a long run holds the window.
    void updatePeriodControls();
    // per_tgl to its month's end; a new month or DTL choice rebuilds the selection, and the
    // archive filter follows the period and the correction.
    void settleChoices();
    void setArchivePeriodFilter();
    // The button of a segment that opens only after F01's or D02's collection of the month;
    // nothing for F01 and S01.
    QPushButton *segmentButton(report::Segment segment) const;

    QLabel *lbl_judul = nullptr;
    QLabel *lbl_keterangan = nullptr;
    QLabel *lbl_per_tgl = nullptr;
    QLabel *lbl_kode_jenis_ljk = nullptr;
    QLabel *lbl_kode_ljk = nullptr;
    bool m_shown = false;
    bool m_adminMode = false;
    MainWindowUse m_use = MainWindowUse::Work;
    QDate m_selectionPeriod; // the month end and the DTL choice the selection was last built for
    bool m_selectionDtl = false;
    friend class report::LongRun;
    report::LongRun *m_longRun = nullptr;
};

// The live main report window; nullptr before the login creates it and after it is freed.
extern Tfr_TAVO *fr_TAVO;
