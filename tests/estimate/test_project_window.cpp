// The project and company data: the project record of the document, the
// four company records of the database, the duration check and the window.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/project_window.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/project_data.h"
#include "tests/estimate/documents_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// An in-memory bill item with only the schedule fields, code and description set; every other
// field keeps TVorb's default.
TVorb Scheduled(int mulai, int durasi, const QString& kode = "A.1", const QString& uraian = "Galian") {
    TVorb v;
    v.Kind = dkRabItem;
    v.Mulai = mulai;
    v.Durasi = durasi;
    v.KodeAnalisis = kode;
    v.Uraian = uraian;
    return v;
}

// Days become weeks rounded up: 7 gives 1, 8 gives 2, 29 gives 5. The conflict check turns the
// days into weeks and returns the index of the first item whose start plus duration exceeds them,
// or -1. At 28 days (4 weeks), item 0 ends at 2 and item 1 at 5, so the result is 1. At 29 days (5
// weeks) no item exceeds. At 7 days (1 week) item 0 already does.
TEST(ProjectDuration, WeeksAndTheScheduleCheck) {
    const int weeks[][2] = {{0, 0}, {1, 1}, {7, 1}, {8, 2}, {14, 2}, {28, 4}, {29, 5}, {35, 5}};
    for (const auto& c : weeks) EXPECT_EQ(ProjectWeeks(c[0]), c[1]) << c[0];
    const std::vector<TVorb> items = {Scheduled(0, 2), Scheduled(1, 4, "B.2", "Beton")};
    EXPECT_EQ(FindScheduleConflict(28, items), 1); // 1 + 4 > 4
    EXPECT_EQ(FindScheduleConflict(29, items), -1);
    EXPECT_EQ(FindScheduleConflict(7, items), 0);
    EXPECT_EQ(FindScheduleConflict(0, {}), -1);
    // The message names the item's code and description, with a carriage return before the second
    // sentence.
    EXPECT_EQ(ScheduleConflictMsgText(items[1]),
              QStringLiteral("Waktu pelaksanaan tidak sesuai dengan B.2 Beton\rKurangi dulu waktu mulai dan durasinya."));
}

TEST(ProjectDuration, BoundedByTheNetworksWeekLimit) {
    // The longest duration still makes weeks; the first day beyond it is
    // refused when typed and, stored, makes no weeks to size anything from.
    const struct {
        int32_t days;
        bool accepted;
        int32_t weeks;
    } cases[] = {
        {458745, true, 65535},       // 65535 whole weeks: the longest
        {458744, true, 65535},
        {458746, false, 0},          // the first refused
        {10000000, false, 0},
        {2147483647, false, 0},
        {0, true, 0},
        {-6, true, 0},
    };
    // 458745 is 65535 × 7, so both it and 458744 round up to 65535 weeks, while 458746 would need
    // 65536. In every case the ok flag and an empty message agree. Zero and negative days are
    // accepted and give 0 weeks.
    for (const auto& c : cases) {
        const TDurationCheck check = CheckProjectDuration(c.days);
        EXPECT_EQ(check.ok, c.accepted) << c.days;
        EXPECT_EQ(check.message.isEmpty(), c.accepted) << c.days;
        EXPECT_EQ(ProjectWeeks(c.days), c.weeks) << c.days;
    }
    // The refusal names the typed days and the longest duration, both in days and in weeks.
    EXPECT_EQ(ProjectDurationTooLongMsgText(458746),
              QStringLiteral("Lama Pelaksanaan terlalu lama (458746 hari). Paling lama 458745 hari (65535 minggu)."));
}

// Project data with every text field set, a 90-day duration and the last day of a year, so each
// stored field can be found by its value.
TProjectData Sample() {
    TProjectData d;
    d.Kode = "P-7";
    d.Kegiatan = "Kegiatan jalan";
    d.Pekerjaan = "Peningkatan jalan desa";
    d.Lokasi = "Desa Bonto";
    d.TahunAnggaran = "2024";
    d.Volume = "1 paket";
    d.Kota = "Makassar";
    d.LamaHari = 90;
    d.Tanggal = QDate(2024, 12, 31);
    return d;
}

