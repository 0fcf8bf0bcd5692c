-- The reporting system's own tables in a bank's database: working tables, archive tables,
-- file headers, the backup log, the segment list, settings, logs and caption overrides.
-- Runs on an empty database and again on an installed one without losing rows.
--
-- Working tables hold exactly the report record's columns in record order, with no surrogate
-- key: the text import inserts by position and the archive copies rows by position.

-- Settings shared by every workstation; reading a missing id inserts it with its default.
CREATE TABLE IF NOT EXISTS parameter (
    `id` VARCHAR(100) NOT NULL,
    `value` TEXT NULL,
    PRIMARY KEY (`id`)
);

CREATE TABLE IF NOT EXISTS user_log (
    `log_id` BIGINT NOT NULL AUTO_INCREMENT,
    `user` VARCHAR(50) NULL,
    `kd_menu` VARCHAR(100) NULL,
    `waktu` DATETIME NULL,
    `ket` TEXT NULL,
    `AppVer` VARCHAR(20) NULL,
    PRIMARY KEY (`log_id`),
    KEY ix_user_log_user (`user`, `kd_menu`)
);

-- One row per statement that failed.
CREATE TABLE IF NOT EXISTS zeph_logbin (
    `logbin_id` BIGINT NOT NULL AUTO_INCREMENT,
    `waktu` VARCHAR(30) NULL,
    `source_bin` LONGTEXT NULL,
    `AppVer` VARCHAR(20) NULL,
    `error_msg` TEXT NULL,
    PRIMARY KEY (`logbin_id`)
);

-- Caption overrides per window; `loaded` "Y" applies the stored file when the window opens.
CREATE TABLE IF NOT EXISTS label_form (
    `nama_form` VARCHAR(100) NOT NULL,
    `file_label` LONGTEXT NULL,
    `user` VARCHAR(50) NULL,
    `waktu` DATETIME NULL,
    `loaded` CHAR(1) NOT NULL DEFAULT 'Y',
    PRIMARY KEY (`nama_form`)
);

-- Dates by key: the reporting period TGL_TAVO and the per-segment collection dates.
CREATE TABLE IF NOT EXISTS sistem (
    `jenis` VARCHAR(50) NOT NULL,
    `tanggal` DATE NULL,
    PRIMARY KEY (`jenis`)
);

-- The segment list that drives every per-segment loop, in `id` order.
CREATE TABLE IF NOT EXISTS tavo_ref_kode_form (
    `id` INT NOT NULL,
    `kode_form` CHAR(4) NOT NULL,
    `nama_form` VARCHAR(250) NULL,
    `nama_table` VARCHAR(250) NULL,
    PRIMARY KEY (`id`)
);

INSERT INTO tavo_ref_kode_form (`id`, `kode_form`, `nama_form`, `nama_table`) VALUES
    (1, 'D01', 'Debitur Perorangan', 'tavo_debitur_individu'),
    (2, 'D02', 'Debitur Badan Usaha', 'tavo_debitur_badan_usaha'),
    (3, 'F01', 'Data Kredit', 'tavo_kredit'),
    (4, 'F02', 'Data Kredit Join Account', 'tavo_kredit_join_account'),
    (5, 'F06', 'Fasilitas Lainnya', 'tavo_fasilitas_lainnya'),
    (6, 'A01', 'Agunan', 'tavo_agunan'),
    (7, 'P01', 'Penjamin', 'tavo_penjamin'),
    (8, 'M01', 'Pengurus / Pemilik', 'tavo_pengurus'),
    (9, 'K01', 'Laporan Keuangan Debitur', 'tavo_laporan_keuangan_debitur'),
    (10, 'S01', 'Summary Fasilitas', 'tavo_summary_fasilitas')
ON DUPLICATE KEY UPDATE `kode_form` = VALUES(`kode_form`), `nama_form` = VALUES(`nama_form`),
    `nama_table` = VALUES(`nama_table`);

