/*
 * Passes a scratch database's admin connection and name to the dbsetup schema installer and demo
 * generator, installing the schema before any demo rows are generated.
 */
#include "Schema.h"

#include "DbSetup.h"

namespace testsupport {

void installSchema(ScratchDatabase &db)
{
    dbsetup::installSchema(db.admin(), db.name());
}

void installDemoBank(ScratchDatabase &db, int loans, quint32 seed, QDate period)
{
    installSchema(db);
    dbsetup::DemoOptions options;
    options.loans = loans;
    options.seed = seed;
    options.period = period;
    dbsetup::generateDemo(db.admin(), db.name(), options);
}

} // namespace testsupport
