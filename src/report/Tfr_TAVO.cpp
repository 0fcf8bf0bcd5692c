#include "Tfr_TAVO.h"

#include "LongRun.h"
#include "SegmentForms.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/Instances.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::guard;
using platform::ui::named;
using report::Segment;

Tfr_TAVO *fr_TAVO = nullptr;

namespace {

platform::db::Connection *dataConnection()
{
    return dm_bpr1 ? &dm_bpr1->MyCon2 : nullptr;
}

QDate monthEnd(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QDate previousMonthEnd(const QDate &d)
{
    return QDate(d.year(), d.month(), 1).addDays(-1);
}

QString sistemTable()
{
    return DatabaseName + u".sistem"_s;
}

QDate sistemDate(const QString &jenis)
{
    return LookupDate(sistemTable(), u"jenis"_s, jenis, u"tanggal"_s).date();
}

const QString kExportHint = u":: PERHATIAN ::\n"
                            u"Sebelum Export, pastikan semua form segment (D01 s/d K01) sudah diperiksa\n"
                            u"dan datanya sudah benar.\n"
                            u"Setelah Export selesai, klik Save Point untuk menyimpan arsip laporan\n"
                            u"sebelum laporan dikirim."_s;
const QString kImportHint = u":: PERHATIAN ::\n"
                            u"Pastikan anda sudah melakukan :\n"
                            u"1. Save Point\n"
                            u"2. Update Status\n"
                            u"Karena Proses ini akan mereplace semua data dari text file"_s;

} // namespace

Tfr_TAVO::Tfr_TAVO(QWidget *parent, MainWindowUse use) : Tfr_template(parent), m_use(use)
{
    setObjectName(u"fr_TAVO"_s);
    fr_TAVO = this;
    // A main window: it may be minimised, and it has no dialog's "?" button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    per_tgl = named<QDateEdit>(this, "per_tgl");
    per_tgl->setCalendarPopup(false);
    per_tgl->setMinimumDate(platform::db::nullDate());
    // Month names as the bank's staff read them.
    per_tgl->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    per_tgl->setDisplayFormat(u"MMMM yyyy"_s);
    kode_jenis_ljk = named<QLineEdit>(this, "kode_jenis_ljk");
    kode_jenis_ljk->setReadOnly(true);
    kode_ljk = named<QLineEdit>(this, "kode_ljk");
    kode_ljk->setReadOnly(true);
    flg_koreksi = named<QCheckBox>(this, "flg_koreksi");
    flg_koreksi->setText(u"Laporan Koreksi ke"_s);
    koreksi_ke = named<QSpinBox>(this, "koreksi_ke");
    koreksi_ke->setRange(1, 999);
    koreksi_ke->setSingleStep(1);
    chk_DTL = named<QCheckBox>(this, "chk_DTL");
    chk_DTL->setText(u"Filter DTL"_s);

    // Which buttons start enabled is set by FormCreate, as at every start on a period.
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = named<QPushButton>(this, name);
        b->setText(caption);
        return b;
    };
    bt_D01 = button("bt_D01", u"D01 : Debitur Perorangan"_s);
    bt_D02 = button("bt_D02", u"D02 : Debitur Badan Usaha"_s);
    bt_F01 = button("bt_F01", u"F01 : Data Kredit"_s);
    bt_F02 = button("bt_F02", u"F02 : Data Kredit Join Account"_s);
    bt_F06 = button("bt_F06", u"F06 : Fasilitas Lainnya"_s);
    bt_A01 = button("bt_A01", u"A01 : Agunan"_s);
    bt_P01 = button("bt_P01", u"P01 : Penjamin"_s);
    bt_M01 = button("bt_M01", u"M01 : Pengurus / Pemilik"_s);
    bt_K01 = button("bt_K01", u"K01 : Laporan Keuangan Debitur"_s);
    bt_S01 = button("bt_S01", u"S01 : Summary Fasilitas"_s);
    bt_setting = button("bt_setting", u"Setting"_s);
    bt_ganti_bulan = button("bt_ganti_bulan", u"Ganti Bulan"_s);
    bt_restore_data = button("bt_restore_data", u"Restore Data"_s);
    bt_restore_point = button("bt_restore_point", u"Restore Point"_s);
    bt_update_status = button("bt_update_status", u"Update Status"_s);
    bt_export_excel = button("bt_export_excel", u"Export All Excel"_s);
    bt_import_text_all = button("bt_import_text_all", u"Import All"_s);
    bt_save = button("bt_save", u"Save Point"_s);
    bt_proses = button("bt_proses", u"Export All"_s);
    bt_close = button("bt_close", u"Close"_s);
    bt_proses->setToolTip(kExportHint);
    bt_export_excel->setToolTip(kExportHint);
    bt_import_text_all->setToolTip(kImportHint);

