#pragma once

struct ArchivePeriod;

namespace report {

// A month, or one correction of it, counts as sent once its kode_arsip is in tavo_backup_log;
// the runs that rewrite the report refuse to touch it. Tells the user "Maaf, Status Kirim Data
// Pelaporan Bulan=... sudah ada...!" and gives true when the period is sent.
bool refuseSentMonth(const ArchivePeriod &archive);

} // namespace report
