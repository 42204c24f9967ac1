// The progress main data: the gate's order, messages and focus, the cap of
// the realised duration, the end label, and "Simpan data" in the document.
#include "tests/estimate/price_bill_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/messages.h"
#include "core/records.h"
#include "platform/shown_text.h"

#include "progress/date_field.h"
#include "progress/main_data.h"
#include "progress/main_data_window.h"
#include "tests/progress/progress_fixture.h"

using namespace pbfx;

namespace {

// Input that passes CheckDataUtama against 21 planned days: 10 realised days from SPMK 4-3-2024
// and one executor. Each case of the gate test spoils one part of it.
TDataUtamaInput Complete() {
    TDataUtamaInput in;
    in.Pptk = QStringLiteral("Andi");
    in.Pelaksana = QStringLiteral("Joko");
    in.Pengawas = QStringLiteral("Budi");
    in.Instansi = QStringLiteral("Dinas PU");
    in.Hari = QStringLiteral("10");
    in.SpmkEmpty = false;
    in.Spmk = QDate(2024, 3, 4);
    in.PelaksanaCount = QStringLiteral("1");
    return in;
}

// Fills every field the gate checks so that mingguan1 passes; Combo1 takes the executor count "2",
// which RealisedDaysAreCappedAtThePlan reads back as PelaksanaCount.
void Fill(TForm27* w) {
    w->Edit5->setText(QStringLiteral("Andi"));
    w->Edit7->setText(QStringLiteral("19700101"));
    w->Edit8->setText(QStringLiteral("Joko"));
    w->Edit4->setText(QStringLiteral("Budi"));
    w->Edit6->setText(QStringLiteral("19710101"));
    w->Edit10->setText(QStringLiteral("Dinas PU"));
    w->DateEdit2->setDate(QDate(2024, 3, 4));
    w->Edit9->setText(QStringLiteral("10"));
    w->Combo1->setEditText(QStringLiteral("2"));
}

class MainData : public ::testing::Test {
protected:
    // Gives the document one record and the project 21 planned days, and points the global Form27
    // at this window so that code reaching the window through the global finds it.
    void SetUp() override {
        f.Doc({fx::vorb(1)});
        Proyek[0].Nomor = 21;  // planned days
        window = new TForm27;
        Form27 = window;
    }
    // Resets the progress globals so the SPMK date, DataUtamaStored and RealisasiHari set by a
    // save or by mingguan1 do not carry into the next test.
    void TearDown() override {
        delete window;
        progressfx::ResetProgressGlobals();
    }
    Folder f;
    TForm27* window = nullptr;
};

}  // namespace

