#pragma once

// Lets the login open this layer's main report window: fills mainReportHooks() with the
// creation of Tfr_TAVO and the entry points of its updater.
namespace report {

void installMainReportHooks();

} // namespace report
