// The F01 collection over a demo bank of 20,000 loans (by default), run as the user runs it:
// Import on the F01 list window (offscreen), which recomputes every selected loan, writes its
// row and marks the list. Every statement the run sends is recorded through the connection's
// monitor and then sent again, in the same order on the same data, by a bare Connector/C client
// that reads every result and does nothing else: the floor this row-by-row protocol allows.
// Prints loans per second for both. Needs the private server (scripts/dbserver start); works in
// a database of its own, dropped at the end.
// The program's run and the replay alternate for a number of rounds (the collection may run
// again on the same month); the best of each counts. --profile adds where the time goes.
// --no-replay leaves the bare client out (to profile the program alone).
// Usage: bench_collect_f01 [loans] [--rounds N] [--no-compress] [--profile] [--no-replay] [--keep]
#include "DbSetup.h"
#include "Offscreen.h"

#include "frame/ZephmarkVAR.h"
#include "frame/dm_bpr.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFiles.h"
#include "platform/ui/ErrorHandler.h"
#include "platform/ui/MessageBox.h"
#include "report/Tfr_TAVO.h"
#include "segments/SegmentForms.h"
#include "segments/Tfr_FormTAVO.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString env(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return QString::fromUtf8(v.isEmpty() ? QByteArray(fallback) : v);
}

struct Server
{
    QString host = env("TAVO_DB_HOST", "127.0.0.1");
    unsigned port = env("TAVO_DB_PORT", "3307").toUInt();
    QString user = env("TAVO_DB_USER", "tavo");
    QString password = env("TAVO_DB_PASSWORD", "tavo");
};

void connect(platform::db::Connection &c, const Server &s, const QString &database, bool compress)
{
    c.server = s.host;
    c.port = s.port;
    c.username = s.user;
    c.password = s.password;
    c.database = database;
    c.compress = compress;
    c.open();
}

// A statement without its comment line and values, so that the statements of all loans
// group by what they do.
QByteArray shape(const QByteArray &sql)
{
    QByteArray out;
    const int start = sql.startsWith('#') ? sql.indexOf('\n') + 1 : 0;
    bool quoted = false;
    for (int i = start; i < sql.size() && out.size() < 90; ++i) {
        const char c = sql[i];
        if (c == '\'') {
            quoted = !quoted;
            if (quoted)
                out += '?';
        } else if (!quoted) {
            if (c >= '0' && c <= '9') {
                if (!out.endsWith('0'))
                    out += '0';
            } else {
                out += c == '\n' || c == '\r' ? ' ' : c;
            }
        }
    }
    return out.simplified();
}

// CPU seconds this process has used (user and system).
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

struct Cost
{
    double secs = 0;
    int count = 0;
};

// Sends every statement as it was sent, draining every result of every statement, and gives
// the seconds it took; `costs` (when given) gets the time of every statement by its shape.
double replay(const Server &s, const QString &database, bool compress, const std::vector<QByteArray> &statements,
              std::map<QByteArray, Cost> *costs = nullptr)
{
    MYSQL *m = mysql_init(nullptr);
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (compress)
        mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);
    if (!mysql_real_connect(m, s.host.toUtf8().constData(), s.user.toUtf8().constData(),
                            s.password.toUtf8().constData(), database.toUtf8().constData(), s.port, nullptr,
                            CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS)
        || mysql_query(m, "SET SESSION sql_mode='NO_ENGINE_SUBSTITUTION,NO_BACKSLASH_ESCAPES'")) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(m));
        std::exit(1);
    }
    QElapsedTimer t;
    t.start();
    size_t cells = 0;
    QElapsedTimer one;
    for (const QByteArray &sql : statements) {
        if (costs)
            one.start();
        if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size())) {
            std::fprintf(stderr, "replay: %s\n", mysql_error(m));
            std::exit(1);
        }
        do {
            if (MYSQL_RES *res = mysql_use_result(m)) {
                const unsigned n = mysql_num_fields(res);
                while (MYSQL_ROW row = mysql_fetch_row(res))
                    for (unsigned i = 0; i < n; ++i)
                        cells += row[i] ? std::strlen(row[i]) : 0;
                mysql_free_result(res);
            }
        } while (mysql_next_result(m) == 0);
        if (costs) {
            Cost &c = (*costs)[shape(sql)];
            c.secs += one.nsecsElapsed() / 1e9;
            ++c.count;
        }
    }
    const double secs = t.nsecsElapsed() / 1e9;
    mysql_close(m);
    if (cells == 0)
        std::abort();
    return secs;
}

} // namespace

