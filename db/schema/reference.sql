-- The report's code lists, one table per list (`tavo_ref_` and the list's name): the
-- authority's published lists where one exists, otherwise a short list of plausible codes.
-- Every default code a collection writes is present. Upserts keep a reinstall harmless.

CREATE TABLE IF NOT EXISTS tavo_ref_gelar (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_gelar_kode (`kode`)
);
INSERT INTO tavo_ref_gelar (`nomor`, `kode`, `nama`) VALUES
    (1, '00', 'Tanpa Gelar'),
    (2, '01', 'Diploma 1'),
    (3, '02', 'Diploma 2'),
    (4, '03', 'Diploma 3'),
    (5, '04', 'S-1'),
    (6, '05', 'S-2'),
    (7, '06', 'S-3'),
    (8, '99', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_pekerjaan (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_pekerjaan_kode (`kode`)
);
INSERT INTO tavo_ref_pekerjaan (`nomor`, `kode`, `nama`) VALUES
    (1, '001', 'Accounting/Finance Officer'),
    (2, '002', 'Customer service'),
    (3, '003', 'Engineering'),
    (4, '004', 'Eksekutif'),
    (5, '005', 'Administrasi umum'),
    (6, '006', 'Teknologi Informasi'),
    (7, '007', 'Konsultan/Analis'),
    (8, '008', 'Marketing'),
    (9, '009', 'Pengajar (Guru, Dosen)'),
    (10, '010', 'Militer'),
    (11, '011', 'Pensiunan'),
    (12, '012', 'Pelajar/Mahasiswa'),
    (13, '013', 'Wiraswasta'),
    (14, '014', 'Polisi'),
    (15, '015', 'Petani'),
    (16, '016', 'Nelayan'),
    (17, '017', 'Peternak'),
    (18, '018', 'Dokter'),
    (19, '019', 'Tenaga Medis (Perawat, Bidan, dsb)'),
    (20, '020', 'Hukum (Pengacara, Notaris)'),
    (21, '021', 'Perhotelan & Restoran (Koki, Bartender, dsb)'),
    (22, '022', 'Peneliti'),
    (23, '023', 'Desainer'),
    (24, '024', 'Arsitek'),
    (25, '025', 'Pekerja Seni (Artis, Musisi, Pelukis, dsb)'),
    (26, '026', 'Pengamanan'),
    (27, '027', 'Pialang/Broker'),
    (28, '028', 'Distributor'),
    (29, '029', 'Transportasi Udara (Pilot, Pramugari)'),
    (30, '030', 'Transportasi Laut (Nahkoda, ABK)'),
    (31, '031', 'Transportasi Darat (Masinis, Sopir, Kondektur)'),
    (32, '032', 'Buruh (Buruh Pabrik, Buruh Bangunan, Buruh Tani)'),
    (33, '033', 'Pertukangan & Pengrajin (Tukang Kayu, Pengrajin Kulit, dll)'),
    (34, '034', 'Ibu Rumah Tangga'),
    (35, '035', 'Pekerja Informal (Asisten Rumah Tangga, Asongan, dll)'),
    (36, '036', 'Pejabat Negara/Penyelenggara Negara'),
    (37, '037', 'Pegawai Pemerintahan/Lembaga Negara (selain Pejabat/Penyelenggara Negara)'),
    (38, '099', 'Lain-lain')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_hubungan_ljk (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_hubungan_ljk_kode (`kode`)
);
INSERT INTO tavo_ref_hubungan_ljk (`nomor`, `kode`, `nama`) VALUES
    (1, '0110', 'Pengendali dan atau keluarga pengendali Pelapor'),
    (2, '0120', 'Perusahaan/badan dimana Pelapor bertindak sebagai pengendali (subsidiary)'),
    (3, '0130', 'Pengendali lain dari anak perusahaan/subsidiary Pelapor'),
    (4, '0140', 'Perusahaan dimana pihak sebagaimana dimaksud pada angka 1 (sandi 0110) bertindak sebagai pengendali'),
    (5, '0150', 'Perusahaan dimana pihak sebagaimana dimaksud pada angka 3 (sandi 0130) bertindak sebagai pengendali'),
    (6, '0210', 'Pengurus Pelapor dan atau keluarga pengurus Pelapor'),
    (7, '0220', 'Pengurus dari perusahaan-perusahaan sebagaimana dimaksud pada angka 1 s.d. 5 (sandi 0110, 0120, 0130, 0140, dan 0150)'),
    (8, '0230', 'Perusahaan yang pengurusnya merupakan pengurus Pelapor'),
    (9, '0240', 'Perusahaan yang pengurusnya merupakan pengurus dari perusahaan-perusahaan sebagaimana dimaksud pada angka 1 s.d. 5 (sandi 0110, 0120, 0130, 0140, dan 0150)'),
    (10, '0250', 'Perusahaan dimana pengurus Pelapor bertindak sebagai pengendali'),
    (11, '0260', 'Perusahaan dimana pengurus dari perusahaan-perusahaan sebagaimana dimaksud pada angka 1 s.d. 5 (sandi 0110, 0120, 0130, 0140, dan 0150) bertindak sebagai pengendali'),
    (12, '0310', 'Ketergantungan keuangan (financial interdependence)'),
    (13, '0320', 'Kontrak Investasi Kolektif (KIK dimana pihak-pihak sebagaimana dimaksud pada angka 1 s.d 11 (sandi 0110, 0120, 0130, 0140, 0150, 0210, 0220, 0230, 0240, 0250, dan 0260) memiliki 10% atau lebih saham pada manajer investasi kolektif tersebut'),
    (14, '0330', 'Penjaminan'),
    (15, '9900', 'Tidak terkait dengan Pelapor'),
    (16, 'N', 'Tidak Terkait dengan Pelapor (sandi lama)')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_gol_debitur (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_gol_debitur_kode (`kode`)
);
INSERT INTO tavo_ref_gol_debitur (`nomor`, `kode`, `nama`) VALUES
    (1, '9000', 'Perseorangan (Penduduk)'),
    (2, '9700', 'Perseorangan (Bukan Penduduk)'),
    (3, 'S14', 'Perseorangan (sandi lama)'),
    (4, 'S21', 'Badan Usaha Milik Negara (sandi lama)'),
    (5, 'S22', 'Badan Usaha Milik Daerah (sandi lama)'),
    (6, 'S23', 'Badan Usaha Swasta Nasional (sandi lama)'),
    (7, 'S24', 'Koperasi (sandi lama)'),
    (8, 'S29', 'Badan Usaha Lainnya (sandi lama)')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_sektor_ekonomi (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_sektor_ekonomi_kode (`kode`)
);
INSERT INTO tavo_ref_sektor_ekonomi (`nomor`, `kode`, `nama`) VALUES
    (1, '000001', 'Bukan Lapangan Usaha - Lainnya'),
    (2, '001110', 'Pertanian Padi'),
    (3, '001130', 'Pertanian Jagung'),
    (4, '001250', 'Perkebunan Kelapa Sawit'),
    (5, '001420', 'Peternakan Ayam'),
    (6, '003110', 'Perikanan Laut'),
    (7, '011010', 'Industri Makanan dan Minuman'),
    (8, '013100', 'Industri Tekstil'),
    (9, '041000', 'Konstruksi Gedung'),
    (10, '045200', 'Perdagangan Eceran Kendaraan Bermotor'),
    (11, '047110', 'Perdagangan Eceran Makanan'),
    (12, '047190', 'Perdagangan Eceran Lainnya'),
    (13, '049300', 'Angkutan Darat'),
    (14, '055100', 'Penyediaan Akomodasi'),
    (15, '056100', 'Restoran'),
    (16, '085000', 'Jasa Pendidikan'),
    (17, '086000', 'Jasa Kesehatan'),
    (18, '009000', 'Rumah Tangga - Bukan Lapangan Usaha Lainnya'),
    (19, '009100', 'Rumah Tangga - Pemilikan Rumah Tinggal'),
    (20, '009200', 'Rumah Tangga - Pemilikan Kendaraan Bermotor')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_negara (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_negara_kode (`kode`)
);
INSERT INTO tavo_ref_negara (`nomor`, `kode`, `nama`) VALUES
    (1, 'ID', 'Indonesia'),
    (2, 'SG', 'Singapura'),
    (3, 'MY', 'Malaysia'),
    (4, 'TH', 'Thailand'),
    (5, 'PH', 'Filipina'),
    (6, 'CN', 'Tiongkok'),
    (7, 'JP', 'Jepang'),
    (8, 'KR', 'Korea Selatan'),
    (9, 'AU', 'Australia'),
    (10, 'NL', 'Belanda'),
    (11, 'GB', 'Inggris'),
    (12, 'US', 'Amerika Serikat'),
    (13, 'SA', 'Arab Saudi'),
    (14, 'TL', 'Timor Leste')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_dati (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_dati_kode (`kode`)
);
INSERT INTO tavo_ref_dati (`nomor`, `kode`, `nama`) VALUES
    (1, '0102', 'Kab. Bogor'),
    (2, '0103', 'Kab. Sukabumi'),
    (3, '0104', 'Kab. Cianjur'),
    (4, '0105', 'Kab. Bandung'),
    (5, '0106', 'Kab. Garut'),
    (6, '0107', 'Kab. Tasikmalaya'),
    (7, '0108', 'Kab. Ciamis'),
    (8, '0109', 'Kab. Kuningan'),
    (9, '0110', 'Kab. Cirebon'),
    (10, '0111', 'Kab. Majalengka'),
    (11, '0112', 'Kab. Sumedang'),
    (12, '0113', 'Kab. Indramayu'),
    (13, '0191', 'Kota Bandung'),
    (14, '0192', 'Kota Bogor'),
    (15, '0193', 'Kota Sukabumi'),
    (16, '0194', 'Kota Cirebon'),
    (17, '0195', 'Kota Bekasi'),
    (18, '0196', 'Kota Depok'),
    (19, '0391', 'Kota Jakarta Pusat'),
    (20, '0392', 'Kota Jakarta Utara'),
    (21, '0393', 'Kota Jakarta Barat'),
    (22, '0394', 'Kota Jakarta Selatan'),
    (23, '0395', 'Kota Jakarta Timur'),
    (24, '0901', 'Kab. Semarang'),
    (25, '0991', 'Kota Semarang'),
    (26, '1291', 'Kota Surabaya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_grup_usaha_debitur (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_grup_usaha_debitur_kode (`kode`)
);
INSERT INTO tavo_ref_kode_grup_usaha_debitur (`nomor`, `kode`, `nama`) VALUES
    (1, '0000', 'Tidak Memiliki Grup Usaha'),
    (2, '0001', 'Grup Usaha Tani Sejahtera'),
    (3, '0002', 'Grup Niaga Nusantara'),
    (4, '0003', 'Grup Karya Mandiri'),
    (5, '0004', 'Grup Sumber Rejeki')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_jenis_usaha (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_jenis_usaha_kode (`kode`)
);
INSERT INTO tavo_ref_jenis_usaha (`nomor`, `kode`, `nama`) VALUES
    (1, '01', 'Badan Usaha Unit Desa (BUUD)'),
    (2, '02', 'Commanditer Venotschap (CV)'),
    (3, '03', 'Debitur Kelompok'),
    (4, '04', 'Ekspedisi Muatan Kapal Laut (EMKL)'),
    (5, '05', 'FIRMA'),
    (6, '06', 'Gabungan Koperasi'),
    (7, '07', 'Induk Koperasi'),
    (8, '08', 'Koperasi'),
    (9, '09', 'Koperasi Unit Desa'),
    (10, '10', 'Limited'),
    (11, '11', 'Maskapai Andil Indonesia'),
    (12, '12', 'Namloose Venotschaap'),
    (13, '13', 'Perusahaan Daerah'),
    (14, '14', 'Persero'),
    (15, '15', 'Persekutuan Perdata'),
    (16, '16', 'Perusahaan Umum'),
    (17, '17', 'Primer Koperasi'),
    (18, '18', 'Perseroan Terbatas'),
    (19, '19', 'Pusat Koperasi'),
    (20, '20', 'Pusat Koperasi Unit Desa'),
    (21, '21', 'Usaha Dagang'),
    (22, '22', 'Unit Dagang Kredit Pedesaan'),
    (23, '23', 'Yayasan'),
    (24, '99', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_lembaga_pemeringkat (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_lembaga_pemeringkat_kode (`kode`)
);
INSERT INTO tavo_ref_lembaga_pemeringkat (`nomor`, `kode`, `nama`) VALUES
    (1, '10', 'MOODY''S'),
    (2, '11', 'STANDARD AND POOR''S'),
    (3, '12', 'FITCH RATING'),
    (4, '13', 'PEFINDO'),
    (5, '14', 'ICRA INDONESIA'),
    (6, '15', 'FITCH INDONESIA'),
    (7, '99', 'LAINNYA')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_sifat_kredit (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_sifat_kredit_kode (`kode`)
);
INSERT INTO tavo_ref_sifat_kredit (`nomor`, `kode`, `nama`) VALUES
    (1, '1', 'Kredit/pembiayaan yang direstrukturisasi'),
    (2, '2', 'Pengambilalihan kredit/pembiayaan'),
    (3, '3', 'Kredit/pembiayaan subordinasi'),
    (4, '9', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_jenis_kredit (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_jenis_kredit_kode (`kode`)
);
INSERT INTO tavo_ref_jenis_kredit (`nomor`, `kode`, `nama`) VALUES
    (1, '05', 'Kredit/pembiayaan yang diberikan'),
    (2, '10', 'Kredit/pembiayaan dalam rangka pembiayaan bersama (sindikasi)'),
    (3, '20', 'Kredit/pembiayaan kepada pihak ketiga melalui lembaga lain secara channeling'),
    (4, '26', 'Kredit/pembiayaan kepada UMKM melalui lembaga lain secara executing'),
    (5, '27', 'Kredit/pembiayaan kepada Non-UMKM melalui lembaga lain secara executing'),
    (6, '30', 'Kartu Kredit'),
    (7, '45', 'Surat berharga dengan Note Purchase Agreement (NPA)'),
    (8, '80', 'Giro bersaldo debet'),
    (9, '85', 'Tagihan atas transaksi perdagangan'),
    (10, '99', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_skim (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_skim_kode (`kode`)
);
INSERT INTO tavo_ref_kode_skim (`nomor`, `kode`, `nama`) VALUES
    (1, '00', 'Konvensional'),
    (2, '01', 'Murabahah'),
    (3, '02', 'Istishna'),
    (4, '03', 'Salam'),
    (5, '04', 'Qard'),
    (6, '05', 'Mudharabah'),
    (7, '06', 'Musyarakah'),
    (8, '07', 'Ijarah'),
    (9, '08', 'Mudharabah Muqayyadah'),
    (10, '09', 'Ijarah Muntahiya Bitamlik'),
    (11, '99', 'Skim/Akad Syariah Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kategori_debitur (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kategori_debitur_kode (`kode`)
);
INSERT INTO tavo_ref_kategori_debitur (`nomor`, `kode`, `nama`) VALUES
    (1, '10', 'Debitur UMKM – Dengan Penjaminan/Asuransi Kredit - Penjamin Tertentu – Mikro'),
    (2, '20', 'Debitur UMKM - Dengan Penjaminan/Asuransi Kredit - Penjamin Tertentu – Kecil'),
    (3, '30', 'Debitur UMKM - Dengan Penjaminan/Asuransi Kredit - Penjamin Tertentu – Menengah'),
    (4, '40', 'Debitur UMKM - Dengan Penjaminan/Asuransi Kredit - Penjamin Lainnya – Mikro'),
    (5, '50', 'Debitur UMKM - Dengan Penjaminan/Asuransi Kredit - Penjamin Lainnya – Kecil'),
    (6, '60', 'Debitur UMKM - Dengan Penjaminan/Asuransi Kredit - Penjamin Lainnya – Menengah'),
    (7, '70', 'Debitur UMKM - UMKM Lainnya – Mikro'),
    (8, '80', 'Debitur UMKM - UMKM Lainnya – Kecil'),
    (9, '90', 'Debitur UMKM - UMKM Lainnya – Menengah'),
    (10, '99', 'Bukan Debitur Usaha Mikro, Kecil, dan Menengah')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_jenis_penggunaan (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_jenis_penggunaan_kode (`kode`)
);
INSERT INTO tavo_ref_jenis_penggunaan (`nomor`, `kode`, `nama`) VALUES
    (1, '1', 'Modal Kerja'),
    (2, '2', 'Investasi'),
    (3, '3', 'Konsumsi')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_orientasi (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_orientasi_kode (`kode`)
);
INSERT INTO tavo_ref_kode_orientasi (`nomor`, `kode`, `nama`) VALUES
    (1, '1', 'Ekspor'),
    (2, '2', 'Impor'),
    (3, '3', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_jenis_suku_bunga (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_jenis_suku_bunga_kode (`kode`)
);
INSERT INTO tavo_ref_jenis_suku_bunga (`nomor`, `kode`, `nama`) VALUES
    (1, '1', 'Suku Bunga Fixed'),
    (2, '2', 'Suku Bunga Floating'),
    (3, '3', 'Margin'),
    (4, '4', 'Bagi Hasil'),
    (5, '5', 'Ujroh'),
    (6, '9', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kredit_pemeritah (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kredit_pemeritah_kode (`kode`)
);
INSERT INTO tavo_ref_kredit_pemeritah (`nomor`, `kode`, `nama`) VALUES
    (1, '001', 'Kredit Bukan Program Pemerintah'),
    (2, '002', 'Kredit Usaha Rakyat'),
    (3, '003', 'Kredit Pemilikan Rumah Bersubsidi'),
    (4, '900', 'Kredit Program Pemerintah Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_ljk (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_ljk_kode (`kode`)
);
INSERT INTO tavo_ref_kode_ljk (`nomor`, `kode`, `nama`) VALUES
    (1, '718305', 'BPR Pelapor - Dana Sendiri'),
    (2, '600001', 'BPR Artha Sejahtera'),
    (3, '600002', 'BPR Mitra Usaha'),
    (4, '008001', 'Bank Umum Nasional'),
    (5, '009001', 'Bank Pembangunan Daerah'),
    (6, '990001', 'Pihak Ketiga Bukan Bank - Koperasi'),
    (7, '990002', 'Pihak Ketiga Bukan Bank - Pemerintah Daerah')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_sebab_macet (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_sebab_macet_kode (`kode`)
);
INSERT INTO tavo_ref_kode_sebab_macet (`nomor`, `kode`, `nama`) VALUES
    (1, '01', 'Kesulitan Pemasaran'),
    (2, '02', 'Kesulitan Manajemen dan Permasalahan Tenaga Kerja'),
    (3, '03', 'Perusahaan Grup/Afiliasi yang Sangat Merugikan Debitur'),
    (4, '04', 'Permasalahan Terkait Pengelolaan Lingkungan Hidup'),
    (5, '05', 'Penggunaan Dana Tidak Sesuai dengan Perjanjian Kredit'),
    (6, '06', 'Kelemahan Dalam Analisa Kredit'),
    (7, '07', 'Fluktuasi Nilai Tukar'),
    (8, '08', 'Itikad Tidak Baik'),
    (9, '09', 'Force Majeur'),
    (10, '10', 'Pailit'),
    (11, '11', 'Uniform Classification'),
    (12, '99', 'Lainnya')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_cara_restrukturisasi (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_cara_restrukturisasi_kode (`kode`)
);
INSERT INTO tavo_ref_kode_cara_restrukturisasi (`nomor`, `kode`, `nama`) VALUES
    (1, '01', 'Penurunan suku bunga kredit'),
    (2, '02', 'Perpanjangan jangka waktu kredit'),
    (3, '03', 'Pengurangan tunggakan pokok kredit'),
    (4, '04', 'Pengurangan tunggakan bunga kredit'),
    (5, '05', 'Penambahan fasilitas kredit'),
    (6, '06', 'Konversi kredit menjadi penyertaan modal sementara'),
    (7, '07', 'Penambahan fasilitas kredit dan pengurangan tunggakan bunga kredit'),
    (8, '08', 'Penambahan fasilitas kredit dan perpanjangan jangka waktu kredit'),
    (9, '09', 'Penambahan fasilitas kredit dan penurunan suku bunga kredit'),
    (10, '10', 'Penambahan fasilitas kredit, pengurangan tunggakan bunga kredit dan penurunan suku bunga kredit'),
    (11, '11', 'Penambahan fasilitas kredit, pengurangan tunggakan bunga kredit dan perpanjangan jangka waktu kredit')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);

CREATE TABLE IF NOT EXISTS tavo_ref_kode_kondisi (
    `nomor` INT NOT NULL,
    `kode` VARCHAR(20) NOT NULL,
    `nama` VARCHAR(300) NULL,
    PRIMARY KEY (`nomor`),
    KEY ix_kode_kondisi_kode (`kode`)
);
INSERT INTO tavo_ref_kode_kondisi (`nomor`, `kode`, `nama`) VALUES
    (1, '00', 'Fasilitas Aktif'),
    (2, '01', 'Dibatalkan'),
    (3, '02', 'Lunas'),
    (4, '03', 'Dihapusbukukan'),
    (5, '04', 'Hapus Tagih'),
    (6, '05', 'Lunas karena pengambilalihan agunan'),
    (7, '06', 'Lunas karena diselesaikan melalui pengadilan'),
    (8, '07', 'Dialihkan ke Pelapor lain'),
    (9, '08', 'Dialihkan ke Fasilitas lain'),
    (10, '09', 'Dialihkan/dijual kepada pihak lain non pelapor'),
    (11, '10', 'Disekuritisasi (Kreditur Asal sebagai Servicer)'),
    (12, '11', 'Disekuritisasi (Kreditur Asal tidak sebagai Servicer)'),
    (13, '12', 'Lunas Dengan Diskon'),
    (14, '13', 'Diblokir Sementara'),
    (15, '14', 'Berhenti Dari Keanggotaan Kredit Join')
ON DUPLICATE KEY UPDATE `kode` = VALUES(`kode`), `nama` = VALUES(`nama`);
