// The detail of one recapitulated resource: its rows, the printed table and
// the workbook.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_list.h"
#include "platform/xls_reader.h"
#include "tests/documents/recap/recap_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

namespace {

TRekapDetailDoc Doc(int mode, const QString& kode, const QString& uraian) {
    BuildRekapDetailRows(mode, kode);
    TRekapDetailDoc d{kode, uraian, {}};
    for (const TVorb& r : RekapDetailRows) d.rows.push_back(RekapDetailCells(r));
    return d;
}

class RecapDetail : public ::testing::Test {
protected:
    void SetUp() override {
        recapfx::LoadSampleBill();
        AppTitle = QStringLiteral("Bangrava");
    }
    void TearDown() override {
        Printer.reset();
        RekapDetailRows.clear();
        testglobals::ResetCoreGlobals();
    }
    ScriptedDialogs dialogs_;
};

TEST_F(RecapDetail, RowsPairEachLineOfTheResourceWithTheItemsOfItsAnalysis) {
    // L01: line A.1 (items 10 and 1500 in bill order), then line B.1 (item 4);
    // the heading and remark rows never appear.
    BuildRekapDetailRows(2, QStringLiteral("L01"));
    ASSERT_EQ(RekapDetailRows.size(), 3u);
    const std::tuple<const char*, double, double> expected[] = {{"A.1", 10, 0.1}, {"A.1", 1500, 0.1}, {"B.1", 4, 0.75}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(RekapDetailRows[i].KodeAnalisis, QString::fromUtf8(std::get<0>(expected[i])));
        EXPECT_EQ(RekapDetailRows[i].Volume, std::get<1>(expected[i]));
        EXPECT_EQ(RekapDetailRows[i].HargaSatuan, std::get<2>(expected[i]));
    }
    const QStringList cells = RekapDetailCells(RekapDetailRows[1]);
    EXPECT_EQ(cells[DetailColVolume - 1], FormatFloat(QStringLiteral("#,##0.#0"), 1500));
    EXPECT_EQ(cells[DetailColTotal - 1], FormatFloat(QStringLiteral("#,##0.###0"), 150));

    // the code is compared exactly; another resource afterwards leaves no old rows
    BuildRekapDetailRows(2, QStringLiteral("l01"));
    EXPECT_TRUE(RekapDetailRows.empty());
    BuildRekapDetailRows(1, QStringLiteral("A01"));
    ASSERT_EQ(RekapDetailRows.size(), 1u);
    EXPECT_EQ(RekapDetailRows[0].Uraian, QStringLiteral("Galian tanah"));
}

// Every word of a long description prints, wrapped inside its column: the
// row grows by a line and the column rules run down to the lower bottom.
TEST_F(RecapDetail, PrintWrapsLongDescriptionsInTheirColumnAndRulesIt) {
    RabItems[0].Uraian = QStringLiteral(
        "Pasangan bata merah tebal setengah batu campuran 1:4 termasuk plesteran dan acian kedua sisi dinding selasar caf\u00E9");
    auto canvas = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter);
    RecordingCanvas* c = canvas.get();
    dialogs_.printer = [&canvas] { return std::move(canvas); };
    PrintRekapDetail(Doc(2, QStringLiteral("L01"), QStringLiteral("Pekerja")));
    EXPECT_EQ(c->title(), QStringLiteral("Bangrava perincian L01"));
    const CanvasCall* title = c->findText(QStringLiteral("Perincian Rekapitulasi L01 Pekerja"));
    ASSERT_TRUE(title);
    EXPECT_EQ(QPoint(title->x(), title->y()), QPoint(200, 150));
    EXPECT_EQ(title->font.size, 14);
    // The description's lines at the column's left, one row height apart,
    // all of its words, none past the next column's rule.
    std::vector<const CanvasCall*> lines;
    for (const CanvasCall* t : c->texts())
        if (t->x() == 460) lines.push_back(t);
    ASSERT_GE(lines.size(), 4u);  // the long description's lines, then one for each other row
    const size_t n = lines.size() - 2;
    QStringList wrapped;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(lines[i]->y(), lines[0]->y() + 45 * int(i));
        wrapped << lines[i]->text;
    }
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')), RabItems[0].Uraian);
    RecordingCanvas m(300);
    m.setFontSize(10);
    for (const CanvasCall* l : lines) EXPECT_LE(l->x() + m.textWidth(l->text), 1450) << l->text.toStdString();
    // header at 150 + 125, rows from 275 + 25 + 100 + 25
    EXPECT_TRUE(c->hasLine(200, 275, 2350, 275));
    const CanvasCall* first = c->findText(QStringLiteral("A.1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(QPoint(first->x(), first->y()), QPoint(210, 425));
    const int bottom = 425 + int(n + 2) * 45 + 25;
    for (int x : {450, 1450, 1700, 2020}) EXPECT_TRUE(c->hasLine(x, 282, x, bottom - 7)) << x;
    EXPECT_TRUE(c->hasLine(200, bottom, 2350, bottom));
    const CanvasCall* koef = c->findText(FormatFloat(QStringLiteral("#,##0.###0"), 0.75));
    ASSERT_TRUE(koef);
    EXPECT_EQ(koef->x() + m.textWidth(koef->text), 2020);
}

TEST_F(RecapDetail, WorkbookHoldsTheWholeDescriptionAndTheNumbers) {
    QTemporaryDir dir;
    RabItems[0].Uraian = QStringLiteral("Pasangan bata merah tebal setengah batu campuran 1:4");
    const TRekapDetailDoc doc = Doc(2, QStringLiteral("L01"), QStringLiteral("Pekerja/harian"));
    EXPECT_EQ(RekapDetailFileName(doc), QStringLiteral("PRJ-01 Perincian_L01_Pekerjaharian"));
    const QString path = dir.filePath(QStringLiteral("detail.xls"));
    dialogs_.files.push_back(path);
    ASSERT_TRUE(SaveRekapDetailWorkbook(doc));
    xls::XlsReader r;
    ASSERT_TRUE(r.open(path)) << r.errorText().toStdString();
    EXPECT_EQ(r.cell(0, 0).text, QStringLiteral("Perincian Rekapitulasi L01 Pekerja/harian"));
    EXPECT_EQ(r.cell(2, 3).text, QStringLiteral("Koefisien"));
    EXPECT_EQ(r.cell(3, 1).text, RabItems[0].Uraian);
    EXPECT_EQ(r.cell(4, 2).number, 1500);
    EXPECT_EQ(r.cell(4, 3).number, 0.1);
    EXPECT_NEAR(r.cell(4, 4).number, 150, 1e-9);
    EXPECT_EQ(r.rowCount(), 6);

    TRekapDetailDoc empty = doc;
    empty.rows.clear();
    EXPECT_FALSE(SaveRekapDetailWorkbook(empty));
    EXPECT_EQ(dialogs_.last(), RekapEmptyListMsgText());
}

}  // namespace