-- One row per month or correction sent.
CREATE TABLE IF NOT EXISTS tavo_backup_log (
    `kode_arsip` VARCHAR(25) NOT NULL,
    `tgl_laporan` DATE NULL,
    `created_by` INT NULL,
    `last_created` DATETIME NULL,
    `last_updated` DATETIME NULL,
    PRIMARY KEY (`kode_arsip`),
    KEY ix_backup_log_tgl (`tgl_laporan`)
);

-- One row per report file written.
CREATE TABLE IF NOT EXISTS tavo_header (
    `flag_header` CHAR(1) NULL,
    `kode_jenis_ljk` VARCHAR(10) NULL,
    `kode_ljk` VARCHAR(10) NULL,
    `tahun` INT NULL,
    `bulan` INT NULL,
    `kode_segmen` VARCHAR(4) NULL,
    `jumlah_data` INT NULL,
    `jumlah_data_segmen` INT NULL,
    KEY ix_header_periode (`tahun`, `bulan`)
);

-- D01 individual debtors.
CREATE TABLE IF NOT EXISTS tavo_debitur_individu (
    `flag_detail` CHAR(1) NULL,
    `cif` VARCHAR(20) NOT NULL DEFAULT '',
    `jenis_identitas` CHAR(1) NULL,
    `nik_passport` VARCHAR(25) NULL,
    `nama` VARCHAR(150) NULL,
    `nama_lengkap` VARCHAR(150) NULL,
    `kode_status_gelar` CHAR(2) NULL,
    `jenis_kelamin` CHAR(1) NULL,
    `tempat_lahir` VARCHAR(50) NULL,
    `tanggal_lahir` DATE NULL,
    `npwp` CHAR(15) NULL,
    `alamat` VARCHAR(300) NULL,
    `kelurahan` VARCHAR(50) NULL,
    `kecamatan` VARCHAR(50) NULL,
    `kode_kab_kota` CHAR(4) NULL,
    `kode_pos` CHAR(5) NULL,
    `telepon` VARCHAR(15) NULL,
    `no_hp` VARCHAR(15) NULL,
    `alamat_email` VARCHAR(150) NULL,
    `kode_negara` CHAR(2) NULL,
    `kode_pekerjaan` CHAR(3) NULL,
    `tempat_bekerja` VARCHAR(100) NULL,
    `kode_bidang_usaha` CHAR(6) NULL,
    `alamat_perkerjaan` VARCHAR(150) NULL,
    `penghasilan_kotor` DECIMAL(20,2) NULL,
    `kode_sumber_penghasilan` CHAR(1) NULL,
    `jumlah_tanggungan` DOUBLE NULL,
    `kode_hub_ljk` CHAR(4) NULL,
    `kode_golongan_debitur` CHAR(11) NULL,
    `status_perkawinan` CHAR(1) NULL,
    `nik_passport_pasangan` VARCHAR(25) NULL,
    `nama_pasangan` VARCHAR(150) NULL,
    `tanggal_lahir_pasangan` DATE NULL,
    `perjanjian_pisah_harta` CHAR(1) NULL,
    `melanggar_bmpk` CHAR(1) NULL,
    `melampaui_bmpk` CHAR(1) NULL,
    `nama_gadis_ibu_kandung` VARCHAR(150) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_debitur_individu (`cif`)
);

-- D02 business debtors.
CREATE TABLE IF NOT EXISTS tavo_debitur_badan_usaha (
    `flag_detail` CHAR(1) NULL,
    `cif` VARCHAR(20) NOT NULL DEFAULT '',
    `no_identitas_badan_usaha` CHAR(15) NULL,
    `nama_badan_usaha` VARCHAR(150) NULL,
    `kode_jenis_badan_usaha` CHAR(4) NULL,
    `tempat_pendirian` VARCHAR(50) NULL,
    `no_akte_pendirian` VARCHAR(30) NULL,
    `tanggal_akte_pendirian` DATE NULL,
    `no_akte_perubahan_terakhir` VARCHAR(30) NULL,
    `tanggal_akte_perubahan_terakhir` DATE NULL,
    `telepon` VARCHAR(12) NULL,
    `telp_seluler` VARCHAR(15) NULL,
    `alamat_email` VARCHAR(150) NULL,
    `alamat` VARCHAR(300) NULL,
    `kelurahan` VARCHAR(50) NULL,
    `kecamatan` VARCHAR(50) NULL,
    `kode_sandi_dati2` CHAR(4) NULL,
    `kode_pos` CHAR(5) NULL,
    `kode_negara_domisili` CHAR(2) NULL,
    `kode_bidang_usaha` CHAR(6) NULL,
    `kode_hub_ljk` CHAR(4) NULL,
    `melanggar_bmpk` CHAR(1) NULL,
    `melampaui_bmpk` CHAR(1) NULL,
    `go_public` CHAR(1) NULL,
    `kode_golongan_debitur` CHAR(11) NULL,
    `peringkat_rating` VARCHAR(6) NULL,
    `lembaga_pemeringkat_rating` CHAR(3) NULL,
    `tanggal_pemeringkatan` DATE NULL,
    `nama_group_debitur` VARCHAR(150) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_debitur_badan_usaha (`cif`)
);

