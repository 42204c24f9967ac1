// The network editor (Form17) on stored bills whose activity numbers need
// mending: heading rows that keep the entry's "0", two activities of one
// number, a typed number that is the start's or the end's; and the choice
// of activities by the keyboard alone.
#include "tests/estimate/price_bill_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "schedule/network.h"
#include "schedule/network_edit.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"
#include "schedule/start_duration_window.h"

using namespace pbfx;

namespace {

constexpr int kNoKegiatan = 461, kPendahulu = 563;

QByteArray ItemRec(int32_t nomor, const QByteArray& number, const QByteArray& list, int32_t durasi,
                   uint16_t sub = 0) {
    QByteArray r = fx::rabItem(nomor, "D1", "A." + QByteArray::number(nomor), 1, 100, sub);
    fx::text(r, vorb::Uraian, "Pekerjaan " + QByteArray::number(nomor));
    fx::text(r, kNoKegiatan, number);
    fx::text(r, kPendahulu, list);
    fx::i32(r, vorb::Durasi, durasi);
    return r;
}

QByteArray EndList(const QByteArray& list) {
    QByteArray r = fx::vorb(dkPendahuluAkhir);
    fx::text(r, kPendahulu, list);
    return r;
}

class NetworkNumbers : public ::testing::Test {
protected:
    // Positions: 0 project (70 days), 1 division, 2.. `records`.
    void Open(const std::vector<QByteArray>& records) {
        QByteArray p = fx::vorb(dkProyek);
        fx::text(p, 1, "P-01");
        fx::i32(p, vorb::Nomor, 70);
        std::vector<QByteArray> all = {p, fx::divisi(1, "D1", "Persiapan")};
        all.insert(all.end(), records.begin(), records.end());
        f.Doc(all);
        AppTitle = QStringLiteral("Bangrava");
        CreateForm9();
        CreateForm17();
        Form17->MainWindow = &main;
        main.show();
        Form17->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        delete Form17;
        delete Form9;
        Form9Network = TForm9NetworkSeam{};
        DurasiFromCpm = 0;
    }
    int RowOf(QTableWidget* g, int col, const QString& text) const {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, col) && g->item(r, col)->text() == text) return r;
        return -1;
    }
    QString Messages() const { return f.dialogs.messages.join(" | "); }

    Folder f;
    QWidget main;
};

}  // namespace

// Two heading or remark rows keep the entry's "0"; the editor does not list
// them, so they must not stop "Tambahkan".
TEST_F(NetworkNumbers, HeadingRowsDoNotBlockTambahkan) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "0", "0", 0, 1), ItemRec(3, "0", "0", 0, 3), ItemRec(4, "2", "", 3)});
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(CheckKegiatanNumbers(), QString());
    QTableWidget* g = Form17->StringGrid1;
    const int row = RowOf(g, KegColNomor, QStringLiteral("2"));
    ASSERT_GE(row, 0);
    Form17->StringGrid1Click(row);
    const int choice = RowOf(Form17->StringGrid2, PreColNomor, QStringLiteral("0"));
    ASSERT_GE(choice, 0);
    Form17->StringGrid2Click(choice);
    Form17->Button1->click();
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(fx::readText(f.DocRecord(5), kPendahulu), "+0");
    // Two activities of one number are still refused.
    Form17->StringGrid1ValidateEntry(row, KegColNomor, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(f.dialogs.last(), KegiatanGandaMsgText("1"));
}

