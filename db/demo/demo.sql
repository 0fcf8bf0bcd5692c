-- The demo bank, generated in the server from @seed, @loans and @period (a month's last day),
-- which the caller sets first. Every value comes from a hash of the seed and the row's
-- number, so the same settings give the same rows; everything is set-based.
--
-- Demo users (password in brackets): admin (admin123) administrator; staf (staf123) ordinary
-- user; blokir (blokir123) blocked; kadaluarsa (kadaluarsa123) expired.

SET @period := LAST_DAY(@period);
SET @period_start := DATE_SUB(@period, INTERVAL DAY(@period) - 1 DAY);
SET @prev_period := LAST_DAY(DATE_SUB(@period_start, INTERVAL 1 MONTH));
-- The last daily closing: the core system has run a little into the next month.
SET @eod := DATE_ADD(@period, INTERVAL 15 DAY);

INSERT INTO setup (`setup_id`, `nama`, `alamat`, `kota`, `telp`, `fax`) VALUES
    (1, 'PT BPR SINAR DEMO SEJAHTERA', 'JL. RAYA PAJAJARAN NO. 17', 'BOGOR', '0251-8312345', '0251-8312346')
ON DUPLICATE KEY UPDATE `nama` = VALUES(`nama`);

INSERT INTO app_kode_kantor (`kode_kantor`, `kode_cabang`, `sandi_cabang`, `nama_kantor`, `nama_database`, `alamat`) VALUES
    ('00', '00', '001', 'KANTOR PUSAT BOGOR', DATABASE(), 'JL. RAYA PAJAJARAN NO. 17, BOGOR'),
    ('01', '01', '002', 'KANTOR CABANG CIBINONG', DATABASE(), 'JL. MAYOR OKING NO. 3, CIBINONG'),
    ('02', '02', '003', 'KANTOR CABANG SUKABUMI', DATABASE(), 'JL. AHMAD YANI NO. 88, SUKABUMI'),
    ('03', '01', '002', 'KANTOR KAS CITEUREUP', DATABASE(), 'JL. RAYA CITEUREUP NO. 21, CITEUREUP'),
    ('04', '00', '001', 'KANTOR KAS DRAMAGA', DATABASE(), 'JL. RAYA DRAMAGA NO. 5, BOGOR');

INSERT INTO `user` (`user`, `password`, `nama`, `level`, `kd_cabang`, `flg_block`, `tgl_expired`, `initial`,
                    `email`, `kode_perk_kas`, `kode_perk_kas_utama`) VALUES
    ('admin', MD5('admin123'), 'ADMINISTRATOR', '1', '00', 'N', DATE_ADD(@period, INTERVAL 5 YEAR), 'ADM',
     'admin@bprdemo.co.id', '1010101', '1010100'),
    ('staf', MD5('staf123'), 'STAF PELAPORAN', '2', '01', 'N', DATE_ADD(@period, INTERVAL 5 YEAR), 'STF',
     'staf@bprdemo.co.id', '1010102', '1010100'),
    ('blokir', MD5('blokir123'), 'PENGGUNA DIBLOKIR', '2', '01', 'Y', DATE_ADD(@period, INTERVAL 5 YEAR), 'BLK',
     'blokir@bprdemo.co.id', '1010103', '1010100'),
    ('kadaluarsa', MD5('kadaluarsa123'), 'PENGGUNA KADALUARSA', '2', '02', 'N', DATE_SUB(@period, INTERVAL 1 MONTH),
     'KDL', 'kadaluarsa@bprdemo.co.id', '1010104', '1010100');

INSERT INTO user_password (`user`, `password`, `tgl_expired`)
SELECT `user`, `password`, DATE_SUB(@period, INTERVAL 6 MONTH) FROM `user`
UNION ALL
SELECT `user`, `password`, LEAST(`tgl_expired`, DATE_ADD(@period, INTERVAL 1 YEAR)) FROM `user`;

-- National holidays of the years around the period.
INSERT IGNORE INTO hari_libur (`tgl`, `keterangan`)
SELECT MAKEDATE(YEAR(@period) + y.seq - 2, 1) + INTERVAL h.bulan - 1 MONTH + INTERVAL h.hari - 1 DAY, h.ket
  FROM seq_1_to_3 y
  JOIN (SELECT 1 AS bulan, 1 AS hari, 'Tahun Baru Masehi' AS ket
        UNION ALL SELECT 5, 1, 'Hari Buruh Internasional'
        UNION ALL SELECT 6, 1, 'Hari Lahir Pancasila'
        UNION ALL SELECT 8, 17, 'Hari Kemerdekaan Republik Indonesia'
        UNION ALL SELECT 12, 25, 'Hari Raya Natal') h;

INSERT INTO parameter (`id`, `value`) VALUES
    ('TAVO_KODE_JENIS_LJK', '0103'),
    ('TAVO_KODE_LJK', '718305'),
    ('TAVO_JUMLAH_REC_PERFILE', '100'),
    ('SYS_TRANSAKSI_SABTU', 'YA'),
    ('SYS_TRANSAKSI_MINGGU', 'TIDAK'),
    ('LOCK_SYSTEM', 'TIDAK'),
    ('CEK_LAST_VERSION_TAVO', 'YA'),
    ('LAST_VERSION_TAVO', '1.0.0.0')
ON DUPLICATE KEY UPDATE `value` = VALUES(`value`);

INSERT INTO parameter (`id`, `value`)
SELECT CONCAT('SYS_TANGGAL_TUTUP_TRANSAKSI', kode_kantor), DATE_FORMAT(@eod, '%d/%m/%Y')
  FROM app_kode_kantor WHERE kode_kantor = kode_cabang
UNION ALL
SELECT CONCAT('SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN', kode_kantor), DATE_FORMAT(@period, '%d/%m/%Y')
  FROM app_kode_kantor WHERE kode_kantor = kode_cabang
ON DUPLICATE KEY UPDATE `value` = VALUES(`value`);

INSERT INTO sistem (`jenis`, `tanggal`) VALUES
    ('TGL_TAVO', @period),
    ('TGL_MIGRASI', DATE_ADD(@period_start, INTERVAL 9 DAY))
ON DUPLICATE KEY UPDATE `tanggal` = VALUES(`tanggal`);

-- Working tables for the generation, in memory and dropped at the end. Every column h1.. is a
-- hash of the seed and the row's number; the choices below are these hashes taken modulo
-- something.
SET SESSION max_heap_table_size = 1024 * 1024 * 1024;
DROP TABLE IF EXISTS demo_nasabah, demo_pinjaman;

CREATE TABLE demo_nasabah (
    `c` INT NOT NULL,
    `nasabah_id` VARCHAR(20) NULL,
    `kode_kantor` CHAR(4) NULL,
    `bisnis` TINYINT NOT NULL DEFAULT 0,
    `nama` VARCHAR(150) NULL,
    `h1` BIGINT, `h2` BIGINT, `h3` BIGINT, `h4` BIGINT,
    `h5` BIGINT, `h6` BIGINT, `h7` BIGINT, `h8` BIGINT,
    PRIMARY KEY (`c`)
) ENGINE = MEMORY;

-- About one customer in seven holds two loans.
SET @customers := CEIL(@loans * 0.85);

INSERT INTO demo_nasabah (`c`, `h1`, `h2`, `h3`, `h4`, `h5`, `h6`, `h7`, `h8`)
SELECT seq,
       CRC32(CONCAT_WS(':', @seed, 'n', seq, 1)), CRC32(CONCAT_WS(':', @seed, 'n', seq, 2)),
       CRC32(CONCAT_WS(':', @seed, 'n', seq, 3)), CRC32(CONCAT_WS(':', @seed, 'n', seq, 4)),
       CRC32(CONCAT_WS(':', @seed, 'n', seq, 5)), CRC32(CONCAT_WS(':', @seed, 'n', seq, 6)),
       CRC32(CONCAT_WS(':', @seed, 'n', seq, 7)), CRC32(CONCAT_WS(':', @seed, 'n', seq, 8))
  FROM seq_1_to_10000000 WHERE seq <= @customers;

UPDATE demo_nasabah
   SET `kode_kantor` = ELT(1 + h1 % 5, '00', '01', '02', '03', '04'),
       `bisnis` = (c IN (2, 5) OR h2 % 100 < 12);

-- Some customers' numbers carry separators, as the core writes them: individuals a dot, some
-- businesses two dots and others a dash. The report files write them without; so do the
-- managers' and statements' rows.
UPDATE demo_nasabah
   SET `nasabah_id` = CASE
           WHEN NOT bisnis AND c % 4 = 3 THEN CONCAT(kode_kantor, '.', LPAD(c, 8, '0'))
           WHEN bisnis AND c % 4 = 2 THEN CONCAT(kode_kantor, '.', LEFT(LPAD(c, 8, '0'), 2), '.', SUBSTRING(LPAD(c, 8, '0'), 3))
           WHEN bisnis AND c % 4 = 0 THEN CONCAT(kode_kantor, '-', LPAD(c, 8, '0'))
           ELSE CONCAT(kode_kantor, LPAD(c, 8, '0')) END,
       `nama` = IF(bisnis,
           CONCAT(ELT(1 + h3 % 4, 'PT', 'CV', 'UD', 'KOPERASI'), ' ',
                  ELT(1 + h4 % 10, 'MAJU JAYA', 'SUMBER REJEKI', 'KARYA MANDIRI', 'SINAR ABADI', 'MITRA TANI',
                      'BERKAH SENTOSA', 'CAHAYA BARU', 'TUNAS HARAPAN', 'SEJAHTERA BERSAMA', 'MEKAR SARI'), ' ',
                  ELT(1 + h5 % 8, 'BOGOR', 'SUKABUMI', 'CIBINONG', 'NUSANTARA', 'PERKASA', 'UTAMA', 'MAKMUR', 'ABADI')),
           CONCAT(ELT(1 + h3 % 30, 'BUDI', 'SITI', 'AGUS', 'DEWI', 'HENDRA', 'RINA', 'ASEP', 'NENG', 'DEDI', 'YANTI',
                      'UJANG', 'IIS', 'TATANG', 'EUIS', 'WAHYU', 'SRI', 'JOKO', 'LILIS', 'RUDI', 'NUR', 'IWAN',
                      'ENDANG', 'DADANG', 'YULI', 'ANDI', 'RATNA', 'AHMAD', 'FITRI', 'EKO', 'TUTI'), ' ',
                  ELT(1 + h4 % 20, 'SETIAWAN', 'RAHAYU', 'SUPRIATNA', 'KURNIAWAN', 'HIDAYAT', 'LESTARI', 'SAPUTRA',
                      'WULANDARI', 'NUGRAHA', 'PERMANA', 'SUHENDAR', 'MAULANA', 'SURYADI', 'HERMAWAN', 'KUSNADI',
                      'FIRMANSYAH', 'SUMARNA', 'RAMDANI', 'GUNAWAN', 'PRATAMA')));

-- Loan states. The first eighteen loans take one state each, so that even a small bank holds
-- every state; the others are drawn with the weights below.
--   1 current                  7 written off after the period   13 type 500, outstanding
--   2 1-3 instalments behind   8 foreclosed                     14 type 500, principal repaid
--   3 4-9 instalments behind   9 foreclosed after the period       this month before maturity
--   4 paid off this month     10 migrated (paid off on         15 not verified
--   5 paid off earlier            TGL_MIGRASI)                  16 disbursed this month
--   6 written off             11 restructured                  17 disbursed after the period
--                             12 type 300 (bullet), outstanding 18 past maturity, behind
CREATE TABLE demo_pinjaman (
    `i` INT NOT NULL,
    `c` INT NOT NULL,
    `no_rekening` VARCHAR(25) NULL,
    `kode_kantor` CHAR(4) NULL,
    `bisnis` TINYINT NOT NULL DEFAULT 0,
    `state` TINYINT NOT NULL,
    `type_kredit` VARCHAR(3) NOT NULL DEFAULT '100',
    `n_angs` INT NOT NULL DEFAULT 12,
    `e_due` INT NOT NULL DEFAULT 0,
    `p_paid` INT NOT NULL DEFAULT 0,
    `realisasi` DATE NULL,
    `pinjaman` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `rate` DECIMAL(10,4) NOT NULL DEFAULT 0,
    `bunga_angs` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `tgl_peristiwa` DATE NULL,
    -- what the events below come to, so that the transactions and the loan master agree
    `pokok_angs` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `pokok_bayar` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `sisa` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `tgl_bayar_pokok` DATE NULL,
    `n_denda` INT NOT NULL DEFAULT 0,
    `denda_angs` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `pulih` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `jual` DECIMAL(20,2) NOT NULL DEFAULT 0,
    `h1` BIGINT, `h2` BIGINT, `h3` BIGINT, `h4` BIGINT,
    `h5` BIGINT, `h6` BIGINT, `h7` BIGINT, `h8` BIGINT,
    PRIMARY KEY (`i`),
    KEY ix_demo_pinjaman_rekening (`no_rekening`) USING BTREE
) ENGINE = MEMORY;

INSERT INTO demo_pinjaman (`i`, `c`, `state`, `h1`, `h2`, `h3`, `h4`, `h5`, `h6`, `h7`, `h8`)
SELECT seq,
       IF(seq <= @customers, seq, 1 + CRC32(CONCAT_WS(':', @seed, 'c', seq)) % @customers),
       IF(seq <= 18, seq,
          ELT(1 + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 450)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 600)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 670)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 720)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 800)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 820)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 830)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 840)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 845)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 855)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 885)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 915)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 945)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 955)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 965)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 985)
                + (CRC32(CONCAT_WS(':', @seed, 's', seq)) % 1000 >= 990),
              1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18)),
       CRC32(CONCAT_WS(':', @seed, 'p', seq, 1)), CRC32(CONCAT_WS(':', @seed, 'p', seq, 2)),
       CRC32(CONCAT_WS(':', @seed, 'p', seq, 3)), CRC32(CONCAT_WS(':', @seed, 'p', seq, 4)),
       CRC32(CONCAT_WS(':', @seed, 'p', seq, 5)), CRC32(CONCAT_WS(':', @seed, 'p', seq, 6)),
       CRC32(CONCAT_WS(':', @seed, 'p', seq, 7)), CRC32(CONCAT_WS(':', @seed, 'p', seq, 8))
  FROM seq_1_to_10000000 WHERE seq <= @loans;

