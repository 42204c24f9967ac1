// Stored texts with bytes of another program (Windows-1252 quotes, "é",
// "³") in entry fields: shown as the prints show them, given back as stored
// while the user leaves them, as typed once he changes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/records.h"
#include "platform/shown_text.h"
#include "ui/cell_edit.h"
#include "ui/stored_text_fields.h"

namespace {

QString Stored(const char* bytes) { return DecodeStoredText(QByteArray(bytes)); }

struct FieldCase {
    const char* name;
    const char* bytes;  // as the data file holds them
    const char* shown;  // UTF-8, as the prints show them
};

const FieldCase kCases[] = {
    {"Windows-1252 quotes", "\x93" "Beton K-225\x94", "\xE2\x80\x9C" "Beton K-225\xE2\x80\x9D"},
    {"a letter and a cube", "Caf\xE9 1 m\xB3 urug", "Caf\xC3\xA9 1 m\xC2\xB3 urug"},
    {"a dash and a bullet", "Galian \x96 \x95 tanah", "Galian \xE2\x80\x93 \xE2\x80\xA2 tanah"},
    {"UTF-8 as it is", "Pasangan bata \xE2\x80\x93 1 m\xC2\xB2", "Pasangan bata \xE2\x80\x93 1 m\xC2\xB2"},
};

}  // namespace

TEST(StoredTextFields, ShownAsPrintedAndGivenBackAsStored) {
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString stored = Stored(c.bytes);
        QLineEdit field;
        ShowStoredText(&field, stored);
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(field.text(), DisplayText(stored));
        EXPECT_EQ(EncodeStoredText(StoredText(&field)), QByteArray(c.bytes));

        QComboBox combo;
        combo.setEditable(true);
        ShowStoredText(&combo, stored);
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(EncodeStoredText(StoredText(&combo)), QByteArray(c.bytes));
    }
}

TEST(StoredTextFields, ATypedChangeIsGivenBackAsTyped) {
    QLineEdit field;
    ShowStoredText(&field, Stored("\x93" "Beton\x94"));
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClicks(&field, QStringLiteral(" K-300"));
    EXPECT_EQ(StoredText(&field), QStringLiteral("“Beton” K-300"));
    // Typed back to what it showed: the stored bytes again.
    for (int i = 0; i < 6; ++i) QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(EncodeStoredText(StoredText(&field)), QByteArray("\x93" "Beton\x94"));
    // Another stored text replaces the first.
    ShowStoredText(&field, QStringLiteral("Bekisting"));
    EXPECT_EQ(StoredText(&field), QStringLiteral("Bekisting"));
    field.setText(QStringLiteral("“Beton”"));
    EXPECT_EQ(StoredText(&field), QStringLiteral("“Beton”"));
}

TEST(StoredTextFields, MemoLinesLeftAsShownAreTheLinesRead) {
    const QStringList read = {Stored("A.1"), Stored("\x93Pembersihan\x94 lapangan"), Stored("Caf\xE9")};
    const QStringList shown = ShownLines(read);
    EXPECT_EQ(shown, QStringList({QStringLiteral("A.1"), QStringLiteral("“Pembersihan” lapangan"),
                                  QStringLiteral("Café")}));
    // A line added, one edited, one moved: those left as shown are as read.
    const QStringList memo = {shown[0], QStringLiteral("Baris baru"), shown[2], QStringLiteral("“Pembersihan”")};
    const QStringList back = StoredLines(memo, read);
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back[0], read[0]);
    EXPECT_EQ(back[1], QStringLiteral("Baris baru"));
    EXPECT_EQ(EncodeStoredText(back[2]), QByteArray("Caf\xE9"));
    EXPECT_EQ(back[3], QStringLiteral("“Pembersihan”"));
}

// A table cell's editor shows a stored text as the table does; left as
// shown, the edit is no edit; changed, it is checked with what it shows.
TEST(StoredTextFields, ACellEditorShowsTheCellAsTheTableDoes) {
    QTableWidget grid(1, 2);
    grid.setItem(0, 1, new QTableWidgetItem(Stored("\x93" "Galian\x94 1 m\xB3")));
    int checked = 0;
    QString typed;
    auto* edits = new DeferredCellEdits(
        &grid, [](int, int col) { return col == 1; },
        [&](int, int, const QString&, const QString& newText) {
            ++checked;
            typed = newText;
        });
    grid.show();
    QApplication::setActiveWindow(&grid);
    auto open = [&] {
        grid.setCurrentCell(0, 1);
        grid.editItem(grid.item(0, 1));
        QCoreApplication::processEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };
    QLineEdit* editor = open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("“Galian” 1 m³"));
    edits->FinishPending();
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(EncodeStoredText(grid.item(0, 1)->text()), QByteArray("\x93" "Galian\x94 1 m\xB3"));

    editor = open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" lagi"));
    edits->FinishPending();
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(typed, QStringLiteral("“Galian” 1 m³ lagi"));
}
