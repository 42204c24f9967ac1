/*
 * Exercises the print frame through a RecordingCanvas installed as the global Printer: unit-to-dot
 * scaling, the frame values SetupPrintPage derives, the paper checks of BeginPrintJob, centring,
 * project header blocks, the letterhead picture and its file name, the closing block in each
 * ViewMode, and printer choice. The drawing functions share global state: Printer, the cursor CurY
 * and CurX, the margins and row heights, ViewMode and the record lists that SetUp fills. A canvas
 * must be installed and SetupPrintPage run before any length is scaled, and StartPrintRows must
 * run before drawing, since it moves the cursor to the frame's top-left corner. Each test then
 * reads back the recorded calls, with positions in dots.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "platform/jpeg.h"
#include "tests/support/made_records.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using maderec::Text;

// Fixture that keeps a non-owning pointer to the installed canvas, so tests can inspect its
// recorded calls while Printer owns it.
class PrintFrame : public ::testing::Test {
protected:
    // Valid only while Printer still holds this canvas: the next Use destroys it, and TearDown
    // resets Printer.
    RecordingCanvas* canvas = nullptr;

    // The raw pointer is taken before the move, because c is empty afterwards; any reference
    // returned by an earlier Use or Begin dangles once this call replaces Printer.
    RecordingCanvas& Use(std::unique_ptr<RecordingCanvas> c) {
        canvas = c.get();
        Printer = std::move(c);
        return *canvas;
    }
    // A printer of the given resolution, set up and with a job begun.
    RecordingCanvas& Begin(std::unique_ptr<RecordingCanvas> c) {
        // SetupPrintPage must come first: it fixes PrinterScale and the margins, which
        // StartPrintRows copies into CurY and CurX and which ScaleToPrinter uses for the pen
        // below.
        Use(std::move(c));
        SetupPrintPage();
        StartPrintRows();
        canvas->beginDoc(QStringLiteral("uji"));
        canvas->setBrushClear();
        // SetUp leaves PrintLineWidth at 0, so the pen is 0 dots wide unless a test sets the width
        // before calling Begin.
        canvas->setPenWidth(ScaleToPrinter(PrintLineWidth));
        return *canvas;
    }

    // Rewrites every global the tests read. The single project record supplies the header values,
    // which are printed after ': ' as in ': Rehab Gedung Kantor' and ': 2024'.
    void SetUp() override {
        ViewMode = 10;
        PrintLineWidth = 0;
        PrintWithKop = 0;
        ResultFlag = 0;
        TVorb p;
        p.Pendahulu = QStringLiteral("Peningkatan Sarana");
        p.Uraian = QStringLiteral("Rehab Gedung Kantor");
        p.Ekstra2 = QStringLiteral("Kendari");
        p.Satuan = QStringLiteral("2024");
        p.NoKegiatan = QStringLiteral("1 Paket");
        Proyek = {p};
        PerusahaanRec = {Text(QStringLiteral("PT Maju Jaya"))};
        PenandaTanganRec = {Text(QStringLiteral("Ir. Budi Santoso"))};
        JabatanRec = {Text(QStringLiteral("Direktur Utama"))};
        TanggalLine = QStringLiteral("Kendari, 14 Desember 2024");
    }
    // Clears what single tests install, so a picture source or signer provider does not carry into
    // the next test; the other globals are rewritten by SetUp instead.
    void TearDown() override {
        Printer.reset();
        KopPanelSource = {};
        ProgressSignersProvider = nullptr;
    }

    // x of a text centred between the unit positions a and b, measured in
    // the font the text was drawn in (on a separate canvas, so that the
    // recorded calls stay as they are).
    int32_t Centred(const CanvasCall* t, int a, int b) const { return Centred(t->text, t->font, a, b); }
    // Positions are in units, so both ends go through ScaleToPrinter before CenteredX, which
    // matches how the code under test places text at the current resolution.
    int32_t Centred(const QString& text, const PrintFontState& font, int a, int b) const {
        return CenteredX(ScaleToPrinter(a), ScaleToPrinter(b), Width(text, font));
    }
    // Builds a fresh canvas at the installed canvas's horizontal resolution and gives it the
    // recorded font's name, size, bold and underline, so it measures the width the text had when
    // drawn without adding calls or font changes to the fixture's canvas.
    int Width(const QString& text, const PrintFontState& font) const {
        RecordingCanvas m(canvas->horizontalResolution());
        m.setFontName(font.name);
        m.setFontSize(font.size);
        m.setFontBold(font.bold);
        m.setFontUnderline(font.underline);
        return m.textWidth(text);
    }
};

}  // namespace

// Each row gives the dots for a length in units. At 300 dpi the result equals the input and at 600
// dpi it doubles. At 360 dpi the factor 1.2 does not always land on the nearest dot: 7 gives 8
// (8.4), but 3 gives 3 (3.6).
TEST_F(PrintFrame, ScaleToPrinterAtThreeResolutions) {
    struct Case {
        int dpi;
        int32_t n, dots;
    } cases[] = {
        {300, 55, 55},   {300, 7, 7},      {300, 3220, 3220}, {300, -7, -7},
        {360, 45, 54},   {360, 55, 66},    {360, 7, 8},       {360, 3, 3},
        {360, 5, 6},     {360, 2350, 2820}, {360, 3220, 3864}, {360, -7, -8},
        {600, 45, 90},   {600, 7, 14},     {600, 2350, 4700}, {600, 1, 2},
    };
    for (const Case& c : cases) {
        // Each row installs a fresh canvas and reruns SetupPrintPage, so PrinterScale matches that
        // row's resolution.
        Use(std::make_unique<RecordingCanvas>(c.dpi));
        SetupPrintPage();
        EXPECT_EQ(ScaleToPrinter(c.n), c.dots) << c.dpi << " dpi, S(" << c.n << ")";
    }
    // Each length is converted on its own: at 360 dpi S(3) + S(3) is not S(6).
    Use(std::make_unique<RecordingCanvas>(360));
    SetupPrintPage();
    EXPECT_EQ(ScaleToPrinter(3) + ScaleToPrinter(3), 6);
    // 6 × 1.2 = 7.2 gives 7, one dot more than the two halves added together.
    EXPECT_EQ(ScaleToPrinter(6), 7);
    // 240 + 600: here the parts do add up, because both products are whole numbers.
    EXPECT_EQ(ScaleToPrinter(200) + ScaleToPrinter(500), 840);
    // 360 / 300.
    EXPECT_FLOAT_EQ(PrinterScale, 1.2f);
}

TEST_F(PrintFrame, FrameValuesAfterSetup) {
    Use(std::make_unique<RecordingCanvas>(600, RecordingCanvas::Paper::Letter));
    // Set to 2 beforehand, so the check below shows that SetupPrintPage clears it.
    PageState = 2;
    SetupPrintPage();
    EXPECT_FLOAT_EQ(PrinterScale, 2.0f);
    EXPECT_EQ(MarginLeft, 400);
    EXPECT_EQ(PageRight, 4700);
    EXPECT_EQ(MarginTop, 300);
    // Letter paper is 6600 dots tall at 600 dpi, and the bottom edge sits S(150) above that.
    EXPECT_EQ(PageBottom, 6600 - 300);
    EXPECT_EQ(BottomReserve, 600);
    EXPECT_EQ(RowHeight2, 110);
    EXPECT_EQ(RowHeight1, 90);
    EXPECT_EQ(LineThick, 14);
    EXPECT_EQ(PageState, 0);

    Use(std::make_unique<RecordingCanvas>(360));
    SetupPrintPage();
    // At 360 dpi the same unit lengths give 45 × 1.2 = 54, 55 × 1.2 = 66 and 200 × 1.2 = 240.
    EXPECT_EQ(RowHeight1, 54);
    EXPECT_EQ(RowHeight2, 66);
    EXPECT_EQ(MarginLeft, 240);

    // The leftover cursor and page state show that StartPrintRows overwrites them whatever they
    // held.
    CurY = 999;
    CurX = 1;
    PageState = 2;
    StartPrintRows();
    EXPECT_EQ(PageState, 0);
    EXPECT_EQ(CurY, MarginTop);
    EXPECT_EQ(CurX, MarginLeft);
}

// The limits are 2350 by 3220 dots at 300 dpi and scale with the printer (2820 by 3864 at 360 dpi,
// 4700 by 6440 at 600 dpi); each row sits exactly on a limit or one dot under it.
TEST_F(PrintFrame, PaperChecksAtTheirLimits) {
    ScriptedDialogs d;
    const QString lengthMsg = QStringLiteral(
        "Panjang kertas kurang dari 27,9 cm (Letter). Untuk menganti ukuran kertas, kunjungi ");
    const QString widthMsg = QStringLiteral(
        "Lebar kertas kurang dari 21 cm (A4). Untuk menganti ukuran kertas, kunjungi ");
    struct Case {
        int dpi, width, height;
        bool ok;
        const QString* msg;
    } cases[] = {
        {300, 2350, 3220, true, nullptr},     {300, 2350, 3219, false, &lengthMsg},
        {300, 2349, 3220, false, &widthMsg},  {360, 2820, 3864, true, nullptr},
        {360, 2820, 3863, false, &lengthMsg}, {360, 2819, 3864, false, &widthMsg},
        {600, 4700, 6440, true, nullptr},     {600, 4700, 6439, false, &lengthMsg},
        {600, 4699, 9000, false, &widthMsg},
    };
    // Messages are cleared for each row, so each failing row must add exactly one.
    for (const Case& c : cases) {
        d.messages.clear();
        RecordingCanvas& rc = Use(std::make_unique<RecordingCanvas>(c.dpi, c.width, c.height));
        // A paper that passes begins the job under the given title; one that fails reports through
        // the dialog and leaves ResultFlag at 1.
        EXPECT_EQ(BeginPrintJob(QStringLiteral("RAB")), c.ok) << c.dpi << " " << c.width << "x" << c.height;
        EXPECT_EQ(ResultFlag, c.ok ? 0 : 1);
        if (c.ok) {
            EXPECT_TRUE(d.messages.isEmpty());
            EXPECT_EQ(rc.jobsBegun(), 1);
            EXPECT_EQ(rc.title(), QStringLiteral("RAB"));
            EXPECT_TRUE(rc.brushClear());
            // BeginPrintJob also moves the cursor to the frame's top.
            EXPECT_EQ(CurY, MarginTop);
        } else {
            ASSERT_EQ(d.messages.size(), 1);
            // The help address is appended after the fixed text.
            EXPECT_EQ(d.messages[0], *c.msg + PaperHelpAddress);
            EXPECT_EQ(rc.jobsBegun(), 0);  // no print job is begun
            EXPECT_TRUE(rc.calls.empty());
        }
    }
    // The width check clears the flag the length check may have set.
    Use(std::make_unique<RecordingCanvas>(300, 2550, 3000));
    SetupPrintPage();
    // The paper is 2550 by 3000 dots at 300 dpi: 3000 is under the 3220 length limit, so the
    // length check sets the flag.
    CheckPaperLength();
    EXPECT_EQ(ResultFlag, 1);
    // 2550 passes the 2350 width limit, and the width check writes 0 over the flag, so after both
    // checks the flag reflects only the width check.
    CheckPaperWidth();
    EXPECT_EQ(ResultFlag, 0);
}

// A paper that is long and wide enough, set across (landscape), is named by
// its orientation, with the height it has on its side; a paper too small
// either way is still too short.
TEST_F(PrintFrame, APaperSetAcrossIsNamedByItsOrientation) {
    // Each named landscape case passes both limits when turned upright, as the second loop shows.
    // The nullptr cases fall short upright as well (A5 on its side is 2480 dots wide, under 3220),
    // so they get the plain too-short message.
    ScriptedDialogs d;
    const QString tooShort = QStringLiteral("Panjang kertas kurang dari 27,9 cm (Letter). Untuk menganti ukuran "
                                            "kertas, kunjungi ") +
                             PaperHelpAddress;
    const struct {
        const char* paper;
        int dpi, width, height;  // the printable page, dots
        const char* heightCm;    // nullptr: too short
    } cases[] = {
        {"Legal landscape", 300, 4200, 2550, "21,6"},
        {"Legal landscape, 600 dpi", 600, 8400, 5100, "21,6"},
        {"A4 landscape", 300, 3508, 2480, "21,0"},
        {"Letter landscape", 300, 3300, 2550, "21,6"},
        {"F4 landscape", 300, 3898, 2539, "21,5"},
        {"A5 landscape", 300, 2480, 1748, nullptr},
        {"Statement landscape", 300, 2550, 1650, nullptr},
        {"a short portrait paper", 300, 2550, 3000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        d.messages.clear();
        RecordingCanvas& rc = Use(std::make_unique<RecordingCanvas>(c.dpi, c.width, c.height));
        EXPECT_FALSE(BeginPrintJob(QStringLiteral("Sampul")));
        EXPECT_EQ(ResultFlag, 1);
        EXPECT_EQ(rc.jobsBegun(), 0);
        ASSERT_EQ(d.messages.size(), 1);
        if (!c.heightCm) {
            EXPECT_EQ(d.messages[0], tooShort);
            continue;
        }
        // The centimetre value is the page height in dots over the resolution, written with a
        // decimal comma: 2550 / 300 = 8.5 inches = 21.59 cm gives 21,6, and 2539 dots give 21.50
        // cm, so 21,5.
        EXPECT_EQ(d.messages[0], PaperSetAcrossText(c.height, c.dpi));
        EXPECT_TRUE(d.messages[0].startsWith(QStringLiteral("Kertas terpasang mendatar (Lanskap): tinggi halaman hanya ") +
                                             QString::fromLatin1(c.heightCm) + QStringLiteral(" cm")))
            << d.messages[0].toStdString();
        EXPECT_TRUE(d.messages[0].contains(QStringLiteral("Potret"))) << d.messages[0].toStdString();
        EXPECT_FALSE(d.messages[0].startsWith(QStringLiteral("Panjang kertas kurang")));
    }
    // Upright, the same papers print.
    for (const auto& c : cases) {
        if (!c.heightCm) continue;
        d.messages.clear();
        // Width and height are swapped, so the same paper stands upright.
        Use(std::make_unique<RecordingCanvas>(c.dpi, c.height, c.width));
        EXPECT_TRUE(BeginPrintJob(QStringLiteral("Sampul"))) << c.paper;
        EXPECT_TRUE(d.messages.isEmpty()) << c.paper;
    }
}

// The pen width is S(PrintLineWidth): 10 units at 600 dpi give 20 dots, and 0 stays 0.
TEST_F(PrintFrame, BeginPrintJobSetsThePenFromTheLineWidth) {
    PrintLineWidth = 10;
    RecordingCanvas& rc = Use(std::make_unique<RecordingCanvas>(600));
    ASSERT_TRUE(BeginPrintJob(QStringLiteral("x")));
    EXPECT_EQ(rc.pen().width, 20);
    PrintLineWidth = 0;
    RecordingCanvas& rc0 = Use(std::make_unique<RecordingCanvas>(600));
    ASSERT_TRUE(BeginPrintJob(QStringLiteral("x")));
    EXPECT_EQ(rc0.pen().width, 0);
}

// The expected x is a plus half the slack b - a - w, with halves rounded to the even neighbour. A
// negative slack puts x left of a: for the 153-dot text, 100 - 26.5 = 73.5 becomes 74.
TEST_F(PrintFrame, CentringRoundsHalvesToTheEvenDot) {
    struct Case {
        int32_t a, b, w, x;
    } cases[] = {
        {900, 1200, 100, 1000},  // exact
        {0, 10, 5, 2},           // 2.5 -> 2
        {0, 10, 3, 4},           // 3.5 -> 4
        {0, 10, 4, 3},           // 3
        {100, 200, 150, 75},     // -25: overhangs both sides equally
        {100, 200, 151, 74},     // -25.5 -> -26
        {100, 200, 153, 74},     // -26.5 -> -26
    };
    for (const Case& c : cases) EXPECT_EQ(CenteredX(c.a, c.b, c.w), c.x) << c.a << " " << c.b << " " << c.w;
}

// At 300 dpi units equal dots, so the numbers read directly: labels sit at x 300 in the indented
// form and at 200 at the edge, values at 700, and lines one row step of 55 apart.
TEST_F(PrintFrame, ProjectHeaderBlocks) {
    Begin(std::make_unique<RecordingCanvas>(300));
    CurY = 700;
    // The block draws three lines from CurY and leaves CurY on the last line's y, 700 + 2 × 55 =
    // 810, not below it.
    PrintProjectHeaderIndented();
    EXPECT_EQ(CurY, 810);
    const CanvasCall* label = canvas->findText(QStringLiteral("Kegiatan"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x(), 300);
    EXPECT_EQ(label->y(), 700);
    EXPECT_EQ(label->font.size, 10);
    const CanvasCall* work = canvas->findText(QStringLiteral(": Rehab Gedung Kantor"));
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->x(), 700);
    EXPECT_EQ(work->y(), 755);
    EXPECT_EQ(canvas->findText(QStringLiteral(": Kendari"))->y(), 810);

    // An empty activity leaves its line blank; the block still ends two steps down.
    Proyek[0].Pendahulu.clear();
    // Cleared so that findText sees only the next block's texts.
    canvas->calls.clear();
    CurY = 1000;
    // With Pendahulu now empty, its label is not drawn, yet the next line still lands one step
    // down at 1055, so the block's height does not depend on the activity.
    PrintProjectHeaderAtEdge();
    EXPECT_EQ(CurY, 1110);
    EXPECT_EQ(canvas->findText(QStringLiteral("Kegiatan")), nullptr);
    EXPECT_EQ(canvas->findText(QStringLiteral("Pekerjaan"))->x(), 200);
    EXPECT_EQ(canvas->findText(QStringLiteral("Pekerjaan"))->y(), 1055);

    canvas->calls.clear();
    CurY = 500;
    // This form ends four steps down (500 + 4 × 55 = 720), with the budget-year line on the third
    // step at 665 and the package count last.
    PrintProjectHeaderTahun();
    EXPECT_EQ(CurY, 720);
    EXPECT_EQ(canvas->findText(QStringLiteral("Tahun Anggaran"))->y(), 665);
    EXPECT_EQ(canvas->findText(QStringLiteral(": 2024"))->x(), 700);
    EXPECT_EQ(canvas->findText(QStringLiteral(": 1 Paket"))->y(), 720);
}

// In modes 11 and 12, with no KopPanelSource installed, PrintKop draws a placeholder text inside a
// drawn box and no picture.
TEST_F(PrintFrame, PlaceholderLetterheadOutsideTheRabDocument) {
    for (uint8_t mode : {uint8_t(11), uint8_t(12)}) {
        ViewMode = mode;
        Begin(std::make_unique<RecordingCanvas>(600));
        PrintKop();
        // At 600 dpi, CurY ends at S(500) = 1000 and the text sits at S(200) = 400.
        EXPECT_EQ(CurY, 1000);
        const CanvasCall* t = canvas->findText(QStringLiteral("KOP PT/CV......................."));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->y(), 400);
        EXPECT_EQ(t->font.size, 14);
        EXPECT_EQ(t->x(), Centred(t, 200, 2350));
        // PrintKop does not restore the font, so anything drawn after it must set its own size.
        EXPECT_EQ(canvas->font().size, 14);  // left at 14
        // The box runs from y 200 to y 800, and its sides at 414 and 4686 lie 14 dots, S(7),
        // inside the frame's edges at 400 and 4700.
        EXPECT_TRUE(canvas->hasLine(414, 200, 4686, 200));
        EXPECT_TRUE(canvas->hasLine(414, 800, 4686, 800));
        EXPECT_TRUE(canvas->hasLine(414, 200, 414, 800));
        EXPECT_TRUE(canvas->hasLine(4686, 200, 4686, 800));
        EXPECT_TRUE(canvas->ofKind(CanvasCall::StretchDraw).empty());
    }
}

// Installs a panel source, so PrintKop stretches a picture instead of drawing the placeholder; in
// mode 10 it draws no text.
TEST_F(PrintFrame, LetterheadBoxKeepsItsShapeOnEveryPrinter) {
    KopPanelSource = [] {
        QImage panel(600, 130, QImage::Format_RGB32);
        panel.fill(Qt::white);
        return panel;
    };
    struct Case {
        int dpi;
        QVector<int> box;
    } cases[] = {
        // 3 units a pixel each way (the picture's proportions), centred
        // between 200 and 2350 units: 375..2175 x 50..440 units.
        {300, {375, 50, 2175, 440}},
        {360, {450, 60, 2610, 528}},   // S(375), S(50), S(2175), S(440)
        {600, {750, 100, 4350, 880}},
    };
    for (const Case& c : cases) {
        Begin(std::make_unique<RecordingCanvas>(c.dpi));
        PrintKop();
        // Expects exactly one stretched draw, with its box given as left, top, right, bottom in
        // dots, and the cursor left at S(500).
        const auto draws = canvas->ofKind(CanvasCall::StretchDraw);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->v, c.box) << c.dpi;
        EXPECT_EQ(draws[0]->pictureSize, QSize(600, 130));
        EXPECT_EQ(CurY, ScaleToPrinter(500));
        EXPECT_TRUE(canvas->texts().empty());
    }
    // A resized panel keeps 3 units a pixel; one wider than the frame is
    // narrowed to the frame in proportion.
    const struct {
        QSize panel;
        QVector<int> box;
    } panels[] = {{{500, 100}, {525, 50, 2025, 350}}, {{1000, 100}, {200, 50, 2350, 265}}};
    for (const auto& k : panels) {
        // Captures k by reference, which holds because PrintKop runs inside the same iteration.
        KopPanelSource = [&k] { return QImage(k.panel, QImage::Format_RGB32); };
        Begin(std::make_unique<RecordingCanvas>(300));
        PrintKop();
        EXPECT_EQ(canvas->ofKind(CanvasCall::StretchDraw)[0]->v, k.box) << k.panel.width();
    }
}

// The panel is painted from a JPEG in the working folder named after the company record's text, so
// the test switches to an empty temporary folder and restores the old one at the end.
TEST_F(PrintFrame, LetterheadPictureComesFromTheCompanyFile) {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // JPEG is lossy, so colours are checked against thresholds rather than exact values.
    ASSERT_TRUE(WriteJpeg(red, dir.filePath(QStringLiteral("PT Maju Jaya.jpg")), 95, nullptr));

    // A 40 × 10 picture in the 600 × 130 panel scales by min(15, 13) = 13 to 520 × 130 at x 40, so
    // the panel centre (300, 65) falls inside it.
    const QImage panel = PaintKopPanel();
    EXPECT_EQ(panel.size(), QSize(600, 130));
    EXPECT_GT(qRed(panel.pixel(300, 65)), 200);
    EXPECT_LT(qGreen(panel.pixel(300, 65)), 60);

    // No picture for the company: the panel's white area.
    PerusahaanRec = {Text(QStringLiteral("CV Lain"))};
    const QImage blank = PaintKopPanel();
    EXPECT_EQ(blank.pixel(300, 65), qRgb(255, 255, 255));
    QDir::setCurrent(old);
}

// A letterhead picture that is not of the panel's shape keeps its own
// proportions in the panel: as large as the panel allows, centred, the rest
// of the panel white.
TEST_F(PrintFrame, LetterheadPictureKeepsItsProportions) {
    // FitPictureRect scales by the smaller of the two ratios and centres the result: 800 × 200
    // takes min(0.75, 0.65) = 0.65, giving 520 × 130 at x 40; 1200 × 100 takes 0.5, giving 600 ×
    // 50 at y 40.
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const struct {
        QSize picture;
        QRect inPanel;  // where the picture stands in the 600 x 130 panel
    } cases[] = {{{800, 200}, {40, 0, 520, 130}}, {{300, 300}, {235, 0, 130, 130}}, {{1200, 100}, {0, 40, 600, 50}}};
    for (const auto& c : cases) {
        QImage red(c.picture, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        // The same file is rewritten in each round, so PaintKopPanel reads the current round's
        // picture.
        ASSERT_TRUE(WriteJpeg(red, dir.filePath(QStringLiteral("PT Maju Jaya.jpg")), 95, nullptr));
        EXPECT_EQ(FitPictureRect(c.picture, QRect(0, 0, 600, 130)), c.inPanel) << c.picture.width();
        const QImage panel = PaintKopPanel();
        ASSERT_EQ(panel.size(), QSize(600, 130));
        const QRect r = c.inPanel;
        EXPECT_GT(qRed(panel.pixel(r.center())), 200) << c.picture.width();
        EXPECT_LT(qGreen(panel.pixel(r.center())), 60) << c.picture.width();
        // White just outside the picture, where the panel is wider or taller.
        if (r.left() > 2) {
            // Checked 3 pixels beyond the picture, and only where at least that much panel lies on
            // that side.
            EXPECT_EQ(panel.pixel(r.left() - 3, r.center().y()), qRgb(255, 255, 255));
        }
        if (r.top() > 2) {
            EXPECT_EQ(panel.pixel(r.center().x(), r.top() - 3), qRgb(255, 255, 255));
        }
    }
    QDir::setCurrent(old);
}

// KopPicturePath gives the company text plus '.jpg' in the current folder. In these rows each '/',
// '\' and ':' becomes '_', and '..' simply becomes the file '...jpg', so every path stays in the
// current folder.
TEST_F(PrintFrame, LetterheadFileNameStaysInTheWorkingFolder) {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString here = QDir::current().absolutePath();
    struct Case {
        const char* company;
        const char* file;
    } cases[] = {
        {"PT Maju Jaya", "PT Maju Jaya.jpg"},
        {"CV. Abadi", "CV. Abadi.jpg"},
        {"../../etc/passwd", ".._.._etc_passwd.jpg"},
        {"..", "...jpg"},
        {"C:\\Windows\\kop", "C__Windows_kop.jpg"},
        {"PT A/B", "PT A_B.jpg"},
        {"/tmp/x", "_tmp_x.jpg"},
    };
    for (const Case& c : cases) {
        const QString path = KopPicturePath(QString::fromUtf8(c.company));
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.file)) << c.company;
        EXPECT_EQ(QFileInfo(path).absolutePath(), here) << c.company;
    }
    // Empty or blank-only company text gives an empty path, so there is no file to read.
    EXPECT_TRUE(KopPicturePath(QString()).isEmpty());
    EXPECT_TRUE(KopPicturePath(QStringLiteral("   ")).isEmpty());
    // A very long company text still gives a file name the file system takes.
    const QString longName = KopPicturePath(QString(300, QChar(0x00E9)));
    EXPECT_LE(QFileInfo(longName).fileName().toUtf8().size(), 255);
    EXPECT_TRUE(longName.endsWith(QStringLiteral(".jpg")));

    // Reading through a hostile name never leaves the folder.
    QImage out;
    // Both reads fail: the dotted name maps to a file that is absent from the temporary folder,
    // and the empty name maps to no path at all.
    EXPECT_FALSE(ReadKopPicture(QStringLiteral("../../etc/passwd"), &out));
    EXPECT_FALSE(ReadKopPicture(QString(), &out));
    QDir::setCurrent(old);
}

// In mode 10 at 300 dpi, the date sits at CurY, the company one step (55) below, the signer five
// steps further at 1055 + 275 = 1330, and the position one step under that; every line is centred
// between 900 and 1200 units at size 10.
TEST_F(PrintFrame, ClosingBlockOfTheRabDocument) {
    ViewMode = 10;
    Begin(std::make_unique<RecordingCanvas>(300));
    CurY = 1000;
    PrintClosingBlock();
    const CanvasCall* date = canvas->findText(TanggalLine);
    const CanvasCall* company = canvas->findText(QStringLiteral("PT Maju Jaya"));
    const CanvasCall* signer = canvas->findText(QStringLiteral("Ir. Budi Santoso"));
    const CanvasCall* position = canvas->findText(QStringLiteral("Direktur Utama"));
    ASSERT_TRUE(date && company && signer && position) << canvas->log().join("\n").toStdString();
    EXPECT_EQ(date->y(), 1000);
    EXPECT_EQ(company->y(), 1055);
    EXPECT_EQ(signer->y(), 1330);
    EXPECT_EQ(position->y(), 1385);
    for (const CanvasCall* t : {date, company, signer, position}) {
        EXPECT_EQ(t->x(), Centred(t, 900, 1200)) << t->text.toStdString();
        EXPECT_EQ(t->font.size, 10);
    }
    EXPECT_TRUE(signer->font.bold && signer->font.underline);
    EXPECT_FALSE(position->font.bold || position->font.underline);
    // CurY is left on the position's line, 1385, not below it.
    EXPECT_EQ(CurY, 1385);
    // Outside mode 100 there is no progress legend or supervisor column, and starting from 1000
    // needs no page break.
    EXPECT_EQ(canvas->findText(QStringLiteral("Keterangan")), nullptr);
    EXPECT_EQ(canvas->findText(QStringLiteral("PPTK")), nullptr);
    EXPECT_EQ(canvas->pageCount(), 1);

    // A signer wider than the span overhangs both sides equally.
    PenandaTanganRec = {Text(QStringLiteral("Prof. Dr. Ir. Bambang Sutrisno Wicaksono, M.Sc."))};
    canvas->calls.clear();
    CurY = 1000;
    PrintClosingBlock();
    const CanvasCall* wide = canvas->findText(PenandaTanganRec[0].Uraian);
    ASSERT_NE(wide, nullptr);
    const int w = Width(wide->text, wide->font);
    ASSERT_TRUE(wide->font.bold);
    ASSERT_GT(w, 300);
    // The left overhang 900 - x and the right overhang x + w - 1200 may differ by one dot, because
    // CenteredX rounds halves to even.
    EXPECT_LE(std::abs((900 - wide->x()) - (wide->x() + w - 1200)), 1);
}

// In modes 11, 12 and 0 the block prints dotted placeholders instead of the records. At 600 dpi a
// step is 110 dots, so the lines fall at 2000, 2110, 2110 + 5 × 110 = 2660 and 2770.
TEST_F(PrintFrame, ClosingBlockOfTenderFormsIsAPlaceholder) {
    for (uint8_t mode : {uint8_t(11), uint8_t(12), uint8_t(0)}) {
        ViewMode = mode;
        Begin(std::make_unique<RecordingCanvas>(600));
        CurY = 2000;
        PrintClosingBlock();
        const QStringList texts = canvas->textStrings();
        EXPECT_EQ(texts, (QStringList{".............., ......................",
                                      "PT/CV.............................",
                                      "....................................", "Direktur"}));
        const auto t = canvas->texts();
        EXPECT_EQ(t[0]->y(), 2000);
        EXPECT_EQ(t[1]->y(), 2110);
        EXPECT_EQ(t[2]->y(), 2660);
        EXPECT_EQ(t[3]->y(), 2770);
        EXPECT_TRUE(t[2]->font.bold && t[2]->font.underline);
        EXPECT_FALSE(t[3]->font.bold);
        for (const CanvasCall* c : t) EXPECT_EQ(c->x(), Centred(c, 900, 1200));
        EXPECT_FALSE(texts.contains(QStringLiteral("PT Maju Jaya")));
    }
}

// Mode 100 adds a legend with two sample lines at the left margin and splits the signature into
// two columns whose spans depend on the page width: widths 2400 and 2850 are laid out alike, while
// 3000 moves both heads and both spans.
TEST_F(PrintFrame, ClosingBlockOfTheProgressReports) {
    ViewMode = 100;
    PrintLineWidth = 3;
    ProgressSignersProvider = [] {
        return TProgressSigners{QStringLiteral("Andi"), QStringLiteral("19700101 199001 1 001"),
                                QStringLiteral("Siti Rahma"), QStringLiteral("19800202 200501 2 002")};
    };
    struct Case {
        int width;  // printable width in dots at 300 dpi
        int pptkHead, supHead, pptkA, pptkB, supA, supB;
    } cases[] = {
        {2400, 1500, 1900, 1400, 1700, 1950, 2300},
        {2850, 1500, 1900, 1400, 1700, 1950, 2300},  // not wider than S(2850)
        {3000, 1900, 2500, 1800, 2100, 2500, 2900},
    };
    for (const Case& c : cases) {
        // Each page is 3300 dots tall at 300 dpi, with the printable width varying by case.
        Begin(std::make_unique<RecordingCanvas>(300, c.width, 3300));
        CurY = 1000;
        PrintClosingBlock();
        auto at = [&](const char* s) {
            const CanvasCall* t = canvas->findText(QString::fromUtf8(s));
            EXPECT_NE(t, nullptr) << s;
            return t;
        };
        EXPECT_EQ(at("Keterangan")->y(), 1000);
        EXPECT_EQ(at("Keterangan")->x(), 200);
        EXPECT_EQ(at("Rencana Prestasi Akumulasi")->y(), 1055);
        EXPECT_EQ(at("PPTK")->x(), c.pptkHead);
        EXPECT_EQ(at("PPTK")->y(), 1055);
        EXPECT_EQ(at("Pengawas Lapangan")->x(), c.supHead);
        EXPECT_EQ(at("*")->x(), 350);
        // Each marker sits above its sample line: 19 dots above the plan line at 1140 and 30 above
        // the realisation line at 1280.
        EXPECT_EQ(at("*")->y(), 1140 - 19);
        EXPECT_EQ(at("Realisasi Prestasi Akumulasi")->y(), 1195);
        EXPECT_EQ(at("+")->y(), 1280 - 30);
        // The two sample lines: the plan with the document's pen, the
        // realisation dashed, 4 dots wide, blue.
        const auto lines = canvas->lines();
        // Exactly two lines are drawn: the legend draws no others and the signature part draws
        // none.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->v, (QVector<int>{200, 1140, 500, 1140}));
        EXPECT_EQ(lines[0]->pen.width, 3);
        EXPECT_EQ(lines[1]->v, (QVector<int>{200, 1280, 500, 1280}));
        EXPECT_EQ(lines[1]->pen.width, 4);
        EXPECT_EQ(lines[1]->pen.style, PenStyle::Dash);
        EXPECT_EQ(lines[1]->pen.color, QColor(45, 25, 250));
        // Afterwards the pen is the user's line width again, solid and black.
        EXPECT_EQ(canvas->pen().width, 3);
        EXPECT_EQ(canvas->pen().style, PenStyle::Solid);
        EXPECT_EQ(canvas->pen().color, QColor(Qt::black));

        // The signature part stands to the right of the legend, from its top line.
        EXPECT_EQ(at("Kendari, 14 Desember 2024")->y(), 1000);
        EXPECT_EQ(at("PT Maju Jaya")->y(), 1055);
        const CanvasCall* pptk = at("Andi");
        const CanvasCall* sup = at("Siti Rahma");
        EXPECT_EQ(pptk->y(), 1330);
        EXPECT_EQ(sup->y(), 1330);
        EXPECT_TRUE(pptk->font.bold && pptk->font.underline);
        EXPECT_EQ(pptk->x(), Centred(pptk, c.pptkA, c.pptkB)) << c.width;
        EXPECT_EQ(sup->x(), Centred(sup, c.supA, c.supB)) << c.width;
        const CanvasCall* pptkNip = at("19700101 199001 1 001");
        const CanvasCall* supNip = at("19800202 200501 2 002");
        EXPECT_EQ(pptkNip->y(), 1385);
        EXPECT_FALSE(pptkNip->font.bold);
        EXPECT_EQ(pptkNip->x(), Centred(pptkNip, c.pptkA, c.pptkB));
        // Centred in its span, unless that would cross the frame's right
        // edge (on a wide page 100 units from the paper's edge; on an
        // upright page of any width the frame's own edge).
        const int32_t right = c.width > 2850 ? std::max(2350, c.width - 100) : 2350;
        EXPECT_EQ(supNip->x(), std::min(Centred(supNip, c.supA, c.supB), right - Width(supNip->text, supNip->font)))
            << c.width;
        EXPECT_LE(supNip->x() + Width(supNip->text, supNip->font), right);
        EXPECT_EQ(at("Ir. Budi Santoso")->y(), 1330);
        EXPECT_EQ(at("Direktur Utama")->y(), 1385);  // no extra step in mode 100
        EXPECT_FALSE(at("Direktur Utama")->font.bold);
    }
}

// With ProgressSignersProvider null, as TearDown leaves it, the headings still print and the names
// and IDs are drawn as empty strings.
TEST_F(PrintFrame, ClosingBlockWithoutTheProgressWindowPrintsEmptyFields) {
    ViewMode = 100;
    Begin(std::make_unique<RecordingCanvas>(300));
    CurY = 1000;
    PrintClosingBlock();
    EXPECT_NE(canvas->findText(QStringLiteral("PPTK")), nullptr);
    EXPECT_EQ(canvas->findTexts(QString()).size(), 4u);  // two names, two NIPs
}

TEST_F(PrintFrame, ClosingBlockThatDoesNotFitStartsANewPage) {
    // Letter at 300 dpi: the limit is 3300 - 300 - 100 = 2900, and the block
    // (seven steps of 55 to the position's line, and that line's height)
    // must also end above the frame's bottom edge, 3300 - 150.
    Begin(std::make_unique<RecordingCanvas>(300));
    canvas->setFontSize(10);
    // Seven steps of 55 plus the text height must end by 3150, so this is the largest CurY that
    // still fits on one page.
    const int32_t lastFitting = 3150 - 7 * 55 - canvas->textHeight(QStringLiteral("Xg"));
    // Makes sure the bottom-edge rule decides here, not the 2900 limit.
    ASSERT_LT(lastFitting, 2899);
    CurY = lastFitting;
    PrintClosingBlock();
    EXPECT_EQ(canvas->pageCount(), 1);
    EXPECT_EQ(canvas->findText(TanggalLine)->y(), lastFitting);

    Begin(std::make_unique<RecordingCanvas>(300));
    // One dot lower, and the whole block moves to page 2.
    CurY = lastFitting + 1;
    PrintClosingBlock();
    EXPECT_EQ(canvas->pageCount(), 2);
    EXPECT_EQ(canvas->findText(TanggalLine)->page, 2);

    Begin(std::make_unique<RecordingCanvas>(300));
    // At the 2900 limit itself the block also starts a new page, with its date placed at
    // MarginTop.
    CurY = 2900;
    PrintClosingBlock();
    EXPECT_EQ(canvas->pageCount(), 2);
    const CanvasCall* date = canvas->findText(TanggalLine);
    EXPECT_EQ(date->page, 2);
    EXPECT_EQ(date->y(), MarginTop);
    EXPECT_EQ(canvas->findText(QStringLiteral("Direktur Utama"))->page, 2);

    // An empty company record prints an empty text; the layout is unchanged.
    PerusahaanRec = {Text(QString())};
    Begin(std::make_unique<RecordingCanvas>(300));
    CurY = 1000;
    PrintClosingBlock();
    // The signer is still five steps below 1055, and the empty text stands where the company line
    // would be.
    EXPECT_EQ(canvas->findText(QStringLiteral("Ir. Budi Santoso"))->y(), 1330);
    EXPECT_EQ(canvas->findText(QString())->y(), 1055);
}

// Long names in the closing block stay inside the frame and clear of each
// other: a company name longer than the frame wraps around the block's
// axis, every word kept, and the lines below it move down; in the progress
// reports each name stays in its own column, beside the legend.
TEST_F(PrintFrame, ClosingBlockKeepsLongNamesInsideTheFrame) {
    // Runs in modes 10 and 100 on A4 at 300 dpi; the company text is wider than the frame, so it
    // has to wrap.
    const QString company = QStringLiteral(
        "PT Karya Bangun Persada Nusantara Konstruksi Mandiri Sejahtera Abadi Jaya (Kantor Cabang Provinsi Sulawesi "
        "Tenggara, Kendari)");
    const QString signer = QStringLiteral("Prof. Dr. Ir. H. Muhammad Syamsul Bahri Wicaksono Pratama, S.T., M.T., IPU");
    const QString pptk = QStringLiteral("Drs. Abdul Rahman Saleh Hamzah Mappaware, M.Si.");
    PerusahaanRec = {Text(company)};
    PenandaTanganRec = {Text(signer)};
    TanggalLine = QStringLiteral("Kendari, Sulawesi Tenggara, 14 Desember 2024");
    ProgressSignersProvider = [&] {
        return TProgressSigners{pptk, QStringLiteral("19700101 199001 1 001"), pptk, QStringLiteral("19800202 200501 2 002")};
    };
    for (const uint8_t mode : {uint8_t(10), uint8_t(100)}) {
        ViewMode = mode;
        Begin(std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4));
        CurY = 1000;
        PrintClosingBlock();
        const auto texts = canvas->texts();
        QStringList companyLines;
        // Texts longer than 4 characters that are contained in the company text count as its
        // lines; joined with single spaces they must give the company text back, so lines break
        // only at spaces and drop nothing.
        for (const CanvasCall* t : texts) {
            if (t->text.isEmpty()) continue;
            const int w = Width(t->text, t->font);
            EXPECT_GE(t->x(), MarginLeft) << int(mode) << " " << t->describe().toStdString();
            EXPECT_LE(t->x() + w, PageRight) << int(mode) << " " << t->describe().toStdString();
            if (company.contains(t->text) && t->text.size() > 4) companyLines << t->text;
            // No two texts share any part of their boxes.
            for (const CanvasCall* u : texts) {
                // Pairs more than 40 dots apart in y count as different lines; closer pairs must
                // not overlap horizontally.
                if (u == t || u->text.isEmpty() || u->y() >= t->y() + 40 || t->y() >= u->y() + 40) continue;
                const int uw = Width(u->text, u->font);
                EXPECT_TRUE(u->x() >= t->x() + w || t->x() >= u->x() + uw)
                    << int(mode) << " " << t->describe().toStdString() << " | " << u->describe().toStdString();
            }
        }
        EXPECT_GE(companyLines.size(), 2) << int(mode);
        EXPECT_EQ(companyLines.join(QLatin1Char(' ')), company) << int(mode);
        // The signature's room of five steps begins below the company's last line.
        const CanvasCall* last = canvas->findText(companyLines.back());
        QStringList signerLines;
        // Starts at INT32_MAX, so the first signer line found sets the minimum.
        int32_t signerTop = INT32_MAX;
        for (const CanvasCall* t : texts)
            if (t->font.bold && signer.contains(t->text) && t->text.size() > 4) {
                signerLines << t->text;
                signerTop = std::min(signerTop, t->y());
            }
        EXPECT_EQ(signerLines.join(QLatin1Char(' ')), signer) << int(mode);
        // The signer starts five steps of 55 below the company's last line, so a wrapped company
        // name pushes the signature down by its extra lines.
        EXPECT_EQ(signerTop, last->y() + 5 * 55) << int(mode);
        ProgressSignersProvider = nullptr;
    }
}

// With no printer scripted, the dialog counts as cancelled: ChoosePrinter returns false and
// Printer stays null. With a factory scripted, the canvas it returns becomes Printer.
TEST_F(PrintFrame, ChoosePrinterTakesTheDialogsAnswer) {
    ScriptedDialogs d;
    EXPECT_FALSE(ChoosePrinter());  // cancelled
    EXPECT_EQ(Printer, nullptr);
    d.printer = [] { return std::make_unique<RecordingCanvas>(360); };
    EXPECT_TRUE(ChoosePrinter());
    ASSERT_NE(Printer, nullptr);
    EXPECT_EQ(Printer->horizontalResolution(), 360);
}
