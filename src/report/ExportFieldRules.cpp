#include "ExportFieldRules.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::db::FieldKind;

namespace report {

namespace {

// The values of the row that rules read besides the column they decide.
enum Ref {
    KodeKondisi,
    KodeKolektibilitas,
    FrekuensiRestrukturisasi,
    KodeJenisKredit,
    KodeJenisPenggunaan,
    TunggakanPokok,
    TunggakanBunga,
    NilaiAgunanPenilaiIndependen,
    StatusParipasu,
    RefCount
};

constexpr QLatin1StringView kRefNames[RefCount] = {
    "kode_kondisi"_L1,   "kode_kolektibilitas"_L1, "frekuensi_restrukturisasi"_L1,
    "kode_jenis_kredit"_L1, "kode_jenis_penggunaan"_L1, "tunggakan_pokok"_L1,
    "tunggakan_bunga"_L1, "nilai_agunan_penilai_independen"_L1, "status_paripasu"_L1,
};

enum class Kinds { Any, Date, Float };

enum class Out {
    General,    // by the column's kind
    Date,       // "yyyyMMdd"; NULL is day zero
    Empty,
    Constant,
    Cleaned,    // the text without blanks, ".", ",", "-", "/", CR and LF
    CleanedKey, // cleaned; read back in the form the collections write it in
    LeftOut,    // no value and no separator
    Floor,      // rounded down to a whole number
    Whole,      // rounded to a whole number
};

struct Write
{
    Out out;
    // Constant: the text written. Empty: what the collections store where the field is
    // written empty, which a record read back takes (nullptr: NULL).
    const char *text = nullptr;
};

constexpr Write written(const char *text)
{
    return {Out::Constant, text};
}

constexpr Write emptyHolding(const char *stored)
{
    return {Out::Empty, stored};
}

constexpr Write kEmptyHoldingNull{Out::Empty, nullptr};

} // namespace

struct ExportFieldRules::RowRef
{
    const ExportFieldRules &rules;
    std::span<const ExportValue> row;
    int self;

    const ExportValue &value(Ref r) const
    {
        const int col = rules.m_refs[size_t(r)];
        if (col < 0)
            throw platform::db::DbError(0, u"Kolom '"_s + kRefNames[r] + u"' tidak ada di hasil query"_s);
        return row[size_t(col)];
    }
    bool textIs(Ref r, QByteArrayView text) const
    {
        const ExportValue &v = value(r);
        return !v.isNull && v.raw == text;
    }
    double number(Ref r) const { return platform::db::convert::toFloat(value(r).raw, kRefNames[r]); }
    qint64 integer(Ref r) const { return platform::db::convert::toInteger(value(r).raw, kRefNames[r]); }

