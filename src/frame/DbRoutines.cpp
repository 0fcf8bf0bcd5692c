/*
 * Runs the program's SQL through the data module dm_bpr1. Statements go through MyCommand1 with a
 * comment line naming the user in front, and reads go through short-lived queries on MyCon2. A
 * refused statement is written to the zeph_logbin table of the database named in DatabaseName.
 * Settings live in the parameter table, where reading a missing id stores its default, and closing
 * dates are parsed from those settings as dd/mm/yyyy. StripSeparators and StripSeparatorsSql
 * remove the same characters, one in C++ and one in SQL.
 */
#include "DbRoutines.h"

#include "ErrorMessages.h"
#include "MyZepLib.h"
#include "ZephmarkVAR.h"
#include "dm_bpr.h"

#include "platform/db/Literal.h"
#include "platform/db/StrictWrites.h"
#include "platform/os/Convert.h"

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace {

// Throws DbError with code 0 when the data module has not been created, so callers get an error
// rather than a null reference.
Tdm_bpr1 &dataModule()
{
    if (!dm_bpr1)
        throw platform::db::DbError(0, u"Data module dm_bpr1 belum dibuat"_s);
    return *dm_bpr1;
}

QString commentLine()
{
    // The comment line ends with CR LF and a space, so the statement itself starts on the next
    // line.
    return UserCommentLine() + u"\r\n "_s;
}

QString errorText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

// What one statement came to: its result, or the error that stopped it.
struct Run
{
    bool done = false;
    platform::db::ExecResult result;
    unsigned errorCode = 0;
    QString error;
};

// Catches every std::exception, so callers get a Run instead of a throw; only a DbError sets
// errorCode, and any other exception leaves it 0. The SQL is first stored in MyCommand1, comment
// line included, and that stored text is what runs.
Run tryRun(const QString &Sql)
{
    Tdm_bpr1 &dm = dataModule();
    Run run;
    try {
        dm.MyCommand1.setSql(commentLine() + Sql);
        run.result = dm.MyCommand1.connection()->execute(dm.MyCommand1.sql());
        run.done = true;
    } catch (const std::exception &e) {
        if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
            run.errorCode = db->code();
        run.error = errorText(e);
    }
    return run;
}

QString parameterUpsert(const QString &Id, const QString &Value)
{
    // A single statement serves both the first write and later changes: ON DUPLICATE KEY UPDATE
    // replaces the value instead of adding a row.
    return u"INSERT INTO "_s + DatabaseName + u".parameter "_s + u"SET `id`="_s + quoted(Id) + u", "_s
         + u" `value`="_s + quoted(Value) + u" "_s + u"ON DUPLICATE KEY UPDATE "_s + u" `value`="_s + quoted(Value);
}

// A query opened without a comment line, read at its first row.
struct FirstRow
{
    explicit FirstRow(const QString &sql) : query(&dataModule().MyCon2)
    {
        query.setSql(sql);
        query.open();
    }
    platform::db::Query query;
};

QDate closingDate(const QString &id, const QString &what)
{
    const QString v = GetParam(u"SYS"_s, id, u"30/09/2013"_s);
    // The day, month and year stand at fixed places of dd/mm/yyyy; the separators are not read.
    const QDate d(platform::os::toIntDef(CopyMid(v, 7, 4), 0), platform::os::toIntDef(CopyMid(v, 4, 2), 0),
                  platform::os::toIntDef(CopyMid(v, 1, 2), 0));
    // The fields sit at fixed places of dd/mm/yyyy, and a field that is not a number reads as 0,
    // which gives an invalid date. So "31/02/2024" or "ab/09/2013" throws StoredDateError naming
    // the parameter.
    if (!d.isValid())
        throw StoredDateError(v, u"dd/MM/yyyy"_s, what + u" (parameter "_s + id + u')',
                              u"Harap hubungi Administrator untuk memperbaikinya di tabel parameter, ditulis "
                              u"tanggal/bulan/tahun, misalnya 30/09/2013"_s);
    return d;
}

} // namespace

// In the session's own mode: a message longer than the log's column is cut there rather than
// lost.
void LogRefusedSql(const QString &Sql, const QString &Error)
{
    // Table and functions are qualified with DatabaseName, and the time is get_tgl and get_jam
    // joined by a space. It runs straight on MyCommand1, not through tryRun, so no comment line is
    // added.
    dataModule().MyCommand1.execute(u"INSERT INTO "_s + DatabaseName + u".`zeph_logbin` "_s + u"SET waktu=CONCAT("_s
                                    + DatabaseName + u".get_tgl(),\" \","_s + DatabaseName
                                    + u".get_jam()), source_bin="_s + quoted(Sql) + u", AppVer="_s
                                    + quoted(GetAppVersion()) + u", error_msg="_s + quoted(Error));
}