-- F01 credit facilities; `last_update` follows the record's 48 columns.
CREATE TABLE IF NOT EXISTS tavo_kredit (
    `flag_detail` CHAR(1) NULL,
    `no_rekening` VARCHAR(25) NOT NULL DEFAULT '',
    `cif` VARCHAR(20) NULL,
    `kode_sifat_kredit` CHAR(1) NULL,
    `kode_jenis_kredit` CHAR(4) NULL,
    `kode_skim` CHAR(3) NULL,
    `no_akad_awal` VARCHAR(50) NULL,
    `tanggal_akad_awal` DATE NULL,
    `no_akad_akhir` VARCHAR(50) NULL,
    `tanggal_akad_akhir` DATE NULL,
    `baru_perpanjangan` SMALLINT NULL,
    `tanggal_awal_kredit` DATE NULL,
    `tanggal_mulai` DATE NULL,
    `tanggal_jatuh_tempo` DATE NULL,
    `kode_kategori_debitur` CHAR(2) NULL,
    `kode_jenis_penggunaan` CHAR(1) NULL,
    `kode_orientasi_penggunaan` CHAR(1) NULL,
    `kode_sektor_ekonomi` CHAR(6) NULL,
    `kode_kab_kota` CHAR(4) NULL,
    `nilai_proyek` DECIMAL(20,2) NULL,
    `kode_valuta` CHAR(3) NULL,
    `prosentase_suku_bunga` DECIMAL(10,4) NULL,
    `jenis_suku_bunga` CHAR(1) NULL,
    `kredit_program_pemerintah` CHAR(3) NULL,
    `takeover_dari` CHAR(6) NULL,
    `sumber_dana` CHAR(6) NULL,
    `plafon_awal` DECIMAL(20,2) NULL,
    `plafon` DECIMAL(20,2) NULL,
    `realisasi_atau_pencairan_bulan_berjalan` DECIMAL(20,2) NULL,
    `denda` DECIMAL(20,2) NULL,
    `baki_debet` DECIMAL(20,2) NULL,
    `nilai_dalam_mata_uang_asal` DECIMAL(20,2) NULL,
    `kode_kolektibilitas` CHAR(1) NULL,
    -- What a row inserted with collectibility 5 gets: the collection leaves both out then.
    `tanggal_macet` DATE NULL DEFAULT '1900-01-01',
    `kode_sebab_macet` CHAR(2) NULL DEFAULT '99',
    `tunggakan_pokok` DECIMAL(20,2) NULL,
    `tunggakan_bunga` DECIMAL(20,2) NULL,
    -- Whole numbers kept as decimals: the export's rules for these columns apply to numbers.
    `jumlah_hari_tunggakan` DECIMAL(10,0) NULL,
    `frekuensi_tunggakan` DECIMAL(10,0) NULL,
    `frekuensi_restrukturisasi` DECIMAL(10,0) NULL,
    `tanggal_restrukturisasi_awal` DATE NULL,
    `tanggal_restrukturisasi_akhir` DATE NULL,
    `kode_cara_restrukturisasi_awal` CHAR(2) NULL,
    `kode_kondisi` CHAR(2) NULL,
    `tanggal_kondisi` DATE NULL,
    `keterangan` VARCHAR(300) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    `last_update` DATETIME NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
    UNIQUE KEY ux_kredit (`no_rekening`),
    KEY ix_kredit_cif (`cif`)
);

