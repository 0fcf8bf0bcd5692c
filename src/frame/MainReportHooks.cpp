/*
 * Keeps one MainReportHooks for the whole program, built on its first call.
 */
#include "MainReportHooks.h"

MainReportHooks &mainReportHooks()
{
    static MainReportHooks hooks;
    return hooks;
}