    const ExportValue &own() const { return row[size_t(self)]; }
    const platform::db::FieldInfo &column() const { return rules.m_columns[size_t(self)]; }
    double ownNumber() const { return platform::db::convert::toFloat(own().raw, column().name); }
    bool migrated() const { return textIs(KodeKondisi, "07"); }
};

using Test = bool (*)(const ExportFieldRules::RowRef &);

struct ExportFieldRules::Rule
{
    const char *columns; // names separated by blanks; nullptr: every column
    Kinds kinds;
    Write then;
    Test when = nullptr; // nullptr: always `then`
    Write otherwise = {Out::General};
};

namespace {

using Row = ExportFieldRules::RowRef;
using Rule = ExportFieldRules::Rule;

// A record is one line of fields split at "|": a separator or a line break inside a value
// would give the record another field or another line, and its file a header that no longer
// counts its lines.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c == u'|' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

QString dateText(const ExportValue &v)
{
    const QDate d = v.isNull ? platform::db::nullDate() : platform::db::convert::toDate(v.raw);
    char buf[8];
    int y = d.year();
    for (int i = 3; i >= 0; --i, y /= 10)
        buf[i] = char('0' + y % 10);
    buf[4] = char('0' + d.month() / 10);
    buf[5] = char('0' + d.month() % 10);
    buf[6] = char('0' + d.day() / 10);
    buf[7] = char('0' + d.day() % 10);
    return QString::fromLatin1(buf, 8);
}

bool unsetDate(const Row &r)
{
    return dateText(r.own()) == "18991230"_L1;
}
bool ownBlank(const Row &r)
{
    return IsBlank(QString::fromUtf8(r.own().raw));
}
bool ownZero(const Row &r)
{
    return r.ownNumber() == 0;
}
bool migrated(const Row &r)
{
    return r.migrated();
}
bool notRestructured(const Row &r)
{
    return r.number(FrekuensiRestrukturisasi) == 0;
}
bool notYetLoss(const Row &r)
{
    return r.integer(KodeKolektibilitas) < 5 || r.migrated();
}
bool ordinaryCondition(const Row &r)
{
    return r.textIs(KodeKondisi, "00");
}
bool noMaturity(const Row &r)
{
    return r.textIs(KodeJenisKredit, "99");
}
bool noProject(const Row &r)
{
    return r.integer(KodeJenisPenggunaan) == 3;
}
// An exact floating-point comparison with 3, as the bank's report has always been written.
bool arrearsOfThreeOrMigrated(const Row &r)
{
    return r.number(TunggakanPokok) + r.number(TunggakanBunga) == 3 || r.migrated();
}
bool notIndependentlyValued(const Row &r)
{
    return r.number(NilaiAgunanPenilaiIndependen) == 0;
}
bool notParipasu(const Row &r)
{
    return !r.textIs(StatusParipasu, "Y");
}

// Every rule list ends in the general rules, which need no entry.
//
// The collections' own values where a rule writes empty: the spouse's birth date is day zero
// when the core has none, a loan that is no loss has no default date or cause, a loan never
// restructured carries 1 January 1900, collateral never valued independently has 0, no
// appraiser ("NA") and 1 January 1900, and no pari passu share.
const Rule kD01[] = {
    {"tanggal_lahir_pasangan", Kinds::Date, emptyHolding("1899-12-30"), unsetDate, {Out::Date}},
    {nullptr, Kinds::Date, {Out::Date}},
    {"cif", Kinds::Any, {Out::CleanedKey}},
    {"telepon no_hp", Kinds::Any, {Out::Cleaned}},
    {"kode_bidang_usaha", Kinds::Any, written("000001"), ownBlank},
};

const Rule kD02[] = {
    {nullptr, Kinds::Date, {Out::Date}},
    {"cif", Kinds::Any, {Out::CleanedKey}},
    {"telepon", Kinds::Any, {Out::Cleaned}},
};

const Rule kF01[] = {
    {"tanggal_restrukturisasi_awal tanggal_restrukturisasi_akhir", Kinds::Date, emptyHolding("1900-01-01"),
     notRestructured, {Out::Date}},
    {"tanggal_macet", Kinds::Date, kEmptyHoldingNull, notYetLoss, {Out::Date}},
    {"tanggal_kondisi", Kinds::Date, kEmptyHoldingNull, ordinaryCondition, {Out::Date}},
    {"tanggal_jatuh_tempo", Kinds::Date, kEmptyHoldingNull, noMaturity, {Out::Date}},
    {nullptr, Kinds::Date, {Out::Date}},
    {"last_update", Kinds::Any, {Out::LeftOut}},
    {"no_rekening cif no_akad_awal no_akad_akhir", Kinds::Any, {Out::CleanedKey}},
    {"kode_kolektibilitas", Kinds::Any, written("1"), migrated},
    {"kode_sebab_macet", Kinds::Any, kEmptyHoldingNull, migrated},
    {"baki_debet", Kinds::Float, written("0"), migrated},
    {"nilai_proyek", Kinds::Float, emptyHolding("0"), noProject},
    {"nilai_dalam_mata_uang_asal", Kinds::Float, emptyHolding("0"), ownZero},
    {"jumlah_hari_tunggakan", Kinds::Float, written("0"), arrearsOfThreeOrMigrated},
    {"tunggakan_pokok tunggakan_bunga", Kinds::Float, written("0"), migrated},
    {"prosentase_suku_bunga", Kinds::Float, {Out::Floor}},
};

const Rule kF02[] = {
    {nullptr, Kinds::Date, {Out::Date}},
    {"no_rekening cif no_akad_awal no_akad_akhir", Kinds::Any, {Out::CleanedKey}},
};

const Rule kDatesOnly[] = {
    {nullptr, Kinds::Date, {Out::Date}},
};

const Rule kA01[] = {
    {"tanggal_penilaian_independen", Kinds::Date, emptyHolding("1900-01-01"), notIndependentlyValued, {Out::Date}},
    {nullptr, Kinds::Date, {Out::Date}},
    {"no_rekening cif kode_register_agunan", Kinds::Any, {Out::CleanedKey}},
    {"nama_penilai_independen", Kinds::Any, emptyHolding("NA"), notIndependentlyValued},
    {"prosentase_paripasu", Kinds::Float, kEmptyHoldingNull, notParipasu},
    {"nilai_agunan_penilai_independen", Kinds::Float, emptyHolding("0"), ownZero},
};

// A guarantor's identity number arrives cleaned from the files it is read from.
const Rule kP01[] = {
    {nullptr, Kinds::Date, {Out::Date}},
    {"no_rekening cif", Kinds::Any, {Out::CleanedKey}},
    {"no_identitas_penjamin", Kinds::Any, {Out::Cleaned}},
    {"prosentase_penjamin", Kinds::Float, emptyHolding("0"), ownZero},
};

// The manager and statement collections write the customer and identity numbers cleaned.
const Rule kM01[] = {
    {nullptr, Kinds::Date, {Out::Date}},
    {"cif nomor_identitas", Kinds::Any, {Out::Cleaned}},
};

const Rule kK01[] = {
    {nullptr, Kinds::Date, {Out::Date}},
    {"cif", Kinds::Any, {Out::Cleaned}},
};

const Rule kOther[] = {
    {nullptr, Kinds::Date, {Out::Date}},
    {nullptr, Kinds::Float, {Out::Whole}},
};

struct Segment
{
    QLatin1StringView table;
    std::span<const Rule> rules;
};

const Segment kSegments[] = {
    {"tavo_debitur_individu"_L1, kD01},
    {"tavo_debitur_badan_usaha"_L1, kD02},
    {"tavo_kredit"_L1, kF01},
    {"tavo_kredit_join_account"_L1, kF02},
    {"tavo_fasilitas_lainnya"_L1, kDatesOnly},
    {"tavo_agunan"_L1, kA01},
    {"tavo_penjamin"_L1, kP01},
    {"tavo_pengurus"_L1, kM01},
    {"tavo_laporan_keuangan_debitur"_L1, kK01},
};

std::span<const Rule> rulesOf(const QString &tableName)
{
    for (const Segment &s : kSegments)
        if (tableName == s.table)
            return s.rules;
    return kOther;
}

bool matches(const Rule &rule, const platform::db::FieldInfo &column)
{
    if (rule.kinds == Kinds::Date && column.kind != FieldKind::Date)
        return false;
    if (rule.kinds == Kinds::Float && column.kind != FieldKind::Float)
        return false;
    if (!rule.columns)
        return true;
    return QString::fromLatin1(rule.columns).split(u' ').contains(column.name, Qt::CaseInsensitive);
}

KeyKind keyKindOf(const QString &column)
{
    if (column.compare("no_rekening"_L1, Qt::CaseInsensitive) == 0)
        return KeyKind::Account;
    if (column.compare("cif"_L1, Qt::CaseInsensitive) == 0)
        return KeyKind::Customer;
    if (column.compare("kode_register_agunan"_L1, Qt::CaseInsensitive) == 0)
        return KeyKind::Collateral;
    return KeyKind::Agreement;
}

QString wholeText(double value)
{
    // Adding 0.0 turns a negative zero into zero, which writes "0", not "-0".
    return QString::number(value + 0.0, 'f', 0);
}

} // namespace

ExportFieldRules::ExportFieldRules(const QString &tableName, const std::vector<platform::db::FieldInfo> &columns)
    : m_columns(columns), m_refs(RefCount, -1)
{
    const std::span<const Rule> rules = rulesOf(tableName);
    m_rules.reserve(m_columns.size());
    for (const platform::db::FieldInfo &column : m_columns) {
        const Rule *found = nullptr;
        for (const Rule &rule : rules) {
            if (matches(rule, column)) {
                found = &rule;
                break;
            }
        }
        m_rules.push_back(found);
    }
    // Of two columns with one name the first is the one read.
    for (int r = 0; r < RefCount; ++r) {
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].name.compare(kRefNames[r], Qt::CaseInsensitive) == 0) {
                m_refs[size_t(r)] = int(c);
                break;
            }
        }
    }
}