-- F02 joint-account facilities: one row per member of a joint account, laid out as F01 with the
-- member's sequence after the debtor.
CREATE TABLE IF NOT EXISTS tavo_kredit_join_account LIKE tavo_kredit;
ALTER TABLE tavo_kredit_join_account
    MODIFY `cif` VARCHAR(20) NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS `sequence_debitur_anggota` INT NULL AFTER `cif`,
    DROP COLUMN IF EXISTS `last_update`,
    DROP INDEX IF EXISTS ux_kredit,
    DROP INDEX IF EXISTS ix_kredit_cif,
    ADD UNIQUE KEY IF NOT EXISTS ux_kredit_join_account (`no_rekening`, `cif`);

-- F06 other facilities.
CREATE TABLE IF NOT EXISTS tavo_fasilitas_lainnya (
    `flag_detail` CHAR(1) NULL,
    `no_rekening` VARCHAR(25) NOT NULL DEFAULT '',
    `cif` VARCHAR(20) NULL,
    `kode_jenis_fasilitas_lainnya` CHAR(3) NULL,
    `sumber_dana` CHAR(6) NULL,
    `tanggal_mulai` DATE NULL,
    `tanggal_jatuh_tempo` DATE NULL,
    `prosentase_suku_bunga` DECIMAL(10,4) NULL,
    `kode_valuta` CHAR(3) NULL,
    `nominal` DECIMAL(20,2) NULL,
    `nilai_dalam_mata_uang_asal` DECIMAL(20,2) NULL,
    `kode_kolektibilitas` CHAR(1) NULL,
    `tanggal_macet` DATE NULL,
    `kode_sebab_macet` CHAR(2) NULL,
    `tunggakan` DECIMAL(20,2) NULL,
    `jumlah_hari_tunggakan` INT NULL,
    `kode_kondisi` CHAR(2) NULL,
    `tanggal_kondisi` DATE NULL,
    `keterangan` VARCHAR(300) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_fasilitas_lainnya (`no_rekening`)
);

-- A01 collateral: one row per collateral item and loan.
CREATE TABLE IF NOT EXISTS tavo_agunan (
    `flag_detail` CHAR(1) NULL,
    `kode_register_agunan` VARCHAR(50) NULL,
    `no_rekening` VARCHAR(25) NULL,
    `cif` VARCHAR(20) NULL,
    `kode_jenis_segment_fasilitas` CHAR(3) NULL,
    `kode_status_agunan` CHAR(1) NULL,
    `kode_jenis_agunan` CHAR(10) NULL,
    `peringkat_agunan` VARCHAR(6) NULL,
    `kode_lembaga_pemeringkat` CHAR(3) NULL,
    `kode_jenis_pengikatan` CHAR(3) NULL,
    `tanggal_pengikatan` DATE NULL,
    `nama_pemilik_agunan` VARCHAR(10000) NULL,
    `bukti_kepemilikan` VARCHAR(150) NULL,
    `alamat_agunan` VARCHAR(300) NULL,
    `kode_kab_kota` CHAR(4) NULL,
    `nilai_agunan` DECIMAL(20,2) NULL,
    `nilai_agunan_menurut_ljk` DECIMAL(20,2) NULL,
    `tanggal_penilaian_ljk` DATE NULL,
    `nilai_agunan_penilai_independen` DECIMAL(20,2) NULL,
    `nama_penilai_independen` VARCHAR(150) NULL,
    `tanggal_penilaian_independen` DATE NULL,
    `status_paripasu` CHAR(1) NULL,
    `prosentase_paripasu` DECIMAL(10,4) NULL,
    `status_kredit_join` CHAR(1) NULL,
    `diasuransikan` CHAR(1) NULL,
    `keterangan` VARCHAR(300) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_agunan (`kode_register_agunan`, `no_rekening`, `cif`),
    KEY ix_agunan_rekening (`no_rekening`)
);