UPDATE demo_pinjaman p JOIN demo_nasabah n ON n.c = p.c
   SET p.kode_kantor = n.kode_kantor,
       p.bisnis = n.bisnis,
       p.no_rekening = CONCAT(n.kode_kantor, '.', ELT(1 + n.bisnis, '30', '31'), '.', LPAD(p.i, 7, '0'));

-- Term, instalments due by the period (e_due) and instalments paid (p_paid).
UPDATE demo_pinjaman
   SET `type_kredit` = CASE WHEN state = 12 THEN '300' WHEN state IN (13, 14) THEN '500' ELSE '100' END,
       `n_angs` = CASE
           WHEN state IN (12, 13, 14) THEN ELT(1 + h1 % 3, 6, 12, 24)
           WHEN state = 3 THEN ELT(1 + h1 % 3, 24, 36, 48)
           WHEN state IN (2, 6, 7, 8, 9, 10, 11) THEN ELT(1 + h1 % 4, 12, 18, 24, 36)
           ELSE ELT(1 + h1 % 6, 6, 12, 18, 24, 36, 48) END;

UPDATE demo_pinjaman
   SET `e_due` = CASE
           WHEN state IN (1, 12, 13, 14, 15) THEN 1 + h2 % (n_angs - 1)
           WHEN state = 2 THEN 3 + h2 % (n_angs - 3)
           WHEN state = 3 THEN 10 + h2 % (n_angs - 10)
           WHEN state = 4 THEN n_angs
           WHEN state = 5 THEN n_angs + 1 + h2 % 12
           WHEN state IN (6, 7) THEN 9 + h2 % (n_angs - 8)
           WHEN state IN (8, 9) THEN 6 + h2 % (n_angs - 5)
           WHEN state = 10 THEN 2 + h2 % (n_angs - 3)
           WHEN state = 11 THEN 4 + h2 % (n_angs - 4)
           WHEN state = 18 THEN n_angs + 1 + h2 % 6
           ELSE 0 END;

UPDATE demo_pinjaman
   SET `p_paid` = CASE
           WHEN state = 2 THEN e_due - 1 - h3 % 3
           WHEN state = 3 THEN e_due - 4 - h3 % 6
           WHEN state IN (4, 5) THEN n_angs
           WHEN state IN (6, 7) THEN e_due - 8 - h3 % 2
           WHEN state IN (8, 9) THEN e_due - 4 - h3 % 2
           WHEN state = 10 THEN e_due - 1
           WHEN state = 18 THEN n_angs - 1 - h3 % 2
           WHEN state IN (16, 17) THEN 0
           ELSE e_due END;

-- Disbursed on day 1..28 of the month e_due months before the period's, so that exactly e_due
-- instalments (on that day of each month) fall due by the period's end.
UPDATE demo_pinjaman
   SET `realisasi` = CASE
           WHEN state = 16 THEN DATE_ADD(@period_start, INTERVAL h4 % DAY(@period) DAY)
           WHEN state = 17 THEN DATE_ADD(@period, INTERVAL 3 DAY)
           ELSE DATE_ADD(DATE_SUB(@period_start, INTERVAL e_due MONTH), INTERVAL h4 % 28 DAY) END,
       `pinjaman` = IF(bisnis, 50 + h5 % 451, 5 + h5 % 96) * 1000000,
       `rate` = ELT(1 + h6 % 6, 12, 14.5, 16, 18, 21, 24);

UPDATE demo_pinjaman
   SET `bunga_angs` = kre_bunga_angsuran(pinjaman, rate),
       `tgl_peristiwa` = CASE
           -- written off or foreclosed some months after the first missed instalment
           WHEN state = 6 THEN DATE_ADD(realisasi, INTERVAL p_paid + 6 MONTH)
           WHEN state = 8 THEN DATE_ADD(realisasi, INTERVAL p_paid + 3 MONTH)
           WHEN state IN (7, 9) THEN DATE_ADD(@period, INTERVAL 1 + h7 % 15 DAY)
           WHEN state = 10 THEN DATE_ADD(@period_start, INTERVAL 9 DAY)
           WHEN state = 14 THEN DATE_ADD(@period_start, INTERVAL h7 % DAY(@period) DAY)
           ELSE NULL END;

UPDATE demo_pinjaman
   SET `pokok_angs` = ROUND(pinjaman / n_angs, 0),
       `pokok_bayar` = kre_pokok_jatuh(type_kredit, pinjaman, n_angs, p_paid),
       `sisa` = pinjaman - kre_pokok_jatuh(type_kredit, pinjaman, n_angs, p_paid),
       `n_denda` = IF(state IN (2, 3, 6, 7, 8, 9, 18), GREATEST(LEAST(e_due, n_angs) - p_paid, 0), 0),
       `denda_angs` = ROUND((pinjaman / n_angs + bunga_angs) * 0.01, -2);

UPDATE demo_pinjaman
   SET `pulih` = IF(state = 6 AND h5 % 2 = 0 AND DATE_ADD(tgl_peristiwa, INTERVAL 1 MONTH) <= @period, ROUND(sisa * 0.25, -3), 0),
       `jual` = IF(state = 8 AND h5 % 3 = 0 AND DATE_ADD(tgl_peristiwa, INTERVAL 1 MONTH) <= @period, ROUND(sisa * 0.4, -3), 0),
       `tgl_bayar_pokok` = CASE
           WHEN state IN (10, 14) THEN tgl_peristiwa
           WHEN p_paid = 0 OR (type_kredit IN ('300', '500') AND p_paid < n_angs) THEN NULL
           ELSE LEAST(DATE_ADD(DATE_ADD(realisasi, INTERVAL p_paid MONTH), INTERVAL IF((h8 + p_paid) % 5 = 0, 3, 0) DAY), @period) END;

