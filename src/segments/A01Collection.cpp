#include "A01Collection.h"

#include "Columns.h"
#include "LoanReadings.h"
#include "SegmentSteps.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "report/Tfr_TAVO.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;
using platform::db::quoted;

namespace segments {

namespace {

QString table(const QString &name)
{
    return DatabaseName + u'.' + name;
}

QString num(double value)
{
    return platform::db::formatGeneral(value);
}

// The collateral items of one loan as the upsert needs them: the defaults of the report are
// applied by the query itself.
QString collateralSql(const QString &idList, const QString &acct)
{
    return u"SELECT `agunan_id`, `no_rekening_agunan`, `jenis_agunan`, "_s
           u"IFNULL(`jenis_pengikatan`,'99') AS `jenis_pengikatan`, "_s
           u"`tanah_no_shm`, `tanah_no_shgb`, `tanah_no_ajb`, LEFT(`tanah_nama_pemilik`,150) AS `tanah_nama_pemilik`, "_s
           u"`kend_no_bpkb`, LEFT(`kend_atas_nama`,150) AS `kend_atas_nama`, `alamat_agunan`, "_s
           u"IFNULL(`dati2_lokasi_agunan`,'0102') AS `dati2_lokasi_agunan`, `nilai_agunan_bank`, `nilai_agunan_penilai`, "_s
           u"IF(`nilai_agunan_penilai`>0 AND `penilai_independen` IS NOT NULL,`penilai_independen`,'NA') "_s
           u"AS `penilai_independen`, "_s
           u"IF(`tgl_penilaian` IS NULL OR `tgl_penilaian`='1899-12-30','1900-01-01',"_s
           u"DATE_FORMAT(`tgl_penilaian`,'%Y-%m-%d')) AS `tgl_penilaian`, "_s
           u"`jenis_agunan_detail`, `ikatan_agunan_detail`, `nilai_taksasi_detail`, `nilai_njop_detail`, "_s
           u"`nilai_pasar_detail`, `nilai_apht_detail` "_s
           u"FROM `"_s + DatabaseName + u"`.`kre_agunan` "_s + u"WHERE `agunan_id`<>'' AND (`agunan_id` IN "_s + idList
           + u" OR `no_rekening_agunan`="_s + acct + u')';
}

// The value of a collateral item that counts, by the rule for its kind and binding: a rule
// names the value ("nilai_taksasi_agunan" is the item's nilai_taksasi_detail, the market price
// its nilai_pasar_detail); without a rule the item counts 0. A rule naming a value the item
// does not have ends the run with the data layer's error.
double collateralValue(const platform::db::Query &item)
{
    const QString rule = QueryValue(
        u"SELECT nilai_acuan FROM "_s + table(u"kre_kode_ikatan_hukum_agunan "_s) + u" WHERE jenis_agunan="_s
        + quoted(item.fieldByName(u"jenis_agunan_detail"_s).asString()) + u" and kode_ikatan_hukum="_s
        + quoted(item.fieldByName(u"ikatan_agunan_detail"_s).asString()));
    const QString column = rule == u"harga_pasar"_s ? u"nilai_pasar_detail"_s : QString(rule).replace(u"agunan"_s, u"detail"_s);
    return IsBlank(column) ? 0 : item.fieldByName(column).asFloat();
}

struct LoanOfItems
{
    QString noRekening; // quoted
    QString cif;        // quoted
    QString tanggalPengikatan;
    QString tanggalPenilaianLjk;
    QString office;     // quoted
    QString flag;       // quoted: the loan's F01 change flag
};

void writeItem(CollectionRun &run, const LoanOfItems &loan, const platform::db::Query &item)
{
    const auto text = [&item](const char *name) { return item.fieldByName(latin(name)).asString(); };
    const auto amount = [&item](const char *name) { return num(item.fieldByName(latin(name)).asFloat()); };

    const QString shm = text("tanah_no_shm"), shgb = text("tanah_no_shgb"), ajb = text("tanah_no_ajb");
    const QString land = !IsBlank(shm)    ? u"SHM No. "_s + shm
                       : !IsBlank(shgb) ? u"SHGB No. "_s + shgb
                       : !IsBlank(ajb)  ? u"AJB No. "_s + ajb
                                        : QString();
    const QString bpkb = text("kend_no_bpkb");
    const QString vehicle = !IsBlank(bpkb) ? u"BPKB No. "_s + bpkb : QString();
    QString kind = text("jenis_agunan");
    if (IsBlank(kind))
        kind = IsBlank(land) ? u"AN020203"_s : u"AN02010301"_s;
    const QString owner = !IsBlank(vehicle) ? text("kend_atas_nama") : text("tanah_nama_pemilik");
    const QString proof = !IsBlank(land) ? land : vehicle;

    // Once collected, a row keeps what it was first written with: only its value and the
    // loan's flag follow later collections.
    const UpsertValue row[] = {
        {"flag_detail", u"'D'"_s},
        {"kode_register_agunan", quoted(text("agunan_id"))},
        {"no_rekening", loan.noRekening},
        {"cif", loan.cif},
        {"kode_jenis_segment_fasilitas", u"'F01'"_s},
        {"kode_status_agunan", u"'1'"_s},
        {"kode_jenis_agunan", quoted(kind)},
        {"peringkat_agunan", u"''"_s},
        {"kode_lembaga_pemeringkat", u"''"_s},
        {"kode_jenis_pengikatan", quoted(text("jenis_pengikatan"))},
        {"tanggal_pengikatan", loan.tanggalPengikatan},
        {"nama_pemilik_agunan", quoted(owner)},
        {"bukti_kepemilikan", quoted(proof)},
        {"alamat_agunan", quoted(text("alamat_agunan"))},
        {"kode_kab_kota", quoted(text("dati2_lokasi_agunan"))},
        {"nilai_agunan", num(collateralValue(item)), 1},
        {"nilai_agunan_menurut_ljk", amount("nilai_agunan_bank")},
        {"tanggal_penilaian_ljk", loan.tanggalPenilaianLjk},
        {"nilai_agunan_penilai_independen", amount("nilai_agunan_penilai")},
        {"nama_penilai_independen", quoted(text("penilai_independen"))},
        {"tanggal_penilaian_independen", quoted(text("tgl_penilaian"))},
        {"status_paripasu", u"'T'"_s},
        {"prosentase_paripasu", u"null"_s},
        {"status_kredit_join", u"'T'"_s},
        {"diasuransikan", u"'T'"_s},
        {"keterangan", u"''"_s},
        {"kode_kantor_cabang", loan.office},
        {"operasi_data", loan.flag, 2},
    };
    run.upsert(row);
}

void collectLoan(CollectionRun &run)
{
    const platform::db::Query &sel = run.selection();
    const QString acct = quoted(sel.fieldByName(u"no_rekening"_s).asString());

    LoanOfItems loan;
    loan.noRekening = acct;
    loan.office = quoted(LookupText(table(u"app_kode_kantor"_s), u"kode_kantor"_s,
                                    sel.fieldByName(u"kode_kantor"_s).asString(), u"sandi_cabang"_s));
    loan.flag = quoted(QueryValue(u"SELECT operasi_data FROM "_s + table(u"tavo_kredit "_s) + u"WHERE no_rekening="_s + acct));
    loan.tanggalPengikatan = SqlDate(sel.fieldByName(u"tgl_realisasi"_s).asDate());

    platform::db::Query &kredit = *run.form().MyQTempKredit;
    kredit.setMacro(u"WHERE"_s, u"WHERE no_rekening="_s + acct);
    kredit.reopen();
    loan.cif = quoted(kredit.fieldByName(u"NASABAH_ID"_s).asString());
    loan.tanggalPenilaianLjk = SqlDate(kredit.fieldByName(u"TGL_REALISASI"_s).asDate());

    // The items the loan names; a list of one empty id matches none.
    QStringList ids;
    for (int i = 1; i <= 5; ++i) {
        const QString id = kredit.fieldByName(u"AGUNAN_ID"_s + QString::number(i)).asString();
        if (!IsBlank(id))
            ids << quoted(id);
    }
    const QString idList = u'(' + (ids.isEmpty() ? quoted(QString()) : ids.join(u',')) + u')';

    platform::db::Query &items = *run.form().MyQueryform1;
    items.setSql(collateralSql(idList, acct));
    items.reopen();
    for (items.first(); !items.eof(); items.next()) {
        writeItem(run, loan, items);
        QCoreApplication::processEvents();
    }
}

// The loan's date in kredit; day one of 1900 when it has none.
QDate kreditDate(const QString &column, const QString &acct)
{
    const QString v = QueryValue(u"SELECT DATE_FORMAT("_s + column + u",\"%m/%d/%Y\") FROM "_s + table(u"kredit "_s)
                                 + u"WHERE no_rekening="_s + acct);
    return core::monthDayYear(IsBlank(v) ? u"01/01/1900"_s : v);
}

void markItem(CollectionRun &run)
{
    const platform::db::Query &row = run.grid();
    const QString acct = quoted(row.fieldByName(u"no_rekening"_s).asString());
    const ReportedLoan loan = reportedLoan(acct);
    const QDate payoff = loan.condition == u"07"_s
                             ? LookupDate(table(u"sistem"_s), u"jenis"_s, u"TGL_MIGRASI"_s, u"tanggal"_s).date()
                             : kreditDate(u"tgl_lunas"_s, acct);
    const QDate due = kreditDate(u"tgl_jatuh_tempo"_s, acct);

    // Collateral of a loan that left F01 is still looked at in the month the loan was paid off
    // or fell due; before that month it is left for the clean-up.
    const QDate monthStart = core::monthStart(run.period());
    if (!loan.reported && payoff < monthStart && due < monthStart)
        return;
    // The initial report has no earlier month to compare with.
    if (run.mainForm().InitialReportMode)
        return;
    run.markByComparison(keyCondition(row, {"kode_register_agunan", "no_rekening", "cif"}), loan.balance == 0);
}

// Over the whole table, every office: rows without an account or debtor go, the rows of loans
// whose F01 balance is 0 are marked for deletion, rows of loans without F01 row go, and the
// server's job runner is asked to remove the rows marked for deletion.
void cleanUp(CollectionRun &run)
{
    // A debtor number that reads as the number 0 ("", "0", "000") is no debtor. The comparison
    // is made on the text: compared with the number 0, every number starting with a letter
    // would count as 0 and lose its collateral.
    run.execute(u"DELETE FROM "_s + table(u"`tavo_agunan` "_s) + u"WHERE `no_rekening`='' OR `no_rekening` IS NULL "_s
                + u"OR `cif` IS NULL OR TRIM(`cif`) REGEXP '^[-+]?0*([.]0*)?$'"_s);
    run.execute(u"UPDATE "_s + table(u"`tavo_agunan`"_s) + u" SET `operasi_data`='D' "_s
                + u" WHERE `no_rekening` IN (SELECT no_rekening FROM "_s + table(u"tavo_kredit "_s)
                + u" WHERE `baki_debet`=0)"_s);
    run.execute(u"DELETE FROM "_s + table(u"tavo_agunan"_s) + u" WHERE `no_rekening` NOT IN (SELECT no_rekening FROM "_s
                + table(u"tavo_kredit)"_s));
    run.execute(u"INSERT INTO "_s + table(u"`sys_jobtodo` "_s) + u"SET `modul`="_s + quoted(u"KRE"_s) + u", "_s
                + u"   `job_todo`="_s + quoted(u"CALL sp_delete_tavo_agunan();"_s) + u", "_s + u"   `created`=NOW()"_s);
}

} // namespace

CollectionSteps a01Collection()
{
    CollectionSteps steps;
    steps.office = OfficeScope::Chosen;
    steps.collect = collectLoan;
    steps.mark = markItem;
    steps.beforeDate = cleanUp;
    return steps;
}

} // namespace segments
