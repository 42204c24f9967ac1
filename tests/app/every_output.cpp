/*
 * Builds the catalogue of output commands the print checks run; each one drives one of the
 * program's print or export paths through its global state and pairs it with a function that lists
 * the texts expected in that output. A Session makes the printer for its sheet, either a recording
 * canvas or a QPrinter that writes numbered PDF files. UsePrinter installs that printer at once,
 * while AnswerPrintDialogs hands it out only when a print dialog asks. TakePrinter then adds the
 * recorded pages to `drawn`. The commands are built once and cached, and SheetsOf turns a
 * command's Papers value into the sheets it runs on.
 */
#include "tests/app/every_output.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/sorts.h"
#include "documents/method/method_statement.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/rab_print_set.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_list.h"
#include "documents/recap/recap_reports.h"
#include "documents/tender/bid_letter.h"
#include "documents/tender/bid_letter_print.h"
#include "documents/tender/spesifikasi_file.h"
#include "documents/tender/spesifikasi_print.h"
#include "platform/qt_print_canvas.h"
#include "prices/method_files.h"
#include "progress/cover_page.h"
#include "progress/daily.h"
#include "progress/daily_print.h"
#include "progress/records.h"
#include "progress/scurve_outputs.h"
#include "progress/weekly.h"
#include "progress/weekly_print.h"
#include "schedule/network.h"
#include "schedule/network_bar_pdf.h"
#include "schedule/network_diagram.h"
#include "schedule/network_jpeg.h"
#include "schedule/network_print.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_print.h"
#include "schedule/weights.h"
#include "tests/support/recording_canvas.h"

namespace everyoutput {

// The paper in printer dots at `dpi`, portrait.
QSize PaperDots(Paper paper, int dpi) {
    // Converts millimetres to dots and rounds to the nearest dot: 210 mm at 300 dpi is 210 / 25.4
    // * 300 = 2480.3, which becomes 2480.
    auto mm = [dpi](double w, double h) {
        return QSize(int(std::lround(w / 25.4 * dpi)), int(std::lround(h / 25.4 * dpi)));
    };
    switch (paper) {
    // Letter and Legal are given in inches, so at 300 dpi Letter is 2550 x 3300 dots and Legal is
    // 2550 x 4200.
    case Paper::Letter: return QSize(int(std::lround(8.5 * dpi)), 11 * dpi);
    case Paper::F4: return mm(215, 330);
    case Paper::Legal: return QSize(int(std::lround(8.5 * dpi)), 14 * dpi);
    // A4 and Paper::Own both land here, so an Own sheet gets the A4 size of 2480 x 3508 dots at
    // 300 dpi.
    default: return mm(210, 297);
    }
}

// A text is kept or dropped as a whole and is never cut. It stays only if every word ShownWords
// returns from it is at most 20 characters long.
QStringList Whole(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts) {
        const QStringList words = ShownWords(t);
        if (std::all_of(words.begin(), words.end(), [](const QString& w) { return w.size() <= 20; })) out << t;
    }
    return out;
}
// Reads the division and item descriptions of the bill now in memory, so the bill must be loaded
// before these lists are asked for.
QStringList Divisions() {
    QStringList out;
    for (const TVorb& d : RabDivisi) out << d.Uraian;
    return Whole(out);
}
QStringList Items() {
    QStringList out;
    for (const TVorb& i : RabItems) out << i.Uraian;
    return Whole(out);
}
// Lists the project name and company name first, then the divisions, then the items.
QStringList Bill() { return QStringList{ProjectName(), CompanyName()} + Divisions() + Items(); }
// The tender forms close with the blank block the bidder signs, not the company.
QStringList TenderBill() { return QStringList{ProjectName()} + Divisions() + Items(); }
QStringList Names(const std::vector<TATM>& list) {
    QStringList out;
    for (const TATM& a : list) out << a.Uraian;
    return Whole(out);
}

