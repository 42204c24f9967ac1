// Input the way people give it, through the assembled program: dates typed
// into the progress windows' date fields, Enter and Esc in the Ya/Tidak and
// catalogue windows, a bill typed in the main window reaching the network
// editor, and the number preview that follows the user's typing only.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/messages.h"
#include "estimate/confirm_window.h"
#include "estimate/history_window.h"
#include "documents/recap/recap_window.h"
#include "progress/date_field.h"
#include "progress/deliveries_window.h"
#include "progress/main_data.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "prices/catalogue.h"
#include "prices/catalogue_window.h"
#include "schedule/network.h"
#include "schedule/network_edit.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"
#include "tests/app/program_fixture.h"
#include "tools/calculator_window.h"
#include "ui/grid_util.h"

using programfx::Activate;
using programfx::Program;
using programfx::SelectAllAndType;

namespace {

void Click(QTableWidget* g, int row, int col) {
    g->setCurrentCell(row, col);
    emit g->cellClicked(row, col);
}

int RowWith(const QTableWidget* g, int col, const QString& text) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (CellText(g, r, col) == text) return r;
    return -1;
}

// Opens the editor of a table cell, types over its text and presses Enter.
void EditCell(QTableWidget* g, int row, int col, const QString& text) {
    g->setFocus();
    g->setCurrentCell(row, col);
    g->editItem(g->item(row, col));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor->parentWidget() == g->viewport()) << "no editor at " << row << "," << col;
    SelectAllAndType(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// What the user does to a date field that shows 04-03-2024, and what the
// save then finds.
enum class DateOutcome { Saved, Empty, Invalid };
struct DateCase {
    const char* name;
    std::function<void(QLineEdit*)> type;
    DateOutcome outcome;
    int day = 0;  // of March 2024, when saved
};

const std::vector<DateCase>& DateCases() {
    static const std::vector<DateCase> cases = {
        {"select-all and type", [](QLineEdit* f) { SelectAllAndType(f, QStringLiteral("08-03-2024")); },
         DateOutcome::Saved, 8},
        {"Home and type the day",
         [](QLineEdit* f) {
             f->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(f, Qt::Key_Home);
             QTest::keyClicks(f, QStringLiteral("06"));
         },
         DateOutcome::Saved, 6},
        {"digits only", [](QLineEdit* f) { SelectAllAndType(f, QStringLiteral("07032024")); }, DateOutcome::Saved, 7},
        {"paste",
         [](QLineEdit* f) {
             QGuiApplication::clipboard()->setText(QStringLiteral("05-03-2024"));
             f->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
         },
         DateOutcome::Saved, 5},
        {"cleared",
         [](QLineEdit* f) {
             f->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(f, Qt::Key_Backspace);
         },
         DateOutcome::Empty},
        {"half-typed", [](QLineEdit* f) { SelectAllAndType(f, QStringLiteral("08-03-20")); }, DateOutcome::Invalid},
        {"year backspaced",
         [](QLineEdit* f) {
             f->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(f, Qt::Key_End);
             for (int i = 0; i < 4; ++i) QTest::keyClick(f, Qt::Key_Backspace);
         },
         DateOutcome::Invalid},
        {"no such day", [](QLineEdit* f) { SelectAllAndType(f, QStringLiteral("31-02-2024")); }, DateOutcome::Invalid},
    };
    return cases;
}

}  // namespace

