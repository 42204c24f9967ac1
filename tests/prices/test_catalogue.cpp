// The catalogue rules over a real database file and real method-statement
// files: saving divisions and analyses, the questions of the deletions, and
// the deletions of Ya/Tidak actions 3 and 4 with their method statements.
#include "tests/prices/catalogue_fixture.h"

#include "estimate/confirm_actions.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "prices/catalogue.h"
#include "prices/method_files.h"

using namespace catfx;

namespace {

class Catalogue : public CatalogueTest {};

QByteArray FileBytes(const QString& path) { return ReadBytes(path); }

}  // namespace

// ---- Saving an analysis ---------------------------------------------------------------------------

TEST_F(Catalogue, AnalysisOfAnotherDivisionIsRefusedWithItsDivision) {
    const QByteArray before = folder->DbBytes();
    // ABC is already the header in record 5 under D1, so saving "abc" under D2 reaches that header
    // whatever the letter case. The save is refused with InUse and names D1, the division that
    // holds the code.
    const TAnalisisSaveResult r = SaveAnalisis({"D2", "abc", "Baru", "m3"});
    EXPECT_EQ(r.status, AnalisisSave::InUse);
    EXPECT_EQ(r.inUseDivisi, "D1");
    EXPECT_EQ(Messages(), QStringList{"Data sudah digunakan Kode Divisi: D1"});
    EXPECT_EQ(folder->DbBytes(), before);
    // A refused save must not even create the method-statement folder, let alone a file in it.
    EXPECT_FALSE(QDir(MetodeFolderName()).exists());
}

TEST_F(Catalogue, AnalysisInItsDivisionIsUpdatedKeepingTheOtherFields) {
    // Fields a header does not use hold values that the update must keep.
    QByteArray all = folder->DbBytes();
    // Record 5 is the ABC header. Offset 1 and the two doubles get values that a header does not
    // use, so the update has to read the old record and keep them instead of rebuilding it from
    // zeros.
    QByteArray rec = Rec(5);
    fx::text(rec, 1, "K9");
    fx::f64(rec, 280, 7.5);
    fx::f64(rec, 328, 3.25);
    // Each record is 344 bytes, so record 5 starts at byte 1720. The whole image is then written
    // back as one blob.
    all.replace(5 * 344, 344, rec);
    folder->Db({all});
    bool refreshed = false;
    // "d1" and "abc" match D1 and ABC regardless of case. The third argument is a callback run
    // with the result once the save is done.
    const TAnalisisSaveResult r = SaveAnalisis({"d1", "abc", "Baru", "m3"}, nullptr,
                                               [&](const TAnalisisSaveResult& s) {
                                                   refreshed = s.status == AnalisisSave::Updated;
                                                   // No message has been queued yet when the callback
                                                   // runs, so the list is refreshed before the success
                                                   // message appears.
                                                   EXPECT_TRUE(Messages().isEmpty());
                                               });
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(r.status, AnalisisSave::Updated);
    EXPECT_EQ(r.recNo, 5);
    EXPECT_EQ(Messages(), QStringList{"Data sudah diperbarui/diedit..."});
    const QByteArray out = Rec(5);
    // The kind byte keeps the analysis-header value 4.
    EXPECT_EQ(uint8_t(out[0]), 4);
    // The stored code and division take the letter case typed in this save, not the old stored
    // case.
    EXPECT_EQ(Text(out, atm::KodeAnalisis), "abc");
    EXPECT_EQ(Text(out, atm::KodeDivisi), "d1");
    EXPECT_EQ(Text(out, atm::Uraian), "Baru");
    EXPECT_EQ(Text(out, atm::Satuan), "m3");
    EXPECT_EQ(Text(out, atm::Kode), "K9");
    EXPECT_EQ(F64(out, atm::Harga), 7.5);
    EXPECT_EQ(F64(out, atm::Koefisien), 3.25);
    // The update happens in place: still 14 records, none appended.
    EXPECT_EQ(folder->DbCount(), 14);
    // the list was read again; an update makes no method statement
    EXPECT_EQ(AnalisisList[size_t(FindAnalisis("ABC"))].KodeAnalisis, "abc");
    // Updating an existing analysis never creates a method-statement file or folder.
    EXPECT_FALSE(QDir(MetodeFolderName()).exists());
}

