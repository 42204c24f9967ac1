// The network editor (Form17) offscreen: its two tables, the choice of an
// activity and of its predecessors, the buttons through to the document's
// bytes, the fixed start and end rows, the duration editor opened from its
// menu and returning to it, and the scaling of its tables.
#include "tests/estimate/price_bill_fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "core/messages.h"
#include "schedule/network.h"
#include "schedule/network_edit.h"
#include "schedule/network_editor_window.h"
#include "schedule/start_duration.h"
#include "schedule/start_duration_window.h"

using namespace pbfx;

namespace {

constexpr int kNoKegiatan = 461, kPendahulu = 563;

QByteArray ItemRec(int32_t nomor, const QByteArray& number, const QByteArray& list, int32_t mulai, int32_t durasi,
                   uint16_t sub = 0) {
    QByteArray r = fx::rabItem(nomor, "D1", "A." + QByteArray::number(nomor), 1, 100, sub);
    fx::text(r, vorb::Uraian, "Pekerjaan " + QByteArray::number(nomor));
    fx::text(r, kNoKegiatan, number);
    fx::text(r, kPendahulu, list);
    fx::i32(r, vorb::Mulai, mulai);
    fx::i32(r, vorb::Durasi, durasi);
    return r;
}

class NetworkEditor : public ::testing::Test {
protected:
    // Positions: 0 project (70 days, 10 weeks), 1 division, 2 item 1 (weeks
    // 1-2), 3 item 2 (weeks 1-3, no predecessor yet), 4 a note, 5 item 4
    // (weeks 3-4 after item 1).
    void SetUp() override {
        QByteArray p = fx::vorb(dkProyek);
        fx::text(p, 1, "P-01");
        fx::i32(p, vorb::Nomor, 70);
        f.Doc({p, fx::divisi(1, "D1", "Persiapan"), ItemRec(1, "1", "+0", 0, 2), ItemRec(2, "2", "0", 0, 3),
               ItemRec(3, "0", "0", 0, 0, 3), ItemRec(4, "4", "+1", 2, 2)});
        AppTitle = QStringLiteral("Bangrava");
        CreateForm9();
        CreateForm17();
        Form17->MainWindow = &main;
        main.show();
        Form17->show();
    }
    void TearDown() override {
        Form17->hide();
        delete Form17;
        delete Form9;
        Form9Network = TForm9NetworkSeam{};
        DurasiFromCpm = 0;
    }
    QString Cell(QTableWidget* g, int row, int col) const {
        const QTableWidgetItem* i = g->item(row, col);
        return i ? i->text() : QString();
    }
    QStringList Column(QTableWidget* g, int col) const {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << Cell(g, r, col);
        return out;
    }
    QByteArray ListAt(int pos) const { return fx::readText(f.DocRecord(pos), kPendahulu); }

    Folder f;
    QWidget main;
};

}  // namespace

