// The progress windows in the assembled program: "Pelaksanaan" > "Progress
// Report (Laporan Kemajuan Proyek)" opens the progress window over a real
// document and database; main data, realised work and deliveries are
// entered through the windows and read back from the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <limits>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/bill_entry.h"
#include "core/messages.h"
#include "documents/paper/line_width_window.h"
#include "estimate/confirm_window.h"
#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "progress/daily.h"
#include "progress/date_field.h"
#include "progress/deliveries_window.h"
#include "progress/main_data.h"
#include "progress/main_data_window.h"
#include "tests/app/main_data_fill.h"
#include "progress/output_head.h"
#include "progress/progress_window.h"
#include "platform/window_stacking.h"
#include "progress/records.h"
#include "progress/weekly.h"
#include "tests/app/show_program_windows.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/help_window.h"
#include "ui/grid_util.h"

namespace {

double Day(int d) { return DateToDays(QDate(2024, 3, d)); }

QByteArray Join(const std::vector<QByteArray>& records) {
    QByteArray all;
    for (const QByteArray& r : records) all += r;
    return all;
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Record(const QString& name, int pos) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().mid(pos * 912, 912);
}

int RecordCount(const QString& name) { return int(QFileInfo(name).size() / 912); }

// The database: cement, a labourer and a mixer priced so that analysis A.1
// costs 250 000 and B.1 400 000; the company texts.
QByteArray Database() {
    return Join({
        fx::priceItem(3, "M01", 100000), fx::priceItem(2, "L01", 200000), fx::priceItem(1, "E01", 100000),
        fx::analisis("A.1", "DIV"), fx::analisis("B.1", "DIV"),
        fx::koefLine(73, "A.1", "M01", 0.5), fx::koefLine(72, "A.1", "L01", 0.75), fx::koefLine(71, "A.1", "E01", 0.5),
        fx::koefLine(73, "B.1", "M01", 2.0), fx::koefLine(72, "B.1", "L01", 0.3), fx::koefLine(71, "B.1", "E01", 1.4),
        fx::uraianRec(31, "CV Maju Jaya"), fx::uraianRec(32, "Ir. Budi"), fx::uraianRec(33, "Sleman"),
        fx::uraianRec(34, "Direktur"),
    });
}

QByteArray Item(int32_t nomor, const QByteArray& kode, double volume, int32_t durasi) {
    QByteArray r = fx::rabItem(nomor, "D1", kode, volume, 0);
    fx::i32(r, 872, durasi);
    return r;
}

// The document: project PRJ of 21 days, division D1, items A (position 2)
// and B (position 3).
QByteArray Document() {
    QByteArray project = fx::vorb(1);
    fx::text(project, 1, "PRJ");
    fx::text(project, 154, "Gedung Kantor");
    fx::text(project, 512, "Sleman");
    fx::i32(project, 868, 21);
    fx::u16(project, 884, 2024);
    fx::u16(project, 886, 3);
    fx::u16(project, 888, 1);
    return Join({project, fx::divisi(1, "D1", "PEKERJAAN STRUKTUR"), Item(1, "A.1", 8, 1), Item(2, "B.1", 20, 3)});
}

QByteArray RealisasiBytes(int32_t item, const QByteArray& kode, double volume, double date) {
    QByteArray r = fx::vorb(4);
    fx::text(r, 103, kode);
    fx::text(r, 154, "Uraian " + kode);
    fx::i32(r, 868, item);
    fx::f64(r, 896, volume);
    fx::f64(r, 904, date);
    return r;
}

void Click(QTableWidget* g, int row, int col = 1) {
    g->setCurrentCell(row, col);
    emit g->cellClicked(row, col);
}

int RowWith(const QTableWidget* g, int col, const QString& text) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (CellText(g, r, col) == text) return r;
    return -1;
}