// The document begins with one ls item appended through DocRec. The project record is therefore
// expected at position 1, and the file grows to two 912-byte records.
TEST(ProjectRecord, AppendedOnceThenRewrittenInPlaceKeepingOtherFields) {
    docfx::WorkFolder w;
    w.Start(docfx::BaseDb());
    w.write(DefaultDocFileName, QByteArray());
    const QByteArray item = docfx::LsItem(1, 10.0);
    DocRec = DecodeVorb(item);
    AppendDocRec();

    EXPECT_EQ(SaveProjectRecord(Sample()), 1);
    QByteArray file = w.read(DefaultDocFileName);
    ASSERT_EQ(file.size(), 2 * 912);
    // The project record carries kind byte 1 and each text at its fixed offset. The duration is a
    // 32-bit integer at 868, and the date is a little-endian year at 884 with the month at 886 and
    // the day at 888. The item record at position 0 stays byte for byte.
    QByteArray rec = file.mid(912, 912);
    EXPECT_EQ(rec[0], 1);
    EXPECT_EQ(fx::readText(rec, 1), QByteArray("P-7"));
    EXPECT_EQ(fx::readText(rec, 563), QByteArray("Kegiatan jalan"));
    EXPECT_EQ(fx::readText(rec, 154), QByteArray("Peningkatan jalan desa"));
    EXPECT_EQ(fx::readText(rec, 714), QByteArray("Desa Bonto"));
    EXPECT_EQ(fx::readText(rec, 410), QByteArray("2024"));
    EXPECT_EQ(fx::readText(rec, 461), QByteArray("1 paket"));
    EXPECT_EQ(fx::readText(rec, 512), QByteArray("Makassar"));
    EXPECT_EQ(fx::readI32(rec, 868), 90);
    EXPECT_EQ(uint8_t(rec[884]) | uint8_t(rec[885]) << 8, 2024);
    EXPECT_EQ(uint8_t(rec[886]), 12);
    EXPECT_EQ(uint8_t(rec[888]), 31);
    EXPECT_EQ(fx::readF64(rec, 896), 0.0);
    EXPECT_EQ(file.left(912), item);

    // A field the window does not set survives the rewrite.
    fx::i32(rec, 872, 11);
    fx::f64(rec, 904, 3.25);
    fx::text(rec, 52, "simpan");
    file.replace(912, 912, rec);
    DocFile.WriteRecord(1, rec);
    TProjectData d = Sample();
    d.Kode = "P-8";
    d.Kegiatan.clear();
    // Saving again returns the same position 1 and keeps the file at two records, so the header is
    // rewritten in place rather than appended. The cleared Kegiatan is written empty, and the
    // hand-set values at 872, 904 and 52 remain.
    EXPECT_EQ(SaveProjectRecord(d), 1);
    file = w.read(DefaultDocFileName);
    ASSERT_EQ(file.size(), 2 * 912);
    rec = file.mid(912, 912);
    EXPECT_EQ(fx::readText(rec, 1), QByteArray("P-8"));
    EXPECT_EQ(fx::readText(rec, 563), QByteArray());
    EXPECT_EQ(fx::readI32(rec, 872), 11);
    EXPECT_EQ(fx::readF64(rec, 904), 3.25);
    EXPECT_EQ(fx::readText(rec, 52), QByteArray("simpan"));

    // The loader sees the saved date.
    LoadDocument();
    EXPECT_EQ(ProjectOfferDate(Proyek[0]), QDate(2024, 12, 31));
}

