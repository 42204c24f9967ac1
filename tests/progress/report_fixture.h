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
#include "tests/support/recording_canvas.h"

namespace reportfx {

using namespace progressfx;

inline TATM Text(const QString& s) {
    TATM a;
    a.Uraian = s;
    return a;
}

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