int main(int argc, char **argv)
{
    testsupport::useOffscreenPlatform();
    platform::ui::Application app(argc, argv);
    int loans = 20000;
    bool compress = true; // as the program's data module connects
    bool keep = false, profile = false, bare = true;
    int rounds = 2;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-compress") == 0)
            compress = false;
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
        else if (std::strcmp(argv[i], "--profile") == 0)
            profile = true;
        else if (std::strcmp(argv[i], "--no-replay") == 0)
            bare = false;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            loans = std::atoi(argv[i]);
    }
    const Server server;
    const QString database = u"tavo_bench_f01"_s;

    QTemporaryDir programDir;
    platform::os::setProgramFilePath(programDir.filePath(u"tavo"_s));

    QElapsedTimer t;
    t.start();
    {
        platform::db::Connection admin;
        connect(admin, server, QString(), false);
        dbsetup::DemoOptions options;
        options.loans = loans;
        options.period = QDate(2024, 5, 31);
        dbsetup::createDemoBank(admin, database, options, u"tavo_bench_f01_temp"_s);
    }
    std::printf("demo bank of %d loans made in %.1f s\n", loans, t.nsecsElapsed() / 1e9);

    // The user: logged in, answers Yes to the question and closes every message.
    platform::ui::setMessageSink([](const platform::ui::MessageRequest &r) {
        if (r.buttons == platform::ui::MessageButtons::YesNo)
            return platform::ui::MessageAnswer::Yes;
        if (!r.text.contains(u"selesai"_s))
            std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return platform::ui::MessageAnswer::Ok;
    });
    ConnectionIndex = -1;
    auto *dm = new Tdm_bpr1;
    connect(dm->MyCon2, server, database, compress);
    DatabaseName = database;
    LoginUser = u"staf"_s;
    SystemDate = QDate(2024, 6, 12);
    segments::registerSegmentForms();

    int selected = 0;
    double collectSecs = 1e300, replaySecs = 1e300, collectCpu = 0, replayCpu = 0;
    std::vector<QByteArray> statements;
    std::map<QByteArray, Cost> costs;
    {
        Tfr_TAVO main;
        main.FormShow();
        main.FormActivate();
        Tfr_FormTAVOF01 f01(main);
        f01.FormActivate();
        selected = main.MyQKreditTAVO->recordCount();

        for (int round = 0; round < rounds; ++round) {
            statements.clear();
            dm->MyCon2.monitor = [&statements](const QString &sql) { statements.push_back(sql.toUtf8()); };
            double cpu = cpuSeconds();
            t.restart();
            f01.bt_import->click();
            const double secs = t.nsecsElapsed() / 1e9;
            if (secs < collectSecs) {
                collectSecs = secs;
                collectCpu = cpuSeconds() - cpu;
            }
            dm->MyCon2.monitor = nullptr;
            if (!main.bt_D01->isEnabled()) {
                std::fprintf(stderr, "the collection did not finish\n");
                return 1;
            }
            const bool last = round + 1 == rounds;
            if (bare) {
                cpu = cpuSeconds();
                const double secs = replay(server, database, compress, statements, profile && last ? &costs : nullptr);
                if (secs < replaySecs) {
                    replaySecs = secs;
                    replayCpu = cpuSeconds() - cpu;
                }
            }
            std::printf("round %d: program %.1f s, bare %.1f s\n", round + 1, collectSecs, replaySecs);
            std::fflush(stdout);
        }
    }
    delete dm;

    std::printf("connection compression: %s\n", compress ? "on (as the program)" : "off");
    std::printf("loans selected         : %d\n", selected);
    std::printf("statements per run     : %zu (%.1f per loan)\n", statements.size(),
                double(statements.size()) / std::max(selected, 1));
    std::printf("F01 Import (program)   : %8.1f loans/s  (%.1f s, client CPU %.1f s)\n", selected / collectSecs,
                collectSecs, collectCpu);
    std::printf("same statements, bare  : %8.1f loans/s  (%.1f s, client CPU %.1f s)\n", selected / replaySecs,
                replaySecs, replayCpu);
    std::printf("program / bare         : %8.3f\n", replaySecs / collectSecs);
    if (profile) {
        std::vector<std::pair<QByteArray, Cost>> sorted(costs.begin(), costs.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second.secs > b.second.secs; });
        std::printf("\nwhere the bare replay's time goes (s, statements, statement):\n");
        for (size_t i = 0; i < std::min<size_t>(sorted.size(), 25); ++i)
            std::printf("%7.2f %7d  %s\n", sorted[i].second.secs, sorted[i].second.count, sorted[i].first.constData());
    }

    if (!keep) {
        platform::db::Connection admin;
        connect(admin, server, QString(), false);
        admin.execute(u"DROP DATABASE IF EXISTS "_s + database);
        admin.execute(u"DROP DATABASE IF EXISTS tavo_bench_f01_temp"_s);
    }
    return 0;
}