    sGaugeJenisLaporan = named<platform::ui::Gauge>(this, "sGaugeJenisLaporan");
    sGaugeJenisLaporan->setSuffix(u"%"_s);
    sGaugeJenisLaporan->setHidden(true);
    sGaugeStatus = named<platform::ui::Gauge>(this, "sGaugeStatus");
    sGaugeStatus->setSuffix(u"%"_s);
    sGaugeStatus->setHidden(true);

    const auto query = [this](const char *name) {
        auto *q = new platform::db::Query(dataConnection(), this);
        q->setObjectName(QString::fromLatin1(name));
        return q;
    };
    MyQKreditTAVO = query("MyQKreditTAVO");
    MyQKreditTAVO->setSql(report::creditSelectionSql());
    MyQFormLapBul = query("MyQFormLapBul");
    MyQFormLapBul->setSql(u"SELECT `id`, `kode_form`, `nama_form`, `nama_table`\n"
                          u"FROM `tavo_ref_kode_form`\n"
                          u"ORDER BY id"_s);
    MyQuery1 = query("MyQuery1");
    MyQField = query("MyQField");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    S1 = PopupMenu1->addAction(u"Setting Max. Record Per File"_s);
    S1->setObjectName(u"S1"_s);

    TimerUpdater = new QTimer(this);
    TimerUpdater->setObjectName(u"TimerUpdater"_s);
    TimerUpdater->setInterval(3000);
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(u"TrayIcon1"_s);
    HTTP1 = new platform::net::HttpClient(this);
    HTTP1->setObjectName(u"HTTP1"_s);

    sPathDialog1.Caption = u"Pilih Folder Penyimpanan"_s;
    // The export folder starts where this platform keeps the user's documents.
    sPathDialog1.Path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(u"TavoClient/inisialisasi"_s);
    sPathDialog1.Root = QDir::rootPath();

    buildLayout();

    connect(per_tgl, &QDateEdit::editingFinished, this, guard(this, &Tfr_TAVO::per_tglExit));
    connect(flg_koreksi, &QCheckBox::clicked, this, guard(this, &Tfr_TAVO::flg_koreksiClick));
    connect(bt_D01, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_D01Click));
    connect(bt_D02, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_D02Click));
    connect(bt_F01, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_F01Click));
    connect(bt_A01, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_A01Click));
    connect(bt_P01, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_P01Click));
    connect(bt_M01, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_M01Click));
    connect(bt_K01, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_K01Click));
    connect(bt_close, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_closeClick));
    connect(bt_setting, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_settingClick));
    connect(S1, &QAction::triggered, this, guard(this, &Tfr_TAVO::S1Click));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, guard(this, &Tfr_TAVO::TrayIcon1Click));
    connect(TimerUpdater, &QTimer::timeout, this, guard(this, &Tfr_TAVO::TimerUpdaterTimer));
    connect(HTTP1, &platform::net::HttpClient::startTransfer, this, guard(this, &Tfr_TAVO::HTTP1StartTransfer));
    connect(HTTP1, &platform::net::HttpClient::transfer, this, guard(this, &Tfr_TAVO::HTTP1Transfer));
    connect(HTTP1, &platform::net::HttpClient::endTransfer, this, guard(this, &Tfr_TAVO::HTTP1EndTransfer));
    connect(bt_proses, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_prosesClick, u"Export All"_s));
    connect(bt_import_text_all, &QPushButton::clicked, this,
            guard(this, &Tfr_TAVO::bt_import_text_allClick, u"Import All"_s));
    connect(bt_export_excel, &QPushButton::clicked, this,
            guard(this, &Tfr_TAVO::bt_export_excelClick, u"Export All Excel"_s));
    connect(bt_save, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_saveClick, u"Save Point"_s));
    connect(bt_update_status, &QPushButton::clicked, this,
            guard(this, &Tfr_TAVO::bt_update_statusClick, u"Update Status"_s));
    connect(bt_ganti_bulan, &QPushButton::clicked, this, guard(this, &Tfr_TAVO::bt_ganti_bulanClick, u"Ganti Bulan"_s));
    connect(bt_restore_data, &QPushButton::clicked, this,
            guard(this, &Tfr_TAVO::bt_restore_dataClick, u"Restore Data"_s));
    connect(bt_restore_point, &QPushButton::clicked, this,
            guard(this, &Tfr_TAVO::bt_restore_pointClick, u"Restore Point"_s));

    FormCreate();
}

