// The printed progress reports on a recording printer: the weekly report
// with its cover letter, the daily report, the cover page and the realised
// S-curve schedules, with the worked values of the worked project.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include "core/number_limits.h"
#include "core/numfmt.h"
#include "progress/cover_letter_print.h"
#include "progress/cover_page.h"
#include "progress/daily_print.h"
#include "progress/report_run.h"
#include "progress/scurve_outputs.h"
#include "progress/weekly_print.h"
#include "tests/progress/report_fixture.h"

using namespace reportfx;

namespace {

int32_t S(int32_t n) { return ScaleToPrinter(n); }

QStringList JobTitles(const RecordingCanvas& c) {
    QStringList titles;
    for (const CanvasCall* b : c.ofKind(CanvasCall::BeginDoc)) titles << b->text;
    return titles;
}

const CanvasCall* Find(const RecordingCanvas& c, int job, const QString& text, int page = 0) {
    for (const CanvasCall* t : c.texts())
        if (t->job == job && t->text == text && (page == 0 || t->page == page)) return t;
    return nullptr;
}

int Pages(const RecordingCanvas& c, int job) {
    int pages = 0;
    for (const CanvasCall& call : c.calls)
        if (call.job == job) pages = std::max(pages, call.page);
    return pages;
}

// The right end of a text call, measured in its own font.
int RightEnd(RecordingCanvas& c, const CanvasCall* t) {
    c.setFontSize(t->font.size);
    c.setFontBold(t->font.bold);
    return t->x() + c.textWidth(t->text);
}

void PrepareDaily() {
    Harian1();
    ASSERT_TRUE(ComputeMaterialBalance());
}

// `n` more materials of the bill, in analysis A.1 with a coefficient of 0
// (so that the balance holds), each with a name of its own.
void AddMaterials(int n) {
    for (int i = 0; i < n; ++i) {
        const QString kode = QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        MaterialList.push_back(
            Price(akMaterial, kode, QStringLiteral("Bahan tambahan %1").arg(i), QStringLiteral("kg"), 1000));
        KoefMaterialList.push_back(Koef(akKoefMaterial, QStringLiteral("A.1"), kode, 0.0));
    }
}

}  // namespace

// ---- Weekly report -----------------------------------------------------------------------------