// The PPTK case also clears the agency, and the days-empty case also empties the date, so the
// field each reports shows which one the gate checks first; 70000 is refused as beyond 16 bits.
TEST(MainDataGate, FieldsInTheirOrder) {
    const struct {
        const char* rule;
        void (*spoil)(TDataUtamaInput&);
        TDataUtamaField field;
        QString message;
    } cases[] = {
        {"PPTK", [](TDataUtamaInput& i) { i.Pptk.clear(); i.Instansi.clear(); }, TDataUtamaField::Pptk, PptkEmptyText()},
        {"executor", [](TDataUtamaInput& i) { i.Pelaksana.clear(); }, TDataUtamaField::Pelaksana, PelaksanaEmptyText()},
        {"supervisor", [](TDataUtamaInput& i) { i.Pengawas.clear(); }, TDataUtamaField::Pengawas, PengawasEmptyText()},
        {"agency only", [](TDataUtamaInput& i) { i.Instansi.clear(); }, TDataUtamaField::Instansi, InstansiEmptyText()},
        {"days empty", [](TDataUtamaInput& i) { i.Hari.clear(); i.SpmkEmpty = true; }, TDataUtamaField::Hari, NotWholeNumberText()},
        {"days not whole", [](TDataUtamaInput& i) { i.Hari = QStringLiteral("1.5"); }, TDataUtamaField::Hari, NotWholeNumberText()},
        {"days beyond 16 bits", [](TDataUtamaInput& i) { i.Hari = QStringLiteral("70000"); }, TDataUtamaField::Hari, NotWholeNumberText()},
        {"date empty", [](TDataUtamaInput& i) { i.SpmkEmpty = true; }, TDataUtamaField::Spmk, SpmkEmptyText()},
        {"date unreadable", [](TDataUtamaInput& i) { i.Spmk = QDate(); }, TDataUtamaField::Spmk, SpmkInvalidText()},
        {"executors", [](TDataUtamaInput& i) { i.PelaksanaCount = QStringLiteral("x"); }, TDataUtamaField::PelaksanaCount, NotWholeNumberText()},
        {"beyond the plan", [](TDataUtamaInput& i) { i.Hari = QStringLiteral("22"); }, TDataUtamaField::Hari, KelamaanText(21)},
    };
    for (const auto& c : cases) {
        TDataUtamaInput in = Complete();
        c.spoil(in);
        const TDataUtamaCheck r = CheckDataUtama(in, 21);
        EXPECT_EQ(r.field, c.field) << c.rule;
        EXPECT_EQ(r.message, c.message) << c.rule;
    }
    EXPECT_EQ(KelamaanText(21),
              QStringLiteral("Realita Pelaksanaan lebih besar dari Rencana Pelaksanaan. Nilai Maksimalnya 21"));
    // Realised days equal to the plan pass, since the cap of 21 is inclusive, and the check hands
    // back the parsed days, date and executor count.
    TDataUtamaInput equal = Complete();
    equal.Hari = QStringLiteral("21");
    const TDataUtamaCheck ok = CheckDataUtama(equal, 21);
    EXPECT_EQ(ok.field, TDataUtamaField::None);
    EXPECT_EQ(ok.hari, 21);
    EXPECT_EQ(ok.mulai, QDate(2024, 3, 4));
    EXPECT_EQ(ok.pelaksana, 1);
}

// Every date a report prints stays within 31-12-9999: the SPMK date plus
// the planned days (or the realised ones, where the plan has fewer) less
// one. Refused at the SPMK date's field, with the latest date that fits.
TEST(MainDataGate, TheReportsLastDateStaysWithinTheYear9999) {
    const struct {
        const char* rule;
        QDate spmk;
        const char* hari;
        int32_t planned;
        bool passes;
        int days;  // the days the message names
    } cases[] = {
        {"the last day of 9999 for a plan of one day", QDate(9999, 12, 31), "1", 1, true, 1},
        {"the last day of 9999 for 21 planned days", QDate(9999, 12, 31), "10", 21, false, 21},
        {"21 planned days ending on the last day", QDate(9999, 12, 11), "10", 21, true, 21},
        {"one day later", QDate(9999, 12, 12), "10", 21, false, 21},
        {"a plan of no days: the realised ones count", QDate(9999, 12, 31), "0", 0, true, 1},
        {"the longest plan from 9999", QDate(9999, 1, 1), "10", 3660, false, 3660},
        {"an ordinary date", QDate(2024, 3, 4), "10", 21, true, 21},
    };
    // The last printed day is SPMK plus the longer of planned and realised days, less one. For
    // example, 11-12-9999 + 21 − 1 = 31-12-9999 passes, while from 12-12-9999 it ends one day too
    // late. With 0 planned and 0 realised, the message still names 1 day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        TDataUtamaInput in = Complete();
        in.Spmk = c.spmk;
        in.Hari = QString::fromLatin1(c.hari);
        const TDataUtamaCheck r = CheckDataUtama(in, c.planned);
        EXPECT_EQ(r.field, c.passes ? TDataUtamaField::None : TDataUtamaField::Spmk);
        EXPECT_EQ(r.message, c.passes ? QString() : SpmkTooLateText(c.spmk, c.days));
    }
    EXPECT_EQ(SpmkTooLateText(QDate(9999, 12, 31), 21),
              QStringLiteral("Tanggal SPMK 31-12-9999 terlalu akhir: 21 hari pelaksanaan sejak tanggal itu berakhir "
                             "setelah 31-12-9999, tanggal terakhir yang dapat dicetak. Tanggal SPMK paling akhir untuk "
                             "21 hari adalah 11-12-9999."));
}