Tfr_TAVO::~Tfr_TAVO()
{
    if (fr_TAVO == this)
        fr_TAVO = nullptr;
}

void Tfr_TAVO::buildLayout()
{
    auto *header = named<QFrame>(this, "panel_header");
    header->setStyleSheet(u"#panel_header { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                          u"stop:0 #0b3d6e, stop:1 #2f7dc0); }"
                          u"#panel_header QLabel { color: white; background: transparent; }"_s);
    lbl_judul = named<QLabel>(header, "lbl_judul");
    lbl_judul->setText(u"TAVO"_s);
    QFont big = lbl_judul->font();
    big.setPointSize(big.pointSize() + 12);
    big.setBold(true);
    lbl_judul->setFont(big);
    lbl_keterangan = named<QLabel>(header, "lbl_keterangan");
    lbl_keterangan->setText(u"Laporan Debitur Bulanan BPR\n"
                            u"Pengumpulan, koreksi, export dan arsip data debitur untuk pelaporan ke OJK"_s);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(18, 10, 18, 10);
    headerLayout->setSpacing(18);
    headerLayout->addWidget(lbl_judul);
    headerLayout->addWidget(lbl_keterangan, 1);

    // Period and options.
    auto *gb_periode = named<QGroupBox>(this, "gb_periode");
    gb_periode->setTitle(u"Periode Laporan"_s);
    lbl_per_tgl = named<QLabel>(gb_periode, "lbl_per_tgl");
    lbl_per_tgl->setText(u"Periode"_s);
    lbl_kode_jenis_ljk = named<QLabel>(gb_periode, "lbl_kode_jenis_ljk");
    lbl_kode_jenis_ljk->setText(u"Kode Jenis LJK"_s);
    lbl_kode_ljk = named<QLabel>(gb_periode, "lbl_kode_ljk");
    lbl_kode_ljk->setText(u"Kode LJK"_s);
    per_tgl->setMinimumWidth(170);
    auto *periode = new QGridLayout(gb_periode);
    periode->setVerticalSpacing(8);
    periode->addWidget(lbl_per_tgl, 0, 0);
    periode->addWidget(per_tgl, 0, 1);
    periode->addWidget(lbl_kode_jenis_ljk, 1, 0);
    periode->addWidget(kode_jenis_ljk, 1, 1);
    periode->addWidget(lbl_kode_ljk, 2, 0);
    periode->addWidget(kode_ljk, 2, 1);
    auto *koreksi = new QHBoxLayout;
    koreksi->addWidget(flg_koreksi);
    koreksi->addWidget(koreksi_ke);
    koreksi->addStretch(1);
    periode->addLayout(koreksi, 3, 0, 1, 2);
    periode->addWidget(chk_DTL, 4, 0, 1, 2);
    periode->setRowStretch(5, 1);
    // Read-only boxes are for reading; the keyboard goes from button to button.
    kode_jenis_ljk->setFocusPolicy(Qt::ClickFocus);
    kode_ljk->setFocusPolicy(Qt::ClickFocus);

    // Segments: the individual debtors' chain on the left, the rest on the right.
    auto *gb_segmen = named<QGroupBox>(this, "gb_segmen");
    gb_segmen->setTitle(u"Segmen Laporan"_s);
    auto *segmen = new QGridLayout(gb_segmen);
    segmen->setSpacing(6);
    segmen->setRowStretch(5, 1);
    const QList<QPushButton *> left{bt_D01, bt_D02, bt_F01, bt_F02, bt_F06};
    const QList<QPushButton *> right{bt_A01, bt_P01, bt_M01, bt_K01, bt_S01};
    for (int i = 0; i < left.size(); ++i) {
        for (QPushButton *b : {left[i], right[i]}) {
            b->setMinimumHeight(34);
            b->setMinimumWidth(230);
            b->setStyleSheet(u"text-align: left; padding-left: 10px;"_s);
        }
        segmen->addWidget(left[i], i, 0);
        segmen->addWidget(right[i], i, 1);
    }

    // The month's workflow, in the order the month runs.
    auto *gb_proses = named<QGroupBox>(this, "gb_proses");
    gb_proses->setTitle(u"Proses Laporan"_s);
    auto *proses = new QGridLayout(gb_proses);
    proses->setSpacing(6);
    const QList<QPushButton *> workflow{bt_proses,        bt_export_excel, bt_import_text_all, bt_save,
                                        bt_update_status, bt_ganti_bulan,  bt_restore_data,    bt_restore_point};
    for (int i = 0; i < workflow.size(); ++i) {
        workflow[i]->setMinimumHeight(30);
        proses->addWidget(workflow[i], i / 4, i % 4);
    }

    auto *bottom = new QHBoxLayout;
    bt_setting->setMinimumWidth(110);
    bt_close->setMinimumWidth(110);
    bottom->addWidget(bt_setting);
    bottom->addStretch(1);
    bottom->addWidget(bt_close);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addWidget(gb_periode, 2);
    middle->addWidget(gb_segmen, 3);

    // The gauges sit in a status strip whose room is always there, so a run that shows them
    // moves no button.
    auto *panel_status = named<QFrame>(this, "panel_status");
    panel_status->setFrameShape(QFrame::StyledPanel);
    panel_status->setFrameShadow(QFrame::Sunken);
    auto *status = new QHBoxLayout(panel_status);
    status->setContentsMargins(6, 4, 6, 4);
    status->setSpacing(8);
    status->addWidget(sGaugeJenisLaporan, 1);
    status->addWidget(sGaugeStatus, 2);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(10);
    body->addLayout(middle);
    body->addWidget(gb_proses);
    body->addLayout(bottom);
    body->addWidget(panel_status);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(header);
    root->addLayout(body, 1);
    setMinimumWidth(860);
    adjustSize();
}