TEST_F(Catalogue, TheHeaderOfTheOwnDivisionWinsOverAnEarlierOtherDivision) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    // The free record 11 becomes a QQ header of D2, which comes before a second QQ header of D1
    // appended as record 14.
    recs[11] = fx::analisis("QQ", "D2");
    recs.push_back(fx::analisis("QQ", "D1")); // 14
    folder->Db(recs);
    // Record 11 matches the code first, yet record 14 is updated, because a header in the save's
    // own division is preferred over an earlier one of another division.
    const TAnalisisSaveResult r = SaveAnalisis({"D1", "QQ", "Lain", "m"});
    EXPECT_EQ(r.status, AnalisisSave::Updated);
    EXPECT_EQ(r.recNo, 14);
    EXPECT_EQ(Messages(), QStringList{"Data sudah diperbarui/diedit..."});
    // "Analisis QQ" is the description fx::analisis gives, so record 11 was left untouched.
    EXPECT_EQ(Text(Rec(11), atm::Uraian), "Analisis QQ");
    EXPECT_EQ(Text(Rec(14), atm::Uraian), "Lain");
}

TEST_F(Catalogue, NewAnalysisGetsAFreeRecordAndItsTwoLineMethodFile) {
    bool refreshed = false;
    const TAnalisisSaveResult r = SaveAnalisis({"D2", "B.1", "Galian tanah \xC3\xA9", "m3"}, nullptr,
                                               [&](const TAnalisisSaveResult&) { refreshed = true; });
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(r.status, AnalisisSave::Added);
    // A new analysis takes the first free record, 11, rather than being appended.
    EXPECT_EQ(r.recNo, 11);
    EXPECT_EQ(Messages(), QStringList{"Data sudah ditambahkan"});
    // Apart from the kind byte and the four text fields, every byte of the new record must be
    // zero.
    QByteArray expected(344, '\0');
    expected[0] = 4;
    fx::text(expected, atm::Uraian, "Galian tanah \xC3\xA9");
    fx::text(expected, atm::Satuan, "m3");
    fx::text(expected, atm::KodeAnalisis, "B.1");
    fx::text(expected, atm::KodeDivisi, "D2");
    EXPECT_EQ(Rec(11), expected);
    // A successful add also makes the new analysis's division the selected one.
    EXPECT_EQ(SelKodeDivisi, "D2");
    // The file is named after the code as typed. It holds two CRLF-terminated lines, the code and
    // then the description, with the description's bytes kept as given.
    EXPECT_EQ(FileBytes("Kode_Analisis/B.1.txt"), QByteArray("B.1\r\nGalian tanah \xC3\xA9\r\n"));
    // The reread list finds the new code by a lowercase search.
    EXPECT_GE(FindAnalisis("b.1"), 0);
}

TEST_F(Catalogue, AnExistingMethodFileIsLeftAsItIsWhateverItsLetterCase) {
    // A method file whose name differs from "B.1" only in case already exists before the save.
    WriteText("Kode_Analisis/b.1.txt", "isi lama\r\n");
    EXPECT_EQ(SaveAnalisis({"D2", "B.1", "Galian", "m3"}).status, AnalisisSave::Added);
    EXPECT_EQ(FileBytes("Kode_Analisis/b.1.txt"), QByteArray("isi lama\r\n"));
    // No "B.1.txt" was created beside it, so the existing file counts as this code's method file.
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/b.1.txt", "bangrava.vdb"}));
}

TEST_F(Catalogue, RefusedSavesWriteNothing) {
    struct Case {
        TAnalisisEntry entry;
        QString message;
        AnalisisField focus;
    };
    // The first case leaves every field empty and gets the division message, so the division code
    // is checked first. Each later case fails exactly one check: a missing field, a reserved code
    // (plain or with the "sys#" prefix), or the unknown division D9.
    const Case cases[] = {
        {{"", "", "", ""}, MissingDivisiCodeMsgText(), AnalisisField::KodeDivisi},
        {{"D1", "", "x", "m"}, MissingAnalisisCodeMsgText(), AnalisisField::KodeAnalisis},
        {{"D1", "N1", "", "m"}, MissingUraianMsgText(), AnalisisField::Uraian},
        {{"D1", "N1", "x", ""}, MissingSatuanMsgText(), AnalisisField::Satuan},
        {{"D1", "ls", "x", "m"}, ReservedCodeMsgText(), AnalisisField::KodeAnalisis},
        {{"D1", "Taksir", "x", "m"}, ReservedCodeMsgText(), AnalisisField::KodeAnalisis},
        {{"D1", "sys#whatever", "x", "m"}, ReservedCodeMsgText(), AnalisisField::KodeAnalisis},
        {{"D9", "N1", "x", "m"}, NoSuchDivisiMsgText(), AnalisisField::KodeDivisi},
    };
    const QByteArray before = folder->DbBytes();
    for (const Case& c : cases) {
        Messages().clear();
        const TAnalisisSaveResult r = SaveAnalisis(c.entry);
        // The code is added to the failure output so a failing case can be told apart.
        EXPECT_EQ(r.status, AnalisisSave::Refused) << c.entry.KodeAnalisis.toStdString();
        EXPECT_EQ(r.focus, c.focus) << c.entry.KodeAnalisis.toStdString();
        EXPECT_EQ(Messages(), QStringList{c.message}) << c.entry.KodeAnalisis.toStdString();
    }
    // After all eight refusals the database is byte for byte unchanged and no method folder
    // exists.
    EXPECT_EQ(folder->DbBytes(), before);
    EXPECT_FALSE(QDir(MetodeFolderName()).exists());
}