QString UserCommentLine()
{
    // Line breaks in the user name become spaces, so the '#' comment stays on one line and ends
    // where commentLine puts its CR LF.
    QString user = LoginUser;
    user.replace(u'\r', u' ');
    user.replace(u'\n', u' ');
    return u'#' + user;
}

bool ExecSqlLogged(const QString &Sql)
{
    // Returns false instead of throwing; a refused statement is logged by its own text, without
    // the comment line.
    const Run run = tryRun(Sql);
    if (!run.done)
        LogRefusedSql(Sql, run.error);
    return run.done;
}

UserSqlResult ExecUserSql(const QString &Sql)
{
    Run run;
    {
        // The inner block ends StrictWrites' scope before the refusal is logged, so the log insert
        // runs in the session's own mode, as LogRefusedSql expects.
        platform::db::StrictWrites strict(dataModule().MyCon2);
        strict.apply();
        run = tryRun(Sql);
    }
    if (!run.done)
        LogRefusedSql(Sql, run.error);
    UserSqlResult out;
    out.done = run.done;
    out.changedRows = run.result.affectedRows;
    out.matchedRows = run.result.matchedRows;
    // The refused column and its problem are set only when refusedValue recognises the error; a
    // statement that ran never has them.
    const auto refused = run.done ? std::nullopt : platform::db::refusedValue(run.errorCode, run.error);
    if (refused) {
        out.refusedColumn = refused->column;
        out.refusedProblem = RefusedValueText(refused->problem);
    }
    return out;
}

QString RefusalText(const QString &What, const QString &Failed, const QStringList &Parts, RefusalLog Log,
                    const QString &Cause)
{
    QString text = u"Maaf, "_s + What;
    // With no parts the text names the one failed item and adds the cause, when there is one, with
    // a full stop; with parts it lists them, naming the failed segment first when Failed is given.
    // Log only adds where the error was recorded.
    if (Parts.isEmpty())
        text += u" gagal "_s + Failed + u"...!"_s + (Cause.isEmpty() ? QString() : u' ' + Cause + u'.');
    else
        text += u" belum berhasil seluruhnya...! "_s
              + (Failed.isEmpty() ? QString() : u"Segment yang gagal "_s + Failed + u" : "_s) + Parts.join(u", "_s)
              + u'.';
    switch (Log) {
    case RefusalLog::ZephLogbin:
        return text + u" Kesalahannya tercatat di zeph_logbin"_s;
    case RefusalLog::LogbinTxt:
        return text + u" Kesalahannya tercatat di logbin.txt"_s;
    case RefusalLog::LogbinTxtNotWritten:
        return text + u" Kesalahannya gagal dicatat di logbin.txt"_s;
    case RefusalLog::None:
        break;
    }
    return text;
}

void ShowRefusedMsg(const QString &What, const QString &Failed, const QStringList &Parts, RefusalLog Log,
                    const QString &Cause)
{
    ShowMsg(2, RefusalText(What, Failed, Parts, Log, Cause));
}

QString QueryValue(const QString &Sql)
{
    // Only the first column of the first row is read; an empty result or a result with no columns
    // gives an empty string.
    const FirstRow r(commentLine() + Sql);
    if (r.query.isEmpty() || r.query.fieldCount() == 0)
        return {};
    return r.query.field(0).asString();
}

bool WriteUserLog(const QString &KdMenu, bool Insert, const QString &Ket)
{
    // Insert adds a row stamped with the server's NOW() and stores a blank Ket as NULL; otherwise
    // every row for this user and menu is deleted.
    if (Insert)
        return ExecSqlLogged(u"insert into "_s + DatabaseName + u".user_log (user,kd_menu,waktu,ket,AppVer) values ("_s
                             + quoted(LoginUser) + u","_s + quoted(KdMenu) + u", NOW(),"_s
                             + (IsBlank(Ket) ? u"null"_s : quoted(Ket)) + u","_s + quoted(GetAppVersion()) + u")"_s);
    return ExecSqlLogged(u"delete from "_s + DatabaseName + u".user_log where user="_s + quoted(LoginUser)
                         + u" and kd_menu="_s + quoted(KdMenu));
}