// The program is started once per process, in one working folder; each
// test opens a document of its own in it.
class ProgressProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        old = QDir::currentPath();
        QDir::setCurrent(dir->path());
        Write(QStringLiteral("bangrava.vdb"), Database());
        Write(QStringLiteral("tanpajudul.kprj"), Document());
        ShowProgramWindows();
    }
    static void TearDownTestSuite() {
        QDir::setCurrent(old);
        delete dir;
    }
    void SetUp() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Form19, Form24, Form25, Form26, Form27, FCetakG})
            if (w) w->hide();
        Form1->setEnabled(true);
    }

    // Writes a document of its own for the test and opens it as File > "Buka" does.
    QString OpenDoc(const QByteArray& bytes = Document()) {
        static int n = 0;
        const QString name = QStringLiteral("doc%1.kprj").arg(++n);
        Write(name, bytes);
        DocFileName = name;
        OpenDocument(Form1);
        d.messages.clear();
        return name;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString old;
    ScriptedDialogs d;

    // Main data of the worked project, saved.
    void SaveMainData() {
        FillMainData(QDate(2024, 3, 4), QStringLiteral("10"));
        Form27->Button6->click();
    }

    // One realised entry through the window: the item's row, the date, the volume, "Simpan".
    void Enter(const QString& kode, int day, const QString& volume) {
        Click(Form24->StringGrid2, RowWith(Form24->StringGrid2, 2, kode), 2);
        Form24->DateEdit1->setDate(QDate(2024, 3, day));
        Form24->Edit3->setText(volume);
        Form24->Button1->click();
    }
};

}  // namespace