-- Customers: individuals and businesses with the codes the report needs, some of them blank
-- or written with separators so that the collections' defaults and cleaning have work to do.
INSERT INTO nasabah (`nasabah_id`, `jenis_debitur`, `nama_nasabah`, `nama_nasabah_sid`, `jenis_id`, `no_id`, `npwp`,
    `jenis_kelamin`, `tempat_lahir`, `tgl_lahir`, `alamat`, `alamat2`, `desa`, `kecamatan`, `kota_kab`, `kodepos`,
    `kode_area`, `telpon`, `hp`, `email`, `kode_gelar`, `status_gelar`, `kode_pekerjaan`, `tempat_bekerja`,
    `kode_bidang_usaha`, `penghasilan_utama`, `kode_sumber_penghasilan`, `jumlah_tanggungan`, `kode_hub_ljk`,
    `kode_gol_debitur`, `kode_negara`, `status_marital`, `no_identitas_suami_atau_istri`, `nama_suami_atau_istri`,
    `tgl_lahir_suami_atau_istri`, `janji_pisah_harta`, `langgar_bmpk`, `lampaui_bmpk`, `nama_ibu_kandung`,
    `tempat_badan_usaha`, `no_akte_awal`, `tgl_akte_awal`, `no_akte_perubahan_terakhir`, `tgl_akte_perubahan_terakhir`,
    `go_public`, `rating_debitur`, `lembaga_rating`, `tgl_pemeringkat`, `group_debitur`, `kode_kantor`, `tgl_register`)