void Tfr_TAVO::startAsCreated()
{
    // Only F01 opens before the month's first collection; the archive chain starts at Export All.
    for (QPushButton *b : {bt_D01, bt_D02, bt_F02, bt_F06, bt_A01, bt_P01, bt_M01, bt_K01, bt_S01, bt_ganti_bulan,
                           bt_update_status, bt_save})
        b->setEnabled(false);
    for (QPushButton *b : {bt_F01, bt_setting, bt_restore_data, bt_restore_point, bt_export_excel, bt_import_text_all,
                           bt_proses, bt_close})
        b->setEnabled(true);
    bt_S01->setHidden(false);
    flg_koreksi->setChecked(false);
    koreksi_ke->setValue(1);
    chk_DTL->setChecked(false);
    chk_DTL->setHidden(true);
    m_adminMode = false;
    updatePeriodControls();
}

void Tfr_TAVO::updatePeriodControls()
{
    // A run reads the period and the correction once and archives under them: they hold still
    // while it runs.
    const bool free = !longRunActive();
    per_tgl->setEnabled(free && m_adminMode);
    flg_koreksi->setEnabled(free);
    koreksi_ke->setEnabled(free);
    chk_DTL->setEnabled(free);
}

void Tfr_TAVO::FormCreate()
{
    Tfr_template::FormCreate();
    // Every start on a period is the login's: what the last period left enabled, ticked or
    // chosen does not carry over to the next, and admin mode lasts only as long as its answer.
    startAsCreated();

    kode_jenis_ljk->setText(ReadParameter(u"TAVO_KODE_JENIS_LJK"_s, u"0103"_s));
    kode_ljk->setText(ReadParameter(u"TAVO_KODE_LJK"_s, u"718305"_s));
    per_tgl->setDate(sistemDate(u"TGL_TAVO"_s));
    per_tgl->setDisplayFormat(u"MMMM yyyy"_s);

    // The next archive script starts with a comment naming the user.
    ArchiveScript.clear();
    ArchiveScript.append(UserCommentLine());

    readCollectionDates();

    // With the default "YA" an installation starts in initial-report mode until the
    // parameter is changed.
    if (ReadParameter(u"TAVO_LAP_INISIALISASI"_s, u"YA"_s) != u"YA"_s)
        bt_S01->setHidden(true);

    // Admin mode lets the user report on any month and supplement one already sent, so it is
    // offered to administrators only, and only on a window someone works in.
    if (m_use == MainWindowUse::Work && ReadParameter(u"TAVO_LEVEL_ADMIN"_s, u"YA"_s) == u"YA"_s
        && IsAdminUser(LoginUser) && ShowMsg(3, u"Masuk dalam Mode : Admin ?"_s)) {
        m_adminMode = true;
        updatePeriodControls();
        per_tgl->setDate(monthEnd(platform::os::today()));
        per_tgl->setDisplayFormat(u"dd MMMM yyyy"_s);
        chk_DTL->setHidden(false);
        chk_DTL->setChecked(true);
        if (ShowMsg(3, u"Laporan Inisialisasi ?"_s))
            bt_S01->setHidden(false);
    }
}

