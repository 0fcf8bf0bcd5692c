#pragma once

#include "Tfr_FormTAVO.h"

#include "report/Progress.h"
#include "report/Segment.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace platform::db {
class Query;
}

// The collection that the Import button of every segment list runs, once for all seven
// segments: the office choice, the question, a first pass over the main form's credit-account
// selection that writes the segment's working rows, a second pass over the rows the list shows
// that marks each one against its archived copy, the date of the run in `sistem` and in the
// main form, the closing message (or a warning that counts what the server refused), and the
// follow-up. Each segment plugs its own steps in (CollectionSteps); the run does the rest.
namespace segments {

class CollectionRun;

// One column of a collection's upsert: its value on insert (SQL text) and, when the update
// assigns it, its place among the update's assignments (1 first) and the value assigned there
// (the inserted one when none is given). An omitted column is left out of the insert, so the
// table's default applies to a new row.
struct UpsertValue
{
    const char *column;
    QString inserted;
    int assignment = 0;
    QString updated{};
    bool omitted = false;
};

// Where a segment collects.
enum class OfficeScope {
    Chosen, // the office the user chose in cb_kantor (D01, F01, A01): it also narrows the selection
    All,    // all offices, whatever was chosen (D02, P01, M01, K01)
};

// What one segment puts into the run. Empty steps are skipped.
struct CollectionSteps
{
    OfficeScope office = OfficeScope::All;
    // Once the user has said Yes, before the first pass (F01's totals start again from zero).
    std::function<void(CollectionRun &run)> begin;
    // First pass: once per row of the credit-account selection, with run.selection() on that
    // row. Statements that change data go through ExecSqlLogged; a read that fails throws and
    // ends the run at that row. A segment without this step (P01) has no first pass.
    std::function<void(CollectionRun &run)> collect;
    // Once after the first pass.
    std::function<void(CollectionRun &run)> afterCollect;
    // Second pass: once per row the list shows, with run.grid() on that row. Segments that tell
    // changed from unchanged rows call run.markByComparison().
    std::function<void(CollectionRun &run)> mark;
    // Once when the run records its date (a period other than the recorded one, and for the
    // segments that collect the chosen office all offices or the head office), just before the
    // date is written (A01's clean-up).
    std::function<void(CollectionRun &run)> beforeDate;
    // The main form re-evaluates its segment buttons after the date of the run (D02, F01).
    bool activatesMainForm = false;
    // The question and the closing message of a run the server refused nothing in; empty: the
    // texts every segment uses, with the office's name for the segments that collect the
    // chosen office.
    std::function<QString(const CollectionRun &run)> question;
    std::function<QString(const CollectionRun &run)> completion;
};

// Walks `rows` from its first row to its end: `step` at each row, then the next row and one
// progress step (where the list's progress moves the gauge and lets the message loop run).
// The gauge counts every row, whether or not its step wrote anything.
void forEachRow(platform::db::Query &rows, report::Progress &progress, const QString &label,
                const std::function<void()> &step);

// Compares fields 0 .. count-1 of the current rows of `row` and `archived` by their text
// (NULL reads as empty text) and stops at the first difference. Sets and returns RowChanged.
bool compareWithArchivedCopy(const platform::db::Query &row, const platform::db::Query &archived, int count);

// One run of a segment's collection on its list window.
class CollectionRun
{
public:
    CollectionRun(Tfr_FormTAVO &form, const CollectionSteps &steps, report::Progress &progress);

    // The whole run. False when the user declined the question or the window's collection is
    // already running; an error of a read ends the run where it happened (rows written so far
    // stay) and goes to the caller. A run some of whose statements the server refused (each
    // logged in zeph_logbin) ends with a warning that counts them instead of the closing
    // message; the date is recorded all the same, since the rows that did land are the
    // month's and a second run writes the others.
    bool run();

    Tfr_FormTAVO &form() const { return m_form; }
    Tfr_TAVO &mainForm() const;
    report::Segment segment() const;
    // The main form's credit-account selection (MyQKreditTAVO), at the row being collected.
    platform::db::Query &selection() const;
    // The list's grid query, at the row being marked.
    platform::db::Query &grid() const;
    // The period: the date of the main form's per_tgl.
    QDate period() const;
    // The office of the run: the chosen one, or all offices for OfficeScope::All.
    Tfr_FormTAVO::Office office() const;

    // "INSERT INTO db.`table` (`column`, ...) VALUES (...) ON DUPLICATE KEY UPDATE `column`=...,
    // ..." on the segment's working table through ExecSqlLogged, the columns in the order given.
    // A refused row is counted for the closing message.
    bool upsert(std::span<const UpsertValue> row);
    // F01: a loan whose recomputation in the core the server refused, wholly or in part; its
    // row is written from what the core then holds.
    void countUnrecomputedLoan() { ++m_unrecomputed; }
    // A statement of the run beside its rows (a clean-up), through ExecSqlLogged; a refused one
    // is named in the closing message.
    bool execute(const QString &sql);

    // The latest archived copy of the compared month (ArchivePeriodFilter, the highest
    // koreksi_ke) of the row that keyCondition picks (" WHERE cif='C-1'"), read into the list's
    // MyQueryform1 with the segment's record columns in working-table order, operasi_data last.
    // False when the archive holds none.
    bool openArchivedCopy(const QString &keyCondition);
    // The segment's working-table name after DatabaseName: "UPDATE db.table SET
    // operasi_data="<mark>" " + extra + whereClause, through ExecSqlLogged. A listed row of
    // which a mark was refused is counted once for the closing message.
    bool setMark(const QString &mark, const QString &whereClause, const QString &extra = QString());
    // The marking of the segments that compare: nothing when the archive holds no copy of the
    // grid's current row, else "U" when one of its record fields (all but operasi_data)
    // differs from the copy, "N" when none does. keyCondition as for openArchivedCopy. A
    // settled row (A01 and P01: its loan's F01 balance is 0) is marked "D" instead, whatever
    // the comparison finds.
    void markByComparison(const QString &keyCondition, bool settled = false);

    // The segment's record columns in working-table order, operasi_data last.
    QStringList recordColumnNames() const;
    // "`flag_detail`, `cif`, ..., `operasi_data`"
    QString recordColumns() const;

private:
    bool recordsDate() const;
    bool recordDate();
    // "Proses Segment F01 000 - Konsolidasi", or without the office for the segments that
    // collect all offices.
    QString runName() const;
    // What the server refused, as the closing warning lists it; empty when nothing was.
    QStringList refused() const;

    Tfr_FormTAVO &m_form;
    const CollectionSteps &m_steps;
    report::Progress &m_progress;
    int m_unwritten = 0;      // rows of the first pass not written
    int m_unmarked = 0;       // listed rows whose mark was refused
    int m_unrecomputed = 0;   // loans not recomputed whole
    bool m_rowUnmarked = false;
    bool m_cleanUpRefused = false;
    bool m_dateRefused = false;
};

// The run as the Import button starts it: the list's gauge shows the progress and lets the
// message loop run once per row; the window takes no input until the run ends.
void runCollection(Tfr_FormTAVO &form, const CollectionSteps &steps);

// Makes the segment list's Import run these steps.
void registerCollection(report::Segment segment, CollectionSteps steps);

} // namespace segments
