#include "Tfr_TAVO.h"

#include "ArchiveScriptRunner.h"
#include "ExportAll.h"
#include "ExportFieldRules.h"
#include "LongRun.h"
#include "ReportTextFile.h"
#include "Segment.h"
#include "SegmentLoop.h"
#include "SentMonth.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/DbError.h"
#include "platform/db/Literal.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QScopeGuard>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The forms the collections write keys in, by their cleaned text: account and customer numbers
// as the core's loans hold them, collateral register numbers as its collateral items do, and
// agreement numbers as the account numbers or the agreement numbers of the F01 rows the import
// replaces. Each kind is read once per run, when a segment first needs it.
class CollectedKeyForms
{
public:
    // Before the segment's table is emptied: the agreement numbers are read from it.
    void prepare(const std::vector<report::KeyKind> &kinds)
    {
        for (report::KeyKind kind : kinds)
            if (!m_forms.contains(kind))
                read(kind);
    }

    std::optional<QString> find(report::KeyKind kind, const QString &cleaned) const
    {
        const auto forms = m_forms.find(kind);
        if (forms == m_forms.end())
            return std::nullopt;
        const QString form = forms->second.value(cleaned);
        if (form.isNull())
            return std::nullopt;
        return form;
    }

private:
    void read(report::KeyKind kind)
    {
        const QString db = DatabaseName + u'.';
        QString sql;
        switch (kind) {
        case report::KeyKind::Account:
            sql = u"SELECT no_rekening FROM "_s + db + u"kredit"_s;
            break;
        case report::KeyKind::Customer:
            sql = u"SELECT DISTINCT nasabah_id FROM "_s + db + u"kredit"_s;
            break;
        case report::KeyKind::Collateral:
            sql = u"SELECT agunan_id FROM "_s + db + u"kre_agunan"_s;
            break;
        case report::KeyKind::Agreement:
            sql = u"SELECT no_rekening FROM "_s + db + u"kredit UNION SELECT no_akad_awal FROM "_s + db
                + u"tavo_kredit UNION SELECT no_akad_akhir FROM "_s + db + u"tavo_kredit"_s;
            break;
        }
        platform::db::Query q(&dm_bpr1->MyCon2);
        q.setSql(sql);
        q.open();
        QHash<QString, QString> &forms = m_forms[kind];
        forms.reserve(q.recordCount());
        for (int row = 0; row < q.recordCount(); ++row) {
            if (q.rows().isNull(row, 0))
                continue;
            const QString form = QString::fromUtf8(q.rows().raw(row, 0));
            const QString cleaned = StripSeparators(form);
            if (cleaned.isEmpty())
                continue;
            const auto found = forms.constFind(cleaned);
            if (found == forms.cend())
                forms.insert(cleaned, form);
            else if (*found != form)
                forms[cleaned] = QString(); // two forms clean alike: the file cannot tell which
        }
    }

    std::map<report::KeyKind, QHash<QString, QString>> m_forms;
};

// What kept a segment's files from reaching its table as the collections would have written it.
struct SegmentShortfall
{
    std::vector<std::pair<QString, QList<int>>> refused; // by file name: the lines refused
    QString fileFault;       // a file not as Export All writes it, or missing from the set
    QStringList unknownKeys; // cleaned keys whose form was not found, stored as the file wrote them

    int refusedLines() const
    {
        int n = 0;
        for (const auto &file : refused)
            n += int(file.second.size());
        return n;
    }
    // The segment cannot replace its working rows: nothing of the run may.
    bool blocks() const { return refusedLines() > 0 || !fileFault.isEmpty(); }
    bool any() const { return blocks() || !unknownKeys.isEmpty(); }
};

// A segment's files read into a copy of its working table in the session (a temporary table):
// the working tables change only when every segment's files were read whole, all at once.
struct StagedSegment
{
    QString kodeForm;
    QString working;
    QString copy;
};

// The marks the collections give a row; a record holding anything else was not written whole.
bool isDataOperationMark(const QString &field)
{
    return field == u"C"_s || field == u"U"_s || field == u"N"_s || field == u"D"_s;
}

