// The units window and its logic: exact duplicate check, the first free
// record reused, the table in unit order after every change.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "estimate/main_window.h"
#include "core/globals.h"
#include "prices/units_window.h"
#include "prices/units.h"
#include "tests/estimate/documents_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// The units in SatuanList order. The tests expect an ascending order that is case sensitive, so
// "KG" comes before "kg".
QStringList Units() {
    QStringList out;
    for (const TATM& s : SatuanList) out << s.Satuan;
    return out;
}

// Every cell of the column is expected to have an item.
QStringList GridColumn(const QTableWidget* g, int column) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, column)->text();
    return out;
}

// Records are 344 bytes each in the raw database.
QByteArray Record(const QByteArray& db, int pos) { return db.mid(pos * 344, 344); }

// Record 1 is freed by zeroing its kind byte, and fx::atm(0) at record 3 also has kind 0. So "kg"
// fills record 1, "KG" fills record 3, and only "m2" is appended.
TEST(Units, AddReusesTheFirstFreeRecordAndChecksExactText) {
    docfx::WorkFolder w;
    const QByteArray price = fx::priceItem(2, "L.01", 1000.0);
    QByteArray freed = fx::satuan("old");
    freed[0] = 0;
    w.Start(fx::satuan("m3") + freed + price + fx::atm(0));
    ASSERT_EQ(Units(), QStringList{"m3"});

    EXPECT_TRUE(AddSatuan("kg"));
    QByteArray db = w.read(DefaultDbFileName);
    ASSERT_EQ(db.size(), 4 * 344);
    EXPECT_EQ(Record(db, 1), fx::satuan("kg")); // every other field zero
    EXPECT_EQ(Units(), (QStringList{"kg", "m3"}));

    EXPECT_FALSE(AddSatuan("kg"));
    EXPECT_TRUE(AddSatuan("KG")); // letter case counts
    db = w.read(DefaultDbFileName);
    EXPECT_EQ(Record(db, 3), fx::satuan("KG"));
    EXPECT_TRUE(AddSatuan("m2"));
    db = w.read(DefaultDbFileName);
    ASSERT_EQ(db.size(), 5 * 344); // no free record left: appended
    EXPECT_EQ(Record(db, 4), fx::satuan("m2"));
    EXPECT_EQ(Record(db, 2), price);
    EXPECT_EQ(Units(), (QStringList{"KG", "kg", "m2", "m3"}));

    // A text longer than a unit holds is compared as it would be stored.
    EXPECT_TRUE(AddSatuan("meter persegi"));
    EXPECT_FALSE(AddSatuan("meter pe"));
    EXPECT_TRUE(SatuanExists("meter x"));
    EXPECT_FALSE(SatuanExists("meter"));
}

// Matching is case sensitive, and only the first "kg" (record 1) is freed. The remaining one is
// record 2, which SatuanList reports as its RecNo.
TEST(Units, DeleteFreesTheFirstMatch) {
    docfx::WorkFolder w;
    w.Start(fx::satuan("m3") + fx::satuan("kg") + fx::satuan("kg"));
    EXPECT_FALSE(DeleteSatuan("KG"));
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_TRUE(DeleteSatuan("kg"));
    EXPECT_EQ(ResultFlag, 1);
    const QByteArray db = w.read(DefaultDbFileName);
    EXPECT_EQ(db[344], 0);
    EXPECT_EQ(db.mid(345, 343), fx::satuan("kg").mid(1)); // only the kind byte changes
    EXPECT_EQ(Record(db, 2), fx::satuan("kg"));
    EXPECT_EQ(Units(), (QStringList{"kg", "m3"}));
    EXPECT_EQ(SatuanList[0].RecNo, 2);
}

// The units are stored as m3, bh, Ls. The main window fills its combos first and then owns the
// units window.
class UnitsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w.Start(fx::satuan("m3") + fx::satuan("bh") + fx::satuan("Ls"));
        main = std::make_unique<TForm1>();
        main->FillSatuanCombos();
        f = std::make_unique<TForm29>(main.get());
        f->show();
    }
    void TearDown() override {
        f.reset();
        main.reset();
    }
    QStringList MainUnits() const {
        QStringList out;
        for (int i = 0; i < main->Combo2->count(); ++i) out << main->Combo2->itemText(i);
        return out;
    }
    docfx::WorkFolder w;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm29> f;
};

