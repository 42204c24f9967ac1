// Start-up and shut-down of the program: the main window's creation and
// show handlers with real files in a temporary working folder.
#include "tests/estimate/main_window_support.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QFileInfo>
#include <QTableWidget>
#include <QTest>

using namespace form1test;

namespace {

// Creates the windows, puts the given start-up hooks in (after creation, so
// that they replace whatever the windows installed) and shows the main window.
void StartWithWindows(std::function<void()> history = [] {}, std::function<void()> findDb = {}) {
    CreateWindows();
    StartupHooks().ShowHistoryWindow = std::move(history);
    if (findDb) StartupHooks().ShowFindDatabaseWindow = std::move(findDb);
    Form1->mnRevisi->setVisible(false);
    Form1->show();
}

}  // namespace

TEST(Startup, CreationComposesTheTitleAndTouchesNoFile) {
    WorkFolder w;
    DocFileName = QStringLiteral("something.kprj");
    CreateWindows();
    EXPECT_FALSE(AppTitle.isEmpty());
    EXPECT_TRUE(DocFileName.isEmpty());
    EXPECT_TRUE(OpenDocName.isEmpty());
    EXPECT_TRUE(QDir(w.path(".")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(DocFile.IsOpen());
    EXPECT_FALSE(DbFile.IsOpen());
}

TEST(Startup, WithoutDatabaseOnlyTheMessageAndTheEnd) {
    WorkFolder w;
    CreateWindows();
    // the start-up's own answer while no find-database window is installed
    ResetStartupHooks();
    StartupHooks().Terminate = [&] { ++w.terminated; };
    Form1->show();
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_EQ(w.dialogs.messages[0], MissingDatabaseMsgText());
    EXPECT_TRUE(w.dialogs.messages[0].contains(DefaultDbFileName));
    EXPECT_EQ(w.terminated, 1);
    EXPECT_FALSE(Form1->isEnabled());
    // nothing else is opened, created or read
    EXPECT_FALSE(QFileInfo::exists(w.path(DefaultSettingsFileName)));
    EXPECT_FALSE(QFileInfo::exists(w.path(DefaultDocFileName)));
    EXPECT_EQ(Form1->StringGrid1->rowCount(), 0);
    EXPECT_NE(Form1->windowTitle(), AppTitle);
}

TEST(Startup, FindDatabaseHookReplacesTheMessage) {
    WorkFolder w;
    int shown = 0;
    StartWithWindows([] {}, [&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    EXPECT_EQ(w.terminated, 0);
    EXPECT_FALSE(Form1->isEnabled());
}

TEST(Startup, DatabaseWithoutSettingsOrDocumentCreatesBothEmpty) {
    WorkFolder w;
    WriteFile(DefaultDbFileName, SampleDatabase());
    int history = 0;
    StartWithWindows([&] { ++history; });

    EXPECT_TRUE(w.dialogs.messages.isEmpty()) << w.dialogs.messages.join("|").toStdString();
    EXPECT_EQ(w.terminated, 0);
    EXPECT_EQ(history, 1);
    // both created with a length of zero bytes
    ASSERT_TRUE(QFileInfo::exists(w.path(DefaultSettingsFileName)));
    EXPECT_EQ(QFileInfo(w.path(DefaultSettingsFileName)).size(), 0);
    ASSERT_TRUE(QFileInfo::exists(w.path(DefaultDocFileName)));
    EXPECT_EQ(QFileInfo(w.path(DefaultDocFileName)).size(), 0);
    EXPECT_EQ(DocFileName, DefaultDocFileName);
    EXPECT_TRUE(DocFile.IsOpen());
    EXPECT_TRUE(OpenDocName.isEmpty());
    EXPECT_EQ(DateFormatText, QStringLiteral("dd-mm-yyyy"));
    // the bill tables are empty; the caption is the title alone
    EXPECT_EQ(Form1->StringGrid3->rowCount(), 0);
    EXPECT_EQ(Form1->StringGrid4->rowCount(), 0);
    EXPECT_EQ(Form1->windowTitle(), AppTitle);
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_TRUE(Form1->windowState() & Qt::WindowMaximized);
    // the catalogue is loaded and shown: divisions sorted by code (byte order)
    ASSERT_EQ(Form1->StringGrid1->rowCount(), 3);
    EXPECT_EQ(Form1->StringGrid1->item(0, 1)->text(), QStringLiteral("A"));
    EXPECT_EQ(Form1->StringGrid1->item(1, 1)->text(), QStringLiteral("B"));
    EXPECT_EQ(Form1->StringGrid1->item(2, 1)->text(), QStringLiteral("a"));
    EXPECT_EQ(Form1->StringGrid1->item(0, 2)->text(), QStringLiteral("Pekerjaan Persiapan"));
    // analysis codes after the three special codes; units in unit order
    ASSERT_EQ(Form1->Combo1->count(), 6);
    QStringList codes;
    for (int i = 0; i < Form1->Combo1->count(); ++i) codes << Form1->Combo1->itemText(i);
    EXPECT_EQ(codes, (QStringList{"dihit", "Taksir", "ls", "A.1", "B.1", "X.9"}));
    QStringList units;
    for (int i = 0; i < Form1->Combo2->count(); ++i) units << Form1->Combo2->itemText(i);
    EXPECT_EQ(units, (QStringList{"OH", "m2", "m3"}));
    // the show handler runs once
    Form1->hide();
    Form1->show();
    EXPECT_EQ(history, 1);
}

TEST(Startup, ExistingSettingsAndDocumentAreKeptAndNotRead) {
    WorkFolder w;
    WriteFile(DefaultDbFileName, SampleDatabase());
    THis h;
    h.Kind = hkRiwayat;
    h.Teks = QStringLiteral("lain.kprj");
    WriteFile(DefaultSettingsFileName, {EncodeHis(h)});
    WriteFile(DefaultDocFileName, {Divisi(1, "A", "Pekerjaan Persiapan"),
                                   Item(1, "A", "A.1", "Pembersihan", "m2", 10, 1),
                                   Item(2, "A", "ls", "Mobilisasi", "ls", 1, 250000),
                                   Percent(dkNaikTurun, 10)});
    const QByteArray before = ReadFile(DefaultDocFileName);
    const QByteArray settings = ReadFile(DefaultSettingsFileName);
    StartWithWindows();
    EXPECT_EQ(ReadFile(DefaultDocFileName), before);
    EXPECT_EQ(ReadFile(DefaultSettingsFileName), settings);
    // the tables stay empty until a refresh
    EXPECT_EQ(Form1->StringGrid3->rowCount(), 0);
    EXPECT_EQ(Form1->StringGrid4->rowCount(), 0);
    EXPECT_TRUE(RabItems.empty());
    EXPECT_EQ(Form1->windowTitle(), AppTitle);

    // "Segarkan RAB" shows every item, re-priced from its analysis
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    ASSERT_EQ(Form1->StringGrid4->rowCount(), 2);
    ASSERT_EQ(Form1->StringGrid3->rowCount(), 1);
    EXPECT_DOUBLE_EQ(HargaFaktor, 1.1);
    ASSERT_EQ(RabItems.size(), 2u);
    EXPECT_NEAR(RabItems[0].HargaSatuan, 13000 * 1.1, 1e-6);
    EXPECT_DOUBLE_EQ(RabItems[1].HargaSatuan, 250000); // "ls" keeps its price
    EXPECT_EQ(Form1->StringGrid4->item(0, 6)->text(), QStringLiteral("14,300"));
    EXPECT_EQ(Form1->StringGrid4->item(0, 7)->text(), QStringLiteral("143,000"));
    EXPECT_EQ(Form1->StringGrid4->item(1, 6)->text(), QStringLiteral("250,000"));
    EXPECT_EQ(Form1->Text8->text(), QStringLiteral("10"));
    EXPECT_EQ(Form1->Text10->text(), QStringLiteral("0"));
    EXPECT_EQ(Form1->Label2->text(), QStringLiteral("393,000"));
    EXPECT_EQ(ReadFile(DefaultDocFileName), before);
}

TEST(Startup, KeluarAndClosingEndTheProgramWithoutAQuestion) {
    WorkFolder w;
    WriteFile(DefaultDbFileName, SampleDatabase());
    StartWithWindows();
    Form1->MnKeluar1->trigger();
    EXPECT_EQ(w.terminated, 1);
    Form1->close();
    EXPECT_EQ(w.terminated, 2);
    EXPECT_TRUE(w.dialogs.messages.isEmpty());
    EXPECT_TRUE(Form1->MnKeluar1->isVisible());
}

TEST(Startup, UpdateMainCaptionComposesWithoutTouchingTheWindow) {
    WorkFolder w;
    CreateWindows();
    const QString before = Form1->windowTitle();
    DocFileName = QStringLiteral("proyek.kprj");
    UpdateMainCaption();
    EXPECT_EQ(MainCaption, AppTitle + QStringLiteral(" (proyek.kprj)"));
    EXPECT_EQ(Form1->windowTitle(), before);
}

TEST(Startup, ADatabaseThatCannotBeOpenedReachesTheErrorMessage) {
    WorkFolder w;
    // a folder under the database's name exists but cannot be opened as a file
    ASSERT_TRUE(QDir(w.path(".")).mkdir(DefaultDbFileName));
    StartWithWindows();
    // the show handler stops at the failing step: nothing after it runs
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_NE(w.dialogs.messages[0], MissingDatabaseMsgText());
    EXPECT_EQ(w.terminated, 0);
    EXPECT_FALSE(QFileInfo::exists(w.path(DefaultSettingsFileName)));
    EXPECT_FALSE(QFileInfo::exists(w.path(DefaultDocFileName)));
}