// Sets the view mode and the standard variant in globals before printing with the letterhead. If
// the print fails, ASSERT_TRUE returns from this helper, so TakePrinter never runs.
void RabSet(Session& r, int viewMode, int variant) {
    ViewMode = uint8_t(viewMode);
    StandardVariant = uint8_t(variant);
    PrintWithKop = 1;
    r.UsePrinter();
    ASSERT_TRUE(PrintRabSet());
    r.TakePrinter();
}

// The document holds the mode, its heading, the total of all rows formatted as money, and the grid
// cells of each row in build order.
TRekapDoc RekapDoc(int mode) {
    const std::vector<TRekapRow> rows = BuildRekapRows(mode);
    TRekapDoc d{mode, RekapHeading(mode), FormatFloat(RekapMoneyFormat(), RekapTotal(rows)), {}};
    for (const TRekapRow& row : rows) d.rows.push_back(RekapGridCells(row));
    return d;
}

// The printer comes from the print dialog and not from UsePrinter. The rows are built and checked
// to be non-empty before anything is printed.
void Rekap(Session& r, int mode) {
    ViewMode = uint8_t(mode);
    r.AnswerPrintDialogs();
    const TRekapDoc doc = RekapDoc(mode);
    ASSERT_FALSE(doc.rows.empty());
    PrintRekapList(doc);
    r.TakePrinter();
}

QStringList RekapData(int mode) {
    QStringList out;
    for (const TRekapRow& row : BuildRekapRows(mode)) out << row.Uraian;
    return Whole(out);
}

// Validation must leave ResultFlag at 0 before the network is computed. A failed gtest ASSERT
// returns only from this helper, not from the command that calls it.
void NetworkReady() {
    ValidateCpmInput();
    ASSERT_EQ(ResultFlag, 0);
    ComputeCpmNetwork();
    ASSERT_EQ(ResultFlag, 0);
}

// The item weights are computed before the planned S-curve, and ViewMode is set to 10 before the
// curve is built.
void SchedulePlan() {
    ComputeBobotItems();
    ViewMode = 10;
    ComputeKurvaSRencana();
}

// Installs the printer first, then runs Harian1. The material balance must succeed after that, or
// the helper returns early.
void Progress(Session& r) {
    r.UsePrinter();
    Harian1();
    ASSERT_TRUE(ComputeMaterialBalance());
}