// Activities 1 (3 weeks), 2 (2 weeks) and 2 (5 weeks): every output of the
// editor refuses the numbers before it computes a network; mended, the
// network is 8 weeks long.
TEST_F(NetworkNumbers, DuplicateNumbersStopEveryOutput) {
    Open({ItemRec(1, "1", "+0", 3), ItemRec(2, "2", "+1", 2), ItemRec(3, "2", "+1", 5), EndList("+2+3")});
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    const struct {
        const char* output;
        QAction* action;
    } outputs[] = {{"Tampilkan", Form17->mnTampil1},
                   {"Cetak", Form17->mncpmAon},
                   {"Export Model Batang", Form17->mnexgaris},
                   {"Ubah_Durasi", Form17->mnDurasi}};
    for (const auto& o : outputs) {
        f.dialogs.messages.clear();
        JadwalMinggu = 0;
        o.action->trigger();
        EXPECT_EQ(Messages(), KegiatanGandaMsgText("2")) << o.output;
        EXPECT_EQ(ResultFlag, 1) << o.output;
        EXPECT_EQ(f.dialogs.printerNames.size(), 0) << o.output;
        EXPECT_TRUE(f.dialogs.fileTitles.isEmpty()) << o.output;
        EXPECT_FALSE(Form9->isVisible()) << o.output;
        EXPECT_TRUE(!Form32 || !Form32->isVisible()) << o.output;
    }

    // The second "2" becomes 3, typed into its cell.
    QTableWidget* g = Form17->StringGrid1;
    const int row = RowOf(g, KegColRecNo, QStringLiteral("4"));
    ASSERT_GE(row, 0);
    f.dialogs.messages.clear();
    Form17->StringGrid1ValidateEntry(row, KegColNomor, QStringLiteral("2"), QStringLiteral("3"));
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    Form17->mnTampil1->trigger();
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(JadwalMinggu, 8);
    ASSERT_NE(Form32, nullptr);
    EXPECT_TRUE(Form32->isVisible());
}

// A typed 0 or the end activity's number is refused with what it is.
TEST_F(NetworkNumbers, TypedStartOrEndNumberSaysWhatItIs) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "2", "+1", 2)});
    QTableWidget* g = Form17->StringGrid1;
    const struct {
        const char* typed;
        QString message;
    } cases[] = {{"0", KegiatanMulaiMsgText()}, {"3", KegiatanAkhirMsgText("3")}, {"1", KegiatanGandaMsgText("1")}};
    for (const auto& c : cases) {
        f.dialogs.messages.clear();
        Form17->StringGrid1ValidateEntry(2, KegColNomor, QStringLiteral("2"), QString::fromLatin1(c.typed));
        EXPECT_EQ(Messages(), c.message) << c.typed;
        EXPECT_EQ(g->item(2, KegColNomor)->text(), "2") << c.typed;
    }
    EXPECT_EQ(KegiatanMulaiMsgText(), "0 adalah kegiatan Mulai. Ganti No kegiatan ini.");
    EXPECT_EQ(KegiatanAkhirMsgText("3"), "3 adalah kegiatan Akhir. Ganti No kegiatan ini.");
    EXPECT_EQ(fx::readText(f.DocRecord(3), kNoKegiatan), "2");
}

// The arrow keys and Enter choose an activity and its predecessor as the
// mouse does; a list left empty is named with the way to fill it.
TEST_F(NetworkNumbers, RowsFollowTheKeyboard) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "2", "", 3)});
    QTableWidget* g1 = Form17->StringGrid1;
    QTableWidget* g2 = Form17->StringGrid2;
    Form17->activateWindow();
    QApplication::setActiveWindow(Form17);
    g1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Entering the table chooses nothing yet.
    EXPECT_TRUE(Form17->Edit1->text().isEmpty());
    EXPECT_EQ(g2->rowCount(), 0);
    g1->setCurrentCell(0, KegColKode);
    QTest::keyClick(g1, Qt::Key_Down);
    QTest::keyClick(g1, Qt::Key_Down);
    EXPECT_EQ(g1->currentRow(), 2);
    EXPECT_EQ(Form17->Edit1->text(), "2");
    EXPECT_EQ(Form17->SelectedKegiatanRecNo, 3);
    ASSERT_EQ(g2->rowCount(), 2);  // the start and item 1
    g2->setFocus();
    g2->setCurrentCell(0, PreColKode);
    EXPECT_EQ(Form17->Edit2->text(), "0");
    QTest::keyClick(g2, Qt::Key_Down);
    EXPECT_EQ(Form17->Edit2->text(), "1");
    // Enter on the row chosen again keeps it chosen.
    QTest::keyClick(g2, Qt::Key_Return);
    EXPECT_EQ(Form17->Edit2->text(), "1");
    QTest::keyClick(g1, Qt::Key_Up);
    EXPECT_EQ(Form17->Edit1->text(), "1");
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();

    // Item 2 has no predecessor yet.
    Form17->mnTampil1->trigger();
    EXPECT_EQ(Messages(), CpmPendahuluMsgText());
    EXPECT_TRUE(CpmPendahuluMsgText().contains(QStringLiteral("diisi 0")));
}