SELECT n.nasabah_id, IF(n.bisnis, '1', '0'), n.nama,
       IF(n.bisnis OR n.h6 % 2 = 0, '', CONCAT(n.nama, ELT(1 + n.h7 % 3, ', S.E.', ', S.Pd.', ', A.Md.'))),
       IF(n.bisnis, '', ELT(1 + n.h1 % 20, '', '2', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1')),
       IF(n.bisnis, '',
          IF(n.h2 % 10 = 0,
             CONCAT('32.01.', LPAD(n.h3 % 1000000, 6, '0'), '-', LPAD(n.h4 % 10000, 4, '0')),
             CONCAT('3201', LPAD(n.h3 % 1000000, 6, '0'), LPAD(n.h4 % 1000000, 6, '0')))),
       CASE WHEN n.h5 % 10 = 0 THEN '12.345.678.9.123.456'
            WHEN n.bisnis OR n.h5 % 10 < 6 THEN
                CONCAT(LPAD(n.h6 % 100, 2, '0'), '.', LPAD(n.h7 % 1000, 3, '0'), '.', LPAD(n.h8 % 1000, 3, '0'), '.',
                       n.h1 % 10, '-', LPAD(n.h2 % 1000, 3, '0'), '.000')
            ELSE '' END,
       IF(n.bisnis, '', ELT(1 + n.h6 % 20, 'l', '', 'L', 'P', 'L', 'P', 'L', 'P', 'L', 'P', 'L', 'P', 'L', 'P', 'L', 'P',
                            'L', 'P', 'L', 'P')),
       IF(n.bisnis, '', ELT(1 + n.h7 % 8, 'BOGOR', 'SUKABUMI', 'CIANJUR', 'BANDUNG', 'GARUT', 'JAKARTA', 'BEKASI', 'DEPOK')),
       IF(n.bisnis, NULL, DATE_ADD('1960-01-01', INTERVAL n.h8 % 14600 DAY)),
       CONCAT('JL. ', ELT(1 + n.h1 % 10, 'RAYA PAJAJARAN', 'SUDIRMAN', 'AHMAD YANI', 'SILIWANGI', 'PEMUDA', 'MERDEKA',
                          'CEMPAKA', 'MELATI', 'KENANGA', 'MAWAR'), ' NO. ', 1 + n.h2 % 150),
       CONCAT(' RT ', LPAD(1 + n.h3 % 12, 3, '0'), '/RW ', LPAD(1 + n.h4 % 9, 3, '0')),
       ELT(1 + n.h5 % 10, 'CIBADAK', 'CIPAKU', 'SUKAMAJU', 'SUKASARI', 'MEKARSARI', 'CIBEUREUM', 'TEGALLEGA', 'BABAKAN',
           'CILENDEK', 'KEDUNG BADAK'),
       ELT(1 + n.h6 % 10, 'BOGOR TENGAH', 'BOGOR BARAT', 'CIBINONG', 'CITEUREUP', 'DRAMAGA', 'CIAWI', 'SUKARAJA', 'CISAAT',
           'CIBADAK', 'PARUNG'),
       ELT(1 + n.h7 % 8, '0102', '0103', '0192', '0193', '0195', '0196', '0391', '0105'),
       CONCAT('16', LPAD(n.h8 % 1000, 3, '0')),
       '0251', LPAD(8300000 + n.h1 % 99999, 7, '0'), CONCAT('08', LPAD(n.h2 % 10000000000, 10, '0')),
       IF(n.h3 % 10 < 6, CONCAT(LOWER(REPLACE(n.nama, ' ', '.')), '@mail.co.id'), ''),
       IF(n.bisnis, '', ELT(1 + n.h4 % 4, '00', '04', '05', '99')),
       IF(n.bisnis, ELT(1 + n.h3 % 4, '18', '02', '21', '08'), ''),
       IF(n.bisnis, '', ELT(1 + n.h5 % 8, '001', '005', '009', '011', '013', '015', '008', '002')),
       IF(n.bisnis OR n.h6 % 4 = 0, '', ELT(1 + n.h7 % 4, 'PT SUMBER MAKMUR', 'PEMDA KAB. BOGOR', 'TOKO SEJAHTERA', 'RS PMI BOGOR')),
       CASE WHEN n.bisnis THEN ELT(1 + n.h8 % 6, '047190', '047110', '011010', '001110', '041000', '056100')
            WHEN n.h8 % 10 = 0 THEN ''
            ELSE ELT(1 + n.h8 % 4, '009000', '009100', '009200', '047190') END,
       IF(n.bisnis, 0, (3 + n.h1 % 48) * 1000000),
       IF(n.bisnis, '', ELT(1 + n.h2 % 3, '1', '2', '3')),
       IF(n.bisnis, 0, n.h3 % 5),
       ELT(1 + n.h4 % 20, '', '', '', '0210', '9900', '9900', '9900', '9900', '9900', '9900', '9900', '9900', '9900',
           '9900', '9900', '9900', '9900', '9900', '9900', '9900'),
       IF(n.bisnis, 'S23', ELT(1 + n.h5 % 10, '', '', 'S14', '9000', '9000', '9000', '9000', '9000', '9000', '9000')),
       'ID',
       IF(n.bisnis, '', ELT(1 + n.h6 % 20, '', '', 'Janda', 'Duda', 'menikah', 'Single', 'Single', 'Single', 'Single',
                            'Single', 'Menikah', 'Menikah', 'Menikah', 'Menikah', 'Menikah', 'Menikah', 'Menikah',
                            'Menikah', 'Menikah', 'Menikah')),
       IF(n.bisnis OR n.h6 % 20 < 10, '', CONCAT('3201-', LPAD(n.h7 % 1000000, 6, '0'), '.', LPAD(n.h8 % 1000000, 6, '0'))),
       IF(n.bisnis OR n.h6 % 20 < 10, '', ELT(1 + n.h7 % 6, 'ANI SUMARNI', 'DODI SUPARDI', 'LINA MARLINA', 'ADE SUTISNA',
                                               'ELIS NURHAYATI', 'ASEP SAEPULOH')),
       IF(n.bisnis OR n.h6 % 20 < 11, NULL, DATE_ADD('1965-01-01', INTERVAL n.h8 % 12000 DAY)),
       IF(n.h1 % 4 = 0, '', 'T'), IF(n.h2 % 4 = 0, '', 'T'), IF(n.h3 % 4 = 0, '', 'T'),
       IF(n.bisnis, '', ELT(1 + n.h4 % 6, 'SITI AMINAH', 'ENOK', 'OMAH', 'KOKOM', 'NENGSIH', 'IMAS')),
       IF(n.bisnis, ELT(1 + n.h1 % 3, 'BOGOR', 'SUKABUMI', 'JAKARTA'), ''),
       IF(n.bisnis, CONCAT('AKTA NO. ', 1 + n.h2 % 99), ''),
       IF(n.bisnis, DATE_ADD('2000-01-01', INTERVAL n.h3 % 6000 DAY), NULL),
       IF(n.bisnis AND n.h4 % 2 = 0, CONCAT('AKTA PERUBAHAN NO. ', 1 + n.h5 % 50), ''),
       IF(n.bisnis AND n.h4 % 2 = 0, DATE_ADD('2016-01-01', INTERVAL n.h6 % 2500 DAY), NULL),
       IF(n.bisnis, ELT(1 + n.h7 % 10, 'Y', '', 'T', 'T', 'T', 'T', 'T', 'T', 'T', 'T'), ''),
       IF(n.bisnis AND n.h8 % 5 = 0, ELT(1 + n.h1 % 3, 'idA', 'idBBB+', 'idA-'), ''),
       IF(n.bisnis AND n.h8 % 5 = 0, '13', ''),
       IF(n.bisnis AND n.h8 % 5 = 0, DATE_SUB(@period, INTERVAL n.h2 % 300 DAY), NULL),
       IF(n.bisnis, ELT(1 + n.h3 % 5, '0000', '0001', '0002', '0003', '0004'), ''),
       n.kode_kantor, DATE_SUB(@period, INTERVAL 400 + n.h4 % 3000 DAY)
  FROM demo_nasabah n;

-- Identity documents besides the identity card: passports (2) and other documents (3), and
-- identity numbers as long as the core's column allows (30 characters), some of them written
-- with blanks and a dash. The first three individuals take one kind each, so that even a
-- small bank holds every kind.
UPDATE nasabah v
  JOIN (SELECT nasabah_id, h2, h3, h4, h5, h7, ROW_NUMBER() OVER (ORDER BY c) AS r
          FROM demo_nasabah WHERE NOT bisnis) n ON n.nasabah_id = v.nasabah_id
   SET v.jenis_id = IF(n.r <= 3, ELT(n.r, '2', '3', '1'), ELT(1 + n.h2 % 3, '2', '3', '1'))
 WHERE n.r <= 3 OR n.h7 % 9 = 4;
UPDATE nasabah v
  JOIN (SELECT nasabah_id, h2, h3, h4, h5, h7, ROW_NUMBER() OVER (ORDER BY c) AS r
          FROM demo_nasabah WHERE NOT bisnis) n ON n.nasabah_id = v.nasabah_id
   SET v.no_id = IF(v.jenis_id = '1',
                    CONCAT('32 01 ', LPAD(n.h3 % 1000000, 6, '0'), ' ', LPAD(n.h4 % 1000000, 6, '0'), ' - ',
                           LPAD(n.h5 % 100000000, 8, '0')),
                    CONCAT(IF(v.jenis_id = '2', 'A', 'KITAS-'), LPAD(n.h3, IF(v.jenis_id = '2', 29, 24), '0')))
 WHERE n.r <= 3 OR n.h7 % 9 = 4;

-- Addresses of most individuals; the others are reported from the customer row alone.
INSERT INTO nasabah_alamat (`nasabah_id`, `ktp_alamat`, `ktp_rt`, `ktp_rw`, `ktp_desa`, `ktp_kecamatan`, `ktp_kota_kab`,
    `ktp_propinsi`, `ktp_telpon`, `ktp_hp`, `ktp_fax`, `ktp_kodepos`, `surat_alamat`, `surat_kota_kab`,
    `kerja_alamat`, `kerja_kota_kab`, `lain_alamat`, `lain_kode_pos`)
SELECT n.nasabah_id,
       CONCAT('KP. ', ELT(1 + n.h2 % 6, 'SUKAMANAH', 'CIPARIGI', 'BOJONG', 'LEUWILIANG', 'MUARA', 'PASIR MUNCANG'),
              ' NO. ', 1 + n.h3 % 80),
       LPAD(1 + n.h3 % 12, 3, '0'), LPAD(1 + n.h4 % 9, 3, '0'),
       IF(n.h5 % 25 = 0, 'DESA SUKAMAKMUR KECAMATAN TAMANSARI KABUPATEN BOGOR JAWA BARAT',
          ELT(1 + n.h5 % 5, 'SUKAMANAH', 'CIPARIGI', 'BOJONG', 'LEUWILIANG', 'MUARA')),
       IF(n.h6 % 10 = 0, '', ELT(1 + n.h6 % 5, 'TAMANSARI', 'CIJERUK', 'CIGOMBONG', 'LEUWILIANG', 'CARINGIN')),
       ELT(1 + n.h7 % 4, '0102', '0103', '0192', '0193'), 'JAWA BARAT',
       IF(n.h8 % 3 = 0, '', CONCAT('0251-', LPAD(8600000 + n.h1 % 99999, 7, '0'))),
       IF(n.h8 % 4 = 0, '', CONCAT('0812-', LPAD(n.h2 % 100000000, 8, '0'))),
       '', CONCAT('16', LPAD(n.h3 % 1000, 3, '0')),
       '', '', IF(n.h4 % 3 = 0, '', CONCAT('JL. INDUSTRI NO. ', 1 + n.h5 % 40)), '0102', '', ''
  FROM demo_nasabah n
 WHERE NOT n.bisnis AND n.h1 % 5 <> 0;

-- Managers and owners of every business customer.
INSERT INTO nasabah_pengurus_pemilik (`nasabah_id`, `nomor_identitas`, `jenis_identitas`, `nama_pengurus`, `jenis_kelamin`,
    `alamat`, `kelurahan`, `kecamatan`, `kode_sandi_kab`, `kode_sandi_prov`, `kode_sandi_jabatan`, `pangsa_kepemilikan`,
    `status_pengurus`, `kode_kantor`, `telpon`, `hp`, `email`, `kode_pos`)
SELECT n.nasabah_id,
       IF((n.h1 + s.seq) % 6 = 0, CONCAT('3271.', LPAD((n.h2 + s.seq) % 1000000, 6, '0'), '.', LPAD(n.c % 100000, 6, '0')),
          CONCAT('3271', LPAD((n.h2 + s.seq) % 1000000, 6, '0'), LPAD(n.c % 1000000, 6, '0'))),
       '1',
       CONCAT(ELT(1 + (n.h3 + s.seq) % 8, 'H. ', '', '', 'HJ. ', '', '', 'IR. ', ''),
              ELT(1 + (n.h4 + s.seq) % 10, 'SUTRISNO', 'HARTONO', 'SUSANTI', 'BAMBANG', 'MULYADI', 'KARTIKA', 'SUHARTO',
                  'MARYAM', 'ROHMAT', 'YUSUF')),
       ELT(1 + (n.h4 + s.seq) % 2, 'L', 'P'),
       CONCAT('JL. ', ELT(1 + (n.h5 + s.seq) % 4, 'PANDU RAYA', 'DEPOK', 'VILA DUTA', 'BANGBARUNG'), ' NO. ', s.seq + n.h6 % 30),
       ELT(1 + n.h5 % 4, 'TEGAL GUNDIL', 'BANTARJATI', 'BARANANGSIANG', 'KATULAMPA'),
       ELT(1 + n.h6 % 2, 'BOGOR UTARA', 'BOGOR TIMUR'), '0192', '32',
       ELT(s.seq, '01', '03', '52'), ELT(s.seq, '60', '40', '0'), IF((n.h7 + s.seq) % 9 = 0, '2', '1'),
       n.kode_kantor, '', CONCAT('0811', LPAD((n.h8 + s.seq) % 10000000, 7, '0')), '', '16152'
  FROM demo_nasabah n
  JOIN seq_1_to_3 s ON s.seq <= 1 + n.h1 % 3
 WHERE n.bisnis;

-- Financial statements of business customers: last year's, sometimes an older one before it
-- and sometimes a position never filled in (0).
INSERT INTO nasabah_laporan_keuangan (`nasabah_id`, `posisi_laporan_keuangan_tahunan`, `aset`, `aset_lancar`,
    `kas_dan_setara_kas`, `piutang_usaha_lancar`, `investasi_lainnya_lancar`, `aset_lancar_lainya`, `aset_tidak_lancar`,
    `piutang_usaha_tidak_lancar`, `investasi_lainnya_tidak_lancar`, `aset_tidak_lancar_lainnya`, `liabilitas`,
    `liabilitas_jangka_pendek`, `pinjaman_jangka_pendek`, `utang_usaha_jangka_pendek`, `liabilitas_jangka_pendek_lainnya`,
    `liabilitas_jangka_panjang`, `pinjaman_jangka_panjang`, `utang_usaha_jangka_panjang`,
    `liabilitas_jangka_panjang_lainnya`, `ekuitas`, `pendapatan_usaha`, `beban_pokok_pendapatan`, `laba_rugi_bruto`,
    `pendapatan_lain_lain`, `beban_lain_lain`, `laba_rugi_sebelum_pajak`, `laba_rugi_periode_berjalan`, `kode_kantor`)
SELECT f.nasabah_id, f.posisi,
       f.al + f.atl, f.al, f.al * 0.2, f.al * 0.5, 0, f.al * 0.3, f.atl, 0, f.atl * 0.1, f.atl * 0.9,
       f.lp + f.lj, f.lp, f.lp * 0.6, f.lp * 0.3, f.lp * 0.1, f.lj, f.lj * 0.8, 0, f.lj * 0.2,
       f.al + f.atl - f.lp - f.lj, f.omzet, f.omzet * 0.7, f.omzet * 0.3, f.omzet * 0.01, f.omzet * 0.05,
       f.omzet * 0.26, f.omzet * 0.195, f.kode_kantor
  FROM (SELECT n.nasabah_id, n.kode_kantor,
               IF(s.seq = 1 AND n.h2 % 10 = 0, '0', CONCAT(YEAR(@period) - s.seq, '12')) AS posisi,
               CAST((100 + (n.h3 + s.seq) % 900) * 1000000 AS SIGNED) AS al, CAST((200 + (n.h4 + s.seq) % 1800) * 1000000 AS SIGNED) AS atl,
               CAST((50 + (n.h5 + s.seq) % 400) * 1000000 AS SIGNED) AS lp, CAST((50 + (n.h6 + s.seq) % 600) * 1000000 AS SIGNED) AS lj,
               CAST((500 + (n.h7 + s.seq) % 4500) * 1000000 AS SIGNED) AS omzet
          FROM demo_nasabah n
          JOIN seq_1_to_2 s ON s.seq <= 1 + (n.h1 % 4 = 0)
         WHERE n.bisnis) f;

-- The loans.
INSERT INTO kredit (`no_rekening`, `nasabah_id`, `kode_kantor`, `kode_produk`, `type_kredit`, `tgl_realisasi`,
    `tgl_jatuh_tempo`, `jml_pinjaman`, `jml_angsuran`, `suku_bunga_per_tahun`, `bi_jenis_penggunaan`, `provisi`,
    `adm_lainnya`, `verifikasi`, `restruktur_ke`, `tgl_restruktur`)
SELECT p.no_rekening, n.nasabah_id, p.kode_kantor,
       CASE p.type_kredit WHEN '300' THEN 'KMUSIM' WHEN '500' THEN 'KRK' ELSE IF(p.bisnis, 'KMK', 'KUM') END,
       p.type_kredit, p.realisasi, DATE_ADD(p.realisasi, INTERVAL p.n_angs MONTH), p.pinjaman, p.n_angs, p.rate,
       IF(p.bisnis, ELT(1 + p.h7 % 3, '1', '2', '1'), ELT(1 + p.h7 % 4, '3', '3', '1', '')),
       ROUND(p.pinjaman * 0.01, -2), ROUND(p.pinjaman * 0.005, -2),
       IF(p.state = 15, '0', '1'),
       IF(p.state = 11, 1 + p.h8 % 2, 0),
       IF(p.state = 11, DATE_ADD(p.realisasi, INTERVAL 2 MONTH), NULL)
  FROM demo_pinjaman p JOIN demo_nasabah n ON n.c = p.c;

-- Disbursements.
INSERT INTO kretrans (`no_rekening`, `tgl_trans`, `kode_trans`, `my_kode_trans`, `angsuran_ke`, `pokok`, `bunga`, `denda`,
                      `keterangan`, `kode_kantor`)
SELECT no_rekening, realisasi, '100', 100, 0, pinjaman, 0, 0, 'PENCAIRAN KREDIT', kode_kantor
  FROM demo_pinjaman;

-- Instalments paid (terms run to 48 at most), on their due day or a few days late (never after
-- the period for those due in it).
INSERT INTO kretrans (`no_rekening`, `tgl_trans`, `kode_trans`, `my_kode_trans`, `angsuran_ke`, `pokok`, `bunga`, `denda`,
                      `keterangan`, `kode_kantor`)
SELECT p.no_rekening,
       LEAST(DATE_ADD(DATE_ADD(p.realisasi, INTERVAL s.seq MONTH), INTERVAL IF((p.h8 + s.seq) % 5 = 0, 3, 0) DAY), @period),
       '300', 300, s.seq,
       CASE WHEN p.type_kredit IN ('300', '500') THEN IF(s.seq = p.n_angs, p.pinjaman, 0)
            WHEN s.seq = p.n_angs THEN p.pinjaman - (p.n_angs - 1) * p.pokok_angs
            ELSE p.pokok_angs END,
       p.bunga_angs, 0, CONCAT('ANGSURAN KE-', s.seq), p.kode_kantor
  FROM demo_pinjaman p
  JOIN seq_1_to_60 s ON s.seq <= p.p_paid;

-- A penalty the day after every instalment missed.
INSERT INTO kretrans (`no_rekening`, `tgl_trans`, `kode_trans`, `my_kode_trans`, `angsuran_ke`, `pokok`, `bunga`, `denda`,
                      `keterangan`, `kode_kantor`)
SELECT p.no_rekening, DATE_ADD(DATE_ADD(p.realisasi, INTERVAL p.p_paid + s.seq MONTH), INTERVAL 1 DAY), '600', 600,
       p.p_paid + s.seq, 0, 0,
       p.denda_angs, CONCAT('DENDA ANGSURAN KE-', p.p_paid + s.seq), p.kode_kantor
  FROM demo_pinjaman p
  JOIN seq_1_to_60 s ON s.seq <= p.n_denda;

-- Repaid whole before the schedule: migrated to another lender, or a credit line cleared.
INSERT INTO kretrans (`no_rekening`, `tgl_trans`, `kode_trans`, `my_kode_trans`, `angsuran_ke`, `pokok`, `bunga`, `denda`,
                      `keterangan`, `kode_kantor`)
SELECT no_rekening, tgl_peristiwa, '300', 300, NULL, sisa, IF(state = 10, bunga_angs, 0), 0,
       IF(state = 10, 'PELUNASAN TAKE OVER', 'PELUNASAN POKOK'), kode_kantor
  FROM demo_pinjaman
 WHERE state IN (10, 14);

-- Write-offs of what the customer still owed, and some recoveries after them.
INSERT INTO kretrans (`no_rekening`, `tgl_trans`, `kode_trans`, `my_kode_trans`, `angsuran_ke`, `pokok`, `bunga`, `denda`,
                      `keterangan`, `kode_kantor`)
SELECT no_rekening, tgl_peristiwa, '800', 800, NULL, sisa, 0, 0, 'HAPUS BUKU', kode_kantor
  FROM demo_pinjaman
 WHERE state IN (6, 7)
UNION ALL
SELECT no_rekening, DATE_ADD(tgl_peristiwa, INTERVAL 1 MONTH), IF(h6 % 4 = 0, '930', '900'), 900, NULL, pulih, 0, 0,
       'PEMULIHAN HAPUS BUKU', kode_kantor
  FROM demo_pinjaman
 WHERE pulih > 0;

-- Collateral taken over for what the customer still owed, some of it sold since.
INSERT INTO kretrans (`no_rekening`, `tgl_trans`, `kode_trans`, `my_kode_trans`, `angsuran_ke`, `pokok`, `bunga`, `denda`,
                      `keterangan`, `kode_kantor`)
SELECT no_rekening, tgl_peristiwa, '385', 700, NULL, sisa, (LEAST(e_due, n_angs) - p_paid) * bunga_angs, 0,
       'PENGAMBILALIHAN AGUNAN', kode_kantor
  FROM demo_pinjaman
 WHERE state IN (8, 9)
UNION ALL
SELECT no_rekening, DATE_ADD(tgl_peristiwa, INTERVAL 1 MONTH), '710', 700, NULL, jual, 0, 0, 'PENJUALAN AYDA', kode_kantor
  FROM demo_pinjaman
 WHERE jual > 0;

-- Fees amortised over the months that have run.
INSERT INTO provisi_trans (`no_rekening`, `tgl_trans`, `my_kode_trans`, `amortisasi`)
SELECT no_rekening, @period, 200, ROUND(pinjaman * 0.01 * LEAST(e_due, n_angs) / n_angs, -2)
  FROM demo_pinjaman WHERE e_due > 0;
INSERT INTO adm_trans (`no_rekening`, `tgl_trans`, `my_kode_trans`, `amortisasi_adm`)
SELECT no_rekening, @period, 200, ROUND(pinjaman * 0.005 * LEAST(e_due, n_angs) / n_angs, -2)
  FROM demo_pinjaman WHERE e_due > 0;

-- Term extensions of the restructured loans.
INSERT INTO kre_perpanjangan_ptab (`no_rekening`, `perpanjangan_ke`, `tgl_perpanjangan`)
SELECT p.no_rekening, s.seq, DATE_ADD(p.realisasi, INTERVAL 1 + s.seq MONTH)
  FROM demo_pinjaman p JOIN seq_1_to_2 s ON s.seq <= 1 + p.h8 % 2
 WHERE p.state = 11;

-- The loan master's balances as the core system keeps them after its last closing: what the
-- transactions above come to.
UPDATE kredit k
  JOIN demo_pinjaman p ON p.no_rekening = k.no_rekening
   SET k.pokok_saldo_akhir = IF(p.state IN (6, 7, 8, 9, 10, 14), 0, p.sisa),
       k.status = IF(p.state IN (6, 7, 8, 9, 10, 14) OR p.sisa = 0, IF(k.verifikasi = '1', 2, 0), 1),
       k.tgl_lunas = IF(p.state IN (6, 7, 8, 9) OR (p.sisa > 0 AND p.state NOT IN (10, 14)), NULL, p.tgl_bayar_pokok),
       k.saldo_akhir_provisi = k.provisi - ROUND(k.provisi * LEAST(p.e_due, p.n_angs) / p.n_angs, -2),
       k.saldo_akhir_adm = k.adm_lainnya - ROUND(k.adm_lainnya * LEAST(p.e_due, p.n_angs) / p.n_angs, -2),
       k.saldo_akhir_denda = p.n_denda * p.denda_angs,
       k.debius = (p.state IN (6, 7)),
       k.tgl_debius = IF(p.state IN (6, 7), p.tgl_peristiwa, NULL),
       k.saldo_debius = IF(p.state IN (6, 7), p.sisa, 0),
       k.saldo_akhir_debius = IF(p.state IN (6, 7), p.sisa - p.pulih, 0),
       k.ayda = (p.state IN (8, 9)),
       k.tgl_ayda = IF(p.state IN (8, 9), p.tgl_peristiwa, NULL),
       k.saldo_ayda_pokok = IF(p.state IN (8, 9), p.sisa, 0),
       k.saldo_akhir_ayda_pokok = IF(p.state IN (8, 9), p.sisa - p.jual, 0),
       k.saldo_akhir_ayda_bunga = IF(p.state IN (8, 9), (LEAST(p.e_due, p.n_angs) - p.p_paid) * p.bunga_angs, 0),
       -- collectibility by the days since the oldest instalment missed at the period's end
       k.kolektibilitas = CASE
           WHEN p.state IN (6, 7, 8, 9) THEN 4
           WHEN p.state IN (10, 14) OR p.p_paid >= LEAST(p.e_due, p.n_angs) THEN 1
           WHEN DATEDIFF(@period, DATE_ADD(p.realisasi, INTERVAL p.p_paid + 1 MONTH)) <= 90 THEN 2
           WHEN DATEDIFF(@period, DATE_ADD(p.realisasi, INTERVAL p.p_paid + 1 MONTH)) <= 120 THEN 3
           WHEN DATEDIFF(@period, DATE_ADD(p.realisasi, INTERVAL p.p_paid + 1 MONTH)) <= 180 THEN 4
           ELSE 5 END;

-- Collateral of most loans: land with a certificate (SHM, SHGB, sometimes both) or a sale
-- deed, or a vehicle with its ownership book, now and then land and vehicle together. Most
-- items are named in the loan's collateral ids, some only name their loan; some have an
-- independent valuation. Some register numbers carry a hyphen.
INSERT INTO kre_agunan (`agunan_id`, `nasabah_id`, `no_rekening_agunan`, `kode_kantor`, `jenis_agunan`, `jenis_pengikatan`,
    `tanah_no_shm`, `tanah_no_shgb`, `tanah_no_ajb`, `tanah_nama_pemilik`, `tanah_luas`, `kend_no_bpkb`, `kend_atas_nama`,
    `kend_merk`, `alamat_agunan`, `dati2_lokasi_agunan`, `nilai_agunan_bank`, `nilai_agunan_penilai`,
    `penilai_independen`, `tgl_penilaian`, `jenis_agunan_detail`, `ikatan_agunan_detail`, `nilai_taksasi_detail`,
    `nilai_njop_detail`, `nilai_pasar_detail`, `nilai_apht_detail`)
SELECT a.agunan_id, a.nasabah_id, a.no_rekening, a.kode_kantor,
       IF(a.h % 5 < 2, '', IF(a.jenis = 3, '189', ELT(1 + a.h % 2, '176', '187'))),
       IF(a.h % 10 = 0, NULL, IF(a.jenis = 3, '03', ELT(1 + a.h % 2, '01', '04'))),
       IF(a.jenis = 0 OR (a.jenis = 1 AND a.h % 3 = 0), CONCAT(LPAD(a.h % 10000, 4, '0'), '/', ELT(1 + a.h % 3, 'SUKAMAJU', 'CIBADAK', 'BABAKAN')), ''),
       IF(a.jenis = 1, CONCAT(LPAD(a.h % 1000, 3, '0'), '/HGB'), ''),
       IF(a.jenis = 2, CONCAT('AJB-', LPAD(a.h % 100000, 5, '0'), '/2019'), ''),
       IF(a.jenis < 3, a.nama, ''),
       IF(a.jenis < 3, 60 + a.h % 500, NULL),
       IF(a.jenis = 3 OR (a.jenis = 0 AND a.h % 7 = 0), CONCAT(CHAR(65 + a.h % 26), '-', LPAD(a.h % 10000000, 7, '0')), ''),
       IF(a.jenis = 3 OR (a.jenis = 0 AND a.h % 7 = 0), a.nama, ''),
       IF(a.jenis = 3, ELT(1 + a.h % 4, 'HONDA BEAT', 'YAMAHA NMAX', 'TOYOTA AVANZA', 'SUZUKI CARRY'), ''),
       CONCAT('KP. ', ELT(1 + a.h % 5, 'CIKARET', 'NANGGEWER', 'PABUARAN', 'SUKAHATI', 'TENGAH'), ' RT 0', 1 + a.h % 9),
       IF(a.h % 8 = 0, NULL, ELT(1 + a.h % 4, '0102', '0103', '0192', '0193')),
       ROUND(a.pinjaman * 1.5, -3),
       IF(a.h % 10 < 3, ROUND(a.pinjaman * 1.7, -3), 0),
       IF(a.h % 10 < 3, ELT(1 + a.h % 3, 'KJPP AMIN NIRWAN', 'KJPP RENGGANIS', 'KJPP SUWENDHO'), NULL),
       CASE WHEN a.h % 10 < 3 THEN DATE_SUB(@period, INTERVAL a.h % 500 DAY)
            WHEN a.h % 10 = 3 THEN '1899-12-30' ELSE NULL END,
       IF(a.jenis = 3, '02', ELT(1 + a.h % 2, '01', '03')),
       IF(a.jenis = 3, '03', ELT(1 + a.h % 3, '01', '04', '02')),
       ROUND(a.pinjaman * 1.4, -3), ROUND(a.pinjaman * 1.1, -3), ROUND(a.pinjaman * 1.6, -3), ROUND(a.pinjaman * 1.2, -3)
  FROM (SELECT CONCAT('AG', IF(p.i % 3 = 1, '-', ''), LPAD(p.i, 8, '0'), IF(s.seq = 2, 'B', '')) AS agunan_id,
               n.nasabah_id, p.no_rekening,
               p.kode_kantor, n.nama, p.pinjaman, (p.h1 + s.seq) % 4 AS jenis,
               CRC32(CONCAT_WS(':', @seed, 'a', p.i, s.seq)) AS h
          FROM demo_pinjaman p
          JOIN demo_nasabah n ON n.c = p.c
          JOIN seq_1_to_2 s ON s.seq <= 1 + (p.h2 % 5 = 0)
         WHERE p.h3 % 10 < 7 OR p.i <= 18) a;

UPDATE kredit k JOIN demo_pinjaman p ON p.no_rekening = k.no_rekening
   SET k.agunan_id1 = IF(p.h4 % 10 = 0, NULL, CONCAT('AG', IF(p.i % 3 = 1, '-', ''), LPAD(p.i, 8, '0'))),
       k.agunan_id2 = IF(p.h2 % 5 = 0, CONCAT('AG', IF(p.i % 3 = 1, '-', ''), LPAD(p.i, 8, '0'), 'B'), NULL)
 WHERE p.h3 % 10 < 7 OR p.i <= 18;

INSERT INTO kre_kode_ikatan_hukum_agunan (`jenis_agunan`, `kode_ikatan_hukum`, `nilai_acuan`, `keterangan`) VALUES
    ('01', '01', 'harga_pasar', 'TANAH DAN BANGUNAN, HAK TANGGUNGAN'),
    ('01', '04', 'nilai_njop_agunan', 'TANAH DAN BANGUNAN, SKMHT'),
    ('03', '01', 'nilai_apht_agunan', 'TANAH, HAK TANGGUNGAN'),
    ('03', '04', 'nilai_taksasi_agunan', 'TANAH, SKMHT'),
    ('02', '03', 'nilai_taksasi_agunan', 'KENDARAAN, FIDUSIA')
ON DUPLICATE KEY UPDATE `nilai_acuan` = VALUES(`nilai_acuan`);

-- Guarantors arrive from the report files; the bank reported them for some loans before.
INSERT INTO tavo_penjamin (`flag_detail`, `no_identitas_penjamin`, `no_rekening`, `cif`, `kode_jenis_segment_fasilitas`,
    `jenis_identitas`, `nama_sesuai_identitas`, `nama_lengkap`, `kode_golongan_penjamin`, `alamat_penjamin`,
    `prosentase_penjamin`, `keterangan`, `kode_kantor_cabang`, `operasi_data`)
SELECT 'D', CONCAT('3201', LPAD(p.h5 % 1000000, 6, '0'), LPAD(p.i % 1000000, 6, '0')), p.no_rekening, n.nasabah_id, 'F01', '1',
       ELT(1 + p.h6 % 6, 'DARSONO', 'KOMARIAH', 'SUPARMAN', 'ROSITA', 'HERMAN', 'NURHASANAH'),
       CONCAT(ELT(1 + p.h6 % 6, 'DARSONO', 'KOMARIAH', 'SUPARMAN', 'ROSITA', 'HERMAN', 'NURHASANAH'), ' BIN ',
              ELT(1 + p.h7 % 4, 'SUKMA', 'WIRYA', 'ATMAJA', 'KARTA')),
       '9000', CONCAT('JL. SEMPUR NO. ', 1 + p.h8 % 60, ', BOGOR'), IF(p.h7 % 3 = 0, 50, 100), '',
       o.sandi_cabang, 'C'
  FROM demo_pinjaman p
  JOIN demo_nasabah n ON n.c = p.c
  JOIN app_kode_kantor o ON o.kode_kantor = p.kode_kantor
 WHERE p.h6 % 5 = 0 OR p.i IN (1, 4, 6, 8, 10);

-- The month before: the bank reported it with this system and archived it, so the working
-- tables hold last month's rows and the archive their copies. The values are those of the
-- month's end, worked out from the schedule like the transactions above.
SET @prev_start := DATE_SUB(@period_start, INTERVAL 1 MONTH);

DROP TABLE IF EXISTS demo_lalu;
CREATE TABLE demo_lalu (PRIMARY KEY (`i`)) ENGINE = MEMORY
SELECT q.*,
       IF(q.tertunggak > 0,
          DATEDIFF(@prev_period, DATE_ADD(q.realisasi, INTERVAL q.dibayar + 1 MONTH)), 0) AS hari
  FROM (SELECT p.i, p.c, p.no_rekening, p.kode_kantor, p.bisnis, p.state, p.type_kredit, p.n_angs, p.realisasi,
               p.pinjaman, p.rate, p.bunga_angs, p.pokok_angs, p.sisa, p.pulih, p.tgl_peristiwa, p.tgl_bayar_pokok,
               p.denda_angs, n.nasabah_id, k.bi_jenis_penggunaan, k.restruktur_ke, k.tgl_restruktur,
               LEAST(p.p_paid, p.e_due - 1) AS dibayar,
               LEAST(p.e_due - 1, p.n_angs) - LEAST(p.p_paid, p.e_due - 1) AS tertunggak,
               CASE WHEN p.state = 6 AND p.tgl_peristiwa <= @prev_period THEN '03'
                    WHEN p.state = 8 AND p.tgl_peristiwa <= @prev_period THEN '05'
                    WHEN p.state = 5 THEN '02'
                    WHEN p.state = 10 THEN '07'
                    ELSE '00' END AS kondisi
          FROM demo_pinjaman p
          JOIN demo_nasabah n ON n.c = p.c
          JOIN kredit k ON k.no_rekening = p.no_rekening
         WHERE p.state NOT IN (15, 16, 17) AND p.realisasi <= @prev_period
           AND NOT (p.state = 5 AND p.tgl_bayar_pokok < @prev_start)) q;

-- Principal due or paid through x instalments: the schedule of kre_pokok_jatuh.
INSERT INTO tavo_kredit (`flag_detail`, `no_rekening`, `cif`, `kode_sifat_kredit`, `kode_jenis_kredit`, `kode_skim`,
    `no_akad_awal`, `tanggal_akad_awal`, `no_akad_akhir`, `tanggal_akad_akhir`, `baru_perpanjangan`,
    `tanggal_awal_kredit`, `tanggal_mulai`, `tanggal_jatuh_tempo`, `kode_kategori_debitur`, `kode_jenis_penggunaan`,
    `kode_orientasi_penggunaan`, `kode_sektor_ekonomi`, `kode_kab_kota`, `nilai_proyek`, `kode_valuta`,
    `prosentase_suku_bunga`, `jenis_suku_bunga`, `kredit_program_pemerintah`, `takeover_dari`, `sumber_dana`,
    `plafon_awal`, `plafon`, `realisasi_atau_pencairan_bulan_berjalan`, `denda`, `baki_debet`,
    `nilai_dalam_mata_uang_asal`, `kode_kolektibilitas`, `tanggal_macet`, `kode_sebab_macet`, `tunggakan_pokok`,
    `tunggakan_bunga`, `jumlah_hari_tunggakan`, `frekuensi_tunggakan`, `frekuensi_restrukturisasi`,
    `tanggal_restrukturisasi_awal`, `tanggal_restrukturisasi_akhir`, `kode_cara_restrukturisasi_awal`, `kode_kondisi`,
    `tanggal_kondisi`, `keterangan`, `kode_kantor_cabang`, `operasi_data`, `last_update`)
SELECT 'D', l.no_rekening, l.nasabah_id, IF(l.state = 11, '1', '9'), '05', '00',
       l.no_rekening, l.realisasi, l.no_rekening, l.realisasi, 0,
       l.realisasi, l.realisasi, DATE_ADD(l.realisasi, INTERVAL l.n_angs MONTH), IF(l.bisnis, '80', '99'),
       IF(TRIM(l.bi_jenis_penggunaan) = '', '3', LEFT(l.bi_jenis_penggunaan, 1)), '3',
       IF(TRIM(n.kode_bidang_usaha) = '', '009000', n.kode_bidang_usaha), n.kota_kab,
       IF(TRIM(l.bi_jenis_penggunaan) IN ('', '3'), 0, l.pinjaman), 'IDR', l.rate, '1', '001', '', '718305',
       l.pinjaman, l.pinjaman, IF(l.realisasi >= @prev_start, l.pinjaman, 0),
       IF(l.state IN (2, 3, 6, 7, 8, 9, 18) AND l.kondisi = '00', l.tertunggak * l.denda_angs, 0),
       CASE WHEN l.kondisi = '03' THEN l.sisa - IF(DATE_ADD(l.tgl_peristiwa, INTERVAL 1 MONTH) <= @prev_period, l.pulih, 0)
            WHEN l.kondisi IN ('02', '05') THEN 0
            ELSE l.pinjaman - IF(l.type_kredit IN ('300', '500'), IF(l.dibayar >= l.n_angs, l.pinjaman, 0),
                                 IF(l.dibayar >= l.n_angs, l.pinjaman, l.dibayar * l.pokok_angs)) END,
       0,
       CASE WHEN l.kondisi IN ('03') THEN '5' WHEN l.kondisi IN ('02', '05', '07') OR l.hari <= 0 THEN '1'
            WHEN l.hari <= 90 THEN '2' WHEN l.hari <= 120 THEN '3' WHEN l.hari <= 180 THEN '4' ELSE '5' END,
       CASE WHEN l.kondisi = '03' OR (l.kondisi = '00' AND l.hari > 180)
            THEN DATE_ADD(l.realisasi, INTERVAL l.dibayar + 7 MONTH) END,
       IF(l.kondisi = '03' OR (l.kondisi = '00' AND l.hari > 180), '99', NULL),
       IF(l.kondisi = '00', IF(l.type_kredit IN ('300', '500'),
                               IF(LEAST(l.dibayar + l.tertunggak, l.n_angs) >= l.n_angs AND l.dibayar < l.n_angs, l.pinjaman, 0),
                               IF(l.dibayar + l.tertunggak >= l.n_angs, l.pinjaman - l.dibayar * l.pokok_angs,
                                  l.tertunggak * l.pokok_angs)), 0),
       IF(l.kondisi = '00', l.tertunggak * l.bunga_angs, 0),
       IF(l.kondisi = '00', l.hari, 0), IF(l.kondisi = '00', l.tertunggak, 0),
       l.restruktur_ke,
       IF(l.restruktur_ke > 0, l.tgl_restruktur, '1900-01-01'), IF(l.restruktur_ke > 0, l.tgl_restruktur, '1900-01-01'),
       IF(l.restruktur_ke > 0, '02', NULL), l.kondisi,
       CASE l.kondisi WHEN '03' THEN l.tgl_peristiwa WHEN '05' THEN l.tgl_peristiwa WHEN '02' THEN l.tgl_bayar_pokok
                      WHEN '07' THEN (SELECT tanggal FROM sistem WHERE jenis = 'TGL_MIGRASI') END,
       IF(l.state = 10, 'TAKE OVER OLEH BANK LAIN', ''), o.sandi_cabang, 'C', @prev_period
  FROM demo_lalu l
  JOIN nasabah n ON n.nasabah_id = l.nasabah_id
  JOIN app_kode_kantor o ON o.kode_kantor = l.kode_kantor;

-- Debtors as the collections derive them from the customer view and the address table.
INSERT IGNORE INTO tavo_debitur_individu (`flag_detail`, `cif`, `jenis_identitas`, `nik_passport`, `nama`, `nama_lengkap`,
    `kode_status_gelar`, `jenis_kelamin`, `tempat_lahir`, `tanggal_lahir`, `npwp`, `alamat`, `kelurahan`, `kecamatan`,
    `kode_kab_kota`, `kode_pos`, `telepon`, `no_hp`, `alamat_email`, `kode_negara`, `kode_pekerjaan`, `tempat_bekerja`,
    `kode_bidang_usaha`, `alamat_perkerjaan`, `penghasilan_kotor`, `kode_sumber_penghasilan`, `jumlah_tanggungan`,
    `kode_hub_ljk`, `kode_golongan_debitur`, `status_perkawinan`, `nik_passport_pasangan`, `nama_pasangan`,
    `tanggal_lahir_pasangan`, `perjanjian_pisah_harta`, `melanggar_bmpk`, `melampaui_bmpk`, `nama_gadis_ibu_kandung`,
    `kode_kantor_cabang`, `operasi_data`)
SELECT 'D', v.nasabah_id, IF(TRIM(COALESCE(v.jenis_id, '')) = '', '1', v.jenis_id),
       IF(v.jenis_id = BINARY '1',
          REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(v.no_id, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''), '\r', ''), '\n', ''),
          ''),
       v.nama_nasabah, IF(TRIM(COALESCE(v.nama_nasabah_sid, '')) = '', v.nama_nasabah, v.nama_nasabah_sid),
       v.tavo_kode_gelar, IF(v.jenis_kelamin = BINARY 'L', 'L', 'P'), v.tempatlahir, COALESCE(v.tgllahir, '1899-12-30'),
       IF(v.npwp = '12.345.678.9.123.456', '',
          LEFT(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(v.npwp, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''), '\r', ''), '\n', ''), 15)),
       IF(TRIM(COALESCE(a.ktp_alamat, '')) = '', v.alamat, a.ktp_alamat),
       LEFT(IF(TRIM(COALESCE(a.ktp_desa, '')) = '', v.desa, a.ktp_desa), 50),
       LEFT(IF(TRIM(COALESCE(a.ktp_kecamatan, '')) = '', v.kecamatan, a.ktp_kecamatan), 50),
       IF(TRIM(COALESCE(a.ktp_kota_kab, '')) = '', v.kota_kab, a.ktp_kota_kab),
       IF(TRIM(COALESCE(a.ktp_kodepos, '')) = '', v.kodepos, a.ktp_kodepos),
       LEFT(IF(TRIM(COALESCE(a.ktp_telpon, '')) = '', v.telpon, a.ktp_telpon), 15),
       LEFT(IF(TRIM(COALESCE(a.ktp_hp, '')) = '', v.hp, a.ktp_hp), 15),
       v.email, 'ID', v.tavo_kode_pekerjaan, IF(TRIM(COALESCE(v.tempat_bekerja, '')) = '', 'NA', v.tempat_bekerja),
       v.tavo_kode_bidang_usaha, COALESCE(a.kerja_alamat, ''), COALESCE(v.penghasilan_utama, 0),
       v.kode_sumber_penghasilan, COALESCE(v.jumlah_tanggungan, 0),
       IF(TRIM(COALESCE(v.tavo_kode_hub_ljk, '')) = '', 'N', v.tavo_kode_hub_ljk),
       IF(TRIM(COALESCE(v.tavo_kode_gol_debitur, '')) = '', 'S14', v.tavo_kode_gol_debitur),
       CASE WHEN v.status_marital = BINARY 'Menikah' THEN '1' WHEN v.status_marital = BINARY 'Single' THEN '2' ELSE '3' END,
       REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(v.no_identitas_suami_atau_istri, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''), '\r', ''), '\n', ''),
       v.nama_suami_atau_istri,
       IF(TRIM(COALESCE(v.nama_suami_atau_istri, '')) = '', '1900-01-01', COALESCE(v.tgl_lahir_suami_atau_istri, '1899-12-30')),
       IF(TRIM(COALESCE(v.janji_pisah_harta, '')) = '', 'T', v.janji_pisah_harta),
       IF(TRIM(COALESCE(v.langgar_bmpk, '')) = '', 'T', v.langgar_bmpk),
       IF(TRIM(COALESCE(v.lampaui_bmpk, '')) = '', 'T', v.lampaui_bmpk),
       v.nama_ibu_kandung, COALESCE(o.sandi_cabang, ''), 'C'
  FROM (SELECT DISTINCT nasabah_id FROM demo_lalu) l
  JOIN vsendaria_nasabah v ON v.nasabah_id = l.nasabah_id AND v.jenis_debitur = '0'
  LEFT JOIN nasabah_alamat a ON a.nasabah_id = v.nasabah_id
  LEFT JOIN app_kode_kantor o ON o.kode_kantor = v.kode_kantor;