// Each entry holds a name, the papers, the schedule weeks, the realised days, the run function and
// the expected-text function, in that order.
std::vector<Command> MakeCommands() {
    std::vector<Command> out = {
        {"rab_model1", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 10, 1); }, Bill},
        {"rab_model2", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 10, 0); }, Bill},
        {"tender_biasa_model1", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 12, 1); }, TenderBill},
        {"tender_biasa_model2", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 12, 0); }, TenderBill},
        {"tender_rekap_model1", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 11, 1); }, TenderBill},
        {"tender_rekap_model2", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 11, 0); }, TenderBill},
        {"rekap_peralatan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 1); }, [] { return RekapData(1); }},
        {"rekap_tenaga", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 2); }, [] { return RekapData(2); }},
        {"rekap_bahan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 3); }, [] { return RekapData(3); }},
        {"borongan_tenaga", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 4); }, [] { return RekapData(4); }},
        {"borongan_bahan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 5); }, [] { return RekapData(5); }},
        {"borongan_peralatan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 6); }, [] { return RekapData(6); }},
        {"rekap_rincian", Papers::Upright, 13, 0,
         [](Session& r) {
             r.AnswerPrintDialogs();
             // Uses the first material of the loaded database, so MaterialList must not be empty.
             BuildRekapDetailRows(3, MaterialList[0].Kode);
             TRekapDetailDoc doc{MaterialList[0].Kode, MaterialList[0].Uraian, {}};
             for (const TVorb& row : RekapDetailRows) doc.rows.push_back(RekapDetailCells(row));
             PrintRekapDetail(doc);
             r.TakePrinter();
         },
         [] {
             QStringList out{MaterialList[0].Uraian};
             // Items whose analysis code is "ls" are left out of the detail and so are not
             // expected in it.
             for (const TVorb& i : RabItems)
                 if (i.KodeAnalisis != QLatin1String("ls")) out << i.Uraian;
             return Whole(out);
         }},
        {"surat_penawaran", Papers::Upright, 13, 0,
         [](Session& r) {
             StandardVariant = 1;
             TPenawaranData data;
             data.NoSurat = QStringLiteral("027/PT-KK/I/2025");
             data.Kepada = DefaultKepadaText();
             data.Dinas = Sentence(QStringLiteral("Dinas Pekerjaan Umum"), 4, 120);
             data.Di = QStringLiteral("Benteng");
             data.MasaBerlaku = QStringLiteral("60");
             data.NoDokumen = QStringLiteral("602.1/04/POKJA-PU/2025");
             data.TglDokumen = QStringLiteral("2 Januari 2025");
             r.UsePrinter();
             // An empty QImage is passed in place of a picture. The letter data is fixed apart
             // from the recipient text and a generated Dinas sentence.
             ASSERT_TRUE(PrintPenawaranLetter(ComposePenawaranLetter(data, 1, CurrentPenawaranContext(), 60), QImage()));
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()}; }},
        {"spesifikasi_teknis", Papers::Upright, 13, 0,
         [](Session& r) {
             std::vector<TSpesifikasiRow> rows;
             int n = 0;
             for (const TATM& m : MaterialList) {
                 // Every third material is Solid, which is n = 2, 5, 8 and so on; the rest are
                 // Words. The quality field is offset by 7 so its text differs from the type field
                 // of the same row.
                 const Shape shape = n % 3 == 2 ? Shape::Solid : Shape::Words;
                 rows.push_back({m.Uraian, Full(Field::SpecType, QStringLiteral("Jenis"), n, shape),
                                 Full(Field::SpecQuality, QStringLiteral("SNI 2052:2017"), n + 7, shape)});
                 ++n;
             }
             ViewMode = 10;
             r.UsePrinter();
             ASSERT_TRUE(PrintSpesifikasi(rows));
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()} + Names(MaterialList); }},
        {"metode_pelaksanaan", Papers::Upright, 13, 0,
         [](Session& r) {
             const QString old = QDir::currentPath();
             // The method files are written into the session folder by changing the current
             // directory, which is put back before the printer is taken.
             QDir::setCurrent(r.dir.path());
             WriteMethodFiles();
             r.AnswerPrintDialogs();
             PrintMetodeLines(AssembleMetodeStatement().Lines);
             QDir::setCurrent(old);
             r.TakePrinter();
         },
         [] {
             // The analyses the bill's items use.
             std::vector<TATM> used;
             // Keeps an analysis only if at least one bill item names its code, and keeps the
             // order of AnalysisList.
             for (const TATM& a : AnalisisList)
                 if (std::any_of(RabItems.begin(), RabItems.end(), [&a](const TVorb& i) { return i.KodeAnalisis == a.KodeAnalisis; }))
                     used.push_back(a);
             return QStringList{ProjectName(), CompanyName()} + Names(used);
         }},
        {"jaringan_cetak", Papers::Turnable, 13, 0,
         [](Session& r) {
             r.AnswerPrintDialogs();
             // Calls the menu handler directly. Any message it shows fails the check, and all
             // messages are joined into the failure text.
             mncpmAonClick(nullptr);
             ASSERT_TRUE(r.dialogs.messages.isEmpty()) << r.dialogs.messages.join(" | ").toStdString();
             r.TakePrinter();
         },
         Items},
        {"jaringan_jpg", Papers::Own, 13, 0,
         [](Session& r) {
             // As the network window shows it before its "Buat file jpg".
             NetworkReady();
             SortNetworkNodes(NetworkEvents);
             // Uses at least one row even when NetworkRows is 0.
             PlaceNetworkNodes(NetworkEvents, ScreenDiagramMetrics(RabItems), std::max(NetworkRows, 1), JadwalMinggu);
             // The hook records each picture on a 96-dpi canvas of the picture's size. It captures
             // `r` by reference, so it is cleared once the files are written.
             NetworkJpegDrawnHook = [&r](const QSize& size, const std::function<void(PrintCanvas&)>& draw) {
                 RecordingCanvas c(96, size.width(), size.height());
                 c.beginDoc(QStringLiteral("gambar"));
                 c.setBrushClear();
                 draw(c);
                 c.endDoc();
                 AddCanvas(c, r.drawn, QStringLiteral("picture %1x%2 ").arg(size.width()).arg(size.height()));
             };
             const QString name = r.file(QStringLiteral("jaringan.jpg"));
             WriteNetworkJpegs(name, NetworkLegendName(name), ScreenDiagramMetrics(RabItems));
             NetworkJpegDrawnHook = {};
         },
         [] { return QStringList{ProjectName()} + Items(); }},
        {"jaringan_batang_pdf", Papers::Own, 13, 0,
         [](Session& r) {
             r.drawn.chart = true;
             // Queues the answer to the save dialog. The PDF added afterwards is read from
             // OutputFileName, which the handler is expected to have set.
             r.dialogs.files.push_back(r.file(QStringLiteral("batang.pdf")));
             mnexgarisClick(nullptr);
             ASSERT_TRUE(r.dialogs.messages.isEmpty()) << r.dialogs.messages.join(" | ").toStdString();
             AddPdf(OutputFileName, r.drawn);
         },
         Bill},
        {"laporan_mingguan", Papers::Upright, 52, 364,
         [](Session& r) {
             Progress(r);
             PrintWeeklyReport(QImage(), MainData());
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()} + Divisions() + Items(); }},
        {"laporan_harian", Papers::Upright, 52, 364,
         [](Session& r) {
             Progress(r);
             PrintDailyReports(MainData());
             r.TakePrinter();
         },
         [] { return Whole(QStringList{ProjectName(), CompanyName()} + WorkedOn(0) + WorkedOn(1) + WorkedOn(363)); }},
        {"sampul", Papers::Upright, 13, 0,
         [](Session& r) {
             r.UsePrinter();
             PrintCoverPage();
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()}; }},
    };
    // The schedule at the edges of its length: 1 week, 2, 13 (a quarter),
    // 18 and 52 (a year) weeks.
    for (const auto& [weeks, print, pdf, jpg] :
         {std::tuple{1, "jadwal_cetak_1mg", "jadwal_pdf_1mg", "jadwal_jpg_1mg"},
          std::tuple{2, "jadwal_cetak_2mg", "jadwal_pdf_2mg", "jadwal_jpg_2mg"},
          std::tuple{13, "jadwal_cetak_13mg", "jadwal_pdf_13mg", "jadwal_jpg_13mg"},
          std::tuple{18, "jadwal_cetak_18mg", "jadwal_pdf_18mg", "jadwal_jpg_18mg"},
          std::tuple{52, "jadwal_cetak_52mg", "jadwal_pdf_52mg", "jadwal_jpg_52mg"}}) {
        // Each schedule length gives three commands: a print on turnable paper, a PDF and a JPEG.
        // The lambdas capture nothing, so the length reaches the bill only through the Command's
        // weeks field.
        out.push_back({print, Papers::Turnable, weeks, 0,
                       [](Session& r) {
                           r.drawn.chart = true;
                           r.UsePrinter();
                           SchedulePlan();
                           // Resets CurY to the top margin before printing.
                           CurY = MarginTop;
                           PrintJadwal();
                           ASSERT_EQ(ResultFlag, 0);
                           r.TakePrinter();
                       },
                       Bill});
        out.push_back({pdf, Papers::Own, weeks, 0,
                       [](Session& r) {
                           r.drawn.chart = true;
                           SchedulePlan();
                           // OutputFileName is set before drawing and then read back to pick up
                           // the PDF that was written.
                           OutputFileName = r.file(QStringLiteral("jadwal.pdf"));
                           DrawJadwalPdf();
                           AddPdf(OutputFileName, r.drawn);
                       },
                       Bill});
        out.push_back({jpg, Papers::Own, weeks, 0, [](Session& r) {
                           r.drawn.chart = true;
                           SchedulePlan();
                           AddScheduleJpeg(r.drawn);
                       }, Bill});
    }
    // The progress outputs with nothing realised yet and with a whole year
    // of 364 realised days.
    for (const auto& [weeks, days, print, pdf] : {std::tuple{13, 0, "kurva_s_cetak_0hr", "kurva_s_pdf_0hr"},
                                                 std::tuple{52, 364, "kurva_s_cetak_364hr", "kurva_s_pdf_364hr"}}) {
        // Runs once with no realised days on a 13-week schedule and once with 364 days on a
        // 52-week schedule.
        out.push_back({print, Papers::Turnable, weeks, days,
                       [](Session& r) {
                           r.drawn.chart = true;
                           Progress(r);
                           ViewMode = 100;
                           PrintProgressSchedules();
                           ASSERT_EQ(ResultFlag, 0);
                           r.TakePrinter();
                       },
                       Bill});
        out.push_back({pdf, Papers::Own, weeks, days,
                       [](Session& r) {
                           r.drawn.chart = true;
                           // Runs Harian1 without a printer. Every PDF in the session folder is
                           // then added in name order, so all the files the write produced are
                           // included.
                           Harian1();
                           ViewMode = 100;
                           WriteProgressSchedules(TScheduleFile::Pdf, r.file(QStringLiteral("TS PRJ-36")));
                           for (const QFileInfo& f :
                                QDir(r.dir.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
                               AddPdf(f.filePath(), r.drawn);
                       },
                       Bill});
    }
    return out;
}

const std::vector<Command>& Commands() {
    // A function-local static is built on the first call, and later calls return the same vector.
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

// Pages are 300 dpi, and landscape swaps the sides, so A4 2480 x 3508 becomes 3508 x 2480. The
// QPrinter gets the portrait size in millimetres with ExactMatch plus a separate orientation and
// no margins. Files are named 1.pdf, 2.pdf and so on, because the counter is increased before it
// is used.
std::unique_ptr<PrintCanvas> Session::NewCanvas() {
    const QSize portrait = PaperDots(sheet.paper, 300);
    const QSize dots = sheet.landscape ? portrait.transposed() : portrait;
    if (pdfFolder.isEmpty()) return std::make_unique<RecordingCanvas>(300, dots.width(), dots.height());
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QSizeF(portrait) * 25.4 / 300, QPageSize::Millimeter, QString(),
                                   QPageSize::ExactMatch));
    printer->setPageOrientation(sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    printer->setOutputFileName(QDir(pdfFolder).filePath(QStringLiteral("%1.pdf").arg(++pdfJobs)));
    return std::make_unique<QtPrintCanvas>(std::move(printer));
}

void Session::UsePrinter() {
    // Sets the global Printer and then sets up the page on it.
    Printer = NewCanvas();
    SetupPrintPage();
}

void Session::AnswerPrintDialogs() {
    // The answering lambda captures this, and each call makes a fresh printer.
    dialogs.printer = [this]() -> std::unique_ptr<PrintCanvas> { return NewCanvas(); };
}

void Session::TakePrinter() {
    ASSERT_NE(Printer, nullptr);
    // When writing PDFs nothing is recorded. The cast below depends on pdfFolder having been empty
    // when NewCanvas made this printer, which means it is a RecordingCanvas.
    if (!pdfFolder.isEmpty()) return;
    AddCanvas(static_cast<const RecordingCanvas&>(*Printer), drawn);
}

// The sheets a command runs on.
std::vector<Sheet> SheetsOf(const Command& c) {
    // Own gives one sheet, Upright gives four portrait sheets, and Turnable gives eight: the four
    // portrait sheets followed by the same papers on their side.
    if (c.papers == Papers::Own) return {{Paper::Own, false}};
    std::vector<Sheet> out;
    for (Paper p : {Paper::A4, Paper::Letter, Paper::F4, Paper::Legal}) out.push_back({p, false});
    if (c.papers == Papers::Turnable)
        for (Paper p : {Paper::A4, Paper::Letter, Paper::F4, Paper::Legal}) out.push_back({p, true});
    return out;
}

}  // namespace everyoutput
