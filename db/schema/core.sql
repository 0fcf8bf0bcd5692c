-- The core banking objects the reporting system reads, as a stand-in for the bank's core
-- system: its tables, the customer and nominative views, and the stored functions that give a
-- loan's balances, arrears and collectibility at a date, computed from the loan's own rows.
-- Runs on an empty database and again on an installed one without losing rows.
--
-- Loan model behind the functions. A loan (`kredit`) of amount P is disbursed on
-- `tgl_realisasi` and repaid in `jml_angsuran` (N) monthly instalments, the k-th due k months
-- after disbursement. Interest is flat: round(P * rate / 1200) per instalment. Type "100"
-- repays principal in equal instalments (the last takes the rounding); types "300" and "500"
-- repay the principal whole with the last instalment. Transactions (`kretrans`) carry a class,
-- FLOOR(my_kode_trans / 100): 1 disbursement, 3 repayment (principal, interest, penalty paid),
-- 4 and 5 interest accrued and released, 6 (600) penalty charged, 7 foreclosed collateral
-- (kode_trans 385 taken over, 710 and 711 sold or redeemed), 8 write-off, 9 recovery.

-- Users of the core system; the reporting system logs in against them.
CREATE TABLE IF NOT EXISTS `user` (
    `user_id` INT NOT NULL AUTO_INCREMENT,
    `user` VARCHAR(50) NOT NULL,
    `password` VARCHAR(32) NULL,
    `nama` VARCHAR(100) NULL,
    `level` VARCHAR(2) NULL,
    `kd_cabang` CHAR(4) NULL,
    `flg_block` CHAR(1) NOT NULL DEFAULT 'N',
    `tgl_expired` DATE NULL,
    `initial` VARCHAR(10) NULL,
    `user_id_induk` INT NOT NULL DEFAULT 0,
    `reg_id_gcm` VARCHAR(255) NULL,
    `email` VARCHAR(100) NULL,
    `kode_perk_kas` VARCHAR(20) NULL,
    `kode_perk_kas_utama` VARCHAR(20) NULL,
    `flag` TINYINT NOT NULL DEFAULT 0,
    `ip_address` VARCHAR(50) NULL,
    PRIMARY KEY (`user_id`),
    UNIQUE KEY ux_user_user (`user`)
);

-- Password history: one row per password with the day it expires.
CREATE TABLE IF NOT EXISTS user_password (
    `user_password_id` INT NOT NULL AUTO_INCREMENT,
    `user` VARCHAR(50) NOT NULL,
    `password` VARCHAR(32) NULL,
    `tgl_expired` DATE NULL,
    PRIMARY KEY (`user_password_id`),
    KEY ix_user_password_user (`user`, `tgl_expired`)
);

-- The bank itself: one row.
CREATE TABLE IF NOT EXISTS setup (
    `setup_id` INT NOT NULL DEFAULT 1,
    `nama` VARCHAR(100) NULL,
    `alamat` VARCHAR(200) NULL,
    `kota` VARCHAR(50) NULL,
    `telp` VARCHAR(30) NOT NULL DEFAULT '',
    `fax` VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (`setup_id`)
);

-- Offices. A branch office is its own `kode_cabang`; a cash office names its branch there and
-- shares the branch's report code `sandi_cabang`.
CREATE TABLE IF NOT EXISTS app_kode_kantor (
    `kode_kantor` CHAR(4) NOT NULL,
    `kode_cabang` CHAR(4) NULL,
    `sandi_cabang` VARCHAR(3) NULL,
    `nama_kantor` VARCHAR(40) NULL,
    `nama_database` CHAR(30) NULL,
    `alamat` VARCHAR(200) NULL,
    PRIMARY KEY (`kode_kantor`),
    KEY ix_kode_kantor_cabang (`kode_cabang`)
);

CREATE TABLE IF NOT EXISTS hari_libur (
    `tgl` DATE NOT NULL,
    `keterangan` VARCHAR(100) NULL,
    PRIMARY KEY (`tgl`)
);