INSERT IGNORE INTO tavo_debitur_badan_usaha (`flag_detail`, `cif`, `no_identitas_badan_usaha`, `nama_badan_usaha`,
    `kode_jenis_badan_usaha`, `tempat_pendirian`, `no_akte_pendirian`, `tanggal_akte_pendirian`,
    `no_akte_perubahan_terakhir`, `tanggal_akte_perubahan_terakhir`, `telepon`, `telp_seluler`, `alamat_email`, `alamat`,
    `kelurahan`, `kecamatan`, `kode_sandi_dati2`, `kode_pos`, `kode_negara_domisili`, `kode_bidang_usaha`, `kode_hub_ljk`,
    `melanggar_bmpk`, `melampaui_bmpk`, `go_public`, `kode_golongan_debitur`, `peringkat_rating`,
    `lembaga_pemeringkat_rating`, `tanggal_pemeringkatan`, `nama_group_debitur`, `kode_kantor_cabang`, `operasi_data`)
SELECT 'D', v.nasabah_id,
       REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(v.npwp, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''), '\r', ''), '\n', ''),
       v.nama_nasabah, v.status_gelar, v.tempat_badan_usaha, v.no_akte_awal, COALESCE(v.tgl_akte_awal, '1899-12-30'),
       v.no_akte_perubahan_terakhir, COALESCE(v.tgl_akte_perubahan_terakhir, '1899-12-30'),
       CONCAT(v.kode_area, v.telpon), v.hp, v.email, CONCAT(v.alamat, v.alamat2), v.desa, v.kecamatan, v.kota_kab,
       v.kodepos, v.tavo_kode_negara, v.tavo_kode_bidang_usaha, v.tavo_kode_hub_ljk, v.langgar_bmpk, v.lampaui_bmpk,
       v.go_public, v.tavo_kode_gol_debitur, v.rating_debitur, v.lembaga_rating, COALESCE(v.tgl_pemeringkat, '1899-12-30'),
       v.group_debitur, COALESCE(o.sandi_cabang, ''), 'C'
  FROM (SELECT DISTINCT nasabah_id FROM demo_lalu) l
  JOIN vsendaria_nasabah v ON v.nasabah_id = l.nasabah_id AND v.jenis_debitur = '1'
  LEFT JOIN app_kode_kantor o ON o.kode_kantor = v.kode_kantor;