ExportFieldRules::~ExportFieldRules() = default;

int ExportFieldRules::fieldCount() const
{
    int n = 0;
    for (const Rule *rule : m_rules)
        if (!rule || rule->then.out != Out::LeftOut)
            ++n;
    return n;
}

int ExportFieldRules::fieldOf(QStringView column) const
{
    int field = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const bool leftOut = m_rules[c] && m_rules[c]->then.out == Out::LeftOut;
        if (m_columns[c].name.compare(column, Qt::CaseInsensitive) == 0)
            return leftOut ? -1 : field;
        if (!leftOut)
            ++field;
    }
    return -1;
}

QString ExportFieldRules::write(const RowRef &ref) const
{
    const Rule *rule = m_rules[size_t(ref.self)];
    const Write w = !rule ? Write{Out::General} : (!rule->when || rule->when(ref)) ? rule->then : rule->otherwise;
    const ExportValue &v = ref.own();
    const platform::db::FieldInfo &column = ref.column();
    switch (w.out) {
    case Out::General:
        if (column.kind == FieldKind::Date)
            return dateText(v);
        return platform::db::convert::text(v.raw, v.isNull, column);
    case Out::Date:
        return dateText(v);
    case Out::Empty:
    case Out::LeftOut:
        return {};
    case Out::Constant:
        return QString::fromLatin1(w.text);
    case Out::Cleaned:
    case Out::CleanedKey:
        return StripSeparators(platform::db::convert::text(v.raw, v.isNull, column));
    case Out::Floor:
        return wholeText(std::floor(ref.ownNumber()));
    case Out::Whole:
        return wholeText(std::round(ref.ownNumber()));
    }
    return {};
}