bool IsAdminUser(const QString &User)
{
    // Without a connected data module nobody counts as admin; otherwise only a level of exactly
    // "1" does, and an unknown user reads as an empty string.
    if (!dm_bpr1 || !dm_bpr1->MyCon2.connected())
        return false;
    return QueryValue(u"select level as hasil from "_s + DatabaseName + u".user where user="_s + quoted(User)) == u"1"_s;
}

QString ReadParameter(const QString &Id, const QString &Default)
{
    {
        const FirstRow r(u"SELECT `value` FROM "_s + DatabaseName + u".parameter "_s + u"WHERE id="_s + quoted(Id));
        if (!r.query.isEmpty())
            return r.query.field(0).asString();
    }
    // A missing id is stored with its default so later reads find it; the default is returned even
    // when that write fails.
    ExecSqlLogged(parameterUpsert(Id, Default));
    return Default;
}

bool WriteParameter(const QString &Id, const QString &Value)
{
    return ExecSqlLogged(parameterUpsert(Id, Value));
}

QString GetParam(const QString &, const QString &Id, const QString &Default)
{
    return ReadParameter(Id, Default);
}

bool SetParam(const QString &, const QString &Id, const QString &Value)
{
    return WriteParameter(Id, Value);
}

QString LookupText(const QString &Table, const QString &KeyField, const QString &KeyValue, const QString &ResultField)
{
    // Table and field names go into the SQL as given and only the key value is quoted, so callers
    // must pass ready SQL names.
    const FirstRow r(u"select "_s + ResultField + u" from "_s + Table + u" where "_s + KeyField + u" = "_s
                     + quoted(KeyValue));
    if (r.query.isEmpty())
        return {};
    return r.query.fieldByName(ResultField).asString();
}

QDateTime LookupDate(const QString &Table, const QString &KeyField, const QString &KeyValue, const QString &ResultField)
{
    const FirstRow r(u"select "_s + ResultField + u" from "_s + Table + u" where "_s + KeyField + u" = "_s
                     + quoted(KeyValue));
    if (r.query.isEmpty())
        return QDateTime(platform::db::nullDate(), QTime(0, 0));
    return r.query.fieldByName(ResultField).asDateTime();
}

bool IsHoliday(const QDate &Date)
{
    // Sunday and Saturday count as holidays when their parameter is TIDAK; otherwise, and on every
    // weekday, a row in hari_libur for the date decides.
    if (Date.dayOfWeek() == Qt::Sunday && GetParam(u"SYS"_s, u"SYS_TRANSAKSI_MINGGU"_s, u"YA"_s) == u"TIDAK"_s)
        return true;
    if (Date.dayOfWeek() == Qt::Saturday && GetParam(u"SYS"_s, u"SYS_TRANSAKSI_SABTU"_s, u"YA"_s) == u"TIDAK"_s)
        return true;
    return platform::os::toInt(QueryValue(u"SELECT COUNT(*) AS hasil FROM "_s + DatabaseName + u".hari_libur "_s
                                          + u"WHERE tgl="_s + SqlDate(Date)))
         > 0;
}

QDate LastEodDate(const QString &Branch)
{
    return closingDate(u"SYS_TANGGAL_TUTUP_TRANSAKSI"_s + Branch, u"Tanggal EOD terakhir cabang "_s + Branch);
}

QDate LastEomDate(const QString &Branch)
{
    return closingDate(u"SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN"_s + Branch, u"Tanggal EOM terakhir cabang "_s + Branch);
}

namespace {

// What StripSeparators takes out of a number, in C++ and in SQL alike.
constexpr QStringView kSeparators = u" .,-/\r\n";

} // namespace

QString StripSeparators(const QString &Text)
{
    // Keeps every character that is not in kSeparators, so "1.234,5-" becomes "12345".
    QString out;
    out.reserve(Text.size());
    for (QChar c : Text)
        if (!kSeparators.contains(c))
            out += c;
    return out;
}

QString StripSeparatorsSql(const QString &Expression)
{
    QString sql = Expression;
    // Each separator wraps the expression in one more REPLACE, the first separator innermost, so
    // the seven separators give seven nested calls.
    for (QChar c : kSeparators) {
        // A line break is named by its code, so the statement stays one line.
        const QString separator = c.unicode() < 0x20 ? u"CHAR("_s + QString::number(c.unicode()) + u')'
                                                     : quoted(QString(c));
        sql = u"REPLACE("_s + sql + u',' + separator + u",'')"_s;
    }
    return sql;
}