-- Collateral of last month's loans, valued by the rule of its kind and binding.
INSERT IGNORE INTO tavo_agunan (`flag_detail`, `kode_register_agunan`, `no_rekening`, `cif`, `kode_jenis_segment_fasilitas`,
    `kode_status_agunan`, `kode_jenis_agunan`, `peringkat_agunan`, `kode_lembaga_pemeringkat`, `kode_jenis_pengikatan`,
    `tanggal_pengikatan`, `nama_pemilik_agunan`, `bukti_kepemilikan`, `alamat_agunan`, `kode_kab_kota`, `nilai_agunan`,
    `nilai_agunan_menurut_ljk`, `tanggal_penilaian_ljk`, `nilai_agunan_penilai_independen`, `nama_penilai_independen`,
    `tanggal_penilaian_independen`, `status_paripasu`, `prosentase_paripasu`, `status_kredit_join`, `diasuransikan`,
    `keterangan`, `kode_kantor_cabang`, `operasi_data`)
SELECT 'D', g.agunan_id, l.no_rekening, l.nasabah_id, 'F01', '1',
       IF(TRIM(COALESCE(g.jenis_agunan, '')) = '',
          IF(COALESCE(g.tanah_no_shm, '') = '' AND COALESCE(g.tanah_no_shgb, '') = '' AND COALESCE(g.tanah_no_ajb, '') = '',
             'AN020203', 'AN02010301'),
          g.jenis_agunan),
       '', '', COALESCE(g.jenis_pengikatan, '99'), l.realisasi,
       IF(COALESCE(g.kend_no_bpkb, '') <> '', LEFT(g.kend_atas_nama, 150), LEFT(g.tanah_nama_pemilik, 150)),
       CASE WHEN COALESCE(g.tanah_no_shm, '') <> '' THEN CONCAT('SHM No. ', g.tanah_no_shm)
            WHEN COALESCE(g.tanah_no_shgb, '') <> '' THEN CONCAT('SHGB No. ', g.tanah_no_shgb)
            WHEN COALESCE(g.tanah_no_ajb, '') <> '' THEN CONCAT('AJB No. ', g.tanah_no_ajb)
            WHEN COALESCE(g.kend_no_bpkb, '') <> '' THEN CONCAT('BPKB No. ', g.kend_no_bpkb)
            ELSE '' END,
       g.alamat_agunan, COALESCE(g.dati2_lokasi_agunan, '0102'),
       CASE r.nilai_acuan WHEN 'harga_pasar' THEN g.nilai_pasar_detail WHEN 'nilai_taksasi_agunan' THEN g.nilai_taksasi_detail
                          WHEN 'nilai_njop_agunan' THEN g.nilai_njop_detail WHEN 'nilai_apht_agunan' THEN g.nilai_apht_detail
                          ELSE 0 END,
       g.nilai_agunan_bank, l.realisasi, g.nilai_agunan_penilai,
       IF(g.nilai_agunan_penilai > 0 AND g.penilai_independen IS NOT NULL, g.penilai_independen, 'NA'),
       IF(g.tgl_penilaian IS NULL OR g.tgl_penilaian = '1899-12-30', '1900-01-01', g.tgl_penilaian),
       'T', NULL, 'T', 'T', '', o.sandi_cabang, 'C'
  FROM demo_lalu l
  JOIN kre_agunan g ON g.no_rekening_agunan = l.no_rekening
  JOIN app_kode_kantor o ON o.kode_kantor = l.kode_kantor
  LEFT JOIN kre_kode_ikatan_hukum_agunan r
         ON r.jenis_agunan = g.jenis_agunan_detail AND r.kode_ikatan_hukum = g.ikatan_agunan_detail;