-- Customers, individual (`jenis_debitur` "0") and business ("1").
CREATE TABLE IF NOT EXISTS nasabah (
    `nasabah_id` VARCHAR(20) NOT NULL,
    `jenis_debitur` CHAR(1) NOT NULL DEFAULT '0',
    `nama_nasabah` VARCHAR(150) NULL,
    `nama_nasabah_sid` VARCHAR(150) NULL,
    `jenis_id` CHAR(1) NULL,
    `no_id` VARCHAR(30) NULL,
    `npwp` VARCHAR(25) NULL,
    `jenis_kelamin` CHAR(1) NULL,
    `tempat_lahir` VARCHAR(50) NULL,
    `tgl_lahir` DATE NULL,
    `alamat` VARCHAR(200) NULL,
    `alamat2` VARCHAR(100) NULL,
    `desa` VARCHAR(60) NULL,
    `kecamatan` VARCHAR(60) NULL,
    `kota_kab` VARCHAR(4) NULL,
    `kodepos` VARCHAR(5) NULL,
    `kode_area` VARCHAR(4) NULL,
    `telpon` VARCHAR(20) NULL,
    `hp` VARCHAR(20) NULL,
    `email` VARCHAR(100) NULL,
    `kode_gelar` VARCHAR(2) NULL,
    `status_gelar` VARCHAR(4) NULL,
    `kode_pekerjaan` VARCHAR(3) NULL,
    `tempat_bekerja` VARCHAR(100) NULL,
    `kode_bidang_usaha` VARCHAR(6) NULL,
    `penghasilan_utama` DECIMAL(20,2) NULL,
    `kode_sumber_penghasilan` VARCHAR(1) NULL,
    `jumlah_tanggungan` INT NULL,
    `kode_hub_ljk` VARCHAR(4) NULL,
    `kode_gol_debitur` VARCHAR(11) NULL,
    `kode_negara` VARCHAR(2) NULL,
    `status_marital` VARCHAR(20) NULL,
    `no_identitas_suami_atau_istri` VARCHAR(30) NULL,
    `nama_suami_atau_istri` VARCHAR(150) NULL,
    `tgl_lahir_suami_atau_istri` DATE NULL,
    `janji_pisah_harta` VARCHAR(1) NULL,
    `langgar_bmpk` VARCHAR(1) NULL,
    `lampaui_bmpk` VARCHAR(1) NULL,
    `nama_ibu_kandung` VARCHAR(150) NULL,
    `tempat_badan_usaha` VARCHAR(50) NULL,
    `no_akte_awal` VARCHAR(30) NULL,
    `tgl_akte_awal` DATE NULL,
    `no_akte_perubahan_terakhir` VARCHAR(30) NULL,
    `tgl_akte_perubahan_terakhir` DATE NULL,
    `go_public` VARCHAR(1) NULL,
    `rating_debitur` VARCHAR(6) NULL,
    `lembaga_rating` VARCHAR(3) NULL,
    `tgl_pemeringkat` DATE NULL,
    `group_debitur` VARCHAR(150) NULL,
    `kode_kantor` CHAR(4) NULL,
    `tgl_register` DATE NULL,
    PRIMARY KEY (`nasabah_id`),
    KEY ix_nasabah_jenis (`jenis_debitur`)
);

-- Addresses of a customer: identity card, mail, work and other.
CREATE TABLE IF NOT EXISTS nasabah_alamat (
    `nasabah_id` VARCHAR(20) NOT NULL,
    `ktp_alamat` VARCHAR(300) NULL, `ktp_rt` VARCHAR(3) NULL, `ktp_rw` VARCHAR(3) NULL,
    `ktp_desa` VARCHAR(100) NULL, `ktp_kecamatan` VARCHAR(100) NULL, `ktp_kota_kab` VARCHAR(4) NULL,
    `ktp_propinsi` VARCHAR(50) NULL, `ktp_telpon` VARCHAR(20) NULL, `ktp_hp` VARCHAR(20) NULL,
    `ktp_fax` VARCHAR(20) NULL, `ktp_kodepos` VARCHAR(5) NULL,
    `surat_alamat` VARCHAR(300) NULL, `surat_rt` VARCHAR(3) NULL, `surat_rw` VARCHAR(3) NULL,
    `surat_desa` VARCHAR(100) NULL, `surat_kecamatan` VARCHAR(100) NULL, `surat_kota_kab` VARCHAR(4) NULL,
    `surat_propinsi` VARCHAR(50) NULL, `surat_telpon` VARCHAR(20) NULL, `surat_hp` VARCHAR(20) NULL,
    `surat_fax` VARCHAR(20) NULL, `surat_kodepos` VARCHAR(5) NULL,
    `kerja_alamat` VARCHAR(300) NULL, `kerja_rt` VARCHAR(3) NULL, `kerja_rw` VARCHAR(3) NULL,
    `kerja_desa` VARCHAR(100) NULL, `kerja_kecamatan` VARCHAR(100) NULL, `kerja_kota_kab` VARCHAR(4) NULL,
    `kerja_propinsi` VARCHAR(50) NULL, `kerja_telpon` VARCHAR(20) NULL, `kerja_hp` VARCHAR(20) NULL,
    `kerja_fax` VARCHAR(20) NULL, `kerja_kodepos` VARCHAR(5) NULL,
    `lain_alamat` VARCHAR(300) NULL, `lain_rt` VARCHAR(3) NULL, `lain_rw` VARCHAR(3) NULL,
    `lain_desa` VARCHAR(100) NULL, `lain_kecamatan` VARCHAR(100) NULL, `lain_kota_kab` VARCHAR(4) NULL,
    `lain_propinsi` VARCHAR(50) NULL, `lain_telpon` VARCHAR(20) NULL, `lain_hp` VARCHAR(20) NULL,
    `lain_fax` VARCHAR(20) NULL, `lain_kode_pos` VARCHAR(5) NULL,
    PRIMARY KEY (`nasabah_id`)
);