qint64 recordsIn(const QStringList &lines)
{
    qint64 records = 0;
    for (qsizetype n = 1; n < lines.size(); ++n)
        if (!IsBlank(lines[n]))
            ++records;
    return records;
}

// Reads a segment's report files back into `copy`, an empty copy of its table, each record into
// the working row it was written from (ExportFieldRules::readBack). A file is read only as Export
// All writes it: its first line the header of this bank, period and segment, and as many records
// as that header counts; the files of a split set, from file 1 on, add up to the segment's count
// in their headers. Whatever is not so is the segment's fileFault, and its files are read no
// further. A record whose data operation mark is none the collections give was cut short, and is
// refused like a record the server refuses.
SegmentShortfall importSegment(const report::ReportFileSet &set, const QString &kodeForm, const QString &namaTable,
                               const QString &copy, CollectedKeyForms &keys)
{
    SegmentShortfall shortfall;
    const QString table = DatabaseName + u'.' + namaTable;

    platform::db::Query columns(&dm_bpr1->MyCon2);
    columns.setSql(u"SELECT * FROM "_s + table + u" LIMIT 0"_s);
    columns.open();
    const report::ExportFieldRules rules(namaTable, columns.rows().fields);
    keys.prepare(rules.keyKinds());
    const report::KeyForm keyForm = [&keys](report::KeyKind kind, const QString &cleaned) {
        return keys.find(kind, cleaned);
    };
    // Only the rows the collections write carry the mark for certain; the other tables are
    // reported as they stand.
    const int mark = report::segmentOfTable(namaTable) ? rules.fieldOf(u"operasi_data") : -1;
    const TextImportReader reader = [&](TextImportRecord &record) {
        if (mark >= 0 && mark < record.fields.size() && !isDataOperationMark(record.fields[mark])) {
            record.refusal = u"Tanda operasi data '"_s + record.fields[mark] + u"' bukan C, U, N atau D"_s;
            return;
        }
        const std::vector<report::ReadBackValue> values =
            rules.readBack(record.fields, keyForm, &shortfall.unknownKeys);
        for (size_t i = 0; i < values.size(); ++i)
            record.values[qsizetype(i)] = values[i].isNull ? u"NULL"_s : platform::db::quoted(values[i].text);
    };

    const QString expected = report::headerIdentity(set, kodeForm);
    const QString first = QFileInfo(report::reportFileName(set, kodeForm, 1)).fileName();
    qint64 total = 0;
    qint64 done = 0;
    for (int number = 1; number == 1 || done < total; ++number) {
        const QString name = report::reportFileName(set, kodeForm, number);
        const QString last = QFileInfo(name).fileName();
        if (number > 1 && !QFileInfo::exists(name)) {
            shortfall.fileFault = u"file "_s + last + u" tidak ditemukan, baru terbaca "_s + QString::number(done)
                                + u" dari "_s + QString::number(total) + u" record"_s;
            return shortfall;
        }
        const QStringList lines = ReadTextFileLines(name);
        const std::optional<report::HeaderRead> header = report::readHeaderRecord(lines.value(0));
        if (!header) {
            shortfall.fileFault = u"baris pertama file "_s + last + u" bukan header \""_s + expected + u"|...\""_s;
            return shortfall;
        }
        if (header->identity != expected) {
            shortfall.fileFault = u"header file "_s + last + u" untuk \""_s + header->identity + u"\", bukan \""_s
                                + expected + u'"';
            return shortfall;
        }
        if (number == 1) {
            total = header->inSegment;
        } else if (header->inSegment != total) {
            shortfall.fileFault = u"header file "_s + last + u" menyebut "_s + QString::number(header->inSegment)
                                + u" record segment, header file "_s + first + u" menyebut "_s
                                + QString::number(total);
            return shortfall;
        }
        const qint64 records = recordsIn(lines);
        if (records != header->inFile) {
            shortfall.fileFault = u"file "_s + last + u" berisi "_s + QString::number(records)
                                + u" record, headernya menyebut "_s + QString::number(header->inFile);
            return shortfall;
        }
        done += records;
        if (done > total) {
            shortfall.fileFault = (number == 1 ? u"file "_s + first : u"file "_s + first + u" s/d "_s + last)
                                + u" berisi "_s + QString::number(done) + u" record, header menyebut "_s
                                + QString::number(total) + u" record segment"_s;
            return shortfall;
        }
        QList<int> refused;
        ImportTextLines(lines, copy, true, &refused, reader, table);
        if (!refused.isEmpty())
            shortfall.refused.emplace_back(last, refused);
    }
    return shortfall;
}