void Tfr_TAVO::readCollectionDates()
{
    for (int i = 0; i < report::SegmentCount; ++i)
        LastCollectionDate[size_t(i)] = sistemDate(report::collectionDateKey(Segment(i)));
}

void Tfr_TAVO::FormShow()
{
    // A window restored from the task bar is shown again; the selection is built once.
    if (std::exchange(m_shown, true))
        return;
    InitialReportMode = isS01Visible();
    buildSelection(report::SelectionBuilder::FormShow);
}

void Tfr_TAVO::setArchivePeriodFilter()
{
    // A correction is compared with the archive of its own month, a regular report with the
    // month before.
    const QDate compared = flg_koreksi->isChecked() ? period() : previousMonthEnd(period());
    ArchivePeriodFilter = u" AND tgl_laporan="_s + SqlDate(compared);
}

void Tfr_TAVO::FormActivate()
{
    Tfr_template::FormActivate();
    setArchivePeriodFilter();

    const QString current = SqlDate(period());
    if (SqlDate(sistemDate(u"TGL_TAVO_F01"_s)) == current) {
        for (QPushButton *b : {bt_D01, bt_D02, bt_A01, bt_P01})
            b->setEnabled(true);
    }
    if (SqlDate(sistemDate(u"TGL_TAVO_D02"_s)) == current) {
        bt_M01->setEnabled(true);
        bt_K01->setEnabled(true);
    }
}

void Tfr_TAVO::per_tglExit()
{
    settleChoices();
}