-- Managers and owners of business customers.
CREATE TABLE IF NOT EXISTS nasabah_pengurus_pemilik (
    `pengurus_id` INT NOT NULL AUTO_INCREMENT,
    `nasabah_id` VARCHAR(20) NOT NULL,
    `nomor_identitas` VARCHAR(30) NULL,
    `jenis_identitas` VARCHAR(1) NULL,
    `nama_pengurus` VARCHAR(150) NULL,
    `jenis_kelamin` VARCHAR(1) NULL,
    `alamat` VARCHAR(300) NULL,
    `kelurahan` VARCHAR(50) NULL,
    `kecamatan` VARCHAR(50) NULL,
    `kode_sandi_kab` VARCHAR(4) NULL,
    `kode_sandi_prov` VARCHAR(2) NULL,
    `kode_sandi_jabatan` VARCHAR(2) NULL,
    `pangsa_kepemilikan` VARCHAR(5) NULL,
    `status_pengurus` VARCHAR(8) NULL,
    `kode_kantor` CHAR(4) NULL,
    `telpon` VARCHAR(20) NULL,
    `hp` VARCHAR(20) NULL,
    `email` VARCHAR(100) NULL,
    `kode_pos` VARCHAR(5) NULL,
    PRIMARY KEY (`pengurus_id`),
    KEY ix_pengurus_nasabah (`nasabah_id`)
);

-- Financial statements of business customers; a position of 0 was never filled in.
CREATE TABLE IF NOT EXISTS nasabah_laporan_keuangan (
    `laporan_id` INT NOT NULL AUTO_INCREMENT,
    `nasabah_id` VARCHAR(20) NOT NULL,
    `posisi_laporan_keuangan_tahunan` VARCHAR(6) NOT NULL DEFAULT '0',
    `aset` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `aset_lancar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `kas_dan_setara_kas` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `piutang_usaha_lancar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `investasi_lainnya_lancar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `aset_lancar_lainya` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `aset_tidak_lancar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `piutang_usaha_tidak_lancar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `investasi_lainnya_tidak_lancar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `aset_tidak_lancar_lainnya` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `liabilitas` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `liabilitas_jangka_pendek` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `pinjaman_jangka_pendek` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `utang_usaha_jangka_pendek` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `liabilitas_jangka_pendek_lainnya` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `liabilitas_jangka_panjang` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `pinjaman_jangka_panjang` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `utang_usaha_jangka_panjang` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `liabilitas_jangka_panjang_lainnya` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `ekuitas` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `pendapatan_usaha` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `beban_pokok_pendapatan` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `laba_rugi_bruto` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `pendapatan_lain_lain` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `beban_lain_lain` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `laba_rugi_sebelum_pajak` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `laba_rugi_periode_berjalan` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `kode_kantor` CHAR(4) NULL,
    PRIMARY KEY (`laporan_id`),
    KEY ix_laporan_keuangan_nasabah (`nasabah_id`)
);