TEST_F(Program, TypedDatesAreTakenAsTypedAndBadOnesRefused) {
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form27->isVisible());
    Activate(Form27);
    Form27->Edit5->setText(QStringLiteral("Andi"));
    Form27->Edit8->setText(QStringLiteral("Joko"));
    Form27->Edit4->setText(QStringLiteral("Budi"));
    Form27->Edit10->setText(QStringLiteral("Dinas PU"));
    Form27->Edit9->setText(QStringLiteral("20"));

    // "Tanggal SPMK": the main data are saved on the typed date, or refused.
    for (const DateCase& c : DateCases()) {
        SCOPED_TRACE(c.name);
        Form27->DateEdit2->setDate(QDate(2024, 3, 4));
        SpmkDate = 0;
        dialogs.messages.clear();
        c.type(Form27->DateEdit2);
        Form27->Button6->click();
        switch (c.outcome) {
        case DateOutcome::Saved:
            EXPECT_EQ(dialogs.messages, QStringList{SavedMsgText()});
            EXPECT_EQ(SpmkDate, DateToDays(QDate(2024, 3, c.day)));
            break;
        case DateOutcome::Empty:
            EXPECT_EQ(dialogs.messages, QStringList{SpmkEmptyText()});
            EXPECT_EQ(SpmkDate, 0.0);
            break;
        case DateOutcome::Invalid:
            EXPECT_EQ(dialogs.messages, QStringList{SpmkInvalidText()});
            EXPECT_EQ(SpmkDate, 0.0);
            break;
        }
    }
    Form27->DateEdit2->setDate(QDate(2024, 3, 1));
    Form27->Button6->click();
    Form27->close();
    QCoreApplication::processEvents();
    // Opened again, now over the main data just saved.
    Form24->close();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form24->isVisible());
    Activate(Form24);
    Click(Form24->StringGrid1, RowWith(Form24->StringGrid1, 2, QStringLiteral("A")), 2);

    // "Tanggal Dikerjakan": an entry of 1 on the typed day, or nothing.
    const QString a1 = QStringLiteral("A.1");
    for (const DateCase& c : DateCases()) {
        SCOPED_TRACE(c.name);
        Click(Form24->StringGrid2, RowWith(Form24->StringGrid2, 2, a1), 2);
        Form24->DateEdit1->setDate(QDate(2024, 3, 4));
        Form24->Edit3->setText(QStringLiteral("1"));
        const size_t before = RealisasiList.size();
        dialogs.messages.clear();
        c.type(Form24->DateEdit1);
        Form24->Button1->click();
        if (c.outcome == DateOutcome::Saved) {
            EXPECT_EQ(dialogs.messages, QStringList{SavedMsgText()});
            ASSERT_EQ(RealisasiList.size(), before + 1);
            EXPECT_EQ(RealisasiList.back().HargaSatuan, DateToDays(QDate(2024, 3, c.day)));
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{c.outcome == DateOutcome::Empty
                                                        ? QStringLiteral("Tanggal masih kosong")
                                                        : DateInvalidText()});
            EXPECT_EQ(RealisasiList.size(), before);
            EXPECT_EQ(QApplication::focusWidget(), Form24->DateEdit1);
        }
    }

    // "Tgl Pengiriman": a delivery of 1 on the typed day, or nothing.
    Form24->MenuItem7->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form25->isVisible());
    Activate(Form25);
    for (const DateCase& c : DateCases()) {
        SCOPED_TRACE(c.name);
        Click(Form25->StringGrid1, 0, 2);
        Form25->DateEdit1->setDate(QDate(2024, 3, 4));
        Form25->Edit3->setText(QStringLiteral("1"));
        const size_t before = PengirimanList.size();
        dialogs.messages.clear();
        c.type(Form25->DateEdit1);
        Form25->Button1->click();
        if (c.outcome == DateOutcome::Saved) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
            ASSERT_EQ(PengirimanList.size(), before + 1);
            EXPECT_EQ(PengirimanList.back().HargaSatuan, DateToDays(QDate(2024, 3, c.day)));
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{c.outcome == DateOutcome::Empty
                                                        ? QStringLiteral("Tanggal masih kosong")
                                                        : DateInvalidText()});
            EXPECT_EQ(PengirimanList.size(), before);
        }
    }

    // Esc closes the deliveries window, then the progress window.
    QTest::keyClick(Form25->Edit3, Qt::Key_Escape);
    EXPECT_FALSE(Form25->isVisible());
    ASSERT_TRUE(Form24->isVisible());
    Activate(Form24);
    QTest::keyClick(Form24->Edit3, Qt::Key_Escape);
    EXPECT_FALSE(Form24->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(Program, EnterAndEscInTheCatalogueAndYaTidakWindows) {
    Form1->MnAHSBaru->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(Form3, nullptr);
    ASSERT_TRUE(Form3->isVisible());
    Activate(Form3);
    const QString kode = QStringLiteral("Z");
    auto hasDivisi = [&] {
        for (const TATM& d : DivisiList)
            if (d.KodeDivisi == kode) return true;
        return false;
    };

    // Code, Enter, name, Enter: the focus is on "Simpan", and Enter presses it.
    SelectAllAndType(Form3->Text1, kode);
    QTest::keyClick(Form3->Text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Form3->Text2);
    QTest::keyClicks(Form3->Text2, QStringLiteral("Pekerjaan Z"));
    QTest::keyClick(Form3->Text2, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Form3->Button2);
    EXPECT_FALSE(hasDivisi());
    QTest::keyClick(Form3->Button2, Qt::Key_Return);
    EXPECT_TRUE(hasDivisi());
    EXPECT_EQ(dialogs.messages, QStringList{DivisiAddedText()});

    // "Hapus" asks; Esc answers "Tidak": nothing deleted, the catalogue usable again.
    Form3->Text1->setText(kode);
    Form3->Button3->click();
    ASSERT_TRUE(Form19->isVisible());
    EXPECT_FALSE(Form3->isEnabled());
    Activate(Form19);
    QTest::keyClick(Form19, Qt::Key_Escape);
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(Form3->isEnabled());
    EXPECT_TRUE(hasDivisi());

    // Asked again, Tab to "Tidak" and Enter: "Tidak" again.
    Form3->Button3->click();
    ASSERT_TRUE(Form19->isVisible());
    Activate(Form19);
    EXPECT_EQ(QApplication::focusWidget(), Form19->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form19->Button2);
    QTest::keyClick(Form19->Button2, Qt::Key_Return);
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(hasDivisi());

    // And once more: the question starts on "Ya", Enter deletes.
    Form3->Button3->click();
    ASSERT_TRUE(Form19->isVisible());
    Activate(Form19);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form19, Qt::Key_Enter,
                    Qt::KeypadModifier);
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(Form3->isEnabled());
    EXPECT_FALSE(hasDivisi());

    // Esc closes the catalogue window; its close handler enables the main window.
    Activate(Form3);
    Form3->Text2->setFocus();
    QTest::keyClick(Form3->Text2, Qt::Key_Escape);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(Program, ABillTypedInTheMainWindowGetsActivityNumbersAndACriticalPath) {
    Activate(Form1);
    // A third item typed as a user does: the analysis chosen, the volume, Enter.
    Form1->Combo1->setFocus();
    const int a1 = Form1->Combo1->findText(QStringLiteral("A.1"));
    ASSERT_GE(a1, 0);
    Form1->Combo1->setCurrentIndex(a1);
    emit Form1->Combo1->activated(a1);
    ASSERT_EQ(QApplication::focusWidget(), Form1->Text5);
    QTest::keyClicks(Form1->Text5, QStringLiteral("4"));
    QTest::keyClick(Form1->Text5, Qt::Key_Return);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    ASSERT_EQ(RabItems.size(), 3u);
    EXPECT_EQ(RabItems[2].NoKegiatan, QStringLiteral("0"));

    // Its start and duration typed into the bill table: weeks 4 and 5, after B.1.
    QTableWidget* bill = Form1->StringGrid4;
    const int row = RowWith(bill, 1, QStringLiteral("3"));
    ASSERT_GE(row, 0);
    EditCell(bill, row, 9, QStringLiteral("3"));
    EditCell(bill, row, 8, QStringLiteral("2"));
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(RabItems[2].Mulai, 3);
    EXPECT_EQ(RabItems[2].Durasi, 2);

    Form1->mnCPM->trigger();
    ASSERT_TRUE(Form17->isVisible()) << dialogs.messages.join(" | ").toStdString();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    QTableWidget* g = Form17->StringGrid1;
    ASSERT_EQ(g->rowCount(), 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(CellText(g, r, KegColNomor), QString::number(r)) << r;

    // A number another activity has is refused, naming what it is.
    Activate(Form17);
    const struct {
        const char* taken;
        QString message;
    } refusals[] = {{"1", KegiatanGandaMsgText("1")}, {"0", KegiatanMulaiMsgText()}, {"4", KegiatanAkhirMsgText("4")}};
    for (const auto& c : refusals) {
        dialogs.messages.clear();
        EditCell(g, 3, KegColNomor, QString::fromLatin1(c.taken));
        EXPECT_EQ(dialogs.messages, QStringList{c.message}) << c.taken;
        EXPECT_EQ(CellText(g, 3, KegColNomor), QStringLiteral("3")) << c.taken;
    }
    dialogs.messages.clear();

    // A.1 and B.1 after the start, the typed item after B.1, the end after A.1
    // and the typed item; the network is computed: B.1 and the typed item
    // (1 + 2 weeks) are longer than A.1 (2 weeks).
    auto add = [](int row, int choice) {
        Form17->StringGrid1Click(row);
        Form17->StringGrid2Click(choice);
        Form17->Button1->click();
    };
    add(1, 0);
    add(2, 0);
    add(3, 2);
    add(4, 1);
    add(4, 3);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(CellText(g, 3, KegColPendahulu), QStringLiteral("+2"));
    EXPECT_EQ(CellText(g, 4, KegColPendahulu), QStringLiteral("+1+3"));
    Form17->mnTampil1->trigger();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(JadwalMinggu, 3);
    ASSERT_NE(Form32, nullptr);
    EXPECT_TRUE(Form32->isVisible());
}

TEST_F(Program, TheNumberPreviewFollowsTheUserOnly) {
    Activate(Form1);
    // Loaded ("Segarkan RAB" of the start): the fields were filled, no preview.
    EXPECT_FALSE(Form1->tampak1->isVisible());

    // Typing in a number field shows it; leaving the field hides it.
    SelectAllAndType(Form1->Text8, QStringLiteral("5"));
    EXPECT_TRUE(Form1->tampak1->isVisible());
    Form1->Text6->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form1->tampak1->isVisible());  // and "5" was stored on the way, refreshing the bill

    // The program fills the price: no preview. The user types the volume: shown.
    const int a1 = Form1->Combo1->findText(QStringLiteral("A.1"));
    Form1->Combo1->setCurrentIndex(a1);
    emit Form1->Combo1->activated(a1);
    EXPECT_FALSE(Form1->Text4->text().isEmpty());
    EXPECT_FALSE(Form1->tampak1->isVisible());
    QTest::keyClicks(Form1->Text5, QStringLiteral("2"));
    EXPECT_TRUE(Form1->tampak1->isVisible());

    // Enter saves; the emptied fields show no preview, none of the old number stays.
    const size_t before = RabItems.size();
    QTest::keyClick(Form1->Text5, Qt::Key_Return);
    EXPECT_EQ(RabItems.size(), before + 1);
    EXPECT_FALSE(Form1->tampak1->isVisible());

    // "Simpan" focused and Enter: pressed (the empty entry is refused with its message).
    dialogs.messages.clear();
    Form1->Text2->clear();
    Form1->Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form1->Button3, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(Form1->tampak1->isVisible());

    // The mouse over a field shows it, leaving hides it; "Segarkan RAB" and "Bersih" show nothing.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(Form1->Text4, &enter);
    EXPECT_TRUE(Form1->tampak1->isVisible());
    QApplication::sendEvent(Form1->Text4, &leave);
    EXPECT_FALSE(Form1->tampak1->isVisible());
    Form1->Button1->click();
    EXPECT_FALSE(Form1->tampak1->isVisible());
    Form1->Button2->click();
    EXPECT_FALSE(Form1->tampak1->isVisible());
}

// Esc closes a secondary window reached from the main menu, as its close
// button would: the recapitulation gives the main window back.
TEST_F(Program, EscClosesSecondaryWindows) {
    Form1->mnRekapT->trigger();
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    Activate(Form5);
    QTest::keyClick(Form5->Text9, Qt::Key_Escape);  // from its search field
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_TRUE(Form1->isEnabled());

    Form1->MnCalkulator->trigger();
    ASSERT_TRUE(Form18->isVisible());
    Activate(Form18);
    QTest::keyClick(Form18, Qt::Key_Escape);
    EXPECT_FALSE(Form18->isVisible());
}

// The history window ("File > Sejarah File", also shown at start-up) closes
// on Esc as the other windows do, from its list or its buttons, and gives
// the main window back; nothing is opened.
TEST_F(Program, EscClosesTheHistoryWindow) {
    const QString before = DocFileName;
    for (const bool fromList : {true, false}) {
        Form1->mnSejarah->trigger();
        ASSERT_TRUE(Fsejarah->isVisible());
        EXPECT_FALSE(Form1->isEnabled());
        Activate(Fsejarah);
        QWidget* focus = fromList ? static_cast<QWidget*>(Fsejarah->StringGrid1) : Fsejarah->Button2;
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(Fsejarah->isVisible()) << fromList;
        EXPECT_TRUE(Form1->isEnabled()) << fromList;
    }
    EXPECT_EQ(DocFileName, before);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}