TEST_F(ProgressProgram, MenuEntryChecksThenOpensTheProgressWindow) {
    const QString doc = OpenDoc();
    ASSERT_TRUE(Form1->mnProgrss->isVisible());
    ASSERT_TRUE(Form1->mnProrep->menuAction()->isVisible());
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form1->isEnabled());
    // No main data yet: the question and the main-data window over a hidden progress window.
    EXPECT_EQ(d.messages, QStringList{RealitaKosongText()});
    EXPECT_TRUE(Form27->isVisible());
    EXPECT_FALSE(Form24->isVisible());
    EXPECT_EQ(Form27->Edit12->text(), DefaultKegiatanText());
    EXPECT_EQ(Form27->Label4->text(), QStringLiteral("??????"));

    d.messages.clear();
    SaveMainData();
    EXPECT_EQ(d.messages, QStringList{SavedMsgText()});
    EXPECT_EQ(Form24->Label3->text(), QStringLiteral("4 Maret 2024 s/d 13 Maret 2024"));
    EXPECT_EQ(uint8_t(Record(doc, 4)[0]), 5);
    Form27->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form24->isVisible());
    EXPECT_EQ(d.messages.size(), 1);

    // The menus: every entry shown (the outputs: test_progress_reports_menu.cpp).
    EXPECT_TRUE(Form24->MenuItem1->isVisible());
    EXPECT_TRUE(Form24->MenuItem7->isVisible());
    EXPECT_TRUE(Form24->mnCetak->menuAction()->isVisible());
    EXPECT_TRUE(Form24->MenuItem6->isVisible());
    EXPECT_TRUE(Form24->mnBahtu->isVisible());
    for (QAction* a : {Form24->MnCHarian, Form24->MnCMgg, Form24->MenuItem10, Form24->mnSampulC, Form24->MnXlHarian,
                       Form24->MnXlMgg, Form24->MenuItem11, Form24->mnSAmpulxl, Form24->MenuItem4})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(Form24->mnExport->menuAction()->isVisible());
    EXPECT_TRUE(Form24->Menupdf->menuAction()->isVisible());
    Form24->mnBahtu->trigger();
    EXPECT_EQ(HelpTopic, 2);
    EXPECT_TRUE(Form26->isVisible());
    Form26->hide();

    // Division, items, "Volume Max".
    ASSERT_EQ(Form24->StringGrid1->rowCount(), 1);
    Click(Form24->StringGrid1, 0, 2);
    ASSERT_EQ(Form24->StringGrid2->rowCount(), 2);
    Click(Form24->StringGrid2, 0, 2);
    EXPECT_EQ(Form24->Label1->text(), QStringLiteral("A.1"));
    EXPECT_EQ(Form24->Edit4->text(), QStringLiteral("8"));

    d.messages.clear();
    Enter(QStringLiteral("A.1"), 5, QStringLiteral("2"));
    Enter(QStringLiteral("A.1"), 12, QStringLiteral("4"));
    Enter(QStringLiteral("B.1"), 6, QStringLiteral("5"));
    Enter(QStringLiteral("B.1"), 11, QStringLiteral("5"));
    Enter(QStringLiteral("B.1"), 14, QStringLiteral("3"));
    EXPECT_EQ(d.messages, QStringList(5, SavedMsgText()));
    ASSERT_EQ(RecordCount(doc), 10);
    EXPECT_EQ(Record(doc, 5), RealisasiBytes(2, "A.1", 2, Day(5)));
    EXPECT_EQ(Record(doc, 6), RealisasiBytes(2, "A.1", 4, Day(12)));
    EXPECT_EQ(Record(doc, 9), RealisasiBytes(3, "B.1", 3, Day(14)));

    EXPECT_EQ(Form24->Edit5->text(), QStringLiteral("67"));
    EXPECT_EQ(CellText(Form24->StringGrid2, RowWith(Form24->StringGrid2, 2, QStringLiteral("A.1")), 7), QStringLiteral("2"));
    EXPECT_EQ(CellText(Form24->StringGrid2, RowWith(Form24->StringGrid2, 2, QStringLiteral("B.1")), 7), QStringLiteral("7"));
    EXPECT_TRUE(Form24->Label1->text().isEmpty());  // cleared after the save
    EXPECT_EQ(Form24->StringGrid3->rowCount(), 5);
    EXPECT_EQ(CellText(Form24->StringGrid3, 0, 3), QStringLiteral("Mar-05-2024"));
    EXPECT_EQ(Form24->StringGrid4->rowCount(), 5);

    // More than remains, and the checks before it.
    d.messages.clear();
    Enter(QStringLiteral("A.1"), 13, QStringLiteral("2.5"));
    Enter(QStringLiteral("A.1"), 13, QStringLiteral("0"));
    Enter(QStringLiteral("A.1"), 13, QStringLiteral("abc"));
    EXPECT_EQ(d.messages, QStringList({QStringLiteral("Maximum volume yang dikerjakan 2"),
                                       QStringLiteral("nilai harus lebih besar dari nol"), NotNumberMsgText()}));
    EXPECT_EQ(RecordCount(doc), 10);

    // "Hapus" before an entry was chosen.
    d.messages.clear();
    SelItemNo.clear();
    Form24->MnHapus4->trigger();
    EXPECT_EQ(d.messages, QStringList{SelectEntryFirstText()});

    // A day clicked shows its entries; "Hapus" of one through Ya/Tidak,
    // "Tidak" first.
    Click(Form24->StringGrid3, RowWith(Form24->StringGrid3, 2, QStringLiteral("14-03-2024")), 2);
    ASSERT_EQ(Form24->StringGrid4->rowCount(), 1);
    Click(Form24->StringGrid4, 0, 2);
    Form24->MnHapus4->trigger();
    ASSERT_TRUE(Form19->isVisible());
    Form19->Button2->click();
    EXPECT_TRUE(Form24->isEnabled());
    EXPECT_EQ(uint8_t(Record(doc, 9)[0]), 4);
    Form24->MnHapus4->trigger();
    ASSERT_TRUE(Form19->isVisible());
    EXPECT_FALSE(Form24->isEnabled());
    EXPECT_TRUE(Form19->Label1->text().contains(QStringLiteral("Analisis: B.1")));
    Form19->Button1->click();
    EXPECT_TRUE(Form24->isEnabled());
    EXPECT_EQ(uint8_t(Record(doc, 9)[0]), 0);
    EXPECT_EQ(Form24->StringGrid4->rowCount(), 4);
    EXPECT_EQ(CellText(Form24->StringGrid2, RowWith(Form24->StringGrid2, 2, QStringLiteral("B.1")), 7), QStringLiteral("10"));
    d.messages.clear();
    Form24->MnHapus4->trigger();  // the same row again: no longer there
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan.")});

    // The outputs' head runs on what was entered: no cement was delivered,
    // so the reports stop at the first day it is used; the S-curve goes on.
    d.messages.clear();
    const QString negative = QStringLiteral("Sisa bahan: Nama M01..... negatif -1 pada tanggal 05-03-2024");
    EXPECT_FALSE(RunProgressOutputHead(TProgressOutput::Weekly));
    EXPECT_EQ(d.messages, QStringList{negative});
    d.messages.clear();
    ASSERT_TRUE(RunProgressOutputHead(TProgressOutput::SCurve));
    EXPECT_EQ(d.messages, QStringList{negative});
    SizeWeeklyStock();
    BuildWeeklyRows();
    ComputeWeeklyProgress();
    EXPECT_EQ(RealisasiMingguan[0], 25.0);
    EXPECT_EQ(RealisasiMingguan[1], 30.0);
    EXPECT_EQ(ProgressSigners().PptkNama, QStringLiteral("Andi"));

    // "Atur tebal garis": the line width window, the progress window closed.
    Form24->MenuItem6->trigger();
    EXPECT_TRUE(FCetakG->isVisible());
    EXPECT_FALSE(Form24->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(ProgressProgram, DeliveriesWindow) {
    const QString doc = OpenDoc();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    SaveMainData();
    Form27->close();
    QCoreApplication::processEvents();
    d.messages.clear();
    Form24->MenuItem7->trigger();
    ASSERT_TRUE(Form25->isVisible());
    EXPECT_FALSE(Form24->isVisible());
    ASSERT_EQ(Form25->StringGrid1->rowCount(), 1);
    EXPECT_EQ(CellText(Form25->StringGrid1, 0, 3), QStringLiteral("Nama M01"));
    EXPECT_EQ(CellText(Form25->StringGrid1, 0, 4), QStringLiteral("44.00"));
    Click(Form25->StringGrid1, 0, 2);
    EXPECT_EQ(Form25->Edit4->text(), QStringLiteral("44"));

    const int count = RecordCount(doc);
    Form25->DateEdit1->setDate(QDate(2024, 3, 4));
    Form25->Edit3->setText(QStringLiteral("44.0001"));
    Form25->Button1->click();
    EXPECT_EQ(d.messages, QStringList({QStringLiteral("Maximum volume yang dikerjakan 44")}));
    EXPECT_EQ(RecordCount(doc), count);

    Form25->Edit3->setText(QStringLiteral("30"));
    Form25->Button1->click();
    ASSERT_EQ(RecordCount(doc), count + 1);
    QByteArray expected = fx::vorb(6);
    fx::text(expected, 103, "M01");
    fx::text(expected, 154, "Nama M01");
    fx::f64(expected, 896, 30);
    fx::f64(expected, 904, Day(4));
    EXPECT_EQ(Record(doc, count), expected);
    EXPECT_EQ(CellText(Form25->StringGrid1, 0, 7), QStringLiteral("14.00"));
    EXPECT_TRUE(Form25->Label1->text().isEmpty());
    ASSERT_EQ(Form25->StringGrid4->rowCount(), 1);
    ASSERT_EQ(Form25->StringGrid3->rowCount(), 1);

    // The same material on the same day again.
    d.messages.clear();
    Click(Form25->StringGrid1, 0, 2);
    EXPECT_EQ(Form25->Edit4->text(), QStringLiteral("14"));
    Form25->Edit3->setText(QStringLiteral("1"));
    Form25->Button1->click();
    EXPECT_EQ(d.messages, QStringList{AlreadyDeliveredText()});

    // "Hapus" of a row whose position no longer holds a delivery frees nothing.
    Click(Form25->StringGrid4, 0, 2);
    SetCellText(Form25->StringGrid4, 0, 8, QStringLiteral("2"));  // a bill item's position
    Form25->MenuItem1->trigger();
    EXPECT_EQ(uint8_t(Record(doc, 2)[0]), 3);
    EXPECT_EQ(uint8_t(Record(doc, count)[0]), 6);
    // The real row.
    Click(Form25->StringGrid4, 0, 2);
    Form25->MenuItem1->trigger();
    EXPECT_EQ(uint8_t(Record(doc, count)[0]), 0);
    EXPECT_EQ(Form25->StringGrid4->rowCount(), 0);

    // A quantity of any sign within the maximum is stored: nothing
    // delivered, and a negative delivery that corrects an earlier one.
    d.messages.clear();
    const int before = RecordCount(doc);
    const struct {
        int day;
        const char* typed;
        double volume;
    } corrections[] = {{5, "0", 0.0}, {6, "-3", -3.0}};
    for (const auto& c : corrections) {
        Form25->DateEdit1->setDate(QDate(2024, 3, c.day));
        Click(Form25->StringGrid1, 0, 2);
        Form25->Edit3->setText(QString::fromLatin1(c.typed));
        Form25->Button1->click();
    }
    EXPECT_FALSE(d.messages.contains(QStringLiteral("nilai harus lebih besar dari nol")));
    ASSERT_EQ(RecordCount(doc), before + 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(uint8_t(Record(doc, before + i)[0]), 6);
        EXPECT_EQ(fx::readF64(Record(doc, before + i), 896), corrections[i].volume);
    }
    EXPECT_EQ(CellText(Form25->StringGrid1, 0, 7), QStringLiteral("47.00"));  // 44 needed, -3 delivered

    Form25->close();
    EXPECT_TRUE(Form24->isVisible());
}

TEST_F(ProgressProgram, DamagedDeliveryDatesAreNamedOnceAndReadAsNoDate) {
    // A delivery date that is no number, and one beyond any year: the
    // deliveries window used to turn them into whole days.
    auto delivery = [](double volume, double date) {
        QByteArray r = fx::vorb(6);
        fx::text(r, 103, "M01");
        fx::text(r, 154, "Nama M01");
        fx::f64(r, 896, volume);
        fx::f64(r, 904, date);
        return r;
    };
    OpenDoc(Document() + delivery(5, std::numeric_limits<double>::quiet_NaN()) + delivery(6, 1e162));
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    const QString named = DamagedProgressRecordMsgText(4, QStringLiteral("pengiriman material M01"), true, false);
    EXPECT_EQ(d.messages.count(named), 1) << d.messages.join(QLatin1Char('|')).toStdString();
    SaveMainData();
    Form27->close();
    QCoreApplication::processEvents();
    d.messages.clear();
    Form24->MenuItem7->trigger();
    ASSERT_TRUE(Form25->isVisible());
    EXPECT_FALSE(d.messages.contains(named));  // said once, not on every reload
    ASSERT_EQ(Form25->StringGrid3->rowCount(), 1);  // both read as no date, shown as none
    EXPECT_EQ(CellText(Form25->StringGrid3, 0, 2), QString());
    ASSERT_EQ(Form25->StringGrid4->rowCount(), 2);
    Form25->close();
    QCoreApplication::processEvents();
}

// Esc on the main-data window the progress window's question led to, with
// "Realita Pelaksanaan" still empty: back to the main window, enabled, and
// the question is not asked again.
TEST_F(ProgressProgram, EscFromTheMainDataQuestionLeadsBackToTheMainWindow) {
    OpenDoc();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.messages, QStringList{RealitaKosongText()});
    ASSERT_TRUE(Form27->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    QTest::keyClick(Form27, Qt::Key_Escape);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(Form27->isVisible());
    EXPECT_FALSE(Form24->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(d.messages.size(), 1);

    // With "Realita Pelaksanaan" filled in, Esc returns to the progress window.
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    SaveMainData();
    QTest::keyClick(Form27, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form24->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
}

// The deliveries window hides the progress window while it is open: a
// click on the disabled main window hands the focus to it.
TEST_F(ProgressProgram, TheDeliveriesWindowKeepsTheFocusOverTheDisabledMainWindow) {
    OpenDoc();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    SaveMainData();
    Form27->close();
    QCoreApplication::processEvents();
    Form24->activateWindow();
    QApplication::setActiveWindow(Form24);
    Form24->MenuItem7->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form25->isVisible());
    EXPECT_EQ(WindowKeptInFrontOf(Form25), Form24);
    ASSERT_FALSE(Form1->isEnabled());
    // A click on the main window: the window system makes it active.
    Form1->windowHandle()->requestActivate();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Form25);

    // Arrows and Enter choose a material in its table, as a click does.
    QTableWidget* g = Form25->StringGrid1;
    ASSERT_GE(g->rowCount(), 1);
    Form25->Label1->clear();
    g->setFocus();
    g->setCurrentCell(0, 2);
    EXPECT_EQ(Form25->Label1->text(), CellText(g, 0, 2));
    Form25->Label1->clear();
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(Form25->Label1->text(), CellText(g, 0, 2));
    Form25->close();
    QCoreApplication::processEvents();
}

TEST_F(ProgressProgram, ADocumentWithoutMainDataKeepsNothingOfAnother) {
    OpenDoc();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    SaveMainData();
    Form27->close();
    QCoreApplication::processEvents();
    Form24->close();
    EXPECT_TRUE(Form1->isEnabled());

    // A second document with the same bill and no main data.
    OpenDoc();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.messages, QStringList{RealitaKosongText()});
    EXPECT_TRUE(Form27->Edit5->text().isEmpty());
    EXPECT_TRUE(Form27->Edit4->text().isEmpty());
    EXPECT_TRUE(Form27->DateEdit2->isEmpty());
    EXPECT_EQ(SpmkDate, 0.0);
    EXPECT_EQ(RealisasiHari, 0);
    EXPECT_TRUE(Form24->Label3->text().isEmpty());

    // Typed but not saved: the outputs refuse; saved: they go on.
    Form27->Edit5->setText(QStringLiteral("Andi"));
    Form27->Edit8->setText(QStringLiteral("Joko"));
    Form27->Edit4->setText(QStringLiteral("Budi"));
    Form27->Edit10->setText(QStringLiteral("Dinas PU"));
    Form27->DateEdit2->setDate(QDate(2024, 3, 4));
    Form27->Edit9->setText(QStringLiteral("10"));
    d.messages.clear();
    EXPECT_FALSE(PassDataUtamaGate());
    EXPECT_EQ(d.messages, QStringList{DataUtamaNotStoredText()});
    Form27->Button6->click();
    EXPECT_TRUE(PassDataUtamaGate());
    // A date changed without saving: refused again.
    Form27->DateEdit2->setDate(QDate(2024, 3, 5));
    d.messages.clear();
    EXPECT_FALSE(PassDataUtamaGate());
    EXPECT_EQ(d.messages, QStringList{DataUtamaNotStoredText()});

    // An incomplete form: its own message, then the incomplete-data message.
    Form27->Edit10->clear();
    d.messages.clear();
    EXPECT_FALSE(RunProgressOutputHead(TProgressOutput::Daily));
    EXPECT_EQ(d.messages, QStringList({InstansiEmptyText(), DataUtamaIncompleteText()}));
    EXPECT_TRUE(Form27->isVisible());
}

TEST_F(ProgressProgram, ScheduleCheckStopsTheCommand) {
    // Item B over 4 weeks of a 3-week project.
    QByteArray doc = Document();
    fx::i32(doc, 3 * 912 + 872, 4);
    OpenDoc(doc);
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.messages[0].contains(QStringLiteral("melebihi lama pelaksanaan")));
    EXPECT_FALSE(Form24->isVisible());
}

TEST_F(ProgressProgram, TheDefaultDocumentIsReadBeforeTheChecks) {
    // The program has just started on its default document, not read yet.
    ForgetDocumentRead();
    DocFileName = QStringLiteral("tanpajudul.kprj");
    OpenDocumentFile(DocFileName, 0);
    RabItems.clear();
    Proyek.assign(1, TVorb{});
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.messages, QStringList{RealitaKosongText()});
    EXPECT_EQ(Form24->StringGrid1->rowCount(), 1);
}