TEST(MainDataGate, EndLabel) {
    const struct { const char* hari; bool empty; QDate spmk; const char* text; } cases[] = {
        {"10", false, QDate(2024, 3, 4), "13 Maret 2024"},
        {"1", false, QDate(2024, 3, 4), "4 Maret 2024"},
        {"", false, QDate(2024, 3, 4), "??????"},
        {"10", true, QDate(2024, 3, 4), "??????"},
        {"x", false, QDate(2024, 3, 4), "??????"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndDateLabel(QString::fromLatin1(c.hari), c.empty, c.spmk), QString::fromUtf8(c.text)) << c.hari;
    EXPECT_EQ(PeriodLabel(progressfx::Day(4), 10), QStringLiteral("4 Maret 2024 s/d 13 Maret 2024"));
}

TEST_F(MainData, GateShowsTheMessageAndPutsTheFocusOnTheField) {
    window->show();
    window->activateWindow();
    const struct { QWidget* field; void (*clear)(TForm27*); QString message; } cases[] = {
        {window->Edit5, [](TForm27* w) { w->Edit5->clear(); }, PptkEmptyText()},
        {window->Edit8, [](TForm27* w) { w->Edit8->clear(); }, PelaksanaEmptyText()},
        {window->Edit4, [](TForm27* w) { w->Edit4->clear(); }, PengawasEmptyText()},
        {window->Edit10, [](TForm27* w) { w->Edit10->clear(); }, InstansiEmptyText()},
        {window->Edit9, [](TForm27* w) { w->Edit9->clear(); }, NotWholeNumberText()},
        {window->DateEdit2, [](TForm27* w) { w->DateEdit2->clearDate(); }, SpmkEmptyText()},
        {window->Combo1, [](TForm27* w) { w->Combo1->setEditText(QStringLiteral("-")); }, NotWholeNumberText()},
    };
    for (const auto& c : cases) {
        Fill(window);
        // Focus is moved away first, so the focus landing on the spoiled field shows that the gate
        // put it there.
        window->Button6->setFocus();
        c.clear(window);
        f.dialogs.messages.clear();
        // mingguan1 runs the gate; a refusal sets ResultFlag to 1 and shows exactly one message.
        window->mingguan1();
        EXPECT_EQ(ResultFlag, 1) << c.message.toStdString();
        EXPECT_EQ(f.dialogs.messages, QStringList{c.message});
        EXPECT_EQ(window->focusWidget(), c.field) << c.message.toStdString();
    }
    window->hide();
}

TEST_F(MainData, RealisedDaysAreCappedAtThePlan) {
    Fill(window);
    // Label4 follows Edit9 and the SPMK date as soon as Fill sets them.
    EXPECT_EQ(window->Label4->text(), QStringLiteral("13 Maret 2024"));
    window->mingguan1();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(RealisasiHari, 10);
    EXPECT_EQ(TanggalMulai, QDate(2024, 3, 4));
    // The count comes from Combo1's edit text "2", not from the 1 in Complete.
    EXPECT_EQ(PelaksanaCount, 2);

    // Typing 22 of 21 planned days: the message at once, the field back to 21.
    f.dialogs.messages.clear();
    // Setting the text triggers the check at once, before any button is pressed; the field is put
    // back to the plan.
    window->Edit9->setText(QStringLiteral("22"));
    EXPECT_EQ(f.dialogs.messages, QStringList{KelamaanText(21)});
    EXPECT_EQ(window->Edit9->text(), QStringLiteral("21"));
    // 4-3 + 21 − 1 gives 24 Maret 2024.
    EXPECT_EQ(window->Label4->text(), QStringLiteral("24 Maret 2024"));
    window->mingguan1();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(RealisasiHari, 21);

    window->Edit9->clear();
    EXPECT_EQ(window->Label4->text(), QStringLiteral("??????"));
}

TEST_F(MainData, SaveStoresTheRecordAndTheSignersFollowTheFields) {
    Fill(window);
    window->Combo2->setCurrentIndex(1);
    window->Combo4->setCurrentIndex(1);
    window->Button6Click();
    EXPECT_EQ(f.dialogs.messages, QStringList{SavedMsgText()});
    ASSERT_EQ(f.DocCount(), 2);
    // The stored record, byte for byte: texts at their field offsets, 32-bit values 1 and 2 at 868
    // and 872, 16-bit values 1 and 10 at 884 and 888, and the SPMK day count as a double at 904.
    // Executor "Joko" stands at both 103 and 714.
    QByteArray expected = fx::vorb(5);
    fx::text(expected, 1, "Budi");
    fx::text(expected, 52, "19710101");
    fx::text(expected, 103, "Joko");
    fx::text(expected, 154, "Dinas PU");
    fx::text(expected, 410, "PROYEK KEGIATAN APBD");
    fx::text(expected, 461, "Andi");
    fx::text(expected, 512, "19700101");
    // No region was typed, so the default region text is stored.
    fx::text(expected, 563, DefaultWilayahText().toUtf8());
    fx::text(expected, 714, "Joko");
    fx::i32(expected, 868, 1);
    fx::i32(expected, 872, 2);
    fx::u16(expected, 884, 1);
    fx::u16(expected, 888, 10);
    fx::f64(expected, 904, progressfx::Day(4));
    EXPECT_EQ(f.DocRecord(1), expected);
    EXPECT_EQ(SpmkDate, progressfx::Day(4));
    EXPECT_TRUE(DataUtamaStored);

    // The second save rewrites the same record.
    window->Edit4->setText(QStringLiteral("Sari"));
    window->Button6Click();
    // The count stays 2 because the save overwrites record 1 instead of appending.
    EXPECT_EQ(f.DocCount(), 2);
    EXPECT_EQ(fx::readText(f.DocRecord(1), 1), QByteArray("Sari"));

    // A failing gate writes nothing.
    window->Edit5->clear();
    window->Button6Click();
    EXPECT_EQ(f.DocCount(), 2);

    // ProgressSigners reads the window's fields, not the stored record: the PPTK name is empty
    // because Edit5 was cleared even though that save wrote nothing, and the supervisor is the
    // newly typed Sari.
    const TProgressSigners s = ProgressSigners();
    EXPECT_EQ(s.PptkNama, QString());
    EXPECT_EQ(s.PptkNip, QStringLiteral("19700101"));
    EXPECT_EQ(s.PengawasNama, QStringLiteral("Sari"));
    EXPECT_EQ(s.PengawasNip, QStringLiteral("19710101"));
}

TEST_F(MainData, HeadCountsFollowTheChosenUnits) {
    window->Combo3->setCurrentIndex(0);  // labour per hour
    window->Combo4->setCurrentIndex(1);  // equipment per day
    // 14 hours count 2 heads and 1.5 days count 2, the same as HeadCount gives for those units.
    EXPECT_EQ(HeadCountTenaga(14), 2);
    EXPECT_EQ(HeadCountAlat(1.5), 2);
}

// Names stored by another program (Windows-1252 quotes, "é") show in the
// fields as the reports print them, and a save that leaves them as shown
// keeps their bytes.
TEST_F(MainData, StoredWindows1252NamesShowAsPrintedAndSaveAsStored) {
    // A first save makes record 1, whose bytes are then rewritten in Windows-1252 and loaded back.
    Fill(window);
    window->Button6Click();
    f.dialogs.messages.clear();
    QByteArray rec = f.DocRecord(1);
    fx::text(rec, 154, "Dinas \x93PU\x94 Kab. Sleman");
    fx::text(rec, 1, "Ir. Andr\xE9 S");
    window->LoadRecord(DecodeVorb(rec));
    EXPECT_EQ(window->Edit10->text(), QStringLiteral("Dinas “PU” Kab. Sleman"));
    EXPECT_EQ(window->Edit4->text(), QStringLiteral("Ir. André S"));
    // The fields are saved unchanged from how they were shown, so the original bytes must come
    // back, not a UTF-8 form of them.
    window->Button6Click();
    EXPECT_EQ(f.dialogs.messages, QStringList{SavedMsgText()});
    EXPECT_EQ(fx::readText(f.DocRecord(1), 154), QByteArray("Dinas \x93PU\x94 Kab. Sleman"));
    EXPECT_EQ(fx::readText(f.DocRecord(1), 1), QByteArray("Ir. Andr\xE9 S"));
    EXPECT_EQ(DisplayText(ProgressSigners().PengawasNama), QStringLiteral("Ir. André S"));
}
