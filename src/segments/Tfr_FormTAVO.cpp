/*
 * Implements the list window shared by the seven report segments, driven entirely by the segment's
 * SegmentList. The constructor creates the window's queries on the data connection, the search and
 * office widgets, the grid and the buttons, then lays them out and connects the handlers through
 * guard. FormCreate and FormActivate restrict the main form's credit selection to the segment's
 * kind of debtor. cb_kantorClick writes the grid query's JOIN, WHERE, WHERE2 and ORDER macros from
 * that selection and the chosen office, then reopens it. Each reopen of the grid query refreshes
 * the record counter. Edit and import are delegated to segmentActions. setCollecting locks the
 * window while a collection runs.
 */
#include "Tfr_FormTAVO.h"

#include "Columns.h"
#include "SegmentActions.h"

#include "frame/DbRoutines.h"
#include "frame/ErrorMessages.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/LookupCombo.h"
#include "report/SegmentQueries.h"
#include "report/Tfr_TAVO.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::db::quoted;
using platform::ui::guard;
using platform::ui::named;
using segments::DebtorType;
using segments::latin;
using segments::SelectionJoin;

namespace {

// Yields nullptr when the data module does not exist yet; otherwise its second connection, MyCon2,
// which every query of this window uses.
platform::db::Connection *dataConnection()
{
    return dm_bpr1 ? &dm_bpr1->MyCon2 : nullptr;
}

// A magnifying glass for the search button.
QIcon searchIcon()
{
    // A 20×20 transparent pixmap with a 10-pixel ring near the top-left corner and a round-capped
    // handle drawn diagonally from (11.5, 11.5) to (17, 17).
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2.2));
    p.drawEllipse(QRectF(2.5, 2.5, 10, 10));
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 11.5), QPointF(17, 17));
    return QIcon(pixmap);
}

// The amount fields are display-only. A count with 0 decimals gets a minimum width of 90; an
// amount with 2 decimals gets 150.
platform::ui::CurrencyEdit *amountField(QWidget *parent, const char *name, int decimals)
{
    auto *edit = named<platform::ui::CurrencyEdit>(parent, name);
    edit->setDecimals(decimals);
    edit->setReadOnly(true);
    edit->setMinimumWidth(decimals ? 150 : 90);
    return edit;
}

} // namespace