// The document holds an item and two headers. Only the header at position 1 is replaced; the
// second, from byte 1824 on, stays as it was.
TEST(ProjectRecord, OnlyTheFirstHeaderIsRewritten) {
    docfx::WorkFolder w;
    w.write(DefaultDocFileName, docfx::LsItem(1, 1.0) + docfx::ProjectHeader("A") + docfx::ProjectHeader("B"));
    w.Start(docfx::BaseDb());
    EXPECT_EQ(SaveProjectRecord(Sample()), 1);
    const QByteArray file = w.read(DefaultDocFileName);
    EXPECT_EQ(fx::readText(file.mid(912, 912), 1), QByteArray("P-7"));
    EXPECT_EQ(file.mid(1824), docfx::ProjectHeader("B"));
}

// The database starts with a satuan record and a free record. The four company texts are appended
// as 344-byte records of kinds 31 to 34 at positions 2 to 5, in the order the texts are given.
// Each record stores its own position as a double at 328.
TEST(CompanyRecords, AppendedOnceThenRewrittenInPlace) {
    docfx::WorkFolder w;
    QByteArray free = fx::atm(0);
    w.Start(fx::satuan("m3") + free);
    TCompanyTexts t{"CV Maju", "Budi", "Makassar", "Direktur"};
    SaveCompanyTexts(t);
    QByteArray db = w.read(DefaultDbFileName);
    ASSERT_EQ(db.size(), 6 * 344);
    EXPECT_EQ(db.mid(344, 344), free); // the free record is not used
    const uint8_t kinds[] = {31, 32, 33, 34};
    const char* texts[] = {"CV Maju", "Budi", "Makassar", "Direktur"};
    for (int i = 0; i < 4; ++i) {
        const QByteArray rec = db.mid((2 + i) * 344, 344);
        EXPECT_EQ(uint8_t(rec[0]), kinds[i]);
        EXPECT_EQ(fx::readText(rec, 10), QByteArray(texts[i]));
        EXPECT_EQ(fx::readF64(rec, 328), double(2 + i));
        EXPECT_EQ(fx::readF64(rec, 280), 0.0);
    }
    // Fields not set are kept on a rewrite.
    QByteArray kota = db.mid(4 * 344, 344);
    fx::f64(kota, 280, 77.0);
    // The city text sits in the record at position 4. A value placed at offset 280 there must
    // survive the next save, which rewrites the text but keeps the position stored at 328.
    DbFile.WriteRecord(4, kota);
    SaveCompanyTexts({"PT Baru", "Ani", "Gowa", "Kepala"});
    db = w.read(DefaultDbFileName);
    ASSERT_EQ(db.size(), 6 * 344);
    EXPECT_EQ(fx::readText(db.mid(2 * 344, 344), 10), QByteArray("PT Baru"));
    EXPECT_EQ(fx::readText(db.mid(4 * 344, 344), 10), QByteArray("Gowa"));
    EXPECT_EQ(fx::readF64(db.mid(4 * 344, 344), 280), 77.0);
    EXPECT_EQ(fx::readF64(db.mid(4 * 344, 344), 328), 4.0);
    // Reloading the database fills the per-kind arrays from the rewritten records.
    LoadDatabase();
    EXPECT_EQ(KotaRec[0].Uraian, QStringLiteral("Gowa"));
    EXPECT_EQ(JabatanRec[0].Uraian, QStringLiteral("Kepala"));
}

// Of two kind-33 records, the first one, at position 1, is found, and the search also sets
// ResultFlag and RecIndex. A kind that is not present gives -1 with ResultFlag 0.
TEST(CompanyRecords, FindAtmKind) {
    docfx::WorkFolder w;
    w.Start(fx::satuan("m") + fx::uraianRec(33, "A") + fx::uraianRec(33, "B"));
    EXPECT_EQ(FindAtmKind(33), 1);
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(RecIndex, 1);
    EXPECT_EQ(FindAtmKind(31), -1);
    EXPECT_EQ(ResultFlag, 0);
}

// ---- The window -------------------------------------------------------------------------

