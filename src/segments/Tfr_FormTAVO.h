#pragma once

#include "SegmentList.h"

#include "frame/Form_Template.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;
class Tfr_TAVO;

namespace platform::db {
class Query;
}
namespace platform::ui {
class CurrencyEdit;
class DataGrid;
class Gauge;
class LookupCombo;
} // namespace platform::ui

// The list window of one report segment over its working table: the rows that belong to the
// loans of the main form's credit-account selection, narrowed to one office on request, with
// search, delete, the segment's entry dialog and its collection (segments::SegmentActions).
// The seven windows are this one class; segments::SegmentList holds what they differ in.
class Tfr_FormTAVO : public Tfr_template
{
    Q_OBJECT
public:
    const segments::SegmentList &list() const { return m_list; }
    Tfr_TAVO &mainForm() const { return m_main; }

    QLineEdit *Edit1 = nullptr;                // search text
    QPushButton *bt_search = nullptr;
    platform::ui::LookupCombo *cb_kantor = nullptr; // the office, over MyQLapKodeKantor
    platform::ui::DataGrid *DBGrid1 = nullptr;
    QPlainTextEdit *sMemo1 = nullptr;
    platform::ui::Gauge *sGaugeform1 = nullptr;      // hidden; the collection shows it while it runs
    QFrame *panel_info = nullptr;
    platform::ui::CurrencyEdit *jml_rec = nullptr;   // rows listed
    // F01 only (nullptr elsewhere): balance totals that the F01 collection adds to.
    platform::ui::CurrencyEdit *jml_nominatif = nullptr;
    platform::ui::CurrencyEdit *jml_nominatif_debius = nullptr;
    platform::ui::CurrencyEdit *jml_nominatif_ayda = nullptr;
    QPushButton *bt_import = nullptr;
    QPushButton *bt_tambah = nullptr;
    QPushButton *bt_edit = nullptr;
    QPushButton *bt_delete = nullptr;
    QPushButton *bt_close = nullptr;

    // The office list: its current row is the chosen office. The first row, "000" / "*" /
    // "000 - Konsolidasi", stands for all offices.
    platform::db::Query *MyQLapKodeKantor = nullptr;
    // The list itself, named as the segment names it (MyQNasabah, MyQKredit, MyQAgunan,
    // MyQPenjamin): the working table's columns in table order over the macros JOIN, WHERE,
    // WHERE2 and ORDER that the office filter writes.
    platform::db::Query *gridQuery = nullptr;
    // Working queries of the collections: a scratch query whose text they replace, the core
    // customer view and the core loan master (macros WHERE, ORDER, LIMIT).
    platform::db::Query *MyQueryform1 = nullptr;
    platform::db::Query *MyQTempNasabah = nullptr;
    platform::db::Query *MyQTempKredit = nullptr;

    void FormCreate() override;
    void FormActivate() override;
    // Refused while the segment's collection runs.
    void FormCloseQuery(bool &CanClose) override;

    // The office filter; the collections run it directly.
    void cb_kantorClick();
    void bt_searchClick();
    void bt_deleteClick();
    void bt_editClick();
    void DBGrid1DblClick();
    void bt_importClick();
    void bt_closeClick();
    void bt_tambahClick();
    // The record counter, after every open and refresh of the grid query.
    void gridQueryAfterRefresh();

    struct Office
    {
        QString sandiCabang; // "000" for all offices
        QString kodeKantor;  // "*" for all offices
        QString namaKantor;
    };
    // The current row of MyQLapKodeKantor; all offices while the list is not open.
    Office chosenOffice() const;

    // A collection lets the message loop run between rows, so the window would take clicks
    // meanwhile. While one runs the window's input controls are disabled, Import does not start
    // a second run, an activation does not re-read the list and the window does not close; the
    // controls get back the state they had.
    bool isCollecting() const { return m_collecting; }
    void setCollecting(bool on);

protected:
    Tfr_FormTAVO(report::Segment segment, Tfr_TAVO &mainForm, QWidget *parent);

private:
    void buildLayout();
    QString gridSql() const;

    const segments::SegmentList &m_list;
    Tfr_TAVO &m_main;
    QLabel *lbl_search = nullptr;
    QLabel *lbl_kantor = nullptr;
    QLabel *lbl_jml_rec = nullptr;
    bool m_collecting = false;
    QList<QPointer<QWidget>> m_blockedControls;
};

// A segment's list window: "Tfr_FormTAVOD01" ... with instance name "fr_FormTAVOD01" ...
template <report::Segment S>
class Tfr_FormTAVOSegment final : public Tfr_FormTAVO
{
public:
    explicit Tfr_FormTAVOSegment(Tfr_TAVO &mainForm, QWidget *parent = nullptr) : Tfr_FormTAVO(S, mainForm, parent)
    {
        FormCreate();
    }
};

using Tfr_FormTAVOD01 = Tfr_FormTAVOSegment<report::Segment::D01>;
using Tfr_FormTAVOD02 = Tfr_FormTAVOSegment<report::Segment::D02>;
using Tfr_FormTAVOF01 = Tfr_FormTAVOSegment<report::Segment::F01>;
using Tfr_FormTAVOA01 = Tfr_FormTAVOSegment<report::Segment::A01>;
using Tfr_FormTAVOP01 = Tfr_FormTAVOSegment<report::Segment::P01>;
using Tfr_FormTAVOM01 = Tfr_FormTAVOSegment<report::Segment::M01>;
using Tfr_FormTAVOK01 = Tfr_FormTAVOSegment<report::Segment::K01>;