Tfr_FormTAVO::Tfr_FormTAVO(report::Segment segment, Tfr_TAVO &mainForm, QWidget *parent)
    : Tfr_template(parent), m_list(segments::segmentList(segment)), m_main(mainForm)
{
    setObjectName(latin(m_list.instanceName));
    setWindowTitle(latin(m_list.caption));
    // A list window may be resized and maximised.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    // Each query is owned by this window and bound to the data connection.
    const auto query = [this](const QString &name) {
        auto *q = new platform::db::Query(dataConnection(), this);
        q->setObjectName(name);
        return q;
    };
    MyQLapKodeKantor = query(u"MyQLapKodeKantor"_s);
    // The first SELECT of the UNION supplies a synthetic all-offices row, "000" / "*", which is
    // always present. The &WHERE placeholder is filled by the macro set next.
    MyQLapKodeKantor->setSql(
        u"SELECT '000' AS sandi_cabang, '*' AS kode_kantor, CONCAT('000 - ','Konsolidasi') AS nama_kantor, '' AS nama_database\n"
        u"UNION ALL\n"
        u"SELECT sandi_cabang, kode_kantor, CONCAT(sandi_cabang,' - ',nama_kantor) AS nama_kantor, nama_database\n"
        u"FROM app_kode_kantor\n"
        u"&WHERE\n"
        u"ORDER BY kode_kantor"_s);
    // kode_kantor=kode_cabang keeps only offices that are their own branch, so the list holds the
    // all-offices row plus one row per branch.
    MyQLapKodeKantor->setMacro(u"WHERE"_s, u"WHERE kode_kantor=kode_cabang"_s);
    // The grid query is named after the segment. Its JOIN, WHERE, WHERE2 and ORDER macros stay
    // empty until cb_kantorClick fills them.
    gridQuery = query(latin(m_list.gridQueryName));
    gridQuery->setSql(gridSql());
    MyQueryform1 = query(u"MyQueryform1"_s);
    MyQTempNasabah = query(u"MyQTempNasabah"_s);
    MyQTempNasabah->setSql(u"SELECT *\nFROM `vsendaria_nasabah` as nasabah\n&WHERE\n&ORDER\n&LIMIT"_s);
    MyQTempKredit = query(u"MyQTempKredit"_s);
    MyQTempKredit->setSql(u"select * from kredit\n&WHERE\n&ORDER\n&LIMIT"_s);
    MyQTempKredit->setMacro(u"LIMIT"_s, u"limit 1"_s);

    lbl_search = named<QLabel>(this, "lbl_search");
    lbl_search->setText(u"Search"_s);
    Edit1 = named<QLineEdit>(this, "Edit1");
    bt_search = named<QPushButton>(this, "bt_search");
    bt_search->setIcon(searchIcon());
    bt_search->setToolTip(u"Cari"_s);
    bt_search->setDefault(true);
    lbl_kantor = named<QLabel>(this, "lbl_kantor");
    lbl_kantor->setText(u"Kode Cabang"_s);
    cb_kantor = named<platform::ui::LookupCombo>(this, "cb_kantor");
    cb_kantor->setListSource(MyQLapKodeKantor, u"kode_kantor"_s, u"nama_kantor"_s);

    DBGrid1 = named<platform::ui::DataGrid>(this, "DBGrid1");
    DBGrid1->setQuery(gridQuery);
    QList<platform::db::QueryTableModel::Column> columns;
    for (const segments::GridColumn &c : m_list.grid)
        columns.append({latin(c.field), latin(c.title), c.width});
    DBGrid1->setColumns(columns);
    sMemo1 = named<QPlainTextEdit>(this, "sMemo1");
    sMemo1->setHidden(true);
    sGaugeform1 = named<platform::ui::Gauge>(this, "sGaugeform1");
    sGaugeform1->setSuffix(u"%"_s);
    sGaugeform1->setHidden(true);

    panel_info = named<QFrame>(this, "panel_info");
    lbl_jml_rec = named<QLabel>(panel_info, "lbl_jml_rec");
    lbl_jml_rec->setText(u"Record"_s);
    jml_rec = amountField(panel_info, "jml_rec", 0);
    // The three balance totals exist only for lists with totals. Elsewhere they stay nullptr, and
    // buildLayout checks the same flag before touching them.
    if (m_list.hasTotals) {
        jml_nominatif = amountField(panel_info, "jml_nominatif", 2);
        jml_nominatif_debius = amountField(panel_info, "jml_nominatif_debius", 2);
        jml_nominatif_ayda = amountField(panel_info, "jml_nominatif_ayda", 2);
    }

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = named<QPushButton>(this, name);
        b->setText(caption);
        b->setMinimumWidth(90);
        b->setMinimumHeight(28);
        return b;
    };
    bt_import = button("bt_import", u"Import"_s);
    bt_tambah = button("bt_tambah", u"Tambah"_s);
    // Tambah starts disabled, and its handler bt_tambahClick does nothing.
    bt_tambah->setEnabled(false);
    bt_edit = button("bt_edit", u"Edit"_s);
    bt_edit->setEnabled(m_list.editEnabled);
    bt_delete = button("bt_delete", u"&Delete"_s);
    bt_close = button("bt_close", u"&Close"_s);

    buildLayout();

    // The opened signal of the grid query drives the record counter. Every handler is wrapped in
    // guard so that an error inside it is handled there.
    connect(gridQuery, &platform::db::Query::opened, this, guard(this, &Tfr_FormTAVO::gridQueryAfterRefresh));
    connect(cb_kantor, &platform::ui::LookupCombo::clicked, this, guard(this, &Tfr_FormTAVO::cb_kantorClick));
    connect(bt_search, &QPushButton::clicked, this, guard(this, &Tfr_FormTAVO::bt_searchClick));
    connect(bt_delete, &QPushButton::clicked, this, guard(this, &Tfr_FormTAVO::bt_deleteClick));
    connect(bt_edit, &QPushButton::clicked, this, guard(this, &Tfr_FormTAVO::bt_editClick));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guard(this, &Tfr_FormTAVO::DBGrid1DblClick));
    // The collection run: an error that stops it (a lost connection) is told as the run left
    // unfinished.
    connect(bt_import, &QPushButton::clicked, this,
            guard(this, &Tfr_FormTAVO::bt_importClick, u"Segment "_s + report::segmentCode(m_list.segment)));
    connect(bt_close, &QPushButton::clicked, this, guard(this, &Tfr_FormTAVO::bt_closeClick));
    connect(bt_tambah, &QPushButton::clicked, this, guard(this, &Tfr_FormTAVO::bt_tambahClick));
}