void Tfr_TAVO::settleChoices()
{
    per_tgl->setDate(monthEnd(per_tgl->date()));
    // A period chosen in admin mode is collected from its own accounts and compared with its
    // own archive month, before any list reads them: the selection built for another month
    // would write that month's values into this one's rows. A changed DTL filter and a
    // correction ticked since the last activation count the same way.
    const bool periodMoved = m_selectionPeriod.isValid() && m_selectionPeriod != period();
    if (periodMoved || (m_selectionPeriod.isValid() && m_selectionDtl != chk_DTL->isChecked()))
        buildSelection(report::SelectionBuilder::FormShow);
    setArchivePeriodFilter();
    // The segments that build on F01 and D02 open only for a month whose F01 (or D02) was
    // collected: the buttons the last month opened must not open this one.
    if (periodMoved) {
        for (QPushButton *b : {bt_D01, bt_D02, bt_A01, bt_P01, bt_M01, bt_K01})
            b->setEnabled(false);
        FormActivate();
    }
}

void Tfr_TAVO::flg_koreksiClick()
{
    if (!flg_koreksi->isChecked()) {
        koreksi_ke->setValue(1);
        return;
    }
    // Correction n needs the month's F01 archive of correction n - 1 (the regular report is
    // archived as 0); correction 1 needs any F01 archive of the month.
    const int n = koreksi_ke->value();
    const QDate e = periodEnd();
    QString sql = u"SELECT COUNT(*) as jml FROM "_s + DatabaseName + u".tavo_f01_arsip "_s + u"WHERE tgl_laporan="_s
                + SqlDate(e);
    if (n != 1)
        sql += u"   AND koreksi_ke="_s + QString::number(n - 1);
    if (QueryValue(sql) != u"0"_s)
        return;
    ShowMsg(2, u"Maaf, Tidak ada DATA "_s + u"KOREKSI ke-"_s + QString::number(n - 1) + u" "_s
                   + u"yang telah di-KIRIM Bulan "_s + IndonesianMonthName(e) + u"-"_s + QString::number(e.year())
                   + u", Lakukan Update Status jika anda sudah melakukan Pengiriman DATA...!"_s);
    flg_koreksi->setChecked(false);
    koreksi_ke->setValue(1);
}

void Tfr_TAVO::openSegmentForm(Segment segment)
{
    // A segment's list rewrites the working table a run may be reading.
    if (report::refuseDuringLongRun(*this))
        return;
    // The list reads the window's choices as they stand now: the picker may still hold a
    // period it has not settled (its focus never left it), and the window may not have been
    // activated since the correction or the filter changed.
    settleChoices();
    if (QPushButton *button = segmentButton(segment); button && !button->isEnabled()) {
        const bool onD02 = segment == Segment::M01 || segment == Segment::K01;
        const QDate e = periodEnd();
        ShowMsg(2, u"Maaf, Segment "_s + report::segmentCode(segment) + u" Bulan "_s + IndonesianMonthName(e)
                       + u"-"_s + QString::number(e.year()) + u" belum dapat dibuka, proses Segment "_s
                       + (onD02 ? u"D02"_s : u"F01"_s) + u" bulan tersebut terlebih dahulu...!"_s);
        return;
    }
    const QString name = report::segmentFormName(segment);
    QPointer<Tfr_template> form = platform::ui::findInstance<Tfr_template>(name);
    if (!form) {
        const report::SegmentFormFactory &factory = report::segmentFormFactory(segment);
        if (!factory)
            return;
        form = factory(*this, this);
    }
    if (!form)
        return;
    // Freed after the modal loop whatever happened inside it.
    struct Free
    {
        QPointer<Tfr_template> &form;
        ~Free() { delete form.data(); }
    } free{form};
    form->ShowModal();
}

QPushButton *Tfr_TAVO::segmentButton(Segment segment) const
{
    switch (segment) {
    case Segment::D01:
        return bt_D01;
    case Segment::D02:
        return bt_D02;
    case Segment::A01:
        return bt_A01;
    case Segment::P01:
        return bt_P01;
    case Segment::M01:
        return bt_M01;
    case Segment::K01:
        return bt_K01;
    case Segment::F01:
    case Segment::S01:
        break;
    }
    return nullptr;
}

void Tfr_TAVO::bt_D01Click()
{
    openSegmentForm(Segment::D01);
}

void Tfr_TAVO::bt_D02Click()
{
    openSegmentForm(Segment::D02);
}