-- P01 guarantors: one row per guarantor and loan.
CREATE TABLE IF NOT EXISTS tavo_penjamin (
    `flag_detail` CHAR(1) NULL,
    `no_identitas_penjamin` VARCHAR(16) NULL,
    `no_rekening` VARCHAR(25) NULL,
    `cif` VARCHAR(20) NULL,
    `kode_jenis_segment_fasilitas` CHAR(3) NULL,
    `jenis_identitas` CHAR(1) NULL,
    `nama_sesuai_identitas` VARCHAR(150) NULL,
    `nama_lengkap` VARCHAR(150) NULL,
    `kode_golongan_penjamin` CHAR(4) NULL,
    `alamat_penjamin` VARCHAR(300) NULL,
    `prosentase_penjamin` DECIMAL(10,4) NULL,
    `keterangan` VARCHAR(300) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_penjamin (`no_identitas_penjamin`, `no_rekening`, `cif`),
    KEY ix_penjamin_rekening (`no_rekening`)
);

-- M01 managers and owners of business debtors.
CREATE TABLE IF NOT EXISTS tavo_pengurus (
    `flag_detail` CHAR(1) NULL,
    `nomor_identitas` VARCHAR(16) NULL,
    `cif` VARCHAR(20) NULL,
    `jenis_identitas` CHAR(1) NULL,
    `nama_pengurus` VARCHAR(150) NULL,
    `jenis_kelamin` CHAR(1) NULL,
    `alamat` VARCHAR(300) NULL,
    `kelurahan` VARCHAR(50) NULL,
    `kecamatan` VARCHAR(50) NULL,
    `kode_sandi_kab` CHAR(4) NULL,
    `kode_sandi_jabatan` CHAR(2) NULL,
    `pangsa_kepemilikan` CHAR(5) NULL,
    `status_pengurus` CHAR(8) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_pengurus (`nomor_identitas`, `cif`),
    KEY ix_pengurus_cif (`cif`)
);

-- K01 debtor financial statements.
CREATE TABLE IF NOT EXISTS tavo_laporan_keuangan_debitur (
    `flag_detail` CHAR(1) NULL,
    `cif` CHAR(20) NULL,
    `posisi_laporan_keuangan_tahunan` CHAR(6) NULL,
    `aset` DECIMAL(20,2) NULL,
    `aset_lancar` DECIMAL(20,2) NULL,
    `kas_dan_setara_kas` DECIMAL(20,2) NULL,
    `piutang_usaha_lancar` DECIMAL(20,2) NULL,
    `investasi_lainnya_lancar` DECIMAL(20,2) NULL,
    `aset_lancar_lainya` DECIMAL(20,2) NULL,
    `aset_tidak_lancar` DECIMAL(20,2) NULL,
    `piutang_usaha_tidak_lancar` DECIMAL(20,2) NULL,
    `investasi_lainnya_tidak_lancar` DECIMAL(20,2) NULL,
    `aset_tidak_lancar_lainnya` DECIMAL(20,2) NULL,
    `liabilitas` DECIMAL(20,2) NULL,
    `liabilitas_jangka_pendek` DECIMAL(20,2) NULL,
    `pinjaman_jangka_pendek` DECIMAL(20,2) NULL,
    `utang_usaha_jangka_pendek` DECIMAL(20,2) NULL,
    `liabilitas_jangka_pendek_lainnya` DECIMAL(20,2) NULL,
    `liabilitas_jangka_panjang` DECIMAL(20,2) NULL,
    `pinjaman_jangka_panjang` DECIMAL(20,2) NULL,
    `utang_usaha_jangka_panjang` DECIMAL(20,2) NULL,
    `liabilitas_jangka_panjang_lainnya` DECIMAL(20,2) NULL,
    `ekuitas` DECIMAL(20,2) NULL,
    `pendapatan_usaha` DECIMAL(20,2) NULL,
    `beban_pokok_pendapatan` DECIMAL(20,2) NULL,
    `laba_rugi_bruto` DECIMAL(20,2) NULL,
    `pendapatan_lain_lain` DECIMAL(20,2) NULL,
    `beban_lain_lain` DECIMAL(20,2) NULL,
    `laba_rugi_sebelum_pajak` DECIMAL(20,2) NULL,
    `laba_rugi_periode_berjalan` DECIMAL(20,2) NULL,
    `kode_kantor_cabang` CHAR(3) NULL,
    `operasi_data` CHAR(1) NULL,
    UNIQUE KEY ux_laporan_keuangan (`cif`, `posisi_laporan_keuangan_tahunan`)
);