void Tfr_FormTAVO::buildLayout()
{
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    Edit1->setMinimumWidth(220);
    cb_kantor->setMinimumWidth(280);
    top->addWidget(lbl_search);
    top->addWidget(Edit1);
    top->addWidget(bt_search);
    top->addStretch(1);
    top->addWidget(lbl_kantor);
    top->addWidget(cb_kantor);

    auto *info = new QHBoxLayout(panel_info);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(lbl_jml_rec);
    info->addWidget(jml_rec);
    if (m_list.hasTotals) {
        const std::pair<const char *, platform::ui::CurrencyEdit *> totals[] = {
            {"Saldo Nominatif", jml_nominatif},
            {"Saldo Nominatif Debius / WO", jml_nominatif_debius},
            {"Saldo Nominatif AYDA", jml_nominatif_ayda},
        };
        for (const auto &[caption, edit] : totals) {
            info->addSpacing(14);
            // Each total gets a label named after its edit. For example, jml_nominatif gets
            // "lbl_jml_nominatif".
            auto *label = named<QLabel>(panel_info, ("lbl_" + edit->objectName().toStdString()).c_str());
            label->setText(latin(caption));
            info->addWidget(label);
            info->addWidget(edit);
        }
    }
    info->addStretch(1);

    // The collection's gauge has its room between Import and the other buttons, shown or not,
    // so a run moves no button.
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(bt_import);
    bottom->addWidget(sGaugeform1, 1);
    for (QPushButton *b : {bt_tambah, bt_edit, bt_delete, bt_close})
        bottom->addWidget(b);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 8);
    root->setSpacing(8);
    root->addLayout(top);
    root->addWidget(DBGrid1, 1);
    root->addWidget(sMemo1);
    root->addWidget(panel_info);
    root->addLayout(bottom);
    // Wide enough to show every column of the list whole.
    resize(qMax(m_list.hasTotals ? 1060 : 900, DBGrid1->fullWidth() + 20), 560);
}

// Example: the columns no_rekening and cif with the account join give
// "SELECT\naa.`no_rekening`,\n`cif`\nFROM <table> aa\n&JOIN\n&WHERE\n&WHERE2\n&ORDER".
QString Tfr_FormTAVO::gridSql() const
{
    // The account join has a no_rekening of its own, so the table's is named with its alias.
    const bool accountJoin = m_list.join == SelectionJoin::Account;
    QStringList columns;
    for (const char *c : m_list.columns) {
        const QString name = u'`' + latin(c) + u'`';
        columns << (accountJoin && name == u"`no_rekening`"_s ? u"aa."_s + name : name);
    }
    return u"SELECT\n"_s + columns.join(u",\n"_s) + u"\nFROM "_s + latin(m_list.table) + u" aa\n"_s
         + u"&JOIN\n&WHERE\n&WHERE2\n&ORDER"_s;
}

void Tfr_FormTAVO::FormCreate()
{
    Tfr_template::FormCreate();
    DBGrid1->setColours(platform::ui::GridColours::fromSettings(ColorGridOddFront, ColorGridOddBg,
                                                                ColorGridSelectedFront, ColorGridSelectedBg,
                                                                ColorGridRow));

    // The lists of debtors keep the selection to their kind of debtor while they are open.
    QString where2;
    // An individual list restricts the selection to jenis_debitur "0" and any other debtor list to
    // "1". A list for any debtor writes an empty WHERE2, which clears a restriction left by
    // another window.
    if (m_list.debtorType != DebtorType::Any)
        where2 = u"  AND nasabah_id IN (SELECT nasabah_id FROM "_s + DatabaseName + u".nasabah WHERE jenis_debitur=\""_s
               + (m_list.debtorType == DebtorType::Individual ? u"0"_s : u"1"_s) + u"\")"_s;
    m_main.MyQKreditTAVO->setMacro(u"WHERE2"_s, where2);
    m_main.MyQKreditTAVO->reopen();
}

void Tfr_FormTAVO::FormActivate()
{
    Tfr_template::FormActivate();
    // Re-reading the office list, the selection and the list would pull the rows from under
    // a running collection.
    if (m_collecting)
        return;
    // Returns early while a collection runs, so an activation during a run changes nothing.
    DBGrid1->setColours(platform::ui::GridColours::fromSettings(ColorGridOddFront, ColorGridOddBg,
                                                                ColorGridSelectedFront, ColorGridSelectedBg,
                                                                ColorGridRow));
    // Every activation re-reads the office list and resets the choice to "*", all offices, before
    // applying the filter.
    MyQLapKodeKantor->reopen();
    cb_kantor->setKeyValue(u"*"_s);
    cb_kantorClick();
}

