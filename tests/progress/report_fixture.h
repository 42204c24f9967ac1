#pragma once
// The worked project of the progress tests (progress_fixture.h) dressed for
// the reports: project "P01" with its header texts, the company texts, one
// site executor, entries that carry their item's description, the main-data
// texts with the labour and equipment counted in days. The printer is a
// recording canvas, files go into a temporary folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/weekly.h"
#include "tests/progress/progress_fixture.h"
#include "tests/support/made_records.h"
#include "tests/support/recording_canvas.h"

namespace reportfx {

using namespace progressfx;

using maderec::Text;

// LoadWorkedProject with the texts the reports show. Equipment E01 "Molen"
// at 0.5 per A and 0.1 per B (in days).
inline void LoadReportProject(double delivered = 30.0) {
    LoadWorkedProject(delivered);
    TVorb& p = Proyek[0];
    p.Kode = QStringLiteral("P01");
    p.Uraian = QStringLiteral("Gedung Kantor Desa");
    p.Ekstra2 = QStringLiteral("Desa Sukamaju");
    p.NoKegiatan = QStringLiteral("1 Paket");
    p.Satuan = QStringLiteral("2024");
    p.Hari = 2;
    p.Bulan = 1;
    p.SubDivisi = 2024;
    PerusahaanRec.assign(1, Text(QStringLiteral("CV Karya Mandiri")));
    PenandaTanganRec.assign(1, Text(QStringLiteral("Budi Santoso")));
    JabatanRec.assign(1, Text(QStringLiteral("Direktur")));
    AlatList = {Price(akAlat, QStringLiteral("E01"), QStringLiteral("Molen"), QStringLiteral("hari"), 150000)};
    KoefAlatList = {Koef(akKoefAlat, QStringLiteral("A.1"), QStringLiteral("E01"), 0.5),
                    Koef(akKoefAlat, QStringLiteral("B.1"), QStringLiteral("E01"), 0.1)};
    for (TVorb& e : RealisasiList) e.Uraian = QStringLiteral("Pekerjaan ") + e.KodeAnalisis;
    PelaksanaCount = 1;
    PrintLineWidth = 0;
}

inline TReportMainData MainData() {
    TReportMainData d;
    d.Pengawas = QStringLiteral("Budi");
    d.PengawasNip = QStringLiteral("19710101");
    d.Pptk = QStringLiteral("Andi");
    d.PptkNip = QStringLiteral("19700101");
    d.Pelaksana = QStringLiteral("Joko");
    d.Instansi = QStringLiteral("Dinas PU");
    d.Pimpinan = QStringLiteral("Kepala ");
    d.Wilayah = QStringLiteral("KABUPATEN SLEMAN");
    d.Kegiatan = QStringLiteral("PROYEK KEGIATAN APBD");
    d.SatuanTenaga = 1;
    d.SatuanAlat = 1;
    return d;
}

// Long real data on the worked project: a 134-character project name, a
// 98-character company, a 120-character division title, item
// descriptions of 200 characters and more (the entries carry them, as the
// progress window stores them), 220,000 kg of the first item, long names
// of the material, the labour and the equipment, 220,000 of cement
// delivered, and long names and agency in the main data. `volume` sets the
// first item's volume and the cement delivered instead.
inline void LoadLongReportProject(double volume = 220000.0) {
    LoadReportProject(volume);
    Proyek[0].Uraian = QStringLiteral(
        "Pembangunan Gedung Serbaguna Dua Lantai beserta Pagar Keliling, Saluran Drainase dan Jalan Lingkungan "
        "Kantor Kecamatan Tomia Timur III");
    Proyek[0].Ekstra2 = QStringLiteral("Desa Waitii Baru, Kecamatan Tomia Timur, Kabupaten Wakatobi, Provinsi Sulawesi Tenggara");
    PerusahaanRec[0].Uraian = QStringLiteral(
        "CV Karya Mandiri Sejahtera Bersama Konstruksi dan Rekayasa Teknik Sipil Nusantara Raya Persada Ria");
    PenandaTanganRec[0].Uraian = QStringLiteral("Ir. H. Abdul Rahman Hakim Prawiranegara, S.T., M.M., IPM.");
    JabatanRec[0].Uraian = QStringLiteral("Direktur Utama");
    RabDivisi[0].Uraian = QStringLiteral(
        "PEKERJAAN STRUKTUR BETON BERTULANG LANTAI SATU DAN LANTAI DUA TERMASUK BEKISTING, PEMBESIAN DAN PERAWATAN "
        "BETON (K-250)");
    RabItems[0].Uraian = QStringLiteral(
        "Pekerjaan pasangan dinding bata merah tebal 1/2 batu dengan campuran 1 PC : 4 PP termasuk plesteran, acian "
        "dan pengecatan dua lapis pada dinding luar bangunan utama lantai satu dan lantai dua (sesuai gambar kerja)");
    RabItems[0].Satuan = QStringLiteral("kg");
    RabItems[0].Volume = volume;
    RabItems[0].HargaSatuan = 14750;
    RabItems[1].Uraian = QStringLiteral(
        "Pengadaan dan pemasangan rangka atap baja ringan profil C75 tebal 0,75 mm lengkap dengan reng, penutup atap "
        "genteng metal pasir dan bubungan, termasuk angkur, baut dan perlengkapannya – mutu G550 (≥ 550 MPa)");
    TotalRab = volume * 14750.0 + 20 * 400000.0;
    for (TVorb& e : RealisasiList)
        e.Uraian = e.KodeAnalisis == QLatin1String("A.1") ? RabItems[0].Uraian : RabItems[1].Uraian;
    MaterialList[0].Uraian = QStringLiteral(
        "Semen Portland Composite Cement (PCC) kemasan 50 kg setara SNI 7064:2014 merek Tiga Roda atau Gresik");
    TenagaList[0].Uraian = QStringLiteral("Pekerja terampil bangunan gedung bersertifikat kompetensi kerja jenjang tiga");
    AlatList[0].Uraian = QStringLiteral(
        "Concrete mixer (molen) kapasitas 0,3 - 0,6 m³ bermesin diesel 5,5 HP lengkap dengan operator dan bahan bakar");
}

inline TReportMainData LongMainData() {
    return {.Pengawas = QStringLiteral("Ir. Muhammad Abdurrahman Wahyudi Kusumanegara, S.T., M.T."),
            .PengawasNip = QStringLiteral("19710101 199803 1 004"),
            .Pptk = QStringLiteral("Andi Saputra Wiryawan Hadiningrat, S.T., M.Eng."),
            .PptkNip = QStringLiteral("19700101 199503 1 002"),
            .Pelaksana = QStringLiteral("Joko Susilo Bambang Hermawan Prakoso, A.Md.T."),
            .Instansi = QStringLiteral("Dinas Pekerjaan Umum dan Penataan Ruang Kabupaten Wakatobi Provinsi Sulawesi Tenggara"),
            .Pimpinan = QStringLiteral("Kepala "),
            .Wilayah = QStringLiteral("PEMERINTAH KABUPATEN WAKATOBI PROVINSI SULAWESI TENGGARA"),
            .Kegiatan = QStringLiteral("PROGRAM PENINGKATAN SARANA DAN PRASARANA APARATUR PEMERINTAH DAERAH KABUPATEN "
                                       "WAKATOBI TAHUN ANGGARAN PERUBAHAN"),
            .SatuanTenaga = 1,
            .SatuanAlat = 1};
}

class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        LoadReportProject();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
        ResetProgressGlobals();
    }
    // A recording printer set up as the commands set it up.
    RecordingCanvas& UsePrinter(int dpi = 300, RecordingCanvas::Paper paper = RecordingCanvas::Paper::A4) {
        Printer = std::make_unique<RecordingCanvas>(dpi, paper);
        SetupPrintPage();
        return static_cast<RecordingCanvas&>(*Printer);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The texts of one job (1-based), in drawing order.
inline QStringList JobTexts(const RecordingCanvas& c, int job, int page = 0) {
    QStringList out;
    for (const CanvasCall* t : c.texts())
        if (t->job == job && (page == 0 || t->page == page)) out << t->text;
    return out;
}

// The text calls of a job on the line y (same CurY) as `anchor`.
inline QStringList SameLine(const RecordingCanvas& c, const CanvasCall* anchor) {
    QStringList out;
    if (!anchor) return out;
    for (const CanvasCall* t : c.texts())
        if (t->job == anchor->job && t->page == anchor->page && t->y() == anchor->y()) out << t->text;
    return out;
}

}  // namespace reportfx