// What a run tells at its end.
struct ImportOutcome
{
    bool anyFile = false;                                         // file 1 of some segment was found
    std::vector<std::pair<QString, SegmentShortfall>> shortfalls; // by segment code, in list order
    QStringList withoutFile;                                      // segments whose file 1 was not found
    bool blocked = false;                                         // a segment was not read whole
};

// The first five of a list, and "..." when there are more.
QString shownList(const QStringList &items)
{
    QStringList shown = items.mid(0, 5);
    if (items.size() > shown.size())
        shown << u"..."_s;
    return shown.join(u", "_s);
}

// "F01 (2 baris ditolak: file ....F01.1.txt baris 5, 9, 1 nomor tidak ditemukan di core banking,
// ...)" for each segment that fell short, in list order.
QStringList shortfallParts(const ImportOutcome &outcome, bool *linesRefused)
{
    QStringList segments;
    for (const auto &[kodeForm, s] : outcome.shortfalls) {
        QStringList parts;
        if (s.refusedLines() > 0) {
            QStringList where;
            for (const auto &[file, lines] : s.refused) {
                QStringList numbers;
                for (int line : lines)
                    numbers << QString::number(line);
                where << u"file "_s + file + u" baris "_s + shownList(numbers);
            }
            parts << QString::number(s.refusedLines()) + u" baris ditolak: "_s + where.join(u"; "_s);
        }
        if (!s.fileFault.isEmpty())
            parts << s.fileFault;
        if (!s.unknownKeys.isEmpty()) {
            QStringList unknown = s.unknownKeys;
            unknown.removeDuplicates();
            parts << QString::number(unknown.size()) + u" nomor tidak ditemukan di core banking, "_s
                         + u"tersimpan seperti di file: "_s + shownList(unknown);
        }
        segments << kodeForm + u" ("_s + parts.join(u", "_s) + u')';
        *linesRefused = *linesRefused || s.refusedLines() > 0;
    }
    return segments;
}

// Every message that ends Import All is formed here. Gives true when every file found reached
// its table whole: the run then counts as done, and Save Point may keep what it read.
bool showImportEnd(const ImportOutcome &outcome, const report::ReportFileSet &set)
{
    if (!outcome.anyFile) {
        ShowMsg(2, u"Maaf, file laporan Bulan="_s + IndonesianMonthName(set.period) + u" Tahun="_s
                       + QString::number(set.period.year()) + u" ("_s
                       + QFileInfo(report::reportFileName(set, u"<segment>"_s, 1)).fileName()
                       + u") tidak ditemukan di folder "_s + set.folder + u"...! Tidak ada data yang diubah"_s);
        return false;
    }
    // "Segment tanpa file (datanya tidak diubah) : D02, K01" closes either message as a sentence.
    const auto withNotFound = [&](const QString &text) {
        if (outcome.withoutFile.isEmpty())
            return text;
        return text + (text.endsWith(u'.') ? u" "_s : u". "_s) + u"Segment tanpa file (datanya tidak diubah) : "_s
             + outcome.withoutFile.join(u", "_s);
    };
    if (outcome.shortfalls.empty()) {
        ShowMsg(1, withNotFound(
                       u"Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"_s));
        return true;
    }
    bool linesRefused = false;
    const QStringList segments = shortfallParts(outcome, &linesRefused);
    const RefusalLog log = linesRefused ? RefusalLog::ZephLogbin : RefusalLog::None;
    if (outcome.blocked) {
        // Nothing was read into the working tables: one segment short keeps them all as they were.
        ShowMsg(2, RefusalText(u"Import All"_s, u"dijalankan"_s, {}, log,
                               u"Segment yang gagal diimport : "_s + segments.join(u", "_s))
                       + u"\nTidak ada data yang diubah...!"_s);
        return false;
    }
    ShowMsg(2, withNotFound(RefusalText(u"Import All"_s, u"diimport"_s, segments, log)));
    return false;
}