class ProjectWindow : public ::testing::Test {
protected:
    // An empty document and a database holding only one satuan record are loaded before the window
    // is created and shown, so the window starts from empty project and company data.
    void SetUp() override {
        w.write(DefaultDocFileName, QByteArray());
        w.Start(fx::satuan("m3"));
        LoadDocument();
        f = std::make_unique<TForm7>(nullptr);
        f->show();
    }
    void TearDown() override { f.reset(); }
    // Fills every project field with a value that passes, including a 28-day duration, so a test
    // can clear just the field it checks.
    void FillProject() {
        f->Edit2->setText("P-1");
        f->Edit3->setText("Kegiatan");
        f->Edit4->setText("Pekerjaan");
        f->Edit5->setText("Lokasi");
        f->Edit6->setText("2025");
        f->Edit7->setText("1 ls");
        f->Edit12->setText("28");
        f->DateEdit1->setDate(QDate(2025, 3, 5));
    }
    docfx::WorkFolder w;
    std::unique_ptr<TForm7> f;
};

// On the empty document the fields come up blank, with the duration 0 and the date today. Showing
// the window again after changing Proyek[0] refills the fields from it: Nomor is the duration, and
// SubDivisi, Bulan and Hari are the year, month and day. The city comes from KotaRec.
TEST_F(ProjectWindow, ShowFillsFromTheRecordsOrToday) {
    EXPECT_EQ(f->Edit2->text(), QString());
    EXPECT_EQ(f->Edit12->text(), QStringLiteral("0"));
    EXPECT_EQ(f->DateEdit1->date(), QDate::currentDate());
    f->hide();
    Proyek[0].Kode = "K";
    Proyek[0].Nomor = 30;
    Proyek[0].SubDivisi = 2024;
    Proyek[0].Bulan = 12;
    Proyek[0].Hari = 31;
    KotaRec[0].Uraian = "Maros";
    f->show();
    EXPECT_EQ(f->Edit2->text(), QStringLiteral("K"));
    EXPECT_EQ(f->Edit12->text(), QStringLiteral("30"));
    EXPECT_EQ(f->Edit10->text(), QStringLiteral("Maros"));
    EXPECT_EQ(f->DateEdit1->date(), QDate(2024, 12, 31));
    EXPECT_EQ(f->DateEdit1->text(), QStringLiteral("31-12-2024"));
}

// 28 days are 4 weeks, and the B.2 item starting at 1 for 4 weeks ends at 5. Saving is therefore
// refused with that item's message and nothing is written. With 29 days, which give 5 weeks, the
// record is written as the document's only 912-byte record.
TEST_F(ProjectWindow, DurationShorterThanAnItemsScheduleIsRefused) {
    RabItems = {Scheduled(0, 3), Scheduled(1, 4, "B.2", "Beton")};
    FillProject();
    ScriptedDialogs d;
    f->Button4->click();
    EXPECT_EQ(d.messages, QStringList{ScheduleConflictMsgText(RabItems[1])});
    EXPECT_EQ(w.read(DefaultDocFileName).size(), 0);

    f->Edit12->setText("29");
    d.messages.clear();
    f->Button4->click();
    EXPECT_EQ(d.messages, QStringList{SavedMsgText()});
    EXPECT_EQ(w.read(DefaultDocFileName).size(), 912);
}

TEST_F(ProjectWindow, DurationBeyondTheLongestProjectIsRefused) {
    FillProject();
    ScriptedDialogs d;
    f->Edit12->setText("458746");
    f->Button4Click();
    EXPECT_EQ(d.messages, QStringList{ProjectDurationTooLongMsgText(458746)});
    // On the refused save the focus returns to the duration field.
    EXPECT_EQ(f->focusWidget(), f->Edit12);
    EXPECT_EQ(w.read(DefaultDocFileName).size(), 0);

    // Typed key by key, the message comes as the number passes the bound.
    f->Edit12->clear();
    f->Edit12->setFocus();
    d.messages.clear();
    // Each prefix up to "458745" is within the bound, so only the last key, which makes 4587450,
    // brings a message, and exactly one.
    QTest::keyClicks(f->Edit12, "4587450");
    EXPECT_EQ(d.messages, (QStringList{ProjectDurationTooLongMsgText(4587450)}));

    // The longest duration itself saves.
    f->Edit12->setText("458745");
    d.messages.clear();
    f->Button4Click();
    EXPECT_EQ(d.messages, QStringList{SavedMsgText()});
    EXPECT_EQ(w.read(DefaultDocFileName).size(), 912);
}