// A code that cannot name a file inside the method-statement folder: the
// analysis is refused before anything is written and no file appears
// anywhere (a file the code would reach stays as it was).
TEST_F(Catalogue, ACodeThatCannotNameAFileTouchesNoFile) {
    // "../x" taken from inside the method folder would reach this file, so it must stay unchanged.
    WriteText("x.txt", "jangan diubah");
    const QByteArray before = folder->DbBytes();
    // Each code holds a parent step, a slash or backslash, a drive colon, a wildcard or a pipe.
    for (const QString code : {"../x", "..\\x", "a/b", "c:x", "a*b", "..", "a|b"}) {
        Messages().clear();
        const TAnalisisSaveResult r = SaveAnalisis({"D2", code, "Uraian", "m"});
        EXPECT_EQ(r.status, AnalisisSave::Refused) << code.toStdString();
        EXPECT_EQ(r.focus, AnalisisField::KodeAnalisis);
        // The message quotes the offending code itself.
        EXPECT_EQ(Messages(), QStringList{MetodeUnsafeCodeMsgText(code)});
    }
    EXPECT_TRUE(Messages().front().startsWith("Kode Analisis \""));
    EXPECT_EQ(folder->DbBytes(), before);
    // No method folder and no other file appeared.
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"bangrava.vdb", "x.txt"}));
    EXPECT_EQ(FileBytes("x.txt"), QByteArray("jangan diubah"));
}

// ---- Saving a division ------------------------------------------------------------------------------

TEST_F(Catalogue, DivisionSavedInOtherCaseIsUpdatedInPlace) {
    // "d1" finds D1 in record 0 regardless of case, and the stored code takes the typed case.
    const TDivisiSaveResult r = SaveDivisi("d1", "Tanah baru");
    EXPECT_TRUE(r.saved);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.recNo, 0);
    EXPECT_EQ(Messages(), QStringList{"Data Sudah diupdate"});
    EXPECT_EQ(Text(Rec(0), atm::KodeDivisi), "d1");
    EXPECT_EQ(Text(Rec(0), atm::Uraian), "Tanah baru");
    // DivisiList is reread after the save, so it shows the new case and description.
    EXPECT_EQ(DivisiList[0].KodeDivisi, "d1");
    EXPECT_EQ(DivisiList[0].Uraian, "Tanah baru");
    EXPECT_EQ(folder->DbCount(), 14);
}

TEST_F(Catalogue, NewDivisionGoesIntoTheFreeRecord) {
    // The new division D3 fills the free record 11.
    const TDivisiSaveResult r = SaveDivisi("D3", "Atap");
    EXPECT_TRUE(r.added);
    EXPECT_EQ(r.recNo, 11);
    EXPECT_EQ(Messages(), QStringList{"Data sudah ditambahkan"});
    QByteArray expected(344, '\0');
    // Division records carry kind 6 and hold only the code and the description.
    expected[0] = 6;
    fx::text(expected, atm::Uraian, "Atap");
    fx::text(expected, atm::KodeDivisi, "D3");
    EXPECT_EQ(Rec(11), expected);
    EXPECT_EQ(DivisiList.size(), 3u);
    Messages().clear();
    // An empty code or an empty description is refused before anything else. The result names the
    // field to focus, and both give the same empty-grid message.
    EXPECT_EQ(SaveDivisi("", "x").focus, DivisiField::Kode);
    EXPECT_EQ(SaveDivisi("D4", "").focus, DivisiField::Uraian);
    EXPECT_EQ(Messages(), (QStringList{EmptyGridMsgText(), EmptyGridMsgText()}));
}

// ---- The questions -------------------------------------------------------------------------------------