TEST_F(NetworkEditor, ShowsTheActivitiesBetweenTheStartAndTheEnd) {
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(Form17->windowTitle(), "Bangrava");
    QTableWidget* g = Form17->StringGrid1;
    // The note (sub-division code 3) is not listed; the end's number counts it.
    EXPECT_EQ(Column(g, KegColNomor), (QStringList{"0", "1", "2", "4", "5"}));
    EXPECT_EQ(Column(g, KegColUraian), (QStringList{"Kegiatan Awal", "Pekerjaan 1", "Pekerjaan 2", "Pekerjaan 4",
                                                     "Kegiatan Akhir"}));
    EXPECT_EQ(Column(g, KegColKode).front(), "Mulai");
    EXPECT_EQ(Column(g, KegColKode).back(), "Akhir");
    EXPECT_EQ(Column(g, KegColRecNo), (QStringList{"-1", "2", "3", "5", "-2"}));
    // The entry's bare "0" shows as no predecessor (in memory only).
    EXPECT_EQ(Column(g, KegColPendahulu), (QStringList{"Mulai", "+0", "", "+1", ""}));
    EXPECT_EQ(ListAt(3), "0");
    EXPECT_TRUE(g->isColumnHidden(KegColRecNo));
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    // Only the bill items' numbers are edited in place.
    EXPECT_FALSE(Form17->IsEditableCell(0, KegColNomor));
    EXPECT_TRUE(Form17->IsEditableCell(1, KegColNomor));
    EXPECT_FALSE(Form17->IsEditableCell(1, KegColUraian));
    EXPECT_FALSE(Form17->IsEditableCell(4, KegColNomor));

    Form17->close();
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(NetworkEditor, ChoosingAnActivityOffersWhatFinishesBeforeIt) {
    QTableWidget* g2 = Form17->StringGrid2;
    Form17->StringGrid1Click(3);  // item 4, finishing in week 4
    EXPECT_EQ(Form17->Edit1->text(), "4");
    EXPECT_EQ(Form17->SelectedKegiatanRecNo, 5);
    EXPECT_EQ(Form17->PendahuluLimit, 4);
    EXPECT_EQ(Column(g2, PreColNomor), (QStringList{"0", "1", "2"}));  // not itself
    EXPECT_EQ(Column(g2, PreColKode).front(), "Kegiatan Awal");

    Form17->StringGrid1Click(1);  // item 1, finishing in week 2: nothing else finishes before it
    EXPECT_EQ(Column(g2, PreColNomor), (QStringList{"0"}));

    Form17->StringGrid1Click(4);  // the end: everything finishing before twice the project's days
    EXPECT_EQ(Form17->PendahuluLimit, 140);
    EXPECT_EQ(Column(g2, PreColNomor), (QStringList{"0", "1", "2", "4"}));

    Form17->StringGrid1Click(0);  // the start: nothing
    EXPECT_EQ(g2->rowCount(), 0);

    Form17->StringGrid1Click(4);
    Form17->StringGrid2Click(2);
    EXPECT_EQ(Form17->Edit2->text(), "2");
    Form17->StringGrid1Click(3);  // choosing another activity forgets the predecessor
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
}

TEST_F(NetworkEditor, ButtonsWriteTheListsAtOnce) {
    // Item 4 gets item 2 as a second predecessor: "+1+2".
    Form17->StringGrid1Click(3);
    Form17->StringGrid2Click(2);
    Form17->Button1->click();
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(ListAt(5), "+1+2");
    EXPECT_EQ(Cell(Form17->StringGrid1, 3, KegColPendahulu), "+1+2");
    // Removed again.
    Form17->Button2->click();
    EXPECT_EQ(ListAt(5), "+1");

    // The end gets items 2 and 4, in its own record.
    const int rows = Form17->StringGrid1->rowCount();
    Form17->StringGrid1Click(rows - 1);
    Form17->StringGrid2Click(2);
    Form17->Button1->click();
    Form17->StringGrid2Click(3);
    Form17->Button1->click();
    EXPECT_EQ(PendahuluAkhir, "+2+4");
    EXPECT_EQ(fx::readText(f.DocRecord(6), kPendahulu), "+2+4");
    EXPECT_EQ(Cell(Form17->StringGrid1, rows - 1, KegColPendahulu), "+2+4");
    Form17->Button5->click();
    EXPECT_EQ(fx::readText(f.DocRecord(6), kPendahulu), "");

    // Refusals: nothing chosen, the same activity twice, duplicate numbers.
    Form17->Edit2->clear();
    Form17->Button1->click();
    EXPECT_EQ(f.dialogs.last(), PilihKeduanyaMsgText());
    Form17->StringGrid1Click(1);
    Form17->Edit2->setText(QStringLiteral("1"));
    Form17->Button1->click();
    EXPECT_EQ(f.dialogs.last(), PilihSamaMsgText());
    Form17->Edit1->clear();
    Form17->Button5->click();
    EXPECT_EQ(f.dialogs.last(), PilihKegiatanMsgText());
    Form17->StringGrid1ValidateEntry(2, KegColNomor, QStringLiteral("2"), QStringLiteral("1"));
    Form17->StringGrid1Click(2);
    Form17->StringGrid2Click(0);
    Form17->Button1->click();
    EXPECT_EQ(f.dialogs.last(), KegiatanGandaMsgText("1"));
}

TEST_F(NetworkEditor, ANumberTypedIsStoredAsItReads) {
    QTableWidget* g = Form17->StringGrid1;
    Form17->StringGrid1ValidateEntry(2, KegColNomor, QStringLiteral("2"), QStringLiteral("07"));
    EXPECT_EQ(Cell(g, 2, KegColNomor), "7");
    EXPECT_EQ(fx::readText(f.DocRecord(3), kNoKegiatan), "7");
    Form17->StringGrid1ValidateEntry(2, KegColNomor, QStringLiteral("7"), QStringLiteral("x"));
    EXPECT_EQ(Cell(g, 2, KegColNomor), "7");
    EXPECT_EQ(f.dialogs.last(), NotIntegerMsgText());
    // The start row is fixed.
    Form17->StringGrid1ValidateEntry(0, KegColNomor, QStringLiteral("0"), QStringLiteral("3"));
    EXPECT_EQ(Cell(g, 0, KegColNomor), "0");
}

TEST_F(NetworkEditor, DurationEditorFitsTheStartsOnItsWayBack) {
    // A complete network: item 2 after item 1, the end after items 2 and 4.
    Form17->StringGrid1Click(2);
    Form17->StringGrid2Click(1);
    Form17->Button1->click();
    const int rows = Form17->StringGrid1->rowCount();
    Form17->StringGrid1Click(rows - 1);
    Form17->StringGrid2Click(2);
    Form17->Button1->click();
    Form17->StringGrid2Click(3);
    Form17->Button1->click();
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(" | ").toStdString();

    Form17->mnDurasi->trigger();
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(" | ").toStdString();
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_EQ(DurasiFromCpm, 1);
    EXPECT_FALSE(Form17->isEnabled());
    EXPECT_TRUE(Form9->StringGrid1->isColumnHidden(JadwalColMulai));
    Form9->close();
    // Item 2 starts at week 0 but follows item 1 (2 weeks): moved to 2.
    EXPECT_EQ(fx::readI32(f.DocRecord(3), vorb::Mulai), 2);
    EXPECT_TRUE(Form17->isEnabled());
    EXPECT_EQ(DurasiFromCpm, 0);
    EXPECT_EQ(Cell(Form17->StringGrid1, 2, KegColMulai), "2");

    // An unfinished network: the editor stays, with the message.
    Form17->StringGrid1Click(rows - 1);
    Form17->Button5->click();
    Form17->mnDurasi->trigger();
    EXPECT_FALSE(Form9->isVisible());
    EXPECT_EQ(f.dialogs.messages.size(), 1);
}

TEST_F(NetworkEditor, MenuAndScaling) {
    EXPECT_EQ(Form17->mnJalur->title(), "Metode Jalur Kritis(CPM)");
    EXPECT_EQ(Form17->mncpmAon->text(), "Cetakmodel Node dan panah ");
    EXPECT_EQ(Form17->mnTampil1->text(), "Tampilkan Model Node dan Panah");
    EXPECT_EQ(Form17->mnexgaris->text(), "Export Model Batang ke pdf");
    EXPECT_EQ(Form17->mnDurasi->text(), "Ubah_Durasi");
    EXPECT_EQ(Form17->mnBantu->text(), "Bantuan");
    int topic = 0;
    Form17->ShowHelp = [&](int t) { topic = t; };
    Form17->mnBantu->trigger();
    EXPECT_EQ(topic, 17);
    EXPECT_EQ(HelpTopic, 17);

    // 640 wide: "Uraian" 30/60 of the table, "Kegiatan" 4/60.
    Form17->resize(640, 480);
    Form17->FormResize();
    QTableWidget* g = Form17->StringGrid1;
    EXPECT_EQ(g->width(), 640);
    EXPECT_EQ(g->columnWidth(KegColUraian), 320);
    EXPECT_EQ(g->columnWidth(KegColNomor), 42);
    EXPECT_EQ(Form17->StringGrid2->columnWidth(PreColUraian), 426);
    EXPECT_EQ(g->font().pointSize(), 10);
    // Twice the size: widths and fonts follow, up to 14 points and rows of 30.
    Form17->resize(1280, 960);
    Form17->FormResize();
    EXPECT_EQ(g->width(), 1280);
    EXPECT_EQ(g->columnWidth(KegColUraian), 640);
    EXPECT_EQ(g->font().pointSize(), 14);
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 30);
    EXPECT_EQ(Form17->Button1->font().pointSize(), 20);
    EXPECT_EQ(Form17->StringGrid2->y(), 560);
}