// Each required field is emptied in turn from a full form, which must give one message, put the
// focus on that field and write nothing. Edit3 is left out, since an empty Kegiatan only warns.
TEST_F(ProjectWindow, EmptyFieldsStopBeforeWriting) {
    QLineEdit* required[] = {f->Edit2, f->Edit4, f->Edit5, f->Edit6, f->Edit7, f->Edit12};
    for (QLineEdit* e : required) {
        FillProject();
        e->clear();
        ScriptedDialogs d;
        f->Button4Click();
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_EQ(f->focusWidget(), e);
        EXPECT_EQ(w.read(DefaultDocFileName).size(), 0);
    }
}

// The warning comes first and the save still goes ahead, writing the Kegiatan text at 563 empty
// next to the code at 1.
TEST_F(ProjectWindow, EmptyActivityWarnsAndStillSaves) {
    FillProject();
    f->Edit3->clear();
    ScriptedDialogs d;
    f->Button4Click();
    ASSERT_EQ(d.messages.size(), 2);
    EXPECT_TRUE(d.messages[0].endsWith(QStringLiteral("Kegiatan Tidak akan tercetak.")));
    EXPECT_EQ(d.messages[1], SavedMsgText());
    const QByteArray file = w.read(DefaultDocFileName);
    ASSERT_EQ(file.size(), 912);
    EXPECT_EQ(fx::readText(file, 563), QByteArray());
    EXPECT_EQ(fx::readText(file, 1), QByteArray("P-1"));
}

// Keystrokes other than digits are dropped as they are typed, so "1a2-3.x" leaves "123" without a
// message.
TEST_F(ProjectWindow, DurationFieldTakesDigitsOnly) {
    f->Edit12->clear();
    f->Edit12->setFocus();
    ScriptedDialogs d;
    QTest::keyClicks(f->Edit12, "1a2-3.x");
    EXPECT_EQ(f->Edit12->text(), QStringLiteral("123"));
    EXPECT_TRUE(d.messages.isEmpty());
    // Emptied while typing: no message yet (it is checked when left or saved).
    for (int i = 0; i < 3; ++i) QTest::keyClick(f->Edit12, Qt::Key_Backspace);
    EXPECT_EQ(f->Edit12->text(), QString());
    EXPECT_TRUE(d.messages.isEmpty());
    // A pasted text that is not a whole number is refused when saving.
    FillProject();
    // setText does not pass through the keystroke filter, so this non-integer is caught only by
    // the save.
    f->Edit12->setText("1,5");
    d.messages.clear();
    f->Button4Click();
    EXPECT_EQ(d.messages, QStringList{NotIntegerMsgText()});
    EXPECT_EQ(w.read(DefaultDocFileName).size(), 0);
}

TEST_F(ProjectWindow, EnterMovesTheFocus) {
    // Each pair is a field and the widget Enter moves the focus to; the target may also be a
    // widget inside it. In the company block, Edit10 and Edit11 both lead back to Edit9.
    const std::pair<QWidget*, QWidget*> moves[] = {
        {f->Edit2, f->Edit3}, {f->Edit7, f->Edit12}, {f->Edit12, f->DateEdit1},
        {f->Edit8, f->Edit9}, {f->Edit9, f->Edit11}, {f->Edit10, f->Edit9}, {f->Edit11, f->Edit9},
    };
    for (const auto& m : moves) {
        m.first->setFocus();
        QTest::keyClick(m.first, Qt::Key_Return);
        QWidget* focused = f->focusWidget();
        EXPECT_TRUE(focused == m.second || m.second->isAncestorOf(focused))
            << "step " << (&m - moves);
    }
}

