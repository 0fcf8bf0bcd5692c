#include "CollectionRun.h"

#include "Columns.h"
#include "SegmentActions.h"

#include "frame/DbRoutines.h"
#include "frame/MyZepLib.h"
#include "frame/ZephmarkVAR.h"
#include "platform/db/Query.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/LookupCombo.h"
#include "report/GaugeProgress.h"
#include "report/Tfr_TAVO.h"

#include <QDateEdit>
#include <QStringList>

#include <map>

using namespace Qt::StringLiterals;

namespace segments {

namespace {

// The list's gauge: shown while the run walks its rows; every row moves it and lets the
// message loop run once, so the window repaints during a long run. It is hidden once the user
// has closed the closing message.
class ListGauge final : public report::Progress
{
public:
    explicit ListGauge(platform::ui::Gauge &gauge) : m_gauge(gauge), m_progress(gauge, true) {}
    void begin(int total, const QString &label) override { m_progress.begin(total, label); }
    void step() override { m_progress.step(); }
    void end() override { m_gauge.hide(); }

private:
    platform::ui::Gauge &m_gauge;
    report::GaugeProgress m_progress;
};

// Blocks the list's input for the length of the run, whichever way the run ends.
class CollectingWindow
{
public:
    explicit CollectingWindow(Tfr_FormTAVO &form) : m_form(form) { m_form.setCollecting(true); }
    ~CollectingWindow() { m_form.setCollecting(false); }
    CollectingWindow(const CollectingWindow &) = delete;
    CollectingWindow &operator=(const CollectingWindow &) = delete;

private:
    Tfr_FormTAVO &m_form;
};

} // namespace

void forEachRow(platform::db::Query &rows, report::Progress &progress, const QString &label,
                const std::function<void()> &step)
{
    progress.begin(rows.recordCount(), label);
    for (rows.first(); !rows.eof();) {
        if (step)
            step();
        rows.next();
        progress.step();
    }
}

bool compareWithArchivedCopy(const platform::db::Query &row, const platform::db::Query &archived, int count)
{
    RowChanged = false;
    for (int i = 0; i < count; ++i) {
        if (row.field(i).asString() != archived.field(i).asString()) {
            RowChanged = true;
            break;
        }
    }
    return RowChanged;
}

CollectionRun::CollectionRun(Tfr_FormTAVO &form, const CollectionSteps &steps, report::Progress &progress)
    : m_form(form), m_steps(steps), m_progress(progress)
{
}

Tfr_TAVO &CollectionRun::mainForm() const
{
    return m_form.mainForm();
}

report::Segment CollectionRun::segment() const
{
    return m_form.list().segment;
}

platform::db::Query &CollectionRun::selection() const
{
    return *mainForm().MyQKreditTAVO;
}

platform::db::Query &CollectionRun::grid() const
{
    return *m_form.gridQuery;
}

QDate CollectionRun::period() const
{
    return mainForm().per_tgl->date();
}

Tfr_FormTAVO::Office CollectionRun::office() const
{
    return m_form.chosenOffice();
}

QStringList CollectionRun::recordColumnNames() const
{
    QStringList names;
    for (const char *c : m_form.list().columns) {
        names << latin(c);
        if (qstrcmp(c, "operasi_data") == 0)
            break;
    }
    return names;
}

QString CollectionRun::recordColumns() const
{
    return u'`' + recordColumnNames().join(u"`, `"_s) + u'`';
}

bool CollectionRun::run()
{
    // The window takes no second run while one is in progress.
    if (m_form.isCollecting())
        return false;
    CollectingWindow collecting(m_form);
    const QString code = report::segmentCode(segment());
    const bool chosenOffice = m_steps.office == OfficeScope::Chosen;
    const QString table = latin(m_form.list().table);

    // The office is applied before the question, so the list shows it even when the user
    // declines.
    if (!chosenOffice)
        m_form.cb_kantor->setKeyValue(u"*"_s);
    m_form.cb_kantorClick();

    const QString question = m_steps.question ? m_steps.question(*this)
                                              : u"Jalankan Proses Pengumpulan Data TAVO pada segment "_s + code
                                                    + u", Per "_s + IndonesianLongDate(period())
                                                    + (chosenOffice ? u" "_s + office().namaKantor + u"  ?"_s
                                                                    : u" ?"_s);
    if (!ShowMsg(3, question))
        return false;

    if (m_steps.begin)
        m_steps.begin(*this);
    if (m_steps.collect)
        forEachRow(selection(), m_progress, table, [this] { m_steps.collect(*this); });
    if (m_steps.afterCollect)
        m_steps.afterCollect(*this);

    grid().reopen();
    forEachRow(grid(), m_progress, table, [this] {
        m_rowUnmarked = false;
        if (m_steps.mark)
            m_steps.mark(*this);
        if (m_rowUnmarked)
            ++m_unmarked;
    });

    // The date goes in before the closing message, so that the message can say when it did not.
    if (recordsDate()) {
        if (m_steps.beforeDate)
            m_steps.beforeDate(*this);
        m_dateRefused = !recordDate();
    }

    const QStringList failures = refused();
    if (failures.isEmpty())
        ShowMsg(1, m_steps.completion ? m_steps.completion(*this) : runName() + u" telah selesai...!"_s);
    else
        ShowRefusedMsg(runName(), QString(), failures);
    m_progress.end();

    if (m_steps.activatesMainForm)
        mainForm().FormActivate();
    grid().reopen();
    return true;
}

QString CollectionRun::runName() const
{
    const QString name = u"Proses Segment "_s + report::segmentCode(segment());
    return m_steps.office == OfficeScope::Chosen ? name + u" "_s + office().namaKantor : name;
}

QStringList CollectionRun::refused() const
{
    QStringList failures;
    if (m_unrecomputed > 0)
        failures << QString::number(m_unrecomputed) + u" rekening gagal dihitung ulang"_s;
    if (m_unwritten > 0)
        failures << QString::number(m_unwritten) + u" baris gagal disimpan"_s;
    if (m_unmarked > 0)
        failures << QString::number(m_unmarked) + u" baris gagal ditandai"_s;
    if (m_cleanUpRefused)
        failures << u"pembersihan data gagal"_s;
    if (m_dateRefused)
        failures << u"tanggal proses gagal dicatat"_s;
    return failures;
}

bool CollectionRun::recordsDate() const
{
    // The recorded date names the month whose rows the working table now holds, so it follows
    // the run whichever way the period went: a month change moves it on, but a restore or an
    // admin-mode run of another month moves it back, and the segments that depend on it must
    // open for the month collected. It is read as stored, not from the window's copy, which
    // another workstation or an admin-mode run may have left behind.
    const QDate stored = LookupDate(DatabaseName + u".sistem"_s, u"jenis"_s, report::collectionDateKey(segment()),
                                    u"tanggal"_s)
                             .date();
    if (period() == stored)
        return false;
    // A run for one branch leaves the other branches' rows as they were, so it does not count
    // as the month's collection.
    if (m_steps.office == OfficeScope::Chosen) {
        const QString kodeKantor = office().kodeKantor;
        return kodeKantor == u"00"_s || kodeKantor == u"*"_s;
    }
    return true;
}

bool CollectionRun::recordDate()
{
    const QDate p = period();
    QDate &last = mainForm().lastCollectionDate(segment());
    const QString date = SqlDate(p);
    // The main form's mirror follows the row only when the row was written; otherwise a
    // second run would not try again and the dependent segments would stay disabled.
    if (!ExecSqlLogged(u"INSERT INTO "_s + DatabaseName + u".`sistem` (`jenis`, `tanggal`) "_s + u" VALUES (\""_s
                       + report::collectionDateKey(segment()) + u"\", "_s + date + u") "_s
                       + u" ON DUPLICATE KEY UPDATE tanggal="_s + date))
        return false;
    last = p;
    return true;
}

bool CollectionRun::upsert(std::span<const UpsertValue> row)
{
    QStringList columns, values;
    std::map<int, QString> assignments;
    for (const UpsertValue &v : row) {
        const QString column = u'`' + latin(v.column) + u'`';
        if (v.assignment)
            assignments[v.assignment] = column + u'=' + (v.updated.isNull() ? v.inserted : v.updated);
        if (v.omitted)
            continue;
        columns << column;
        values << v.inserted;
    }
    QStringList update;
    for (const auto &[order, assignment] : assignments)
        update << assignment;
    if (ExecSqlLogged(u"INSERT INTO "_s + DatabaseName + u".`"_s + latin(m_form.list().table) + u"` ("_s
                      + columns.join(u", "_s) + u") "_s + u"VALUES ("_s + values.join(u", "_s) + u") "_s
                      + u"ON DUPLICATE KEY UPDATE "_s + update.join(u", "_s)))
        return true;
    ++m_unwritten;
    return false;
}

bool CollectionRun::execute(const QString &sql)
{
    if (ExecSqlLogged(sql))
        return true;
    m_cleanUpRefused = true;
    return false;
}

bool CollectionRun::openArchivedCopy(const QString &keyCondition)
{
    platform::db::Query &q = *m_form.MyQueryform1;
    q.setSql(u"SELECT DISTINCT "_s + recordColumns() + u" FROM "_s + DatabaseName + u'.'
             + latin(m_form.list().archiveTable) + u' ' + keyCondition + ArchivePeriodFilter
             + u" ORDER BY tgl_laporan, koreksi_ke DESC "_s + u" LIMIT 1"_s);
    q.reopen();
    return !q.isEmpty();
}

bool CollectionRun::setMark(const QString &mark, const QString &whereClause, const QString &extra)
{
    if (ExecSqlLogged(u"UPDATE "_s + DatabaseName + u'.' + latin(m_form.list().table) + u" SET operasi_data=\""_s
                      + mark + u"\" "_s + extra + whereClause))
        return true;
    m_rowUnmarked = true;
    return false;
}

void CollectionRun::markByComparison(const QString &keyCondition, bool settled)
{
    if (!openArchivedCopy(keyCondition))
        return;
    // Every record field but operasi_data, the last.
    compareWithArchivedCopy(grid(), *m_form.MyQueryform1, int(recordColumnNames().size()) - 1);
    setMark(settled ? u"D"_s : RowChanged ? u"U"_s : u"N"_s, keyCondition);
}

void runCollection(Tfr_FormTAVO &form, const CollectionSteps &steps)
{
    ListGauge progress(*form.sGaugeform1);
    CollectionRun(form, steps, progress).run();
}

void registerCollection(report::Segment segment, CollectionSteps steps)
{
    segmentActions(segment).import = [steps = std::move(steps)](Tfr_FormTAVO &form) { runCollection(form, steps); };
}

} // namespace segments