TEST_F(Reports, WeeklyReportWorkedValues) {
    PrepareDaily();
    RecordingCanvas& c = UsePrinter();
    PrintWeeklyReport(QImage(), MainData());
    EXPECT_EQ(JobTitles(c), QStringList({QStringLiteral("Mgg I P01_04-03-2024"), QStringLiteral("Mgg II P01_11-03-2024")}));
    EXPECT_EQ(c.jobsEnded(), 2);
    EXPECT_EQ(Pages(c, 2), 3);  // progress, material/labour/rain, letter

    // Week II, item A: the contract, before, inside and to date.
    const CanvasCall* a = Find(c, 2, QStringLiteral("Pekerjaan A.1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->page, 1);
    EXPECT_EQ(SameLine(c, a), QStringList({"1", "Pekerjaan A.1", "8.00", "20.00", "m", "3", "2.00", "5.00", "4.00",
                                           "10.00", "6.00", "15.00"}));
    const CanvasCall* lalu = Find(c, 2, QStringLiteral("5.00"));
    ASSERT_NE(lalu, nullptr);
    EXPECT_EQ(RightEnd(c, lalu), MarginLeft + S(1470));
    const CanvasCall* total = Find(c, 2, QStringLiteral("JUMLAH"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(SameLine(c, total), QStringList({"JUMLAH", "100.00", "25.00", "30.00", "55.00"}));
    // The first week has nothing before it.
    EXPECT_EQ(SameLine(c, Find(c, 1, QStringLiteral("JUMLAH"))), QStringList({"JUMLAH", "100.00", "0.00", "25.00", "25.00"}));
    EXPECT_EQ(SameLine(c, Find(c, 1, QStringLiteral("Pekerjaan A.1"))),
              QStringList({"1", "Pekerjaan A.1", "8.00", "20.00", "m", "3", "2.00", "5.00", "2.00", "5.00"}));

    // Page 2: cement, labour, rain.
    const CanvasCall* semen = Find(c, 2, QStringLiteral("Semen"), 2);
    ASSERT_NE(semen, nullptr);
    EXPECT_EQ(SameLine(c, semen), QStringList({"1", "Semen", "44.00", "zak", "19.00", "12.00", "7.00", "30.00"}));
    EXPECT_EQ(SameLine(c, Find(c, 2, QStringLiteral("Pekerja"), 2)), QStringList({"1", "Pekerja", "2", "3", "5"}));
    EXPECT_EQ(SameLine(c, Find(c, 2, QStringLiteral("Pelaksana"), 2)), QStringList({"2", "Pelaksana", "1", "1", "2"}));
    const QStringList page2 = JobTexts(c, 2, 2);
    EXPECT_EQ(page2.count(QStringLiteral("08-16.00")), 6);  // two per rain row
    for (const char* d : {"11-03-2024", "12-03-2024", "13-03-2024"}) EXPECT_TRUE(page2.contains(QString::fromLatin1(d)));
    EXPECT_FALSE(page2.contains(QStringLiteral("14-03-2024")));
    EXPECT_EQ(page2.count(QStringLiteral("Sleman, 13 Maret 2024")), 1);
    EXPECT_TRUE(page2.contains(QStringLiteral("Andi")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Budi Santoso")));

    // Page 3: the cover letter.
    const QStringList letter = JobTexts(c, 2, 3);
    for (const char* t : {"55.00 %", "73.33 %", "-18.33 %", " (- berarti Keterlambat)", ": II Tgl. 11-03-2024 s/d 13-03-2024",
                          "1. Kepala Dinas PU", "Perihal : Laporan Kemajuan Proyek (Mingguan)."})
        EXPECT_TRUE(letter.contains(QString::fromUtf8(t))) << t;
    const QStringList letter1 = JobTexts(c, 1, 3);
    for (const char* t : {"25.00 %", "46.66 %", "-21.66 %"}) EXPECT_TRUE(letter1.contains(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(c.ofKind(CanvasCall::StretchDraw).empty());  // no letterhead given
}

TEST_F(Reports, WeeklyLetterOnOrAheadOfScheduleHasNoLateNote) {
    // 7 more of B in week I: 5 % of A and 48 % of B, 53 % against 46.66 % planned.
    RealisasiList.push_back(Entry(kItemB, QStringLiteral("B.1"), 7, Day(7), 20));
    PengirimanList[0].Volume = 50;
    PrepareDaily();
    RecordingCanvas& c = UsePrinter();
    PrintWeeklyReport(QImage(), MainData());
    const QStringList letter = JobTexts(c, 1, 3);
    EXPECT_TRUE(letter.contains(QStringLiteral("53.00 %")));
    EXPECT_TRUE(letter.contains(QStringLiteral("6.34 %")));
    EXPECT_FALSE(letter.contains(QStringLiteral(" (- berarti Keterlambat)")));
}

TEST_F(Reports, LetterheadDrawnInTheLetterBoxWorkedOutBeforeScaling) {
    PrepareDaily();
    // 600 x 130 panel on a 360 dpi printer (scale 1.2): the box is 3 x 600
    // and 3 x 130 units centred in the frame, converted after it is worked out.
    Printer = std::make_unique<RecordingCanvas>(360, 3000, 4200);
    SetupPrintPage();
    auto& c = static_cast<RecordingCanvas&>(*Printer);
    QImage kop(600, 130, QImage::Format_RGB32);
    kop.fill(Qt::blue);
    PrintWeeklyReport(kop, MainData());
    const auto draws = c.ofKind(CanvasCall::StretchDraw);
    ASSERT_EQ(draws.size(), 2u);  // one letter per week
    const CanvasCall* d = draws.front();
    EXPECT_EQ(d->page, 3);
    EXPECT_EQ(d->pictureSize, QSize(600, 130));
    EXPECT_EQ(d->v, (QVector<int>{450, 60, 2610, 468 + 60}));
    EXPECT_EQ(KopBitmap.size(), QSize(600, 130));
}

TEST_F(Reports, LongMaterialListBreaksInsideTheMaterialTable) {
    AddMaterials(70);
    PrepareDaily();
    RecordingCanvas& c = UsePrinter(300, RecordingCanvas::Paper::Letter);
    PrintWeeklyReport(QImage(), MainData());
    const CanvasCall* last = Find(c, 1, QStringLiteral("Bahan tambahan 69"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, 3);  // the material table went on to a new page
    // The continuation page: the table's headings again at the top margin
    // (not the report's title), the unit rule from below their first row.
    const QStringList page3 = JobTexts(c, 1, 3);
    EXPECT_TRUE(page3.contains(QStringLiteral("Jenis Material")));
    EXPECT_FALSE(page3.contains(WeeklyReportTitle()));
    const CanvasCall* heading = nullptr;
    for (const CanvasCall* t : c.findTexts(QStringLiteral("Jenis Material")))
        if (t->job == 1 && t->page == 3) heading = t;
    ASSERT_NE(heading, nullptr);
    EXPECT_LT(heading->y(), S(150) + 2 * RowHeight2);
    EXPECT_LT(heading->y(), last->y());
    bool unitRuleBelowHeadings = false;
    for (const CanvasCall* l : c.lines())
        if (l->job == 1 && l->page == 3 && l->x() == MarginLeft + S(1050) && l->x2() == l->x() &&
            l->y() == S(150) + RowHeight2)
            unitRuleBelowHeadings = true;
    EXPECT_TRUE(unitRuleBelowHeadings);
    // The repeated headings take the room the signatures had on page 3:
    // they stand whole on page 4, and the letter follows.
    EXPECT_TRUE(JobTexts(c, 1, 4).contains(QStringLiteral("Pengawas Lapangan")));
    EXPECT_FALSE(JobTexts(c, 1, 3).contains(QStringLiteral("Pengawas Lapangan")));
    EXPECT_EQ(Pages(c, 1), 5);
}

// ---- Daily report ------------------------------------------------------------------------------

TEST_F(Reports, DailyReportWorkedValues) {
    PrepareDaily();
    RecordingCanvas& c = UsePrinter();
    PrintDailyReports(MainData());
    ASSERT_EQ(c.jobsEnded(), 10);
    EXPECT_EQ(JobTitles(c).front(), QStringLiteral("Harian P01_Mar-04-2024"));
    EXPECT_EQ(JobTitles(c).at(2), QStringLiteral("Harian P01_Mar-06-2024"));
    for (int job = 1; job <= 10; ++job) EXPECT_EQ(Pages(c, job), 1) << job;

    // 6-3, Wednesday.
    const QStringList wed = JobTexts(c, 3);
    EXPECT_TRUE(wed.contains(QStringLiteral(": Rabu")));
    EXPECT_TRUE(wed.contains(QStringLiteral(": 6 Maret 2024")));
    EXPECT_TRUE(wed.contains(QStringLiteral("LAPORAN HARIAN: CV KARYA MANDIRI")));
    // The first material and the first labour row share the rows' first line.
    EXPECT_EQ(SameLine(c, Find(c, 3, QStringLiteral("Semen"))),
              QStringList({"Semen", "zak", "29.00", "-", "10.00", "19.00", "1", "Pekerja", "2"}));
    const CanvasCall* closing = Find(c, 3, QStringLiteral("19.00"));
    EXPECT_EQ(RightEnd(c, closing), MarginLeft + S(2140));
    EXPECT_EQ(closing->y(), MarginTop + S(625));
    EXPECT_EQ(SameLine(c, Find(c, 3, QStringLiteral("Pelaksana"))), QStringList({"2", "Pelaksana", "1"}));
    EXPECT_EQ(SameLine(c, Find(c, 3, QStringLiteral("Molen"))), QStringList({"1", "Molen", "1"}));
    EXPECT_TRUE(wed.contains(QStringLiteral("Pekerjaan B.1")));
    const CanvasCall* start = Find(c, 3, QStringLiteral("Pekerjaan Mulai Jam"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(SameLine(c, start), QStringList({"Pekerjaan Mulai Jam", "8", "16", "W I B", "Berakhir Jam", "W I B"}));
    // The layout as drawn when it fits: the middle block at 1500, the fixed rows 8 rows below its rule.
    EXPECT_EQ(Find(c, 3, QStringLiteral("MACAM ALAT"))->y(), S(1500));
    EXPECT_EQ(start->y(), S(1500) + S(55) + S(440));
    EXPECT_EQ(Find(c, 3, QStringLiteral("19710101"))->y(), start->y() + S(770));

    // 7-3: nothing done.
    const QStringList idle = JobTexts(c, 4);
    EXPECT_TRUE(idle.contains(NoActivityText()));
    EXPECT_FALSE(idle.contains(QStringLiteral("8")));
    EXPECT_EQ(SameLine(c, Find(c, 4, QStringLiteral("Pekerja"))),
              QStringList({"Semen", "zak", "19.00", "-", "-", "19.00", "1", "Pekerja", "0"}));
    EXPECT_EQ(Find(c, 4, QStringLiteral("Pelaksana")), nullptr);
    // 4-3: the cement came.
    EXPECT_TRUE(JobTexts(c, 1).contains(MaterialDeliveredText()));
    EXPECT_TRUE(JobTexts(c, 1).contains(QStringLiteral("8")));
}

TEST_F(Reports, DailyReportMoreWorkLinesPushTheFixedRowsDown) {
    for (int i = 0; i < 10; ++i) {
        RealisasiList.push_back(Entry(kItemA, QStringLiteral("A.1"), 0.1, Day(7), 30 + i));
        RealisasiList.back().Uraian = QStringLiteral("Pekerjaan tambahan %1").arg(i);
    }
    PrepareDaily();
    RecordingCanvas& c = UsePrinter();
    PrintDailyReports(MainData());
    const CanvasCall* last = Find(c, 4, QStringLiteral("Pekerjaan tambahan 9"));
    ASSERT_NE(last, nullptr);
    const int32_t e = S(1500) + S(55);
    EXPECT_EQ(last->y(), e + 10 * S(55));
    const CanvasCall* start = Find(c, 4, QStringLiteral("Pekerjaan Mulai Jam"));
    EXPECT_EQ(start->y(), e + 11 * S(55));
    EXPECT_EQ(Pages(c, 4), 1);
}

TEST_F(Reports, DailyReportLongListsGoOnToAFurtherPage) {
    // 40 more materials: the rows fit, what follows them goes to page 2; 60:
    // the rows themselves run on below a rule at the top of page 2.
    const struct {
        int materials;
        int lastRowPage;
    } cases[] = {{40, 1}, {60, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.materials);
        LoadReportProject();
        AddMaterials(k.materials);
        for (int i = 0; i < k.materials; ++i)  // every material in stock, so each has a row
            PengirimanList.push_back(Delivery(QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')), 1, Day(4), 100 + i));
        CollectTanggalKirim(PengirimanList);
        PrepareDaily();
        RecordingCanvas& c = UsePrinter(300, RecordingCanvas::Paper::Letter);
        PrintDailyReports(MainData());
        ASSERT_EQ(c.jobsEnded(), 10);
        EXPECT_EQ(Pages(c, 1), 2);
        EXPECT_EQ(Find(c, 1, QStringLiteral("Bahan tambahan 0"))->page, 1);
        const CanvasCall* last = Find(c, 1, QStringLiteral("Bahan tambahan %1").arg(k.materials - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->page, k.lastRowPage);
        for (const char* t : {"MACAM ALAT", "Pekerjaan Mulai Jam", "Pengawas Lapangan", "Mendatangkan Material"}) {
            const CanvasCall* at = Find(c, 1, QString::fromLatin1(t));
            ASSERT_NE(at, nullptr) << t;
            EXPECT_EQ(at->page, 2) << t;
        }
        // The middle block right below the last row, or at the top of a new page.
        int32_t lowestRow = 0;
        for (const CanvasCall* t : c.texts())
            if (t->job == 1 && t->page == 2 && t->font.size == 8) lowestRow = std::max(lowestRow, t->y());
        EXPECT_EQ(Find(c, 1, QStringLiteral("MACAM ALAT"))->y(),
                  k.lastRowPage == 1 ? MarginTop : lowestRow + RowHeight1);
        for (const CanvasCall* t : c.texts())
            if (t->job == 1) {
                EXPECT_LT(t->y(), c.pageHeight() - BottomReserve) << t->describe().toStdString();
            }
        // The frame's left edge: down to the break on page 1, on from the top of page 2.
        int edges = 0;
        for (const CanvasCall* l : c.lines())
            if (l->job == 1 && l->x() == MarginLeft + LineThick && l->x2() == l->x()) {
                ++edges;
                if (l->page == 2) {
                    EXPECT_EQ(l->y(), MarginTop);
                }
            }
        EXPECT_EQ(edges, 2);
    }
}

namespace {

const QString kLongName = QStringLiteral(
    "Pembangunan Gedung Serbaguna Dua Lantai beserta Pagar Keliling, Saluran Drainase, Jalan Lingkungan dan "
    "Penataan Halaman Kantor Kecamatan Tomia Timur di Kabupaten Wakatobi, Provinsi Sulawesi Tenggara (Tahap "
    "Lanjutan – Anggaran Perubahan)");

// Every upright text of a job lies inside the frame, from `left` to `right`
// and above `bottom`.
void ExpectInside(RecordingCanvas& c, int32_t left, int32_t right, int32_t bottom) {
    int bad = 0;
    RecordingCanvas m(c.horizontalResolution());  // measuring on `c` would add to the calls being read
    for (const CanvasCall* t : c.texts()) {
        m.setFontName(t->font.name);
        m.setFontSize(t->font.size);
        m.setFontBold(t->font.bold);
        const bool inside = t->x() >= left && t->x() + m.textWidth(t->text) <= right &&
                            t->y() + m.textHeight(t->text) <= bottom;
        if (!inside && ++bad <= 5) ADD_FAILURE() << t->describe().toStdString();
    }
    EXPECT_EQ(bad, 0);
}

// The words of `texts` joined, for reading a wrapped text back.
QString Joined(const QStringList& texts) { return texts.join(QLatin1Char(' ')).simplified(); }

// Where an upright text printed: its inked line from its first to its last
// non-blank letter, and the height of its font.
struct TextBox {
    const CanvasCall* call;
    int32_t left, right, top, height;
};

std::vector<TextBox> TextBoxes(const RecordingCanvas& c) {
    std::vector<TextBox> boxes;
    RecordingCanvas m(c.horizontalResolution());  // measuring on `c` would add to the calls being read
    for (const CanvasCall* t : c.texts()) {
        if (t->font.orientation != 0) continue;
        const QString shown = QString(t->text).replace(QLatin1Char('\t'), QLatin1Char(' '));
        const QString inked = shown.trimmed();
        if (inked.isEmpty()) continue;
        m.setFontName(t->font.name);
        m.setFontSize(t->font.size);
        m.setFontBold(t->font.bold);
        const int32_t lead = m.textWidth(shown.left(shown.indexOf(inked.at(0))));
        boxes.push_back({t, t->x() + lead, t->x() + lead + m.textWidth(inked), t->y(), m.textHeight(inked)});
    }
    return boxes;
}

// The faults of a print's layout: a text outside `left` .. `right` or below
// `bottom`, a text over another text of its page, a text crossed by a
// vertical rule of its page. A rule that only touches a text's end or the
// edge of its line does not count.
QStringList LayoutFaults(const RecordingCanvas& c, int32_t left, int32_t right, int32_t bottom) {
    QStringList faults;
    const std::vector<TextBox> boxes = TextBoxes(c);
    std::vector<const CanvasCall*> rules;
    for (const CanvasCall* l : c.lines())
        if (l->x() == l->x2() && l->y() != l->y2()) rules.push_back(l);
    auto same = [](const CanvasCall* a, const CanvasCall* b) { return a->job == b->job && a->page == b->page; };
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& a = boxes[i];
        const QString what = a.call->describe();
        if (a.left < left || a.right > right || a.top + a.height > bottom) faults << QStringLiteral("outside: ") + what;
        const int32_t inTop = a.top + a.height / 4, inBottom = a.top + a.height * 3 / 4;
        for (const CanvasCall* r : rules) {
            const int32_t y1 = std::min(r->y(), r->y2()), y2 = std::max(r->y(), r->y2());
            if (same(a.call, r) && r->x() > a.left + 1 && r->x() < a.right - 1 && y1 < inBottom && y2 > inTop)
                faults << QStringLiteral("crossed by the rule at x=%1: ").arg(r->x()) + what;
        }
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TextBox& b = boxes[j];
            if (!same(a.call, b.call)) continue;
            const int32_t dx = std::min(a.right, b.right) - std::max(a.left, b.left);
            const int32_t dy = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
            if (dx > 1 && dy > std::min(a.height, b.height) / 3)
                faults << QStringLiteral("over each other: ") + what + QStringLiteral(" / ") + b.call->describe();
        }
    }
    return faults;
}

void ExpectClearLayout(const RecordingCanvas& c, int32_t left, int32_t right, int32_t bottom) {
    const QStringList faults = LayoutFaults(c, left, right, bottom);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// Every word of `data` among the words printed.
void ExpectEveryWord(const RecordingCanvas& c, const QString& data) {
    const QString printed = QLatin1Char(' ') + Joined(c.textStrings()) + QLatin1Char(' ');
    for (const QString& word : data.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(printed.contains(word)) << word.toStdString();
}

}  // namespace

// The header of the daily report wraps a long company, programme, region,
// project name and location inside the frame; the rows below move down by
// what the wrapped lines took.
TEST_F(Reports, DailyReportHeaderWrapsLongTextsInsideTheFrame) {
    PrepareDaily();
    RecordingCanvas& plain = UsePrinter();
    PrintDailyReports(MainData());
    const int32_t plainTop = Find(plain, 1, QStringLiteral("TENAGA KERJA"))->y();

    PerusahaanRec[0].Uraian = QStringLiteral("CV Karya Mandiri Sejahtera Bersama Konstruksi dan Rekayasa Teknik Sipil Nusantara Raya");
    Proyek[0].Uraian = kLongName;
    Proyek[0].Ekstra2 = QStringLiteral("Desa Waitii Baru, Kecamatan Tomia Timur, Kabupaten Wakatobi, Provinsi Sulawesi Tenggara");
    TReportMainData md = MainData();
    md.Kegiatan = QStringLiteral("PROGRAM PENINGKATAN SARANA DAN PRASARANA APARATUR PEMERINTAH DAERAH KABUPATEN ") +
                  QStringLiteral("WAKATOBI TAHUN ANGGARAN PERUBAHAN");
    md.Wilayah = QStringLiteral("PEMERINTAH KABUPATEN WAKATOBI PROVINSI SULAWESI TENGGARA");
    for (const auto paper : {RecordingCanvas::Paper::A4, RecordingCanvas::Paper::Letter}) {
        RecordingCanvas& c = UsePrinter(300, paper);
        PrintDailyReports(md);
        ASSERT_EQ(c.jobsEnded(), 10);
        EXPECT_EQ(Pages(c, 1), 1);
        ExpectInside(c, MarginLeft, PageRight, c.pageHeight());
        const QStringList texts = JobTexts(c, 1);
        EXPECT_TRUE(Joined(texts).contains(QStringLiteral(": ") + kLongName)) << texts.join('|').toStdString();
        EXPECT_TRUE(Joined(texts).contains(md.Kegiatan));
        EXPECT_TRUE(Joined(texts).contains(md.Wilayah));
        // The date column keeps its place; the table starts lower.
        EXPECT_NE(Find(c, 1, QStringLiteral("Hari")), nullptr);
        EXPECT_GT(Find(c, 1, QStringLiteral("TENAGA KERJA"))->y(), plainTop);
    }
}

// The weekly report's "PEKERJAAN" line wraps a long name inside the frame.
TEST_F(Reports, WeeklyReportHeaderWrapsALongName) {
    PrepareDaily();
    Proyek[0].Uraian = kLongName;
    RecordingCanvas& c = UsePrinter();
    PrintWeeklyReport(QImage(), MainData());
    ASSERT_GE(c.jobsEnded(), 1);
    QStringList value;
    bool in = false;
    for (const CanvasCall* t : c.texts()) {
        if (t->job != 1 || t->page != 1) continue;
        if (t->text == QLatin1String("PEKERJAAN")) in = true;
        else if (t->text == QLatin1String("LOKASI")) break;
        else if (in) {
            value << t->text;
            RecordingCanvas m(c.horizontalResolution());
            m.setFontName(t->font.name);
            m.setFontSize(t->font.size);
            EXPECT_LE(t->x() + m.textWidth(t->text), PageRight) << t->describe().toStdString();
        }
    }
    EXPECT_GE(value.size(), 2);
    EXPECT_EQ(Joined(value), QStringLiteral(": ") + kLongName);
}

// ---- Cover page --------------------------------------------------------------------------------

TEST_F(Reports, CoverPage) {
    RecordingCanvas& c = UsePrinter();
    PrintCoverPage();
    EXPECT_EQ(JobTitles(c), QStringList{QStringLiteral("Sampul P01")});
    EXPECT_EQ(TempText2, QStringLiteral("Sampul P01"));
    EXPECT_EQ(c.textStrings(), QStringList({"LAPORAN KEMAJUAN PROYEK", "Gedung Kantor Desa ", "KONTRAKTOR PELAKSANA",
                                            "CV Karya Mandiri", "2024"}));
    const CanvasCall* title = Find(c, 1, QStringLiteral("LAPORAN KEMAJUAN PROYEK"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y(), MarginTop + S(300));
    EXPECT_EQ(title->font.size, 20);
    const int32_t contractorY = Find(c, 1, QStringLiteral("KONTRAKTOR PELAKSANA"))->y();
    EXPECT_TRUE(c.hasLine(MarginLeft, MarginTop, PageRight, MarginTop));
    EXPECT_TRUE(c.hasLine(MarginLeft - S(20), PageBottom + S(20), MarginLeft - S(20), MarginTop - S(20)));

    // A project name wider than the frame: centred lines 100 apart, the rest 100 lower per extra line.
    Proyek[0].Uraian = QStringLiteral(
        "Pembangunan Gedung Kantor Desa Sukamaju Dua Lantai Beserta Pagar Keliling Halaman Parkir dan Saluran");
    RecordingCanvas& c2 = UsePrinter();
    PrintCoverPage();
    const QStringList lines = c2.textStrings().mid(1, c2.textStrings().size() - 4);
    ASSERT_GE(lines.size(), 2);
    const CanvasCall* l1 = Find(c2, 1, lines.at(0));
    const CanvasCall* l2 = Find(c2, 1, lines.at(1));
    EXPECT_EQ(l2->y() - l1->y(), S(100));
    EXPECT_EQ(Find(c2, 1, QStringLiteral("KONTRAKTOR PELAKSANA"))->y(), contractorY + (lines.size() - 1) * S(100));
    const int32_t yearY = Find(c2, 1, QStringLiteral("2024"))->y();
    // An empty company text leaves an empty line; the year does not move.
    PerusahaanRec[0].Uraian.clear();
    RecordingCanvas& c3 = UsePrinter();
    PrintCoverPage();
    const CanvasCall* year = Find(c3, 1, QStringLiteral("2024"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->y(), yearY);

    // A name of 200 and more characters and a long company: every line inside
    // the frame, on one page, the year still above the frame's foot.
    Proyek[0].Uraian = kLongName + QStringLiteral(" ") + kLongName.left(60);
    PerusahaanRec[0].Uraian = QStringLiteral("CV Karya Mandiri Sejahtera Bersama Konstruksi Nusantara");
    for (const auto paper : {RecordingCanvas::Paper::A4, RecordingCanvas::Paper::Letter}) {
        RecordingCanvas& c4 = UsePrinter(300, paper);
        PrintCoverPage();
        EXPECT_EQ(c4.pageCount(), 1);
        ExpectInside(c4, MarginLeft, PageRight, PageBottom);
        EXPECT_TRUE(Joined(c4.textStrings()).contains(Proyek[0].Uraian.simplified()));
        EXPECT_TRUE(Joined(c4.textStrings()).endsWith(QStringLiteral("2024")));
    }
}

// ---- Realised S-curve ---------------------------------------------------------------------------

TEST_F(Reports, PrintedSchedulesPlanThenEachWeek) {
    Harian1();
    ComputeMaterialBalance();
    ViewMode = 100;
    RecordingCanvas& c = UsePrinter(300, RecordingCanvas::Paper::A4);
    PrintProgressSchedules();
    EXPECT_EQ(JobTitles(c), QStringList({"Jadwal 0 P01_Mar-04-2024", "Jadwal I P01_Mar-04-2024", "Jadwal II P01_Mar-11-2024"}));
    EXPECT_EQ(c.jobsEnded(), 3);
    // The plan is dated at the SPMK date, each week at its last day.
    EXPECT_TRUE(JobTexts(c, 1).contains(QStringLiteral("Sleman, 4 Maret 2024")));
    EXPECT_TRUE(JobTexts(c, 3).contains(QStringLiteral("Sleman, 13 Maret 2024")));
}

// ---- Long data ---------------------------------------------------------------------------------

// Every progress print on long data, on A4 and Letter: each text inside the
// frame, clear of the other texts and of the column rules, and every word
// of the data on the paper.
TEST_F(Reports, LongDataStaysInsideTheFrameAndItsColumns) {
    const TReportMainData md = LongMainData();
    struct Output {
        const char* name;
        std::function<void()> print;
        std::function<QStringList()> data;
    };
    auto items = [] { return QStringList{RabItems[0].Uraian, RabItems[1].Uraian}; };
    const Output outputs[] = {
        {"harian", [&] { PrintDailyReports(md); },
         [&] {
             return items() + QStringList{Proyek[0].Uraian, PerusahaanRec[0].Uraian.toUpper(), MaterialList[0].Uraian,
                                          TenagaList[0].Uraian, AlatList[0].Uraian, md.Pengawas, md.Pelaksana,
                                          md.Kegiatan, md.Wilayah};
         }},
        {"mingguan", [&] { PrintWeeklyReport(QImage(), md); },
         [&] {
             return items() + QStringList{Proyek[0].Uraian, PerusahaanRec[0].Uraian, RabDivisi[0].Uraian,
                                          MaterialList[0].Uraian, TenagaList[0].Uraian, PenandaTanganRec[0].Uraian,
                                          md.Pengawas, md.Pelaksana, md.Pptk, md.Instansi};
         }},
        {"sampul", [] { PrintCoverPage(); }, [] { return QStringList{Proyek[0].Uraian, PerusahaanRec[0].Uraian}; }},
    };
    for (const auto paper : {RecordingCanvas::Paper::A4, RecordingCanvas::Paper::Letter})
        for (const Output& o : outputs) {
            SCOPED_TRACE(std::string(o.name) + (paper == RecordingCanvas::Paper::A4 ? " A4" : " Letter"));
            LoadLongReportProject();
            PrepareDaily();
            RecordingCanvas& c = UsePrinter(300, paper);
            o.print();
            ASSERT_GE(c.jobsEnded(), 1);
            ExpectClearLayout(c, MarginLeft, PageRight, c.pageHeight());
            for (const QString& text : o.data()) ExpectEveryWord(c, text);
        }
}

// ---- Every paper -------------------------------------------------------------------------------

namespace {

// The portrait papers the print path accepts, as printable areas at 300 dpi.
struct PaperSize {
    const char* name;
    int width, height;  // dots
};
const PaperSize kPapers[] = {
    {"A4", 2480, 3508}, {"Letter", 2550, 3300}, {"F4 215 x 330 mm", 2539, 3898}, {"Legal", 2550, 4200}};

// A text of `length` characters made of `words` repeated, as the longest a
// record holds.
QString AtLength(const QString& words, int length) {
    QString text;
    while (text.size() < length) text += words + QLatin1Char(' ');
    return text.left(length).trimmed();
}

// The daily reports, or the weekly report, of the loaded project printed on
// a recording page of `paper`.
RecordingCanvas& PrintReportOn(const PaperSize& paper, bool daily) {
    Printer = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
    SetupPrintPage();
    RecordingCanvas& c = static_cast<RecordingCanvas&>(*Printer);
    if (daily) PrintDailyReports(LongMainData());
    else PrintWeeklyReport(QImage(), LongMainData());
    return c;
}

}  // namespace

// The signature blocks of the weekly report (and of its cover letter) hold
// the longest company, signer and position the records keep: a block that
// does not fit below the table goes to the next page whole, on every paper,
// and no line of it, nor of the daily report with the same texts, is past
// the page.
TEST_F(Reports, WeeklySignatureBlocksStayOnThePageOnEveryPaper) {
    for (const PaperSize& paper : kPapers)
        for (const bool daily : {false, true}) {
            SCOPED_TRACE(std::string(paper.name) + (daily ? " harian" : " mingguan"));
            LoadLongReportProject();
            PerusahaanRec[0].Uraian = AtLength(QStringLiteral("PT Karya Konstruksi Perencanaan dan Pengawasan"), 255);
            PenandaTanganRec[0].Uraian = AtLength(QStringLiteral("Ir. Raden Mas Abdurrahman Prawiranegara, M.T."), 255);
            JabatanRec[0].Uraian =
                AtLength(QStringLiteral("Kepala Divisi Perencanaan, Pengendalian dan Pengawasan"), 255);
            PrepareDaily();
            RecordingCanvas& c = PrintReportOn(paper, daily);
            ASSERT_GE(c.jobsEnded(), 1);
            RecordingCanvas m(300);
            int past = 0;
            for (const CanvasCall* t : c.texts()) {
                m.setFontName(t->font.name);
                m.setFontSize(t->font.size);
                if (t->y() + m.textHeight(t->text) > c.pageHeight() && ++past <= 3)
                    ADD_FAILURE() << "past the page: " << t->describe().toStdString();
            }
            EXPECT_EQ(past, 0);
            // The daily report names the company in its title, in capitals.
            if (daily) ExpectEveryWord(c, PerusahaanRec[0].Uraian.toUpper());
            else
                for (const QString& text : {PerusahaanRec[0].Uraian, PenandaTanganRec[0].Uraian, JabatanRec[0].Uraian})
                    ExpectEveryWord(c, text);
        }
}

// A material name that fills the MACAM column of the daily report keeps a
// gap before its unit, as a text keeps before a column rule ("gud" and
// "liter" never read "gudliter"), on every paper.
TEST_F(Reports, DailyMaterialNameKeepsAGapBeforeItsUnit) {
    for (const PaperSize& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        LoadReportProject();
        PrepareDaily();
        Printer = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
        SetupPrintPage();
        RecordingCanvas& c = static_cast<RecordingCanvas&>(*Printer);
        // The longest name of narrow letters that fills the column's 450 units
        // at the rows' 8 points.
        c.setFontName(QStringLiteral("Calibri"));
        c.setFontSize(8);
        QString name = QStringLiteral("Semen gud");
        while (c.textWidth(name + QLatin1Char('l')) <= S(450)) name += QLatin1Char('l');
        c.calls.clear();
        MaterialList[0].Uraian = name;
        MaterialList[0].Satuan = QStringLiteral("liter");
        PrepareDaily();
        PrintDailyReports(MainData());
        const int32_t unitX = MarginLeft + S(1050);
        RecordingCanvas m(300);
        int units = 0;
        for (const CanvasCall* unit : c.texts()) {
            if (unit->text != QLatin1String("liter") || unit->x() != unitX) continue;
            ++units;
            for (const CanvasCall* t : c.texts()) {
                if (t->job != unit->job || t->y() != unit->y() || t->x() != MarginLeft + S(600)) continue;
                m.setFontName(t->font.name);
                m.setFontSize(t->font.size);
                EXPECT_LE(t->x() + m.textWidth(t->text) + LineThick, unitX) << t->describe().toStdString();
            }
        }
        EXPECT_GT(units, 0);
        ExpectEveryWord(c, name);
    }
}

// The largest figures the fields accept (the first item's volume and the
// cement delivered at MaxQuantity, head counts to match) in the daily and
// weekly reports, on every paper: each figure is set smaller down to the
// smallest figure size and never broken inside its digits ("79,199,970,441."
// over "16"), its column takes the room it needs from the names' column,
// and no text runs over another, past a rule or off the page.
TEST_F(Reports, LargestFiguresStayWholeInTheirColumnsOnEveryPaper) {
    // A figure as the reports print it: whole, digits grouped by three, two
    // decimals at most; a count without grouping.
    const QRegularExpression whole(QStringLiteral("^-?(\\d{1,3}(,\\d{3})*(\\.\\d{1,4})?|\\d+)$"));
    const QRegularExpression figureLike(QStringLiteral("^[\\d.,]+$"));
    for (const PaperSize& paper : kPapers)
        for (const bool daily : {true, false}) {
            SCOPED_TRACE(std::string(paper.name) + (daily ? " harian" : " mingguan"));
            LoadLongReportProject(MaxQuantity);
            TenagaList[0].Uraian = QStringLiteral("Pekerja");
            PrepareDaily();
            RecordingCanvas& c = PrintReportOn(paper, daily);
            ASSERT_GE(c.jobsEnded(), 1);
            int figures = 0, large = 0;
            for (const CanvasCall* t : c.texts()) {
                const QString text = t->text.trimmed();
                if (!figureLike.match(text).hasMatch()) continue;
                ++figures;
                if (text.size() >= 14) ++large;
                EXPECT_TRUE(whole.match(text).hasMatch()) << "broken: " << t->describe().toStdString();
            }
            EXPECT_GT(large, 0) << figures << " figures, none at the largest";
            ExpectClearLayout(c, MarginLeft, PageRight, c.pageHeight());
        }
}