// With the city empty, the company save gives one message and writes nothing, so the database
// keeps its single satuan record. Once the city is filled, the four records are appended (5 × 344
// bytes) and the in-memory company records are reloaded.
TEST_F(ProjectWindow, CompanyBlock) {
    ScriptedDialogs d;
    f->Edit8->setText("CV Maju");
    f->Edit9->setText("Budi");
    f->Edit10->clear();
    f->Edit11->setText("Direktur");
    f->Button5Click();
    EXPECT_EQ(d.messages.size(), 1);
    EXPECT_EQ(w.read(DefaultDbFileName).size(), 344);

    f->Edit10->setText("Makassar");
    d.messages.clear();
    f->Button5->click();
    EXPECT_EQ(d.messages, QStringList{SavedMsgText()});
    EXPECT_EQ(w.read(DefaultDbFileName).size(), 5 * 344);
    EXPECT_EQ(PerusahaanRec[0].Uraian, QStringLiteral("CV Maju"));
    EXPECT_EQ(KotaRec[0].Uraian, QStringLiteral("Makassar"));

    // Button9 empties the company name, the person and the city but leaves Edit11. Button8 empties
    // the project fields and leaves the date as it was filled.
    f->Button9->click();
    EXPECT_TRUE(f->Edit8->text().isEmpty());
    EXPECT_TRUE(f->Edit9->text().isEmpty());
    EXPECT_TRUE(f->Edit10->text().isEmpty());
    EXPECT_EQ(f->Edit11->text(), QStringLiteral("Direktur"));

    FillProject();
    f->Button8->click();
    for (QLineEdit* e : {f->Edit2, f->Edit3, f->Edit4, f->Edit5, f->Edit6, f->Edit7, f->Edit12})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(f->DateEdit1->date(), QDate(2025, 3, 5));
}

// Runs the main window against a document holding a header and one ls item. The revision menu
// shows Form7 with the company from the base database and disables the main window. Closing Form7
// enables the main window again and reloads the items.
TEST(ProjectWindowWithMain, RevisiProyekDisablesAndCloseReloads) {
    docfx::WorkFolder w;
    w.write(DefaultDocFileName, docfx::ProjectHeader() + docfx::LsItem(1, 5.0));
    w.Start(docfx::BaseDb());
    {
        TForm1 form;
        InstallDocumentMenu(&form);
        form.mnRevisi->trigger();
        ASSERT_TRUE(Form7);
        EXPECT_TRUE(Form7->isVisible());
        EXPECT_FALSE(form.isEnabled());
        EXPECT_EQ(Form7->Edit8->text(), QStringLiteral("CV Maju"));
        Form7->close();
        EXPECT_TRUE(form.isEnabled());
        EXPECT_EQ(RabItems.size(), 1u);
        EXPECT_EQ(form.StringGrid4->rowCount(), 1);

        // A document without a project code asks for the project data.
        w.write("kosong.kprj", QByteArray());
        ScriptedDialogs d;
        DocFileName = w.path("kosong.kprj");
        // Opening an empty file shows Form7 for the project data. The save writes the code into
        // the document's first record and into Proyek[0].
        OpenDocument(&form);
        EXPECT_TRUE(Form7->isVisible());
        EXPECT_FALSE(form.isEnabled());
        Form7->Edit2->setText("BARU");
        for (QLineEdit* e : {Form7->Edit3, Form7->Edit4, Form7->Edit5, Form7->Edit6, Form7->Edit7})
            e->setText("isi");
        Form7->Edit12->setText("14");
        Form7->Button4->click();
        EXPECT_EQ(d.messages, QStringList{SavedMsgText()});
        EXPECT_EQ(fx::readText(w.read("kosong.kprj"), 1), QByteArray("BARU"));
        EXPECT_EQ(Proyek[0].Kode, QStringLiteral("BARU"));
        Form7->close();
        EXPECT_TRUE(form.isEnabled());
    }
    docfx::DeleteDocumentWindows();
}

} // namespace