-- Managers, owners and statements of last month's business debtors.
INSERT IGNORE INTO tavo_pengurus (`flag_detail`, `nomor_identitas`, `cif`, `jenis_identitas`, `nama_pengurus`,
    `jenis_kelamin`, `alamat`, `kelurahan`, `kecamatan`, `kode_sandi_kab`, `kode_sandi_jabatan`, `pangsa_kepemilikan`,
    `status_pengurus`, `kode_kantor_cabang`, `operasi_data`)
SELECT 'D', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(m.nomor_identitas, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''),
       REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(m.nasabah_id, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''),
       m.jenis_identitas, m.nama_pengurus, m.jenis_kelamin, m.alamat, m.kelurahan, m.kecamatan,
       m.kode_sandi_kab, m.kode_sandi_jabatan, m.pangsa_kepemilikan, m.status_pengurus, COALESCE(o.sandi_cabang, ''), 'C'
  FROM (SELECT DISTINCT nasabah_id FROM demo_lalu WHERE bisnis) l
  JOIN nasabah_pengurus_pemilik m ON m.nasabah_id = l.nasabah_id
  LEFT JOIN app_kode_kantor o ON o.kode_kantor = m.kode_kantor;

INSERT IGNORE INTO tavo_laporan_keuangan_debitur (`flag_detail`, `cif`, `posisi_laporan_keuangan_tahunan`, `aset`,
    `aset_lancar`, `kas_dan_setara_kas`, `piutang_usaha_lancar`, `investasi_lainnya_lancar`, `aset_lancar_lainya`,
    `aset_tidak_lancar`, `piutang_usaha_tidak_lancar`, `investasi_lainnya_tidak_lancar`, `aset_tidak_lancar_lainnya`,
    `liabilitas`, `liabilitas_jangka_pendek`, `pinjaman_jangka_pendek`, `utang_usaha_jangka_pendek`,
    `liabilitas_jangka_pendek_lainnya`, `liabilitas_jangka_panjang`, `pinjaman_jangka_panjang`,
    `utang_usaha_jangka_panjang`, `liabilitas_jangka_panjang_lainnya`, `ekuitas`, `pendapatan_usaha`,
    `beban_pokok_pendapatan`, `laba_rugi_bruto`, `pendapatan_lain_lain`, `beban_lain_lain`, `laba_rugi_sebelum_pajak`,
    `laba_rugi_periode_berjalan`, `kode_kantor_cabang`, `operasi_data`)
