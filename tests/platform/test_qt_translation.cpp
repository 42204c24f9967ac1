// Qt's own dialogs speak Indonesian once the application has started: the
// translation the program carries is installed by the application object
// (the test main starts the same BangravaApplication).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include "platform/application.h"

namespace {

// Looks the source text up through the installed translators and gives back the source unchanged
// when none has it, so an English result means no translation was found.
QString Tr(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

// The visible captions of a dialog: labels, buttons, group and tab titles,
// with the mnemonic marks dropped.
QSet<QString> Captions(QWidget* dialog) {
    QSet<QString> out;
    auto add = [&out](QString s) {
        // Mnemonic marks are dropped so that a button shown as "&Nama berkas:" compares equal to
        // the plain "Nama berkas:" used by the tests.
        s.remove(QLatin1Char('&'));
        // Empty captions, such as icon-only buttons, are skipped so they never count as a match.
        if (!s.isEmpty()) out.insert(s);
    };
    // findChildren searches recursively by default, so widgets nested inside group boxes and tab
    // pages are included.
    for (QLabel* l : dialog->findChildren<QLabel*>()) add(l->text());
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) add(b->text());
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) add(g->title());
    for (QTabWidget* t : dialog->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
    // Combo items count too, for example file-type filters and printer names, so an English entry
    // left in a list is also caught.
    for (QComboBox* c : dialog->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
    return out;
}

}  // namespace

TEST(QtTranslation, InstalledAtStartUp) { EXPECT_TRUE(InstallQtTranslation()); }

TEST(QtTranslation, TheDialogsTextsAreIndonesian) {
    struct Case {
        const char* context;
        const char* source;
        const char* indonesian;
    };
    const Case cases[] = {
        {"QFileDialog", "Look in:", "Cari di:"},
        {"QFileDialog", "File &name:", "&Nama berkas:"},
        {"QFileDialog", "Files of type:", "Jenis berkas:"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 sudah ada.\nApakah ingin menggantinya?"},
        {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
        {"QPrintDialog", "Print to File (PDF)", "Cetak ke Berkas (PDF)"},
        {"QPrintDialog", "&Print", "&Cetak"},
        {"QPrintSettingsOutput", "Copies:", "Jumlah salinan:"},
        {"QPageSetupWidget", "Page size:", "Ukuran kertas:"},
        {"QPrintPropertiesDialog", "Printer Properties", "Properti Printer"},
        {"QPlatformTheme", "Cancel", "Batal"},
        {"QPlatformTheme", "&Yes", "&Ya"},
        {"QMessageBox", "Show Details...", "Tampilkan Rincian..."},
        {"QLineEdit", "&Paste", "&Tempel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tr(c.context, c.source), QString::fromUtf8(c.indonesian)) << c.context << " " << c.source;
}

TEST(QtTranslation, TheFileDialogSpeaksIndonesian) {
    QFileDialog dialog(nullptr, QStringLiteral("Simpan"), QString(), QStringLiteral("Excel (*.xls)"));
    // Turning off the native dialog makes Qt build its own widget dialog, whose child widgets
    // Captions can walk.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Save mode makes the accept button read "Save", so "Simpan" in the expected list must come
    // from that button, because Captions never reads the window title.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    // Lets the events queued by show() run before the captions are read.
    QCoreApplication::processEvents();
    const QSet<QString> captions = Captions(&dialog);
    for (const char* expected : {"Cari di:", "Nama berkas:", "Jenis berkas:", "Simpan", "Batal"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(expected))) << expected;
    for (const char* english : {"Look in:", "File name:", "Files of type:", "Save", "Cancel"})
        EXPECT_FALSE(captions.contains(QString::fromUtf8(english))) << english;
    dialog.hide();
}

TEST(QtTranslation, ThePrintDialogSpeaksIndonesian) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    // Turning on print-to-file should make the "Print to File (PDF)" choice appear among the
    // captions.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.show();
    QCoreApplication::processEvents();
    const QSet<QString> captions = Captions(&dialog);
    // "Printer" is expected here but is absent from the English list, because it reads the same in
    // both languages.
    for (const char* expected : {"Cetak", "Batal", "Printer", "Nama:", "Cetak ke Berkas (PDF)", "Rentang cetak",
                                 "Jumlah salinan:", "Pilihan >>"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(expected))) << expected;
    for (const char* english : {"Print", "Cancel", "Name:", "Print to File (PDF)", "Print range", "Copies:"})
        EXPECT_FALSE(captions.contains(QString::fromUtf8(english))) << english;
    dialog.hide();
}

TEST(QtTranslation, TheMessageBoxButtonSpeaksIndonesian) {
    // Standard buttons get their text when they are set, so this box is checked without being
    // shown.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Batal"));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Simpan"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Tutup"));
}