Tfr_FormTAVO::Office Tfr_FormTAVO::chosenOffice() const
{
    const platform::db::Query &q = *MyQLapKodeKantor;
    if (!q.isOpen() || q.isEmpty())
        return {u"000"_s, u"*"_s, u"000 - Konsolidasi"_s};
    return {q.fieldByName(u"sandi_cabang"_s).asString(), q.fieldByName(u"kode_kantor"_s).asString(),
            q.fieldByName(u"nama_kantor"_s).asString()};
}

void Tfr_FormTAVO::cb_kantorClick()
{
    const QString db = DatabaseName;
    const QString selection = m_main.MyQKreditTAVO->macro(u"WHERE"_s);
    const QString periodEnd = SqlDate(m_main.periodEnd());
    const Office office = chosenOffice();
    const bool allOffices = office.sandiCabang == u"000"_s;

    QString join, where;
    SelectionJoin kind = m_list.join;
    // In initial report mode, a business-only list joins through the customer selection instead.
    if (kind == SelectionJoin::BusinessOnly && m_main.InitialReportMode)
        kind = SelectionJoin::Customer;
    switch (kind) {
    case SelectionJoin::Customer:
        join = report::selectionCustomerJoin(db, selection, m_list.cleanedCif);
        where = u"WHERE ns.nasabah_id=`aa`.cif"_s;
        break;
    case SelectionJoin::Account:
        // The account join keeps the distinct loan accounts of the main form's selection and
        // matches them on the table's own no_rekening.
        join = u"LEFT JOIN (SELECT DISTINCT no_rekening FROM "_s + db + u".kredit "_s + selection
             + u") kr ON kr.no_rekening=`aa`.no_rekening "_s;
        where = u"WHERE kr.no_rekening=`aa`.no_rekening"_s;
        break;
    case SelectionJoin::BusinessOnly:
        join = report::businessDebtorJoin(db);
        where = u"WHERE ns.nasabah_id=`aa`.cif"_s;
        break;
    }
    // Rows whose contract begins after the period end are left out.
    if (m_list.contractDateClause)
        where += u" AND tanggal_akad_awal <= "_s + periodEnd;
    // When the DTL box is checked, accounts already archived in tavo_f01_arsip for this report
    // date are left out.
    if (m_list.dtlClause && m_main.chk_DTL->isChecked())
        where += u"  AND kr.no_rekening NOT IN ("_s + u"  SELECT DISTINCT no_rekening "_s + u"  FROM "_s + db
               + u".`tavo_f01_arsip` "_s + u"  WHERE tgl_laporan="_s + periodEnd + u")"_s;

    gridQuery->setMacro(u"JOIN"_s, join);
    gridQuery->setMacro(u"WHERE"_s, where);
    gridQuery->setMacro(u"ORDER"_s, m_list.join == SelectionJoin::Account ? u"ORDER BY aa.no_rekening"_s
                                                                           : u"ORDER BY aa.cif"_s);
    // Choosing one office compares the row's kode_kantor_cabang with the office's sandi_cabang;
    // all offices writes no condition.
    gridQuery->setMacro(u"WHERE2"_s,
                        allOffices ? QString() : u"AND aa.`kode_kantor_cabang`="_s + quoted(office.sandiCabang));

    // These lists collect per branch: the selection then holds the loans of every office of the
    // chosen branch.
    if (m_list.narrowsSelection) {
        m_main.MyQKreditTAVO->setMacro(
            u"WHERE2"_s, allOffices ? QString()
                                    : u" AND kode_kantor IN (SELECT kode_kantor FROM app_kode_kantor WHERE kode_cabang ="_s
                                          + quoted(office.kodeKantor) + u")"_s);
        m_main.MyQKreditTAVO->reopen();
    }
    gridQuery->reopen();
}

// The office filter is applied first, so the search runs over the rows the list currently shows.
// Then up to three lookups follow: the typed text as it is; the text with separators stripped
// (when the list cleans customer numbers); and finally the stored key whose dash-free form equals
// the typed text. For example, typing "0011234" finds a row stored as "001-1234".
void Tfr_FormTAVO::bt_searchClick()
{
    cb_kantorClick();
    const QString key = latin(m_list.key);
    const QString typed = TrimText(Edit1->text());
    if (gridQuery->locate(key, typed, true, true))
        return;
    // A customer number typed as the core writes it finds the row that holds it cleaned.
    const QString cleaned = StripSeparators(typed);
    if (m_list.cleanedCif && cleaned != typed && gridQuery->locate(key, cleaned, true, true))
        return;
    // Keys are often typed without the dashes they are stored with.
    const QString stored = QueryValue(u"SELECT "_s + key + u" FROM `"_s + latin(m_list.table) + u"` WHERE REPLACE("_s + key
                                      + u", \"-\", \"\")="_s + quoted(Edit1->text()));
    if (!IsBlank(stored))
        gridQuery->locate(key, TrimText(stored), true, true);
}

