// Data safety through the assembled program: two Ya/Tidak questions never
// lock a window, pasted text is taken whole or refused, a read-only
// settings file does not stop start-up, and "Simpan" on a full disk leaves
// the document as it was with a message that names the file and the cause.
#include "tests/app/program_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cerrno>
#include <unistd.h>

#include "core/datafiles.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "estimate/confirm_actions.h"
#include "estimate/confirm_window.h"
#include "estimate/document_ops.h"
#include "estimate/project_window.h"
#include "prices/catalogue_window.h"
#include "prices/price_list_window.h"
#include "tools/calculator_window.h"

#include "tests/support/test_files.h"

using testfiles::ReadBytes;

using programfx::Program;

namespace {

// Pastes `text` into `edit` with Ctrl+V.
QString PasteKeys(QLineEdit* edit, const QString& text) {
    edit->clear();
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    return edit->text();
}

// Pastes `text` into `edit` through the "Paste" of its context menu.
QString PasteMenu(QLineEdit* edit, const QString& text) {
    edit->clear();
    QGuiApplication::clipboard()->setText(text);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(edit, &event);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    if (!menu) return QStringLiteral("<no menu>");
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") ||
            a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            paste = a;
    if (!paste) return QStringLiteral("<no paste entry>");
    paste->trigger();
    menu->close();
    return edit->text();
}

class DataSafety : public Program {};

TEST_F(DataSafety, ASecondQuestionIsRefusedAndNoWindowStaysLocked) {
    // the catalogue and the labour price list, both open
    Form1->MnAHSBaru->trigger();
    Form1->mnTenaga->trigger();
    ASSERT_TRUE(Form3->isVisible());
    ASSERT_TRUE(Form2->isVisible());
    const QByteArray db = ReadBytes("bangrava.vdb");

    // a price raise asks ...
    Form2->Text5->setText("10");
    Form2->Button4->click();
    ASSERT_TRUE(Form19->isVisible());
    EXPECT_EQ(ConfirmAction, ConfirmPriceChange);
    EXPECT_FALSE(Form2->isEnabled());
    // ... and a delete asked from the catalogue meanwhile is refused
    dialogs.messages.clear();
    Form3->Text3->setText("A.1");
    Form3->Button6->click();
    EXPECT_EQ(dialogs.messages, QStringList{TForm19::PendingQuestionMsgText()});
    EXPECT_TRUE(Form3->isEnabled());
    EXPECT_EQ(ConfirmAction, ConfirmPriceChange);
    EXPECT_TRUE(Form19->Label1->text().startsWith("Anda yakin akan menaikkan"));

    // "Tidak" answers the raise: both windows are usable, nothing written
    Form19->Button2->click();
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(Form2->isEnabled());
    EXPECT_TRUE(Form3->isEnabled());
    EXPECT_EQ(ReadBytes("bangrava.vdb"), db);

    // the other way round: the delete waits, the raise is refused
    Form3->Text3->setText("A.1");
    Form3->Button6->click();
    ASSERT_EQ(ConfirmAction, ConfirmDeleteAnalisis);
    EXPECT_FALSE(Form3->isEnabled());
    Form2->Button4->click();
    EXPECT_EQ(dialogs.last(), TForm19::PendingQuestionMsgText());
    EXPECT_TRUE(Form2->isEnabled());
    EXPECT_EQ(ConfirmAction, ConfirmDeleteAnalisis);
    Form19->Button2->click();
    EXPECT_TRUE(Form3->isEnabled());
    EXPECT_EQ(ReadBytes("bangrava.vdb"), db);
}

// A paste is the whole text typed at once, or it is refused with the
// field's message: never another number made by dropping characters.
TEST_F(DataSafety, PastedTextIsTakenWholeOrRefused) {
    const QChar sep = DecimalSeparator();
    const QString notNumber = NotNumberMsgText(), negative = NegativeNotAllowedMsgText();
    auto pasted = [this](const QString& field, QString message) {
        const QStringList shown = dialogs.messages;
        dialogs.messages.clear();
        EXPECT_EQ(shown, message.isEmpty() ? QStringList() : QStringList{message}) << field.toStdString();
        return field;
    };
    // the volume takes no minus, the price change does
    EXPECT_EQ(pasted(PasteKeys(Form1->Text5, "-1"), negative), "");
    EXPECT_EQ(pasted(PasteKeys(Form1->Text5, "1e308"), notNumber), "");
    EXPECT_EQ(pasted(PasteKeys(Form1->Text5, "-0"), negative), "");
    EXPECT_EQ(pasted(PasteKeys(Form1->Text5, " 12.5\n"), {}), QString("12") + sep + "5");
    EXPECT_EQ(pasted(PasteKeys(Form1->Text5, "1,000.50"), notNumber), "");
    EXPECT_EQ(pasted(PasteKeys(Form1->Text8, "-10"), {}), "-10");
    EXPECT_EQ(pasted(PasteMenu(Form1->Text5, "-2x"), notNumber), "");

    // the calculator's operands and the project's duration, with key filters of their own
    Form1->MnCalkulator->trigger();
    ASSERT_TRUE(Form18->isVisible());
    EXPECT_EQ(pasted(PasteKeys(Form18->Edit3, "-7e2"), notNumber), "");
    EXPECT_EQ(pasted(PasteMenu(Form18->Edit4, "abc9"), notNumber), "");
    EXPECT_EQ(pasted(PasteKeys(Form18->Edit4, "2.5"), {}), QString("2") + sep + "5");
    Form18->close();
    ShowProjectDataWindow(Form1);
    ASSERT_TRUE(Form7->isVisible());
    EXPECT_EQ(pasted(PasteKeys(Form7->Edit12, "1e3 hari"), NotIntegerMsgText()), "");
    EXPECT_EQ(pasted(PasteKeys(Form7->Edit12, "120"), {}), "120");
}

TEST_F(DataSafety, SimpanOnAFullDiskWritesNothingAndSaysWhy) {
    const QByteArray doc = ReadBytes("tanpajudul.kprj");
    Form1->Text2->setText("C");
    Form1->Text7->setText("Pekerjaan Beton");
    Form1->Combo1->setCurrentIndex(Form1->Combo1->findText("A.1"));
    Form1->Text6->setText("Beton");
    Form1->Combo2->setEditText("m3");
    Form1->Text5->setText("2");
    Form1->Text4->setText("1000");
    // the item fits, its new division does not
    int writes = 0;
    SetFileFaultHook([&writes](const TRecordFile&, TFileOp op, int32_t) {
        return op == TFileOp::Write && ++writes >= 2 ? TFileFault{ENOSPC, 100} : TFileFault{};
    });
    dialogs.messages.clear();
    Form1->Button3->click();
    SetFileFaultHook({});
    EXPECT_EQ(ReadBytes("tanpajudul.kprj"), doc);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              "Disk penuh: file \"tanpajudul.kprj\" tidak dapat ditulis. Kosongkan sebagian isi disk, lalu "
              "ulangi.\n" +
                  RolledBackNoteText());
    EXPECT_EQ(RabItems.size(), 2u);
    // with room again, the same "Simpan" goes through
    Form1->Button3->click();
    EXPECT_EQ(ReadBytes("tanpajudul.kprj").size(), doc.size() + 2 * 912);
}