// Column 1 numbers the rows, column 2 holds the sorted units, and the hidden column 3 holds their
// record positions.
TEST_F(UnitsWindow, ListsTheUnitsInOrder) {
    EXPECT_EQ(GridColumn(f->StringGrid1, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(GridColumn(f->StringGrid1, 2), (QStringList{"Ls", "bh", "m3"}));
    EXPECT_EQ(GridColumn(f->StringGrid1, 3), (QStringList{"2", "1", "0"}));
    EXPECT_TRUE(f->StringGrid1->isColumnHidden(3));
    f->StringGrid1->setCurrentCell(1, 2);
    f->StringGrid1Click();
    EXPECT_EQ(f->Text3->text(), QStringLiteral("bh"));
    EXPECT_EQ(f->Text3->maxLength(), 6);
}

// After an add, the table is back in ascending order whatever header sort was active. It is
// renumbered, and the main window's combo follows.
TEST_F(UnitsWindow, AddAndDeleteKeepTheTableSorted) {
    ScriptedDialogs d;
    // A click on a title sorts the table by that column, descending at the
    // second click.
    f->StringGrid1->horizontalHeader()->sectionClicked(2);
    f->StringGrid1->horizontalHeader()->sectionClicked(2);
    ASSERT_EQ(GridColumn(f->StringGrid1, 2), (QStringList{"m3", "bh", "Ls"}));

    f->Text3->setText("kg");
    f->Button1->click();
    EXPECT_EQ(d.messages, QStringList{SatuanAddedMsgText()});
    EXPECT_EQ(GridColumn(f->StringGrid1, 2), (QStringList{"Ls", "bh", "kg", "m3"}));
    EXPECT_EQ(GridColumn(f->StringGrid1, 1), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(MainUnits(), (QStringList{"Ls", "bh", "kg", "m3"}));
    EXPECT_EQ(f->Text3->text(), QStringLiteral("kg"));

    // A duplicate is refused with a message, and the file stays at four records.
    f->Button1->click();
    EXPECT_EQ(d.messages.last(), SatuanExistsMsgText());
    EXPECT_EQ(w.read(DefaultDbFileName).size(), 4 * 344);

    f->StringGrid1->horizontalHeader()->sectionClicked(2);
    f->StringGrid1->horizontalHeader()->sectionClicked(2);
    // A successful delete shows no message and zeroes the kind byte of record 1, where "bh" was.
    f->Text3->setText("bh");
    d.messages.clear();
    f->Button2->click();
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(GridColumn(f->StringGrid1, 2), (QStringList{"Ls", "kg", "m3"}));
    EXPECT_EQ(MainUnits(), (QStringList{"Ls", "kg", "m3"}));
    EXPECT_EQ(w.read(DefaultDbFileName)[344], 0);

    f->Button2->click();
    EXPECT_EQ(d.messages, QStringList{NothingDeletedMsgText()});

    // The freed record takes the next unit.
    f->Text3->setText("m'");
    f->Button1->click();
    EXPECT_EQ(Record(w.read(DefaultDbFileName), 1), fx::satuan("m'"));
}

// With an empty database, a delete reports that nothing was deleted, and an empty unit is written
// as a whole record.
TEST(UnitsEmptyList, DeleteOnAnEmptyListSaysNothingWasDeleted) {
    docfx::WorkFolder w;
    w.Start(QByteArray());
    TForm29 f(nullptr);
    f.show();
    ScriptedDialogs d;
    f.Text3->setText("m");
    f.Button2Click();
    EXPECT_EQ(d.messages, QStringList{NothingDeletedMsgText()});
    EXPECT_EQ(f.StringGrid1->rowCount(), 0);
    // An empty unit is stored like any other.
    f.Text3->clear();
    f.Button1Click();
    EXPECT_EQ(w.read(DefaultDbFileName), fx::satuan(""));
}

} // namespace
