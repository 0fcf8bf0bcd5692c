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
