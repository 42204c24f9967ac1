// The percentages of the document through the assembled program: a typed
// "Naik(+)/Turun(-)" or PPN beyond the bound is refused with its message and
// writes nothing, a pasted one is taken whole or refused, and a bill whose
// total with PPN passes what a double holds stops the print and the
// workbook with its message instead of writing "?????" or "#NUM!".
#include "tests/app/program_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "tests/support/test_files.h"

using programfx::Program;
using programfx::SelectAllAndType;
using testfiles::ReadBytes;

namespace {

class PercentProgram : public Program {
protected:
    QByteArray Doc() const { return ReadBytes("tanpajudul.kprj"); }
    // Ctrl+V of `text` into `field`, its text selected.
    static void Paste(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(PercentProgram, APercentageBeyondTheBoundIsRefusedAndWritesNothing) {
    // The window active, so that leaving a field stores it as it does for the user.
    programfx::Activate(Form1);
    const QByteArray doc = Doc();
    const QString total = Form1->Label2->text();
    const struct {
        QLineEdit* field;
        QPushButton* store;
        const char* typed;
        QString message;
    } refused[] = {
        {Form1->Text10, Form1->Button11, "5000", PercentTooLargeText()},
        {Form1->Text10, Form1->Button11, "-1000.5", PercentTooSmallText()},
        {Form1->Text10, Form1->Button11, "1000000000000000000000", PercentTooLargeText()},
        {Form1->Text8, Form1->Button10, "1000.5", PercentTooLargeText()},
        {Form1->Text8, Form1->Button10, "-100", NaikTurunMinimumMsgText()},
    };
    for (const auto& c : refused) {
        dialogs.messages.clear();
        SelectAllAndType(c.field, QString::fromLatin1(c.typed));
        c.store->click();
        EXPECT_EQ(dialogs.messages, QStringList{c.message}) << c.typed;
        EXPECT_EQ(Doc(), doc) << c.typed;
        EXPECT_EQ(Form1->Label2->text(), total) << c.typed;
        // emptied, so that leaving it stores nothing
        c.field->setText(QString());
    }

    // A paste is the text typed whole: "1e5" is no 15, "-250" no 250.
    dialogs.messages.clear();
    Paste(Form1->Text8, QStringLiteral("1e5"));
    EXPECT_EQ(Form1->Text8->text(), QString());
    EXPECT_EQ(dialogs.messages, QStringList{NotNumberMsgText()});
    Paste(Form1->Text5, QStringLiteral("-250"));
    EXPECT_EQ(Form1->Text5->text(), QString());
    EXPECT_EQ(dialogs.messages.last(), NegativeNotAllowedMsgText());
    Paste(Form1->Text8, QStringLiteral("-12.5"));
    EXPECT_EQ(Form1->Text8->text(), QStringLiteral("-12") + DecimalSeparator() + QStringLiteral("5"));
    Form1->Text8->setText(QString());
    EXPECT_EQ(Doc(), doc);

    // Within the bound the percentage is stored and the total follows it.
    dialogs.messages.clear();
    SelectAllAndType(Form1->Text10, QStringLiteral("1000"));
    Form1->Button11->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_NE(Doc(), doc);
    EXPECT_EQ(Form1->Text10->text(), QStringLiteral("1000"));
    ComputeTotalRab();
    EXPECT_EQ(Form1->Label2->text(), FormatFloat(QStringLiteral("#,##0"), TotalRab * 11));
}

TEST_F(PercentProgram, ATotalBeyondADoubleStopsThePrintAndTheWorkbook) {
    // A lump sum at the typing bounds and a PPN stored beyond the bound (as
    // an earlier build let one be stored): the total with PPN is no figure.
    TBillEntryTexts t;
    t.Text2 = QStringLiteral("A");
    t.Text7 = QStringLiteral("Pekerjaan Persiapan");
    t.Combo1 = QStringLiteral("ls");
    t.Text6 = QStringLiteral("Paket pekerjaan");
    t.Combo2 = QStringLiteral("ls");
    t.Text5 = FloatToText(MaxQuantity);
    t.Text4 = FloatToText(MaxPrice);
    ASSERT_TRUE(SimpanRabItem(t, Form1).Stored);
    StorePercentRecord(dkPpn, 1e290);
    dialogs.messages.clear();
    Form1->Button1Click();
    EXPECT_EQ(dialogs.messages, QStringList{TotalTooLargeText()});
    EXPECT_EQ(Form1->Label2->text(), QStringLiteral("?????"));
    // The stored PPN is shown in plain digits and, left as it is, stored as it is.
    const QString ppnText = Form1->Text10->text();
    EXPECT_EQ(ppnText, QStringLiteral("1") + QString(290, u'0'));
    const QByteArray doc = Doc();
    Form1->Button11->click();
    EXPECT_EQ(Doc(), doc);

    const QStringList before = QDir::current().entryList(QDir::Files);
    const struct {
        QAction* command;
        const char* what;
    } outputs[] = {
        {Form1->mnRABE, "RAB workbook"},
        {Form1->mnLelangB, "tender forms print"},
        {Form1->mnTawarxl, "offer letter"},
    };
    for (const auto& o : outputs) {
        dialogs.messages.clear();
        dialogs.saveDefaults.clear();
        dialogs.printersAsked = 0;
        o.command->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages, QStringList{TotalTooLargeText()}) << o.what;
        EXPECT_TRUE(dialogs.saveDefaults.isEmpty()) << o.what;
        EXPECT_EQ(dialogs.printersAsked, 0) << o.what;
        CloseOtherWindows();
    }
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
    EXPECT_EQ(Doc(), doc);
}

}  // namespace
