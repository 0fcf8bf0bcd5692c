#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Small, frequent database jobs, all on the data module's connection dm_bpr1->MyCon2 and
// qualified by DatabaseName. Statements run through ExecSqlLogged and QueryValue start with a
// comment line naming LoginUser, so the server's logs show who ran them.

// Runs Sql on dm_bpr1->MyCommand1. On failure it records the statement (without the comment
// line) and the error in zeph_logbin and gives False; when that record fails too, its error
// goes to the caller.
bool ExecSqlLogged(const QString &Sql);
// Records in zeph_logbin, as ExecSqlLogged records a refused statement, a statement the program
// itself refused to send, with Error saying why.
void LogRefusedSql(const QString &Sql, const QString &Error);
// Where the refusals a warning tells of are recorded: the table zeph_logbin (ExecSqlLogged),
// the file logbin.txt beside the program (the archive scripts), or nowhere; or that logbin.txt
// would not take them.
enum class RefusalLog { ZephLogbin, LogbinTxt, LogbinTxtNotWritten, None };
// The one form of every warning that what the user asked for was refused, wholly or in part:
//   wholly (no Parts):  "Maaf, " + What + " gagal " + Failed + "...!"
//   in part:            "Maaf, " + What + " belum berhasil seluruhnya...! Segment yang gagal "
//                       + Failed + " : " + Parts joined by ", " + "."
//                       (without Failed, the Parts stand alone: "... seluruhnya...! 2 baris gagal
//                       disimpan, 1 rekening gagal dihitung ulang.")
// followed by where the refusals are recorded: " Kesalahannya tercatat di zeph_logbin" (or " ...
// gagal dicatat di logbin.txt").
// For instance What "Data No CIF=C-1" and Failed "disimpan", or What "Save Point", Failed
// "disimpan" and the segments left out. A refusal told wholly may give its Cause in the user's
// words, which follows the "...!" with a full stop: "... gagal disimpan...! Jumlah Tanggungan
// harus berupa angka."
QString RefusalText(const QString &What, const QString &Failed, const QStringList &Parts = {},
                    RefusalLog Log = RefusalLog::ZephLogbin, const QString &Cause = {});
// ShowMsg kind 2 of RefusalText.
void ShowRefusedMsg(const QString &What, const QString &Failed, const QStringList &Parts = {},
                    RefusalLog Log = RefusalLog::ZephLogbin, const QString &Cause = {});

// What a statement the user asked for came to.
struct UserSqlResult
{
    bool done = false;       // false: the server refused it, and ExecSqlLogged's record was made
    quint64 changedRows = 0;
    quint64 matchedRows = 0; // rows it found, changed or not
    // A value its column could not take: the column, and what was wrong with the value in the
    // user's words ("terlalu panjang", "harus berupa angka", ...); empty for another refusal.
    QString refusedColumn;
    QString refusedProblem;
};
// A statement that writes what the user typed or chose (an entry dialog's Save, a list's
// Delete): ExecSqlLogged's work in strict mode, so the server refuses a value its column cannot
// take (too long, letters in a number, an impossible date) instead of cutting or coercing it.
// The session's own mode comes back afterwards.
UserSqlResult ExecUserSql(const QString &Sql);
// "#" + LoginUser, CR and LF in the name made blanks: the comment line that heads the statements
// and scripts sent for the user. A line break inside the name would end the comment early and
// turn the rest of the name into SQL.
QString UserCommentLine();
// The first column of the first row as text (dates "MM/dd/yyyy"); empty for no row or NULL.
// Errors of the query go to the caller.
QString QueryValue(const QString &Sql);
// Insert: a user_log row (Ket blank gives NULL). Not Insert: deletes the user's rows of KdMenu.
bool WriteUserLog(const QString &KdMenu, bool Insert, const QString &Ket);
// level "1" of the user's row; False while the data module does not exist or is not connected.
bool IsAdminUser(const QString &User);