SELECT 'D', REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(f.nasabah_id, ' ', ''), '.', ''), ',', ''), '-', ''), '/', ''),
       IF(f.posisi_laporan_keuangan_tahunan = '0', DATE_FORMAT(@prev_period - INTERVAL 1 MONTH, '%Y%m'),
          f.posisi_laporan_keuangan_tahunan),
       f.aset, f.aset_lancar, f.kas_dan_setara_kas, f.piutang_usaha_lancar, f.investasi_lainnya_lancar,
       f.aset_lancar_lainya, f.aset_tidak_lancar, f.piutang_usaha_tidak_lancar, f.investasi_lainnya_tidak_lancar,
       f.aset_tidak_lancar_lainnya, f.liabilitas, f.liabilitas_jangka_pendek, f.pinjaman_jangka_pendek,
       f.utang_usaha_jangka_pendek, f.liabilitas_jangka_pendek_lainnya, f.liabilitas_jangka_panjang,
       f.pinjaman_jangka_panjang, f.utang_usaha_jangka_panjang, f.liabilitas_jangka_panjang_lainnya, f.ekuitas,
       f.pendapatan_usaha, f.beban_pokok_pendapatan, f.laba_rugi_bruto, f.pendapatan_lain_lain, f.beban_lain_lain,
       f.laba_rugi_sebelum_pajak, f.laba_rugi_periode_berjalan, COALESCE(o.sandi_cabang, ''), 'C'
  FROM (SELECT nasabah_id, MIN(laporan_id) AS laporan_id FROM nasabah_laporan_keuangan
         WHERE nasabah_id IN (SELECT nasabah_id FROM demo_lalu WHERE bisnis) GROUP BY nasabah_id) l
  JOIN nasabah_laporan_keuangan f ON f.laporan_id = l.laporan_id
  LEFT JOIN app_kode_kantor o ON o.kode_kantor = f.kode_kantor;

-- Sent and archived: Update Status of last month.
INSERT INTO tavo_d01_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_debitur_individu t;
INSERT INTO tavo_d02_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_debitur_badan_usaha t;
INSERT INTO tavo_f01_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_kredit t;
INSERT INTO tavo_a01_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_agunan t;
INSERT INTO tavo_p01_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_penjamin t;
INSERT INTO tavo_m01_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_pengurus t;
INSERT INTO tavo_k01_arsip SELECT @prev_period AS tgl_laporan, 0 AS koreksi_ke, t.* FROM tavo_laporan_keuangan_debitur t;

INSERT INTO tavo_backup_log (`kode_arsip`, `tgl_laporan`, `created_by`, `last_created`)
SELECT DATE_FORMAT(@prev_period, '%m%Y'), @prev_period, user_id, DATE_ADD(@prev_period, INTERVAL 5 DAY) + INTERVAL 10 HOUR
  FROM `user` WHERE `user` = 'admin';

INSERT INTO sistem (`jenis`, `tanggal`) VALUES
    ('TGL_TAVO_D01', @prev_period), ('TGL_TAVO_D02', @prev_period), ('TGL_TAVO_F01', @prev_period),
    ('TGL_TAVO_A01', @prev_period), ('TGL_TAVO_P01', @prev_period), ('TGL_TAVO_M01', @prev_period),
    ('TGL_TAVO_K01', @prev_period)
ON DUPLICATE KEY UPDATE `tanggal` = VALUES(`tanggal`);

-- The initial report lies behind the bank: months are reported as regular reports.
INSERT INTO parameter (`id`, `value`) VALUES ('TAVO_LAP_INISIALISASI', 'TIDAK')
ON DUPLICATE KEY UPDATE `value` = VALUES(`value`);

-- Since last month some customers moved or changed their telephone, and some collateral was
-- valued again, so this month's collections find rows that changed and rows that did not.
UPDATE nasabah v JOIN demo_nasabah n ON n.nasabah_id = v.nasabah_id
   SET v.hp = CONCAT('0857', LPAD(n.h8 % 100000000, 8, '0')),
       v.alamat = CONCAT(v.alamat, ' BLOK ', CHAR(65 + n.h7 % 6))
 WHERE n.h8 % 8 = 0 OR n.c IN (1, 2);
UPDATE nasabah_alamat a JOIN demo_nasabah n ON n.nasabah_id = a.nasabah_id
   SET a.ktp_hp = CONCAT('0857-', LPAD(n.h8 % 100000000, 8, '0'))
 WHERE n.h8 % 8 = 0 OR n.c IN (1, 2);
UPDATE kre_agunan g JOIN demo_pinjaman p ON g.no_rekening_agunan = p.no_rekening
   SET g.nilai_pasar_detail = ROUND(g.nilai_pasar_detail * 1.1, -3),
       g.nilai_taksasi_detail = ROUND(g.nilai_taksasi_detail * 1.1, -3)
 WHERE p.h8 % 6 = 0;

DROP TABLE IF EXISTS demo_lalu, demo_nasabah, demo_pinjaman;