std::vector<KeyKind> ExportFieldRules::keyKinds() const
{
    std::vector<KeyKind> kinds;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Rule *rule = m_rules[c];
        if (!rule || rule->then.out != Out::CleanedKey)
            continue;
        const KeyKind kind = keyKindOf(m_columns[c].name);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    }
    return kinds;
}

std::vector<ReadBackValue> ExportFieldRules::readBack(const QStringList &fields, const KeyForm &keyForm,
                                                      QStringList *unknown) const
{
    // The row as the server would send it, for the rules' conditions; a column the record
    // leaves out is NULL.
    std::vector<QByteArray> raw(m_columns.size());
    std::vector<ExportValue> row(m_columns.size(), ExportValue{{}, true});
    std::vector<ReadBackValue> values;
    std::vector<size_t> columnOf; // of each value
    std::vector<size_t> emptied;  // values a rule may have written empty
    qsizetype field = 0;
    for (size_t c = 0; c < m_columns.size() && field < fields.size(); ++c) {
        const Rule *rule = m_rules[c];
        if (rule && rule->then.out == Out::LeftOut)
            continue;
        const platform::db::FieldInfo &column = m_columns[c];
        const QString &written = fields[field++];
        const QString trimmed = TrimText(written);
        ReadBackValue v;
        if (trimmed.isEmpty()) {
            if (column.kind == FieldKind::Integer || column.kind == FieldKind::Float)
                v.text = u"0"_s;
            else if (column.kind == FieldKind::Date || column.kind == FieldKind::DateTime)
                v.text = u"1900-01-01"_s;
            else
                v.text = written;
            if (rule && rule->then.out == Out::Empty)
                emptied.push_back(values.size());
        } else if (rule && rule->then.out == Out::CleanedKey) {
            // A file written elsewhere may carry a key with its separators.
            const std::optional<QString> form =
                keyForm ? keyForm(keyKindOf(column.name), StripSeparators(trimmed)) : std::nullopt;
            v.text = form ? *form : written;
            if (!form && unknown)
                *unknown << trimmed;
        } else {
            v.text = column.kind == FieldKind::Text ? written : trimmed;
        }
        values.push_back(v);
        columnOf.push_back(c);
    }

    const auto place = [&](size_t i) {
        const size_t c = columnOf[i];
        raw[c] = values[i].text.toUtf8();
        row[c] = ExportValue{QByteArrayView(raw[c]), values[i].isNull};
    };
    for (size_t i = 0; i < values.size(); ++i)
        place(i);
    // Every emptied field holds the collections' value before any condition is tested, so a
    // condition on another emptied field sees what that one stands for.
    std::vector<ReadBackValue> general(values.size());
    for (size_t i : emptied) {
        const Rule &rule = *m_rules[columnOf[i]];
        general[i] = values[i];
        values[i] = rule.then.text ? ReadBackValue{QString::fromLatin1(rule.then.text), false}
                                   : ReadBackValue{{}, true};
        place(i);
    }
    for (size_t i : emptied) {
        const Rule &rule = *m_rules[columnOf[i]];
        bool holds = true;
        try {
            holds = !rule.when || rule.when(RowRef{*this, row, int(columnOf[i])});
        } catch (const platform::db::DbError &) {
            holds = false; // a value the rule reads as a number is none: the rule did not write it empty
        }
        if (!holds)
            values[i] = general[i];
    }
    return values;
}

template<typename Sink>
void ExportFieldRules::forEachField(std::span<const ExportValue> row, Sink &&sink) const
{
    if (row.size() < m_columns.size())
        throw platform::db::DbError(0, u"Baris berisi "_s + QString::number(row.size()) + u" nilai untuk "_s
                                           + QString::number(m_columns.size()) + u" kolom"_s);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Rule *rule = m_rules[c];
        if (rule && rule->then.out == Out::LeftOut)
            continue;
        sink(oneLine(write(RowRef{*this, row, int(c)})));
    }
}

QStringList ExportFieldRules::fields(std::span<const ExportValue> row) const
{
    QStringList out;
    out.reserve(qsizetype(m_columns.size()));
    forEachField(row, [&out](QString &&text) { out.append(std::move(text)); });
    return out;
}

QString ExportFieldRules::record(std::span<const ExportValue> row) const
{
    QString record;
    // The record so far stays blank only while every value so far is blank: the first
    // separator makes it non-blank for good.
    bool blankSoFar = true;
    forEachField(row, [&](const QString &text) {
        if (!blankSoFar)
            record += u'|';
        record += text;
        blankSoFar = blankSoFar && IsBlank(text);
    });
    return record;
}

} // namespace report
