/*
 * Holds the program's help text in Indonesian, with one function per topic, each returning the
 * topic's lines in display order. Empty strings in the lists stand for blank separator lines.
 * HelpTopicLines maps a topic number to its list, and HelpText frames that list with the heading,
 * a blank line after it and a blank line at the end. The lists are built fresh on each call, so
 * nothing is shared between callers.
 */
#include "tools/help_text.h"

namespace {

// Main workflow topic: creating a project file, entering company and project data, price lists for
// labour, material and equipment, and unit price analyses. It also covers building the RAB through
// Tables 1 to 4 and making sub-divisions and remark rows with the Sub Devisi values 1, 2 and 3. It
// then explains printing and Excel export of the RAB, schedule, tender documents and method
// statement, plus mark-up, discount and VAT, and what clicks do in each of the four tables.
QStringList topicMainWorkflow() {
    // Each QString() entry becomes an empty line in the result and splits the steps into
    // paragraphs; the numbered steps are plain text, not generated numbering.
    return {
        QStringLiteral("Untuk membuat file proyek baru klik [File]->[Baru], kemudian beri nama file proyek tersebut dan simpan."),
        QStringLiteral("Isi data perusahaan dan data proyek pada form yang ditampilkan kemudian simpan."),
        QStringLiteral("Untuk merevisi data proyek dan data perusahaan klik [Data_Rab]->[Revisi Proyek]."),
        QString(),
        QStringLiteral("Isi daftar harga Tenaga Kerja, Material dan Alat melalui menu [Tenaga_Kerja], [Material] dan [alat]."),
        QStringLiteral("Daftar harga dapat diimpor dari file Excel (xls), dinaikkan atau diturunkan bersama-sama dalam persen, dan dicari melalui kotak pencarian."),
        QString(),
        QStringLiteral("Untuk membuat Analisa Harga Satuan Pekerjaan klik [AHSP], [Baru/Edit]."),
        QStringLiteral("Nilai kenaikan atau penurunan harga diisi pada kotak % lalu klik [Simpan Naik(+)/(-)]."),
        QString(),
        QStringLiteral("Membuat RAB:"),
        QStringLiteral("1. Klik Divisi pada Tabel 1."),
        QStringLiteral("2. Klik Analisis pada Tabel 2, atau pilih salah satu dari Taksir, dihit atau ls pada kotak Analisis."),
        QStringLiteral("3. Isi Volume kemudian tekan Enter atau klik [Simpan]."),
        QStringLiteral("Untuk Taksir, dihit dan ls isi terlebih dahulu Uraian, Satuan dan Harga sebelum menyimpan."),
        QStringLiteral("RAB yang sudah tersimpan ditampilkan pada Tabel 3 (Divisi) dan Tabel 4 (Uraian Pekerjaan)."),
        QString(),
        QStringLiteral("Untuk membuat sub Divisi:"),
        QStringLiteral("Pada kolom Sub Devisi Tabel 4 ubah nilai 0 menjadi 1 untuk baris judul sub divisi,"),
        QStringLiteral("dan menjadi 2 untuk baris-baris pekerjaan yang termasuk di dalam sub divisi tersebut."),
        QString(),
        QStringLiteral("Untuk membuat Keterangan misalnya Pekerjaan Beton pada Lantai 2 atau lantai 3:"),
        QStringLiteral("Buat baris keterangan tersebut, lalu isi kolom Sub Devisi pada Tabel 4 dengan nilai 3."),
        QString(),
        QStringLiteral("Untuk merubah harga satuan dasar klik [Rekap] kemudian [Revisi Harga]."),
        QString(),
        QStringLiteral("Untuk menampilkan Tabel 4 satu layar penuh klik [Tampilan Satu Layar], untuk kembali klik [Tampilan Awal]."),
        QStringLiteral("Untuk menampilkan kembali semua data pada Tabel 3 dan Tabel 4 klik [Tampikan Semua Data]."),
        QString(),
        QStringLiteral("Data proyek dan data perusahaan dapat direvisi setiap saat melalui [Data_Rab]->[Revisi Proyek]."),
        QString(),
        QStringLiteral("Data RAB dapat ditambah dari file proyek yang lain atau dari file Excel (xls)."),
        QStringLiteral("RAB dapat dikirim ke file Excel; bila RAB masih kosong, yang dikirim hanya format kolomnya."),
        QString(),
        QStringLiteral("Mencetak RAB: pilih model RAB yang diinginkan, dengan kop surat atau tanpa kop surat."),
        QStringLiteral("Urutan baris yang dicetak diatur dengan merubah nomor urut pada Tabel 3 dan Tabel 4."),
        QString(),
        QStringLiteral("Mencetak Time Schedule: bila masih ada durasi yang bernilai nol, form Mulai dan Durasi ditampilkan untuk diisi."),
        QStringLiteral("Kurva S hanya ikut tercetak bila time schedule muat dalam satu lembar kertas."),
        QStringLiteral("Untuk mendapatkan satu lembar, cetak ke printer pdf dengan panjang kertas yang diatur sendiri."),
        QString(),
        QStringLiteral("Mencetak Surat Penawaran: isi data surat penawaran, simpan kemudian cetak;"),
        QStringLiteral("atau tampilkan, edit pada tampilan lalu klik [Cetak dari Tampilan]."),
        QStringLiteral("Dokumen lelang dapat dicetak sebagai Lelang Biasa atau Lelang Rekapitulasi."),
        QStringLiteral("Metode Pelaksanaan dapat dicetak atau disalin untuk ditempel pada program pengolah kata."),
        QStringLiteral("Spesifikasi Teknis: isi Jenis/Type dan Kualitas pada tabel, kemudian cetak atau kirim ke file Excel."),
        QString(),
        QStringLiteral("Yang dapat dikirim ke file Excel: RAB, Time Schedule (juga sebagai gambar jpg dan file pdf),"),
        QStringLiteral("Surat Penawaran, dokumen Lelang dan Metode Pelaksanaan."),
        QString(),
        QStringLiteral("Rekapitulasi Tenaga Kerja, Material dan Alat: klik [Rekap]."),
        QStringLiteral("Jalur Kritis: klik [Jalur Kritis(CPM)]."),
        QStringLiteral("Pekerjaan yang diborongkan: klik [Pelaksanaan], [Borongan]."),
        QStringLiteral("Laporan kemajuan pekerjaan (Progress Report): klik [Pelaksanaan]."),
        QString(),
        QStringLiteral("Untuk menaikkan harga (mark up) isi angka positif, untuk potongan harga (diskon) isi angka negatif"),
        QStringLiteral("pada kotak % kemudian klik [Simpan Naik(+)/(-)]."),
        QStringLiteral("Isi persentase PPN pada kotak % di sebelahnya kemudian klik [Simpan PPN]."),
        QStringLiteral("Setelah merubah data pada Tabel 4 klik [Segarkan RAB]."),
        QString(),
        QStringLiteral("Tabel 1:"),
        QStringLiteral("Klik Divisi untuk menampilkan analisis divisi tersebut pada Tabel 2 dan menyalin kodenya ke isian Divisi."),
        QStringLiteral("Tabel 2:"),
        QStringLiteral("Klik Analisis untuk menyalin kode, uraian, satuan dan harga satuannya ke isian RAB, kemudian isi Volume."),
        QStringLiteral("Tabel 3:"),
        QStringLiteral("Klik Divisi untuk menampilkan pekerjaan divisi tersebut saja pada Tabel 4."),
        QStringLiteral("Klik cepat 2x untuk menyalin kode dan uraian divisi ke isian Divisi."),
        QStringLiteral("Klik perlahan 2x untuk merubah No dan Uraian. Klik kanan lalu [Hapus] untuk menghapus divisi."),
        QStringLiteral("Tabel 4:"),
        QStringLiteral("Klik cepat 2x untuk menyalin baris ke isian analisis. Klik kanan lalu [Hapus] untuk menghapus baris."),
        QStringLiteral("Klik perlahan 2x untuk merubah No, Uraian, Volume, Satuan, Harga Satuan, Durasi dan Mulai."),
        QStringLiteral("Analisis dan Sub_Total tidak dapat dirubah; hapus barisnya lalu masukkan kembali dengan kode yang lain."),
        QStringLiteral("Untuk memperbesar Tabel 4 klik kanan lalu [Tampilan Satu Layar], atau lebarkan jendela program."),
        QString(),
        QStringLiteral("Laporan kemajuan proyek dan daftar pekerjaan borongan per analisis ditampilkan melalui menu [Pelaksanaan]."),
    };
}

// Progress report topic: fill in the main data and material deliveries first, then record dates
// and completed volumes per analysis, never above Volume Max. It also covers deleting rows in
// Table 4, filtering by date in Table 3, steering the weight totals towards 25, 50 or 75 percent,
// and the rule that delivery dates must fall after the SPMK date.
QStringList topicProgress() {
    return {
        QStringLiteral("Isi Data Utama terlebih dahulu klik [Data_Utama]. Lengkapi data pada form yang ditampilkan kemudian simpan."),
        QStringLiteral("Isi data pengiriman material klik [Pengiriman_Material]."),
        QString(),
        QStringLiteral("Untuk membuat Laporan Kemajuan Proyek (Progress Report):"),
        QStringLiteral("1. Pilih Divisi kemudian Analisis pekerjaan."),
        QStringLiteral("2. Isi tanggal pelaksanaan dan volume yang sudah dikerjakan; klik Volume Max untuk menyalin nilainya."),
        QStringLiteral("3. Volume yang dikerjakan tidak boleh melebihi Volume Max."),
        QStringLiteral("Untuk menampilkan semua data pada Tabel 4 klik [Tampilkan Semua]."),
        QString(),
        QStringLiteral("Untuk menghapus isi pada Tabel 4:"),
        QStringLiteral("Pilih barisnya lalu tekan tombol Backspace, atau klik kanan lalu [hapus]."),
        QStringLiteral("Klik tanggal pada Tabel 3 untuk menampilkan pekerjaan pada tanggal tersebut saja."),
        QString(),
        QStringLiteral("Agar jumlah bobot mendekati 25 %, 50 % atau 75 %, ubah lama pelaksanaan yang direalisasikan pada [Data_Utama]."),
        QStringLiteral("Tanggal pengiriman material harus sesudah tanggal SPMK, bila tidak akan muncul peringatan."),
        QString(),
        QStringLiteral("Laporan mingguan dapat dicetak atau dikirim ke file Excel melalui menu pada jendela ini."),
    };
}

// Material delivery topic: enter the date, pick a material in Table 1, enter the delivered volume
// (Volume Max copies the ceiling) and save. It also covers deleting rows from Table 3 and
// filtering Table 2 by date.
QStringList topicDeliveries() {
    return {
        QStringLiteral("Isi tanggal pengiriman material terlebih dahulu."),
        QStringLiteral("Pilih material pada Tabel 1; kode, nama dan volume maksimumnya disalin ke isian."),
        QStringLiteral("Isi volume yang dikirim; klik Volume Max untuk menyalin nilainya."),
        QStringLiteral("Klik [Simpan pengiriman material] untuk menyimpan; perhatikan peringatan yang muncul."),
        QString(),
        QStringLiteral("Untuk menghapus isi pada Tabel 3 (Daftar material terkirim):"),
        QStringLiteral("Pilih barisnya lalu tekan tombol Backspace, atau klik kanan lalu [hapus]."),
        QString(),
        QStringLiteral("Klik tanggal pada Tabel 2 untuk menampilkan material yang dikirim pada tanggal tersebut saja."),
        QStringLiteral("Klik 2x pada isian tanggal untuk mengisi tanggal."),
    };
}

// Coefficient topic: choosing labour, material or equipment codes from Table 2, saving a
// real-valued coefficient and deleting a code. It also covers copying another analysis's
// coefficients scaled by a multiplier, which adds to the rows already there.
QStringList topicCoefficients() {
    return {
        QStringLiteral("Untuk mengisi kode Tenaga Kerja klik [Tenaga Kerja]."),
        QStringLiteral("Untuk Material klik [Material] dan untuk Alat klik [Alat]."),
        QStringLiteral("Pilih kode pada Tabel 2, gunakan kotak pencarian untuk mencari kode."),
        QStringLiteral("Untuk menambah kode baru klik kanan pada Tabel 2."),
        QStringLiteral("Isi koefisien dengan bilangan pecahan (real) kemudian klik [Simpan]."),
        QStringLiteral("Untuk menghapus kode pilih kodenya lalu klik [Hapus]."),
        QString(),
        QStringLiteral("Untuk menyalin koefisien Tenaga Kerja (cara yang sama untuk Alat/material):"),
        QStringLiteral("1. Klik [Cari Analisis] lalu pilih analisis yang koefisiennya akan disalin."),
        QStringLiteral("2. Isi angka pengali koefisien."),
        QStringLiteral("3. Klik [Salin Koefisien]; koefisien ditambahkan pada baris yang sudah ada."),
        QStringLiteral("4. Klik [Tutup Daftar Analisis] bila sudah selesai."),
        QString(),
        QStringLiteral("Klik [Semua] untuk menampilkan semua kode kembali."),
        QStringLiteral("Ketik pada kotak pencarian untuk mencari kode atau uraian."),
    };
}

// Division and analysis topic: filling and revising Table 1 (divisions) and Table 2 (analyses),
// and opening the method statement for the selected analysis.
QStringList topicDivisions() {
    return {
        QStringLiteral("Untuk mengisi Tabel 1 (Divisi)"),
        QStringLiteral("isi kode dan uraian divisi kemudian klik [Simpan]."),
        QString(),
        QStringLiteral("Untuk merevisi Uraian Tabel 1 (Divisi)"),
        QStringLiteral("pilih divisinya pada Tabel 1, ubah uraiannya kemudian klik [Simpan]."),
        QString(),
        QStringLiteral("Untuk mengisi Tabel 2 (Analisis)"),
        QStringLiteral("pilih divisinya pada Tabel 1, isi kode analisis, uraian dan satuan kemudian klik [Simpan]."),
        QString(),
        QStringLiteral("Untuk merevisi Uraian Tabel 2 (Analisis)"),
        QStringLiteral("pilih analisisnya pada Tabel 2, ubah uraiannya kemudian klik [Simpan]."),
        QString(),
        QStringLiteral("Klik divisi pada Tabel 1 untuk menampilkan analisis divisi tersebut pada Tabel 2."),
        QStringLiteral("Untuk membuat Metode Pelaksanaan analisis yang dipilih klik [Metode Pelaksanaan]."),
    };
}

// Critical path topic: every activity in Table 1 needs its predecessors filled in. After that the
// CPM diagram can be shown, saved as image files, printed at 300 DPI or exported as PDF, and
// durations can be changed.
QStringList topicCriticalPath() {
    return {
        QStringLiteral("Untuk membuat Jalur Kritis"),
        QStringLiteral("isi semua sel kolom [Pendahulu] pada tabel 1 dengan cara:"),
        QStringLiteral("1. Pilih kegiatan pada tabel 1."),
        QStringLiteral("2. Pilih kegiatan pendahulunya pada tabel 2."),
        QStringLiteral("3. Klik [Tambahkan], atau [Hapus Kegiatan] untuk menghapus pendahulu."),
        QString(),
        QStringLiteral("Setelah data kolom [Pendahulu] pada tabel 1 terisi semua selanjutnya:"),
        QStringLiteral("- Klik [Metode Jalur Kritis(CPM)], [Tampilkan Model Node dan Panah] untuk menampilkan diagram, lalu [Buat file jpg] untuk menyimpannya sebagai dua file gambar."),
        QStringLiteral("- Klik [Cetak model Node dan Panah] untuk mencetak diagram (atur printer pada 300 DPI)."),
        QStringLiteral("- Klik [Export Model Batang ke pdf] untuk menyimpan diagram batang sebagai file pdf."),
        QStringLiteral("- Klik [Ubah_durasi] untuk merubah durasi kegiatan."),
        QStringLiteral("."),
        QStringLiteral("Untuk memutahirkan data klik [segarkan data]."),
    };
}

// Mobilisation topic: a unit price typed into its column is stored as that equipment's
// mobilisation cost in the equipment price list, while the rental price in the analysis stays the
// same. The equipment count is per rental time unit and can only be adjusted after export to
// Excel.
QStringList topicMobilisation() {
    return {
        QStringLiteral("Untuk mengisi harga satuan"),
        QStringLiteral("ketik harga satuan pada kolomnya lalu tekan Enter atau pindah ke sel yang lain;"),
        QStringLiteral("harga tersebut disimpan sebagai biaya mobilisasi alat itu pada daftar harga alat;"),
        QStringLiteral("harga sewa alat pada analisis tidak berubah."),
        QString(),
        QStringLiteral("Jumlah alat adalah total per satuan waktu sewa dan perlu disesuaikan,"),
        QStringLiteral("karena di lapangan satu alat bekerja selama beberapa hari atau jam."),
        QStringLiteral("Jumlah alat disesuaikan setelah disimpan ke file Excel, karena program tidak mengizinkan jumlah tersebut dirubah."),
    };
}

}  // namespace

// Shared first line of every text HelpText builds.
QString HelpHeading() { return QStringLiteral("Petunjuk Pemakaian:"); }

// Topic numbers are sparse: only 1, 2, 3, 5, 6, 17 and 31 have text. Any other number, including 0
// and negatives, gets an empty list, so adding a topic needs both a function above and a case
// here.
QStringList HelpTopicLines(int topic) {
    switch (topic) {
    case 1: return topicMainWorkflow();
    case 2: return topicProgress();
    case 3: return topicDeliveries();
    case 5: return topicCoefficients();
    case 6: return topicDivisions();
    case 17: return topicCriticalPath();
    case 31: return topicMobilisation();
    default: return {};
    }
}

// The frame is always added. Topic 6, with 14 lines of its own, gives 17 lines in all, while an
// unknown topic such as 4 still gives 3: the heading and two blank lines.
QStringList HelpText(int topic) {
    QStringList lines;
    lines << HelpHeading() << QString();
    // The topic's own blank lines are kept exactly as they are, between the framing blanks.
    lines << HelpTopicLines(topic);
    lines << QString();
    return lines;
}