// Start-up with a settings file that may only be read.
class ReadOnlySettings : public Program {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString his = dir_.filePath("bangrava.his");
        THis entry;
        entry.Kind = hkRiwayat;
        entry.Teks = "lama.kprj";
        QFile f(his);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeHis(entry));
        f.close();
        if (geteuid() != 0) {
            QFile::setPermissions(his, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        } else {
            // root may write any file: the system's refusal comes through the seam
            SetFileFaultHook([](const TRecordFile& file, TFileOp op, int32_t) {
                return op == TFileOp::OpenForWriting && file.FileName().endsWith("bangrava.his")
                           ? TFileFault{EACCES, 0}
                           : TFileFault{};
            });
        }
        hisBytes = ReadBytes(his);
        Program::SetUp();
    }
    void TearDown() override {
        SetFileFaultHook({});
        Program::TearDown();
    }
    QByteArray hisBytes;
};

TEST_F(ReadOnlySettings, TheProgramStartsAndReportsTheWriteWhenOneComes) {
    // the database, the catalogue and the default document are there
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_FALSE(AnalisisList.empty());
    EXPECT_GT(Form1->StringGrid1->rowCount(), 0);
    EXPECT_EQ(RabItems.size(), 2u);
    EXPECT_EQ(ReadSettingsFile().size(), 1u);

    // opening a document writes its history entry: that is refused with a
    // message, and the document is opened and shown all the same
    QFile::copy("tanpajudul.kprj", "kedua.kprj");
    dialogs.files.push_back(QDir::current().filePath("kedua.kprj"));
    dialogs.messages.clear();
    Form1->mnBuka->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("\"bangrava.his\" tidak dapat ditulis")) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(DocFile.FileName().endsWith("kedua.kprj"));
    EXPECT_EQ(Form1->StringGrid4->rowCount(), 2);
    EXPECT_EQ(ReadBytes("bangrava.his"), hisBytes);
}

}  // namespace