-- S01 facility summary of the initial report: collectibility and days in arrears for each
-- of the twelve months before the initial position.
CREATE TABLE IF NOT EXISTS tavo_summary_fasilitas (
    `flag_detail` CHAR(1) NULL,
    `no_rekening` VARCHAR(25) NOT NULL DEFAULT '',
    `cif` VARCHAR(20) NOT NULL DEFAULT '',
    `kode_jenis_segment_fasilitas` CHAR(3) NULL,
    `kode_kolektibilitas_1` CHAR(1) NULL,
    `jumlah_hari_tunggakan_1` INT NULL,
    `kode_kolektibilitas_2` CHAR(1) NULL,
    `jumlah_hari_tunggakan_2` INT NULL,
    `kode_kolektibilitas_3` CHAR(1) NULL,
    `jumlah_hari_tunggakan_3` INT NULL,
    `kode_kolektibilitas_4` CHAR(1) NULL,
    `jumlah_hari_tunggakan_4` INT NULL,
    `kode_kolektibilitas_5` CHAR(1) NULL,
    `jumlah_hari_tunggakan_5` INT NULL,
    `kode_kolektibilitas_6` CHAR(1) NULL,
    `jumlah_hari_tunggakan_6` INT NULL,
    `kode_kolektibilitas_7` CHAR(1) NULL,
    `jumlah_hari_tunggakan_7` INT NULL,
    `kode_kolektibilitas_8` CHAR(1) NULL,
    `jumlah_hari_tunggakan_8` INT NULL,
    `kode_kolektibilitas_9` CHAR(1) NULL,
    `jumlah_hari_tunggakan_9` INT NULL,
    `kode_kolektibilitas_10` CHAR(1) NULL,
    `jumlah_hari_tunggakan_10` INT NULL,
    `kode_kolektibilitas_11` CHAR(1) NULL,
    `jumlah_hari_tunggakan_11` INT NULL,
    `kode_kolektibilitas_12` CHAR(1) NULL,
    `jumlah_hari_tunggakan_12` INT NULL,
    UNIQUE KEY ux_summary_fasilitas (`no_rekening`, `cif`)
);

-- Archive tables: the report month, the correction number, then the working table's columns
-- one for one (rows are copied in by position). Built from the working tables themselves so
-- the two cannot drift apart.
CREATE TABLE IF NOT EXISTS tavo_d01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_d01_arsip (`cif`, `tgl_laporan`, `koreksi_ke`), KEY ix_d01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_debitur_individu LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_d02_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_d02_arsip (`cif`, `tgl_laporan`, `koreksi_ke`), KEY ix_d02_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_debitur_badan_usaha LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_f01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_f01_arsip (`no_rekening`, `tgl_laporan`, `koreksi_ke`), KEY ix_f01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_kredit LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_a01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_a01_arsip (`no_rekening`, `kode_register_agunan`, `tgl_laporan`),
    KEY ix_a01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_agunan LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_p01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_p01_arsip (`no_rekening`, `no_identitas_penjamin`, `tgl_laporan`),
    KEY ix_p01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_penjamin LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_m01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_m01_arsip (`cif`, `nomor_identitas`, `tgl_laporan`), KEY ix_m01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_pengurus LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_k01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_k01_arsip (`cif`, `tgl_laporan`, `koreksi_ke`), KEY ix_k01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_laporan_keuangan_debitur LIMIT 0;

CREATE TABLE IF NOT EXISTS tavo_s01_arsip (
    `tgl_laporan` DATE NOT NULL, `koreksi_ke` INT NOT NULL DEFAULT 0,
    KEY ix_s01_arsip (`no_rekening`, `tgl_laporan`, `koreksi_ke`), KEY ix_s01_arsip_tgl (`tgl_laporan`, `koreksi_ke`)
) SELECT * FROM tavo_summary_fasilitas LIMIT 0;