TEST_F(Catalogue, QuestionsKeepWhatTheyDeleteBy) {
    // The question shows the code as typed, while CurKodeAnalisis holds its lowercase form.
    TCatalogueAsk a = PrepareDeleteAnalisis("AbC");
    EXPECT_EQ(a.result, DeleteAskResult::Ask);
    EXPECT_EQ(a.question, "Kode Analisis AbC ini akan Dihapus?");
    EXPECT_EQ(CurKodeAnalisis, "abc");
    TCatalogueAsk d = PrepareDeleteDivisi("D1");
    EXPECT_EQ(d.result, DeleteAskResult::Ask);
    EXPECT_EQ(d.question, QString("Divisi D1 akan Dihapus?") + QChar(13) +
                              " Menghapus Kode ini secara otomatis akan menghapus semua kode analisis "
                              "yang berhubungan dengan kode divisi.");
    EXPECT_EQ(TempText, "d1");
    CurKodeAnalisis = "lain";
    TempText = "lain";
    // Changing the shared values after asking does not change the target: PendingCatalogueDelete
    // returns the codes captured when each question was prepared.
    EXPECT_EQ(PendingCatalogueDelete(ConfirmDeleteAnalisis), "abc");
    EXPECT_EQ(PendingCatalogueDelete(ConfirmDeleteDivisiKatalog), "d1");

    // An empty code only asks for focus and queues no message.
    EXPECT_EQ(PrepareDeleteAnalisis("").result, DeleteAskResult::FocusOnly);
    EXPECT_EQ(PrepareDeleteDivisi("").result, DeleteAskResult::FocusOnly);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(PrepareDeleteAnalisis("DIHIT").result, DeleteAskResult::Refused);
    // The protected division code is refused only when it matches exactly. Its lowercase form
    // still gets the question, so this comparison is case-sensitive.
    EXPECT_EQ(PrepareDeleteDivisi(ProtectedDivisiCode()).result, DeleteAskResult::Refused);
    EXPECT_EQ(PrepareDeleteDivisi(ProtectedDivisiCode().toLower()).result, DeleteAskResult::Ask);
    EXPECT_EQ(Messages(), (QStringList{ReservedCodeMsgText(), ProtectedDivisiMsgText()}));
}

// ---- Deleting a division (action 3) ----------------------------------------------------------------------

TEST_F(Catalogue, DeletingADivisionFreesItsHeadersLinesAndOnlyTheirFiles) {
    // ABC belongs to D1, XYZ to D2, and Lain to no analysis.
    WriteText("Kode_Analisis/ABC.txt", "ABC\r\n");
    WriteText("Kode_Analisis/XYZ.txt", "XYZ\r\n");
    WriteText("Kode_Analisis/Lain.txt", "lain\r\n");
    const QByteArray before = folder->DbBytes();
    // "d1" matches D1 regardless of case. The delete frees the ABC header, its three coefficient
    // lines and the division, and removes only ABC's file.
    const TCatalogueDeleteResult r = DeleteDivisiCascade("d1");
    EXPECT_EQ(r.analyses, 1);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.divisions, 1);
    EXPECT_EQ(r.metodeFiles, 1);
    const QByteArray after = folder->DbBytes();
    ASSERT_EQ(after.size(), before.size());
    for (int pos = 0; pos < 14; ++pos) {
        // Freed records: 0 (D1) and 5 to 8 (the ABC header and its three lines). Every other
        // record keeps its kind byte.
        const bool freed = pos == 0 || (pos >= 5 && pos <= 8);
        EXPECT_EQ(uint8_t(after[pos * 344]), freed ? 0 : uint8_t(before[pos * 344])) << pos;
        // only the kind byte changes
        EXPECT_EQ(after.mid(pos * 344 + 1, 343), before.mid(pos * 344 + 1, 343)) << pos;
    }
    // XYZ.txt belongs to D2 and Lain.txt to no analysis, so both stay.
    EXPECT_EQ(FilesInWorkingFolder(),
              (QStringList{"Kode_Analisis/Lain.txt", "Kode_Analisis/XYZ.txt", "bangrava.vdb"}));
    // After the reread only D2, XYZ and XYZ's labour line remain.
    EXPECT_EQ(DivisiList.size(), 1u);
    EXPECT_EQ(AnalisisList.size(), 1u);
    EXPECT_EQ(KoefTenagaList.size(), 1u);
}