-- The loan master. The balance columns are those the loan recomputation rewrites.
CREATE TABLE IF NOT EXISTS kredit (
    `no_rekening` VARCHAR(25) NOT NULL,
    `nasabah_id` VARCHAR(20) NOT NULL,
    `kode_kantor` CHAR(4) NULL,
    `kode_produk` VARCHAR(10) NULL,
    `type_kredit` VARCHAR(3) NOT NULL DEFAULT '100',
    `tgl_realisasi` DATE NULL,
    `tgl_jatuh_tempo` DATE NULL,
    `jml_pinjaman` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `jml_angsuran` INT NOT NULL DEFAULT 1,
    `suku_bunga_per_tahun` DECIMAL(10,4) NOT NULL DEFAULT 0,
    `bi_jenis_penggunaan` VARCHAR(2) NULL,
    `provisi` DECIMAL(20,2) NULL DEFAULT 0,
    `adm_lainnya` DECIMAL(20,2) NULL DEFAULT 0,
    `verifikasi` CHAR(1) NOT NULL DEFAULT '0',
    `status` TINYINT NOT NULL DEFAULT 0,
    `pokok_saldo_akhir` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `bunga_saldo_akhir` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `saldo_bunga_yad` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `kolektibilitas` TINYINT NOT NULL DEFAULT 1,
    `tgl_lunas` DATE NULL,
    `saldo_akhir_provisi` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `saldo_akhir_adm` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `saldo_akhir_denda` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `debius` TINYINT NOT NULL DEFAULT 0,
    `tgl_debius` DATE NULL,
    `saldo_debius` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `saldo_akhir_debius` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `ayda` TINYINT NOT NULL DEFAULT 0,
    `tgl_ayda` DATE NULL,
    `saldo_ayda_pokok` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `saldo_akhir_ayda_pokok` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `saldo_akhir_ayda_bunga` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `hapus_tagih` TINYINT NOT NULL DEFAULT 0,
    `saldo_hapus_tagih` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `restruktur_ke` INT NOT NULL DEFAULT 0,
    `tgl_restruktur` DATE NULL,
    `agunan_id1` VARCHAR(20) NULL,
    `agunan_id2` VARCHAR(20) NULL,
    `agunan_id3` VARCHAR(20) NULL,
    `agunan_id4` VARCHAR(20) NULL,
    `agunan_id5` VARCHAR(20) NULL,
    PRIMARY KEY (`no_rekening`),
    KEY ix_kredit_nasabah (`nasabah_id`),
    KEY ix_kredit_kantor (`kode_kantor`)
);

CREATE TABLE IF NOT EXISTS kretrans (
    `kretrans_id` BIGINT NOT NULL AUTO_INCREMENT,
    `no_rekening` VARCHAR(25) NOT NULL,
    `tgl_trans` DATE NOT NULL,
    `kode_trans` VARCHAR(3) NOT NULL,
    `my_kode_trans` SMALLINT NOT NULL,
    `angsuran_ke` INT NULL,
    `pokok` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `bunga` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `denda` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `keterangan` VARCHAR(100) NULL,
    `kode_kantor` CHAR(4) NULL,
    PRIMARY KEY (`kretrans_id`),
    KEY ix_kretrans_rekening (`no_rekening`, `tgl_trans`)
);