// The summary segment belongs to the initial report's own delivery: Export All never writes its
// file, so a folder without it is no folder missing anything.
bool exportWritesFile(const report::ListedSegment &segment)
{
    return segment.namaTable != u"tavo_summary_fasilitas"_s;
}

} // namespace

void Tfr_TAVO::bt_import_text_allClick()
{
    report::LongRun run(*this, *bt_proses);
    if (!run)
        return;
    // A month (or correction) already sent is not overwritten from files.
    if (report::refuseSentMonth(archivePeriod()))
        return;
    if (!ShowMsg(3, u"Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?"_s))
        return;
    const std::optional<report::ReportFileSet> chosen = report::chooseReportFileSet(*this);
    if (!chosen)
        return;
    const report::ReportFileSet &set = *chosen;

    ImportOutcome outcome;
    for (const report::ListedSegment &segment : report::listedSegments(*this)) {
        if (QFile::exists(report::reportFileName(set, segment.kodeForm, 1)))
            outcome.anyFile = true;
        else if (exportWritesFile(segment))
            outcome.withoutFile << segment.kodeForm;
    }
    // Nothing to read: nothing is emptied, and Save Point has nothing new to keep.
    if (!outcome.anyFile) {
        showImportEnd(outcome, set);
        return;
    }

    // The files are read into copies first; whatever stops the run there leaves every working
    // table as it was. The copies go with the run however it ends.
    std::vector<StagedSegment> staged;
    const auto dropCopies = qScopeGuard([&staged] {
        for (const StagedSegment &s : staged) {
            try {
                dm_bpr1->MyCon2.execute(u"DROP TEMPORARY TABLE IF EXISTS "_s + s.copy);
            } catch (const platform::db::DbError &) {
                // A session that is gone took its temporary tables with it.
            }
        }
    });
    CollectedKeyForms keys;
    report::forEachListedSegment(run, true, [&](const report::ListedSegment &segment) {
        if (!QFile::exists(report::reportFileName(set, segment.kodeForm, 1)))
            return;
        const QString working = DatabaseName + u'.' + segment.namaTable;
        const StagedSegment &s = staged.emplace_back(
            StagedSegment{segment.kodeForm, working, DatabaseName + u'.' + segment.namaTable + u"_impor"_s});
        dm_bpr1->MyCon2.execute(u"DROP TEMPORARY TABLE IF EXISTS "_s + s.copy + u";CREATE TEMPORARY TABLE "_s + s.copy
                                + u" LIKE "_s + working);
        const SegmentShortfall shortfall = importSegment(set, segment.kodeForm, segment.namaTable, s.copy, keys);
        if (shortfall.any())
            outcome.shortfalls.emplace_back(segment.kodeForm, shortfall);
        outcome.blocked = outcome.blocked || shortfall.blocks();
        sGaugeStatus->hide();
    });

    // Then every segment read replaces its working rows, all in one transaction.
    if (!outcome.blocked) {
        std::vector<report::ScriptPart> parts;
        for (const StagedSegment &s : staged)
            parts.push_back({s.kodeForm,
                             {u"DELETE FROM "_s + s.working + u";"_s,
                              u"INSERT INTO "_s + s.working + u" SELECT * FROM "_s + s.copy + u";"_s}});
        report::SegmentScripts scripts(objectName());
        if (!scripts.runTogether(parts)) {
            sGaugeJenisLaporan->hide();
            scripts.warnNothingDone(u"Import All"_s, u"diimport"_s, u"\nTidak ada data yang diubah...!"_s);
            return;
        }
    }
    sGaugeJenisLaporan->hide();
    // The working tables do not hold the files whole: nothing to keep with Save Point yet.
    if (!showImportEnd(outcome, set))
        return;
    bt_proses->setEnabled(true);
    bt_save->setEnabled(true);
    run.finished();
}