TEST_F(Catalogue, AFileStillUsedByAnotherDivisionStays) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    // SAMA is in D1 as record 11, and "sama", differing only in case, is in D2 as record 14.
    recs[11] = fx::analisis("SAMA", "D1");
    recs.push_back(fx::analisis("sama", "D2"));
    folder->Db(recs);
    WriteText("Kode_Analisis/SAMA.txt", "SAMA\r\n");
    WriteText("Kode_Analisis/ABC.txt", "ABC\r\n");
    // ABC and SAMA are the two D1 headers deleted. SAMA.txt stays because "sama" in D2 still uses
    // the code regardless of case, while ABC.txt goes.
    const TCatalogueDeleteResult r = DeleteDivisiCascade("D1");
    EXPECT_EQ(r.analyses, 2);
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/SAMA.txt", "bangrava.vdb"}));
}

// ---- Deleting an analysis (action 4) ----------------------------------------------------------------------

TEST_F(Catalogue, DeletingAnAnalysisFreesItsLinesInEveryGroupAndItsFile) {
    WriteText("Kode_Analisis/abc.txt", "abc\r\n");  // made under another letter case
    WriteText("Kode_Analisis/XYZ.txt", "XYZ\r\n");
    // "abc" finds ABC. Its labour, material and equipment lines are freed, one in each group, and
    // the lowercase file goes too.
    const TCatalogueDeleteResult r = DeleteAnalisisCascade("abc");
    EXPECT_EQ(r.analyses, 1);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.metodeFiles, 1);
    for (int pos : {5, 6, 7, 8}) EXPECT_EQ(uint8_t(Rec(pos)[0]), 0) << pos;
    // The divisions, the XYZ header and XYZ's line keep their kinds.
    for (int pos : {0, 1, 9, 10}) EXPECT_NE(uint8_t(Rec(pos)[0]), 0) << pos;
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/XYZ.txt", "bangrava.vdb"}));
    // ABC held the only equipment and material lines, so those lists are now empty.
    EXPECT_TRUE(KoefAlatList.empty());
    EXPECT_TRUE(KoefMaterialList.empty());
}

TEST_F(Catalogue, DeletingACodeNoAnalysisHasDeletesNoFile) {
    WriteText("Kode_Analisis/nope.txt", "tetap\r\n");
    WriteText("x.txt", "tetap");
    const QByteArray before = folder->DbBytes();
    // "nope" has a file but no analysis, and "../x" names neither, so each call deletes nothing.
    for (const QString code : {"nope", "../x"}) {
        const TCatalogueDeleteResult r = DeleteAnalisisCascade(code);
        EXPECT_EQ(r.analyses + r.lines + r.metodeFiles, 0);
    }
    EXPECT_EQ(folder->DbBytes(), before);
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/nope.txt", "bangrava.vdb", "x.txt"}));
}

// An analysis stored under a code that cannot name a file (made by another
// program): deleting it frees its records and touches no file.
TEST_F(Catalogue, DeletingAnAnalysisWhoseCodeCannotNameAFile) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    // Record 11 becomes a D2 header whose code could not name a file in the method folder.
    recs[11] = fx::analisis("../x", "D2");
    folder->Db(recs);
    WriteText("x.txt", "tetap");
    // The header is freed, but no file is touched, and x.txt outside the folder stays.
    const TCatalogueDeleteResult r = DeleteAnalisisCascade("../x");
    EXPECT_EQ(r.analyses, 1);
    EXPECT_EQ(r.metodeFiles, 0);
    EXPECT_EQ(uint8_t(Rec(11)[0]), 0);
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"bangrava.vdb", "x.txt"}));
    // A division delete over D2 afterwards removes no file either.
    EXPECT_EQ(DeleteDivisiCascade("D2").metodeFiles, 0);
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"bangrava.vdb", "x.txt"}));
}

// ---- Copying an analysis ---------------------------------------------------------------------------------

TEST_F(Catalogue, CopyRefusesACodeUsedAnywhere) {
    const QByteArray before = folder->DbBytes();
    // The target code "xyz" matches XYZ of D2 regardless of case. It is refused although the
    // target division is D1, and the message names the code as stored.
    const TAnalisisCopyResult r = CopyAnalisis({"D1", "ABC", "m2", "D1", "xyz", "Salinan"});
    EXPECT_EQ(r.status, AnalisisCopy::InUse);
    EXPECT_EQ(r.usedBy, "XYZ");
    EXPECT_EQ(Messages(), QStringList{"Kode Analisis tujuan sudah digunakan pada XYZ, ganti kode analisis lainnya"});
    EXPECT_EQ(folder->DbBytes(), before);
}