-- Fee amortisations; class 2 (my_kode_trans 200) is an amortisation.
CREATE TABLE IF NOT EXISTS provisi_trans (
    `provisi_trans_id` BIGINT NOT NULL AUTO_INCREMENT,
    `no_rekening` VARCHAR(25) NOT NULL,
    `tgl_trans` DATE NULL,
    `my_kode_trans` SMALLINT NOT NULL,
    `amortisasi` DECIMAL(20,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (`provisi_trans_id`),
    KEY ix_provisi_trans_rekening (`no_rekening`)
);

CREATE TABLE IF NOT EXISTS adm_trans (
    `adm_trans_id` BIGINT NOT NULL AUTO_INCREMENT,
    `no_rekening` VARCHAR(25) NOT NULL,
    `tgl_trans` DATE NULL,
    `my_kode_trans` SMALLINT NOT NULL,
    `amortisasi_adm` DECIMAL(20,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (`adm_trans_id`),
    KEY ix_adm_trans_rekening (`no_rekening`)
);

-- Extensions of a loan's term.
CREATE TABLE IF NOT EXISTS kre_perpanjangan_ptab (
    `perpanjangan_id` INT NOT NULL AUTO_INCREMENT,
    `no_rekening` VARCHAR(25) NOT NULL,
    `perpanjangan_ke` INT NOT NULL,
    `tgl_perpanjangan` DATE NULL,
    PRIMARY KEY (`perpanjangan_id`),
    KEY ix_perpanjangan_rekening (`no_rekening`)
);

-- Collateral. A loan names up to five items in `kredit`.`agunan_id1` .. `agunan_id5`; an item
-- may also name its loan in `no_rekening_agunan`.
CREATE TABLE IF NOT EXISTS kre_agunan (
    `agunan_id` VARCHAR(20) NOT NULL,
    `nasabah_id` VARCHAR(20) NULL,
    `no_rekening_agunan` VARCHAR(25) NULL,
    `kode_kantor` CHAR(4) NULL,
    `jenis_agunan` VARCHAR(10) NULL,
    `jenis_pengikatan` VARCHAR(3) NULL,
    `tanah_no_shm` VARCHAR(30) NULL,
    `tanah_no_shgb` VARCHAR(30) NULL,
    `tanah_no_ajb` VARCHAR(30) NULL,
    `tanah_nama_pemilik` VARCHAR(200) NULL,
    `tanah_luas` DECIMAL(12,2) NULL,
    `kend_no_bpkb` VARCHAR(30) NULL,
    `kend_atas_nama` VARCHAR(200) NULL,
    `kend_merk` VARCHAR(50) NULL,
    `alamat_agunan` VARCHAR(300) NULL,
    `dati2_lokasi_agunan` VARCHAR(4) NULL,
    `nilai_agunan_bank` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `nilai_agunan_penilai` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `penilai_independen` VARCHAR(150) NULL,
    `tgl_penilaian` DATE NULL,
    `jenis_agunan_detail` VARCHAR(10) NULL,
    `ikatan_agunan_detail` VARCHAR(3) NULL,
    `nilai_taksasi_detail` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `nilai_njop_detail` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `nilai_pasar_detail` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `nilai_apht_detail` DECIMAL(20,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (`agunan_id`),
    KEY ix_agunan_rekening (`no_rekening_agunan`)
);

-- Which value of a collateral item counts, by collateral kind and kind of legal binding:
-- `nilai_acuan` names the value ("harga_pasar", "nilai_taksasi_agunan", "nilai_njop_agunan",
-- "nilai_apht_agunan").
CREATE TABLE IF NOT EXISTS kre_kode_ikatan_hukum_agunan (
    `jenis_agunan` VARCHAR(10) NOT NULL,
    `kode_ikatan_hukum` VARCHAR(3) NOT NULL,
    `nilai_acuan` VARCHAR(50) NULL,
    `keterangan` VARCHAR(100) NULL,
    PRIMARY KEY (`jenis_agunan`, `kode_ikatan_hukum`)
);

-- Jobs for the core system's job runner.
CREATE TABLE IF NOT EXISTS sys_jobtodo (
    `job_id` INT NOT NULL AUTO_INCREMENT,
    `modul` VARCHAR(10) NULL,
    `job_todo` TEXT NULL,
    `created` DATETIME NULL,
    `executed` DATETIME NULL,
    PRIMARY KEY (`job_id`)
);

-- The server's business date as yyyy-mm-dd: the `sistem` row TGL_SERVER when one is set
-- (a bank running behind the calendar), else the calendar date.
CREATE OR REPLACE FUNCTION get_tgl() RETURNS VARCHAR(10)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE d DATE;
    SELECT tanggal INTO d FROM sistem WHERE jenis = 'TGL_SERVER' LIMIT 1;
    RETURN DATE_FORMAT(COALESCE(d, CURDATE()), '%Y-%m-%d');
END;

CREATE OR REPLACE FUNCTION get_jam() RETURNS VARCHAR(8)
    NOT DETERMINISTIC NO SQL
RETURN DATE_FORMAT(NOW(), '%H:%i:%s');

-- The date the nominative view is evaluated for. A view cannot read a user variable itself.
CREATE OR REPLACE FUNCTION get_pv_per_tgl() RETURNS DATE
    NOT DETERMINISTIC NO SQL
RETURN COALESCE(CAST(@pv_per_tgl AS DATE), CURDATE());

-- Instalments of a loan that have fallen due on or before a date.
CREATE OR REPLACE FUNCTION kre_angsuran_jatuh(p_realisasi DATE, p_jml_angsuran INT, p_tgl DATE) RETURNS INT
    DETERMINISTIC NO SQL
BEGIN
    DECLARE m INT;
    IF p_realisasi IS NULL OR p_tgl IS NULL OR p_tgl < p_realisasi THEN
        RETURN 0;
    END IF;
    SET m = TIMESTAMPDIFF(MONTH, p_realisasi, p_tgl);
    -- A loan disbursed on the 31st falls due on the last day of shorter months.
    IF DATE_ADD(p_realisasi, INTERVAL m + 1 MONTH) <= p_tgl THEN
        SET m = m + 1;
    END IF;
    RETURN LEAST(GREATEST(m, 0), GREATEST(p_jml_angsuran, 1));
END;

-- Principal due through instalment k.
CREATE OR REPLACE FUNCTION kre_pokok_jatuh(p_type VARCHAR(3), p_pinjaman DECIMAL(20,2), p_jml_angsuran INT, k INT)
    RETURNS DECIMAL(20,2)
    DETERMINISTIC NO SQL
BEGIN
    IF k <= 0 THEN
        RETURN 0;
    END IF;
    IF k >= GREATEST(p_jml_angsuran, 1) THEN
        RETURN p_pinjaman;
    END IF;
    IF p_type IN ('300', '500') THEN
        RETURN 0;
    END IF;
    RETURN k * ROUND(p_pinjaman / GREATEST(p_jml_angsuran, 1), 0);
END;

-- Interest of one instalment: flat on the amount lent.
CREATE OR REPLACE FUNCTION kre_bunga_angsuran(p_pinjaman DECIMAL(20,2), p_rate DECIMAL(10,4)) RETURNS DECIMAL(20,2)
    DETERMINISTIC NO SQL
RETURN ROUND(p_pinjaman * p_rate / 1200, 0);

-- Principal outstanding on the books at a date: disbursed less repaid, written off and taken
-- over as collateral.
CREATE OR REPLACE FUNCTION KreGetSaldoAkhir(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v DECIMAL(20,2);
    SELECT COALESCE(SUM(CASE
               WHEN my_kode_trans DIV 100 = 1 THEN pokok
               WHEN my_kode_trans DIV 100 IN (3, 8) THEN -pokok
               WHEN my_kode_trans DIV 100 = 7 AND kode_trans = '385' THEN -pokok
               ELSE 0 END), 0)
      INTO v
      FROM kretrans
     WHERE no_rekening = p_rek AND tgl_trans <= p_tgl;
    RETURN v;
END;

-- Written-off principal not yet recovered at a date.
CREATE OR REPLACE FUNCTION KreGetSaldoAkhirDebius(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v DECIMAL(20,2);
    SELECT COALESCE(SUM(CASE my_kode_trans DIV 100 WHEN 8 THEN pokok WHEN 9 THEN -pokok ELSE 0 END), 0)
      INTO v
      FROM kretrans
     WHERE no_rekening = p_rek AND tgl_trans <= p_tgl;
    RETURN v;
END;

-- Principal of foreclosed collateral still held at a date.
CREATE OR REPLACE FUNCTION KreGetSaldoAkhirAyda(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v DECIMAL(20,2);
    SELECT COALESCE(SUM(CASE WHEN kode_trans = '385' THEN pokok
                             WHEN kode_trans IN ('710', '711') THEN -pokok ELSE 0 END), 0)
      INTO v
      FROM kretrans
     WHERE no_rekening = p_rek AND my_kode_trans DIV 100 = 7 AND tgl_trans <= p_tgl;
    RETURN v;
END;

-- Penalty charged and not yet paid at a date.
CREATE OR REPLACE FUNCTION get_total_denda(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v DECIMAL(20,2);
    SELECT COALESCE(SUM(CASE WHEN my_kode_trans = 600 THEN denda
                             WHEN my_kode_trans DIV 100 = 3 THEN -denda ELSE 0 END), 0)
      INTO v
      FROM kretrans
     WHERE no_rekening = p_rek AND tgl_trans <= p_tgl;
    RETURN v;
END;

-- Instalments of an account that have fallen due on or before a date; NULL for an unknown account.
CREATE OR REPLACE FUNCTION kre_jatuh_rekening(p_rek VARCHAR(25), p_tgl DATE) RETURNS INT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE n INT;
    SELECT kre_angsuran_jatuh(tgl_realisasi, jml_angsuran, p_tgl) INTO n FROM kredit WHERE no_rekening = p_rek;
    RETURN n;
END;

-- Principal and interest due through instalment k of an account.
CREATE OR REPLACE FUNCTION kre_tagihan_sampai(p_rek VARCHAR(25), k INT, p_dengan_pokok BOOLEAN, p_dengan_bunga BOOLEAN)
    RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v DECIMAL(20,2);
    SELECT IF(p_dengan_pokok, kre_pokok_jatuh(type_kredit, jml_pinjaman, jml_angsuran, k), 0)
           + IF(p_dengan_bunga, k * kre_bunga_angsuran(jml_pinjaman, suku_bunga_per_tahun), 0)
      INTO v
      FROM kredit WHERE no_rekening = p_rek;
    RETURN v;
END;

-- What the customer has paid on an account up to a date: principal, interest or both.
CREATE OR REPLACE FUNCTION kre_dibayar_sampai(p_rek VARCHAR(25), p_tgl DATE, p_dengan_pokok BOOLEAN, p_dengan_bunga BOOLEAN)
    RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v DECIMAL(20,2);
    SELECT COALESCE(SUM(IF(p_dengan_pokok, pokok, 0) + IF(p_dengan_bunga, bunga, 0)), 0)
      INTO v
      FROM kretrans
     WHERE no_rekening = p_rek AND my_kode_trans DIV 100 = 3 AND tgl_trans <= p_tgl;
    RETURN v;
END;

-- True once the customer has repaid all that was disbursed up to a date.
CREATE OR REPLACE FUNCTION kre_lunas_pada(p_rek VARCHAR(25), p_tgl DATE) RETURNS BOOLEAN
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v_disbursed DECIMAL(20,2);
    SELECT COALESCE(SUM(pokok), 0) INTO v_disbursed
      FROM kretrans
     WHERE no_rekening = p_rek AND my_kode_trans DIV 100 = 1 AND tgl_trans <= p_tgl;
    RETURN v_disbursed > 0 AND kre_dibayar_sampai(p_rek, p_tgl, TRUE, FALSE) >= v_disbursed;
END;

-- Principal due but not paid at a date; negative when paid ahead of the schedule.
CREATE OR REPLACE FUNCTION get_tunggakan_pokok_value(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE n INT DEFAULT kre_jatuh_rekening(p_rek, p_tgl);
    IF n IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN kre_tagihan_sampai(p_rek, n, TRUE, FALSE) - kre_dibayar_sampai(p_rek, p_tgl, TRUE, FALSE);
END;

-- Interest due but not paid at a date; 0 once the principal has been repaid in full.
CREATE OR REPLACE FUNCTION get_tunggakan_bunga_value(p_rek VARCHAR(25), p_tgl DATE) RETURNS DECIMAL(20,2)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE n INT DEFAULT kre_jatuh_rekening(p_rek, p_tgl);
    IF n IS NULL THEN
        RETURN NULL;
    END IF;
    IF kre_lunas_pada(p_rek, p_tgl) THEN
        RETURN 0;
    END IF;
    RETURN kre_tagihan_sampai(p_rek, n, FALSE, TRUE) - kre_dibayar_sampai(p_rek, p_tgl, FALSE, TRUE);
END;

-- Arrears measured against the schedule at a date. With p_frekuensi: how many due dates up to
-- the date found the loan behind its schedule; otherwise the days since the oldest instalment
-- not covered by what was paid (principal and interest), 0 once the principal is repaid.
CREATE OR REPLACE FUNCTION kre_tunggakan(p_rek VARCHAR(25), p_tgl DATE, p_frekuensi BOOLEAN) RETURNS INT
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE v_type VARCHAR(3);
    DECLARE v_pinjaman DECIMAL(20,2);
    DECLARE v_n INT;
    DECLARE v_realisasi DATE;
    DECLARE v_bunga DECIMAL(20,2);
    DECLARE v_due INT;
    DECLARE v_paid DECIMAL(20,2);
    DECLARE r INT;
    SELECT type_kredit, jml_pinjaman, jml_angsuran, tgl_realisasi,
           kre_bunga_angsuran(jml_pinjaman, suku_bunga_per_tahun), kre_angsuran_jatuh(tgl_realisasi, jml_angsuran, p_tgl)
      INTO v_type, v_pinjaman, v_n, v_realisasi, v_bunga, v_due
      FROM kredit WHERE no_rekening = p_rek;
    IF v_realisasi IS NULL THEN
        RETURN NULL;
    END IF;
    IF p_frekuensi THEN
        SELECT COUNT(*) INTO r
          FROM seq_1_to_600 s
         WHERE s.seq <= v_due
           AND kre_pokok_jatuh(v_type, v_pinjaman, v_n, s.seq) + s.seq * v_bunga
               > (SELECT COALESCE(SUM(t.pokok + t.bunga), 0)
                    FROM kretrans t
                   WHERE t.no_rekening = p_rek AND t.my_kode_trans DIV 100 = 3
                     AND t.tgl_trans <= DATE_ADD(v_realisasi, INTERVAL s.seq MONTH));
        RETURN r;
    END IF;
    IF kre_lunas_pada(p_rek, p_tgl) THEN
        RETURN 0;
    END IF;
    SET v_paid = kre_dibayar_sampai(p_rek, p_tgl, TRUE, TRUE);
    SELECT MIN(s.seq) INTO r
      FROM seq_1_to_600 s
     WHERE s.seq <= v_due AND kre_pokok_jatuh(v_type, v_pinjaman, v_n, s.seq) + s.seq * v_bunga > v_paid;
    RETURN IF(r IS NULL, 0, DATEDIFF(p_tgl, DATE_ADD(v_realisasi, INTERVAL r MONTH)));
END;

CREATE OR REPLACE FUNCTION get_tunggakan_hari(p_rek VARCHAR(25), p_tgl DATE) RETURNS INT
    NOT DETERMINISTIC READS SQL DATA
RETURN kre_tunggakan(p_rek, p_tgl, FALSE);

CREATE OR REPLACE FUNCTION get_ft_tunggakan_bi(p_rek VARCHAR(25), p_tgl DATE) RETURNS INT
    NOT DETERMINISTIC READS SQL DATA
RETURN kre_tunggakan(p_rek, p_tgl, TRUE);

-- Collectibility from days in arrears: 1 current, 2 up to 90 days, 3 up to 120, 4 up to 180,
-- 5 beyond.
CREATE OR REPLACE FUNCTION get_kolek_bi(p_rek VARCHAR(25), p_tgl DATE) RETURNS CHAR(1)
    NOT DETERMINISTIC READS SQL DATA
BEGIN
    DECLARE h INT;
    IF NOT EXISTS (SELECT 1 FROM kredit WHERE no_rekening = p_rek) THEN
        RETURN NULL;
    END IF;
    SET h = COALESCE(get_tunggakan_hari(p_rek, p_tgl), 0);
    RETURN CASE WHEN h <= 0 THEN '1' WHEN h <= 90 THEN '2' WHEN h <= 120 THEN '3'
                WHEN h <= 180 THEN '4' ELSE '5' END;
END;

-- The customer view: every customer with the report's codes under the names the
-- collections read.
CREATE OR REPLACE ALGORITHM = MERGE VIEW vsendaria_nasabah AS
SELECT n.nasabah_id, n.jenis_debitur, n.nama_nasabah, n.nama_nasabah_sid, n.jenis_id, n.no_id, n.npwp,
       n.jenis_kelamin, n.tempat_lahir AS tempatlahir, n.tgl_lahir AS tgllahir,
       n.alamat, n.alamat2, n.desa, n.kecamatan, n.kota_kab, n.kodepos, n.kode_area, n.telpon, n.hp, n.email,
       n.kode_gelar AS tavo_kode_gelar, n.status_gelar, n.kode_pekerjaan AS tavo_kode_pekerjaan,
       n.tempat_bekerja, n.kode_bidang_usaha AS tavo_kode_bidang_usaha, n.penghasilan_utama,
       n.kode_sumber_penghasilan, n.jumlah_tanggungan, n.kode_hub_ljk AS tavo_kode_hub_ljk,
       n.kode_gol_debitur AS tavo_kode_gol_debitur, n.kode_negara AS tavo_kode_negara, n.status_marital,
       n.no_identitas_suami_atau_istri, n.nama_suami_atau_istri, n.tgl_lahir_suami_atau_istri,
       n.janji_pisah_harta, n.langgar_bmpk, n.lampaui_bmpk, n.nama_ibu_kandung,
       n.tempat_badan_usaha, n.no_akte_awal, n.tgl_akte_awal, n.no_akte_perubahan_terakhir,
       n.tgl_akte_perubahan_terakhir, n.go_public, n.rating_debitur, n.lembaga_rating, n.tgl_pemeringkat,
       n.group_debitur, n.kode_kantor, n.tgl_register
  FROM nasabah n;

-- The nominative list of loans at the date held in @pv_per_tgl (see get_pv_per_tgl). The
-- computed columns are evaluated only for the rows and columns a reader asks for.
CREATE OR REPLACE ALGORITHM = MERGE VIEW kre_nominatif AS
SELECT k.no_rekening, k.nasabah_id, k.kode_kantor, k.type_kredit, k.tgl_realisasi, k.tgl_jatuh_tempo,
       k.jml_pinjaman, k.suku_bunga_per_tahun, k.bi_jenis_penggunaan,
       get_pv_per_tgl() AS tgl_nominatif,
       KreGetSaldoAkhir(k.no_rekening, get_pv_per_tgl()) AS saldo_pokok,
       get_tunggakan_pokok_value(k.no_rekening, get_pv_per_tgl()) AS tunggakan_pokok,
       get_tunggakan_bunga_value(k.no_rekening, get_pv_per_tgl()) AS tunggakan_bunga,
       get_tunggakan_hari(k.no_rekening, get_pv_per_tgl()) AS hari_tunggakan,
       get_kolek_bi(k.no_rekening, get_pv_per_tgl()) AS kolek_bi,
       IF(k.tgl_restruktur IS NOT NULL AND k.tgl_restruktur <= get_pv_per_tgl(), k.restruktur_ke, 0) AS restruktur_ke
  FROM kredit k
 WHERE k.tgl_realisasi <= get_pv_per_tgl();

-- Run by the job runner after a collateral collection: removes the collateral rows marked
-- for deletion ("D") once they have been reported.
CREATE OR REPLACE PROCEDURE sp_delete_tavo_agunan()
    MODIFIES SQL DATA
BEGIN
    DELETE FROM tavo_agunan WHERE operasi_data = 'D';
END;