void Tfr_FormTAVO::bt_deleteClick()
{
    if (!gridQuery->isOpen() || gridQuery->isEmpty()) {
        ShowMsg(2, u"Maaf, Tdak ada data...!"_s);
        return;
    }
    if (!ShowMsg(3, u"Anda sudah yakin menghapus data ini ?"_s))
        return;

    // The row description, "No CIF=" plus the cif and the segment's tail pieces, is used in every
    // message and in the log line below.
    const auto value = [this](const char *name) { return gridQuery->fieldByName(latin(name)).asString(); };
    QString row = u"No CIF="_s + value("cif");
    for (const segments::TextPiece &piece : m_list.deleteLogTail)
        row += latin(piece.text) + value(piece.field);

    // Three outcomes are told apart: a refused statement, a statement that removed no rows, and a
    // real delete, which is the only one logged.
    UserSqlResult deleted;
    try {
        deleted = ExecUserSql(u"DELETE FROM "_s + DatabaseName + u'.' + latin(m_list.table) + u' '
                              + segments::keyCondition(*gridQuery, m_list.deleteKeys));
    } catch (const platform::db::DbError &e) {
        // Not even the log took the failure: the user hears the server's own words.
        ShowMsg(2, RefusalText(u"Data "_s + row, u"dihapus"_s, {}, RefusalLog::None) + u' ' + ErrorText(e));
        gridQuery->reopen();
        return;
    } catch (...) {
        gridQuery->reopen();
        throw;
    }
    // The user log records deletes that happened, and the user hears of one that did not.
    if (!deleted.done)
        ShowRefusedMsg(u"Data "_s + row, u"dihapus"_s);
    else if (deleted.changedRows == 0)
        ShowMsg(2, u"Maaf, Data "_s + row + u" sudah tidak ada, tidak ada yang dihapus...!"_s);
    else
        WriteUserLog(objectName(), true, u"Hapus "_s + row);
    gridQuery->reopen();
}

void Tfr_FormTAVO::bt_editClick()
{
    if (!m_list.editEnabled)
        return;
    // A segment without an edit action does nothing here.
    if (const auto &edit = segments::segmentActions(m_list.segment).edit)
        edit(*this);
}

void Tfr_FormTAVO::DBGrid1DblClick()
{
    // Double-click edits only while Edit is enabled. It is disabled when the list does not allow
    // editing and during a collection.
    if (bt_edit->isEnabled())
        bt_editClick();
}

void Tfr_FormTAVO::bt_importClick()
{
    if (m_collecting)
        return;
    // The check above stops a second run while one is active; a segment without an import action
    // does nothing.
    if (const auto &import = segments::segmentActions(m_list.segment).import)
        import(*this);
}

void Tfr_FormTAVO::FormCloseQuery(bool &CanClose)
{
    if (m_collecting) {
        CanClose = false;
        return;
    }
    Tfr_template::FormCloseQuery(CanClose);
}

void Tfr_FormTAVO::setCollecting(bool on)
{
    if (on == m_collecting)
        return;
    m_collecting = on;
    if (on) {
        // Only controls that are enabled at the start are disabled and remembered. Releasing then
        // re-enables exactly those, so controls that were disabled before stay disabled. Because a
        // repeated call with the same value returns at once, the remembered list is never
        // overwritten.
        for (QWidget *w : std::initializer_list<QWidget *>{Edit1, bt_search, cb_kantor, DBGrid1, bt_import, bt_tambah,
                                                          bt_edit, bt_delete, bt_close}) {
            if (w->isEnabled()) {
                w->setEnabled(false);
                m_blockedControls.append(w);
            }
        }
        return;
    }
    // QPointer skips controls that no longer exist, and std::exchange empties the list for the
    // next run.
    for (const QPointer<QWidget> &w : std::exchange(m_blockedControls, {}))
        if (w)
            w->setEnabled(true);
}

void Tfr_FormTAVO::bt_closeClick()
{
    close();
}

void Tfr_FormTAVO::bt_tambahClick() {}

void Tfr_FormTAVO::gridQueryAfterRefresh()
{
    // Shows 0 for an empty result and the query's record count otherwise.
    jml_rec->setValue(gridQuery->isEmpty() ? 0 : gridQuery->recordCount());
}