void Tfr_TAVO::bt_F01Click()
{
    openSegmentForm(Segment::F01);
}

void Tfr_TAVO::bt_A01Click()
{
    openSegmentForm(Segment::A01);
}

void Tfr_TAVO::bt_P01Click()
{
    openSegmentForm(Segment::P01);
}

void Tfr_TAVO::bt_M01Click()
{
    openSegmentForm(Segment::M01);
}

void Tfr_TAVO::bt_K01Click()
{
    openSegmentForm(Segment::K01);
}

void Tfr_TAVO::bt_closeClick()
{
    close();
}

void Tfr_TAVO::FormCloseQuery(bool &CanClose)
{
    // The window cannot go while one of its runs is still walking its segments.
    if (report::refuseDuringLongRun(*this)) {
        CanClose = false;
        return;
    }
    CanClose = ShowMsg(3, u"Keluar dan kembali ke menu utama ?"_s);
}

void Tfr_TAVO::FormClose(TCloseAction &Action)
{
    // The program ends with it: the login form, which waits for this window, closes itself as
    // soon as the window's modal loop returns, and with it the program.
    Tfr_template::FormClose(Action);
}

void Tfr_TAVO::bt_settingClick()
{
    PopupMenu1->popup(QCursor::pos());
}

void Tfr_TAVO::S1Click()
{
    const QString current = ReadParameter(u"TAVO_JUMLAH_REC_PERFILE"_s, u"1000"_s);
    const QString answer = platform::ui::inputBox(u"Max Record Per File"_s, u"Jumlah Max"_s, current);
    if (IsBlank(answer) || answer == current)
        return;
    // Every later Export All splits its files by this number: what it could not read would stop
    // them all. "1.000" is refused too, as a thousand and as one are both meant by it.
    static const QRegularExpression digits(u"^\\s*[0-9]+\\s*$"_s);
    bool number = false;
    const int max = answer.trimmed().toInt(&number);
    if (!digits.match(answer).hasMatch() || !number || max <= 0) {
        ShowMsg(2, u"Maaf, Max Record Per File '"_s + answer + u"' tidak dapat disimpan...!\n"_s
                       + recordsPerFileRule());
        return;
    }
    const QString value = QString::number(max);
    if (value != current && !WriteParameter(u"TAVO_JUMLAH_REC_PERFILE"_s, value))
        ShowRefusedMsg(u"Max Record Per File "_s + value, u"disimpan"_s);
}

QString Tfr_TAVO::recordsPerFileRule()
{
    return u"Isi dengan bilangan bulat lebih dari 0, angka saja tanpa titik atau koma."_s;
}

void Tfr_TAVO::TrayIcon1Click()
{
    TrayIcon1->hide();
}

QDate Tfr_TAVO::period() const
{
    return per_tgl->date();
}

QDate Tfr_TAVO::periodEnd() const
{
    return monthEnd(period());
}

bool Tfr_TAVO::isS01Visible() const
{
    return !bt_S01->isHidden();
}

ArchivePeriod Tfr_TAVO::archivePeriod() const
{
    return ArchivePeriod{period(), flg_koreksi->isChecked(), QString::number(koreksi_ke->value())};
}

void Tfr_TAVO::startOnStoredPeriod()
{
    FormCreate();
    InitialReportMode = isS01Visible();
    // The segment lists narrow the selection afresh when they open, as after the login.
    MyQKreditTAVO->setMacro(u"WHERE2"_s, QString());
    buildSelection(report::SelectionBuilder::FormShow);
    // The window is not activated again when the message box that follows closes.
    FormActivate();
}

void Tfr_TAVO::buildSelection(report::SelectionBuilder builder)
{
    report::SelectionState state;
    state.period = period();
    state.initialReport = InitialReportMode;
    state.dtl = chk_DTL->isChecked();
    report::buildCreditSelection(*MyQKreditTAVO, builder, state, DatabaseName);
    m_selectionPeriod = periodEnd();
    m_selectionDtl = state.dtl;
}