// Settings shared by all workstations (table parameter). A missing id is stored with the
// first reader's Default, which every later reader then gets whatever default it passes.
QString ReadParameter(const QString &Id, const QString &Default);
// False when the server refused the value (logged by ExecSqlLogged): the setting keeps what it
// held.
bool WriteParameter(const QString &Id, const QString &Value);
// The same; Group ("SYS", "KRE") is not used.
QString GetParam(const QString &Group, const QString &Id, const QString &Default);
bool SetParam(const QString &Group, const QString &Id, const QString &Value);

// ResultField of the first row whose KeyField equals KeyValue; Table as given (qualify it).
QString LookupText(const QString &Table, const QString &KeyField, const QString &KeyValue, const QString &ResultField);
// The same as a date-time; day zero for no row or NULL.
QDateTime LookupDate(const QString &Table, const QString &KeyField, const QString &KeyValue,
                     const QString &ResultField);

// A weekend day the bank does not work (SYS_TRANSAKSI_MINGGU / SYS_TRANSAKSI_SABTU "TIDAK")
// or a day listed in hari_libur.
bool IsHoliday(const QDate &Date);
// The branch's last daily and monthly closing, stored as "dd/mm/yyyy" (30/09/2013 until a
// closing is recorded). A stored value that is no date raises platform::os::ConversionError.
QDate LastEodDate(const QString &Branch);
QDate LastEomDate(const QString &Branch);

// Identity, tax, account and telephone numbers without blanks, ".", ",", "-", "/", CR and LF.
QString StripSeparators(const QString &Text);
// The SQL expression whose value is StripSeparators of the value of Expression (a column, or
// any SQL expression of text), so a statement can match a number in either form.
QString StripSeparatorsSql(const QString &Expression);

// The lines of a text file: Windows-1252 unless the file begins with a byte-order mark naming
// another encoding; lines end at CR LF, LF or CR. A file that cannot be read throws
// platform::Error naming it, with the system's cause.
QStringList ReadTextFileLines(const QString &FileName);

// Loads one report text file into TableName (qualified by the database name): empties the table
// first unless Append, skips the file's header record and inserts every further non-blank line
// as one row, its "|"-separated fields (trimmed, the last as it stands) in the table's column
// order; tavo_kredit of DatabaseName takes the record's 48 columns by name and leaves
// last_update to its default. A blank field becomes "0" in a numeric column and "1900-01-01" in
// a date column. A line whose insert fails, a value its column cannot take included (letters in
// a number, an impossible date, a text longer than the column), is recorded by ExecSqlLogged
// and skipped; RefusedLines, when given, receives the line number of each (the header's is 1).
// False for a blank FileName and for a table the server would not empty (logged; nothing is
// inserted); a file that cannot be read throws platform::Error before the table is touched.
//
// A caller that knows more of the file than the table's column types may give a Reader, which
// sees each record before its insert and may change the values inserted, or refuse the line by
// giving its reason, which is recorded in zeph_logbin with the insert the line would have been.
// RecordTable names the working table whose records the file holds when TableName is a copy of
// it (a copy of tavo_kredit takes the F01 record's columns by name too); by default it is
// TableName.
struct TextImportRecord
{
    int line = 0;       // its line number in the file, the header's being 1
    QStringList fields; // the line split at "|", as written
    QStringList values; // the SQL values the insert gives the fields, by the rules above
    QString refusal;    // set by a Reader that refuses the line: why
};
using TextImportReader = std::function<void(TextImportRecord &Record)>;
bool ImportTextFile(const QString &FileName, const QString &TableName, bool Append, QList<int> *RefusedLines = nullptr,
                    const TextImportReader &Reader = {}, const QString &RecordTable = {});
// ImportTextFile of a file whose lines the caller has read (ReadTextFileLines) and looked at
// already; Lines[0] is its header record.
bool ImportTextLines(const QStringList &Lines, const QString &TableName, bool Append,
                     QList<int> *RefusedLines = nullptr, const TextImportReader &Reader = {},
                     const QString &RecordTable = {});
