/*
 * Implements the catalogue rules over the shared record database: saving divisions and analysis
 * headers, asking for and then performing the cascading deletions, and copying an analysis with
 * its coefficient lines. The functions work through globals: DbRec or the DbWrite fields hold the
 * record being written, DivisiList, AnalisisList and the three coefficient lists hold what was
 * last read, and TempText, CurKodeAnalisis and SelKodeDivisi are set as side effects for the
 * windows. A delete is asked first, which stores its key by action number, and is performed later
 * with that key. Saves that add a record, deletions and the copy end with ReloadDatabase so the
 * lists match the file again.
 */
#include "prices/catalogue.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/pricing.h"
#include "platform/dialogs.h"
#include "platform/shown_text.h"
#include "prices/method_files.h"

#include <QStringList>
#include <map>

namespace {

using namespace RecordLayout;

// The comparison keys of the typed codes: cut as they would be stored,
// letters A-Z lower-cased.
QString DivisiKey(const QString& code) { return LowerAZ(CutToCapacity(code, Atm::KodeDivisiCap)); }
// Cutting before lower-casing lets a code typed longer than the field compare equal to its stored,
// cut form.
QString AnalisisKey(const QString& code) { return LowerAZ(CutToCapacity(code, Atm::KodeAnalisisCap)); }

// The lower-cased codes the pending actions 3 and 4 delete by.
std::map<int, QString>& Pending() {
    // One key per action number; a second ask for the same action replaces the first, and nothing
    // in this file erases an entry.
    static std::map<int, QString> pending;
    return pending;
}

// The action numbers under which the Ya/Tidak window performs a division deletion (3) and an
// analysis deletion (4).
constexpr int kActionDivisi = 3;
constexpr int kActionAnalisis = 4;

// The stored record at `pos`, with every field as the file holds it.
void ReadStored(int32_t pos) { DbRec = DecodeAtm(DbFile.ReadRecord(pos)); }

// DeleteDbRec takes no argument, so the position is passed through the global RecIndex.
void Free(int32_t pos) {
    RecIndex = pos;
    DeleteDbRec();
}

// Frees every coefficient line of the three groups for which `match` holds;
// returns how many.
template <typename Match>
int FreeLines(Match match) {
    int n = 0;
    // Walks equipment, labour and material lines as last read; the count covers every freed line
    // of all three.
    for (const std::vector<TATM>* list : {&KoefAlatList, &KoefTenagaList, &KoefMaterialList}) {
        for (const TATM& l : *list) {
            if (!match(l)) continue;
            Free(l.RecNo);
            ++n;
        }
    }
    return n;
}

// Whether two analysis codes name the same method-statement file.
bool SameMetodeCode(const QString& a, const QString& b) {
    // Two codes share a file when they match with A-Z lower-cased, or when their file codes match
    // ignoring case, e.g. a code holding a tab and the same code with "_".
    return LowerAZ(a) == LowerAZ(b) ||
           MetodeFileCode(a).compare(MetodeFileCode(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Entries with the same lower-cased code, in any division, are skipped, so only a different code
// can block; the first such stored code is returned, else an empty text.
QString MetodeFileSharedWith(const QString& code) {
    const QString key = LowerAZ(code);
    for (const TATM& a : AnalisisList)
        if (LowerAZ(a.KodeAnalisis) != key && SameMetodeCode(a.KodeAnalisis, code)) return a.KodeAnalisis;
    return {};
}

QString MetodeFileSharedMsgText(const QString& code, const QString& other) {
    return QStringLiteral("Kode Analisis \"") + EscapedControlText(code) +
           QStringLiteral("\" memakai file metode pelaksanaan yang sama dengan Kode Analisis \"") +
           EscapedControlText(other) + QStringLiteral("\" (") + MetodeNewFilePath(code) +
           QStringLiteral("). Ganti salah satu kode analisis itu.");
}

// ---- Texts ---------------------------------------------------------------------------------

QString CatalogueCaption() { return QStringLiteral("Divisi dan Kode Analisis (AHSP)"); }
QString AnalisisPriceFormat() { return QStringLiteral("###,##0.#0"); }
QString DivisiUpdatedText() { return QStringLiteral("Data Sudah diupdate"); }
QString DivisiAddedText() { return QStringLiteral("Data sudah ditambahkan"); }
QString AnalisisUpdatedText() { return QStringLiteral("Data sudah diperbarui/diedit..."); }
QString AnalisisAddedText() { return QStringLiteral("Data sudah ditambahkan"); }
QString AnalisisInUseMsgText(const QString& kodeDivisi) {
    return QStringLiteral("Data sudah digunakan Kode Divisi: ") + kodeDivisi;
}
QString MissingDivisiCodeMsgText() { return QStringLiteral("Kode Divisi masih kosong"); }
QString MissingAnalisisCodeMsgText() { return QStringLiteral("Kode Analisis masih kosong"); }
QString MissingUraianMsgText() { return QStringLiteral("Uraian Analisis masih kosong"); }
QString MissingSatuanMsgText() { return QStringLiteral("Satuan Analisis masih kosong"); }
QString ReservedCodeMsgText() {
    return QStringLiteral("Kode Analisis ini dipakai oleh program (LS, Taksir, Dihit atau berawalan ") +
           ReservedAnalisisPrefix() + QStringLiteral("), gunakan kode lainnya");
}
QString NoSuchDivisiMsgText() {
    return QStringLiteral("Kode Divisi belum ada, simpan dahulu Kode Divisi tersebut");
}
QString ProtectedDivisiMsgText() { return QStringLiteral("Kode Divisi ini tidak boleh dihapus"); }
QString IncompleteEntryMsgText() {
    return QStringLiteral("Kode Divisi, Kode Analisis dan Satuan harus diisi");
}
QString NotInCatalogueMsgText() {
    return QStringLiteral("Kode Analisis dan Kode Pekerjaan tidak ada atau tidak bersesuaian...");
}
QString MetodeNeedsSaveMsgText() {
    return QStringLiteral("File/Arsip tidak ada, Simpan dulu baru membuat metode pelaksanaan");
}
QString AnalisisDeleteQuestion(const QString& kodeAnalisis) {
    return QStringLiteral("Kode Analisis ") + kodeAnalisis + QStringLiteral(" ini akan Dihapus?");
}
QString DivisiDeleteQuestion(const QString& kodeDivisi) {
    return QStringLiteral("Divisi ") + kodeDivisi + QStringLiteral(" akan Dihapus?") + QChar(13) +
           QStringLiteral(" Menghapus Kode ini secara otomatis akan menghapus semua kode analisis "
                          "yang berhubungan dengan kode divisi.");
}

// ---- Reserved codes --------------------------------------------------------------------------

QString ReservedAnalisisPrefix() { return QStringLiteral("SYS#"); }
QStringList ReservedAnalisisCodes() {
    return {QStringLiteral("LS"), QStringLiteral("TAKSIR"), QStringLiteral("DIHIT")};
}
bool IsReservedAnalisisCode(const QString& kodeAnalisis) {
    const QString c = kodeAnalisis.toUpper();
    // Upper-casing first makes "sys#12" and "lS" reserved, since "SYS#12" starts with the prefix
    // and "LS" is in the list.
    return c.left(4) == ReservedAnalisisPrefix() || ReservedAnalisisCodes().contains(c);
}
QString ProtectedDivisiCode() { return QStringLiteral("SYS#"); }
// Compared exactly, so only the stored letter case is protected.
bool IsProtectedDivisiCode(const QString& kodeDivisi) { return kodeDivisi == ProtectedDivisiCode(); }

// ---- Look-ups ----------------------------------------------------------------------------------

int FindDivisi(const QString& kodeDivisi) {
    // Only the typed side is cut to capacity; stored codes are already within it.
    const QString key = DivisiKey(kodeDivisi);
    for (size_t i = 0; i < DivisiList.size(); ++i)
        if (LowerAZ(DivisiList[i].KodeDivisi) == key) return int(i);
    return -1;
}

int FindLastDivisi(const QString& kodeDivisi) {
    const QString key = DivisiKey(kodeDivisi);
    // The post-decrement test stops at 0 without wrapping the unsigned index, and an empty list
    // returns -1 at once.
    for (size_t i = DivisiList.size(); i-- > 0;)
        if (LowerAZ(DivisiList[i].KodeDivisi) == key) return int(i);
    return -1;
}

int FindAnalisisInDivisi(const QString& kodeAnalisis, const QString& kodeDivisi) {
    const QString a = AnalisisKey(kodeAnalisis), d = DivisiKey(kodeDivisi);
    for (size_t i = 0; i < AnalisisList.size(); ++i)
        if (LowerAZ(AnalisisList[i].KodeAnalisis) == a && LowerAZ(AnalisisList[i].KodeDivisi) == d)
            return int(i);
    return -1;
}

int FindAnalisis(const QString& kodeAnalisis) {
    const QString a = AnalisisKey(kodeAnalisis);
    for (size_t i = 0; i < AnalisisList.size(); ++i)
        if (LowerAZ(AnalisisList[i].KodeAnalisis) == a) return int(i);
    return -1;
}

int FindLastAnalisis(const QString& kodeAnalisis) {
    const QString a = AnalisisKey(kodeAnalisis);
    for (size_t i = AnalisisList.size(); i-- > 0;)
        if (LowerAZ(AnalisisList[i].KodeAnalisis) == a) return int(i);
    return -1;
}

// No case folding here: "A1" and "a1" are different divisions.
std::vector<int> AnalisesOfDivisi(const QString& kodeDivisiExact) {
    std::vector<int> out;
    for (size_t i = 0; i < AnalisisList.size(); ++i)
        if (AnalisisList[i].KodeDivisi == kodeDivisiExact) out.push_back(int(i));
    return out;
}

double AnalisisUnitPrice(const QString& kodeAnalisis) {
    // ComputeHargaSatuanAhsp works on the global CurKodeAnalisis and leaves its result in
    // HargaSatuanAnalisis, so the order of these lines matters.
    CurKodeAnalisis = LowerAZ(kodeAnalisis);
    ComputeHargaSatuanAhsp();
    return HargaSatuanAnalisis;
}

// ---- Saving a division ---------------------------------------------------------------------------

TDivisiSaveResult SaveDivisi(const QString& kode, const QString& uraian, QWidget* parent) {
    TDivisiSaveResult r;
    // Code is checked before name; focus tells the caller which field to return to, and saved
    // stays false.
    if (kode.isEmpty()) {
        ShowEmptyGridMsg(parent);
        r.focus = DivisiField::Kode;
        return r;
    }
    if (uraian.isEmpty()) {
        ShowEmptyGridMsg(parent);
        r.focus = DivisiField::Uraian;
        return r;
    }
    // TempText receives the lower-cased code even when the division already exists.
    TempText = LowerAZ(kode);
    const int i = FindDivisi(kode);
    // An existing division is updated from the record as stored, so fields not set here keep their
    // stored values and only changed fields are written; the list entry is patched directly
    // instead of reading the database again.
    if (i >= 0) {
        TATM& entry = DivisiList[size_t(i)];
        r.recNo = entry.RecNo;
        ReadStored(r.recNo);
        const TATM stored = DbRec;
        DbRec.KodeDivisi = CutToCapacity(kode, Atm::KodeDivisiCap);
        DbRec.Uraian = CutToCapacity(uraian, Atm::UraianCap);
        UpdateDbRec(r.recNo, ChangedAtmFields(stored, DbRec));
        entry.KodeDivisi = DbRec.KodeDivisi;
        entry.Uraian = DbRec.Uraian;
        r.saved = true;
        Dialogs::message(DivisiUpdatedText(), parent);
        return r;
    }
    // A new division starts from an empty record so nothing of the previous DbRec is written with
    // it; the reload adds it to DivisiList.
    r.recNo = DbWritePosition();
    DbRec = TATM{};
    DbRec.Kind = akDivisi;
    DbRec.KodeDivisi = CutToCapacity(kode, Atm::KodeDivisiCap);
    DbRec.Uraian = CutToCapacity(uraian, Atm::UraianCap);
    StoreDbRec(r.recNo);
    r.saved = true;
    r.added = true;
    Dialogs::message(DivisiAddedText(), parent);
    ReloadDatabase();
    return r;
}

// ---- Saving an analysis ----------------------------------------------------------------------------

TAnalisisSaveResult SaveAnalisis(const TAnalisisEntry& e, QWidget* parent,
                                 const std::function<void(const TAnalisisSaveResult&)>& afterWrite) {
    TAnalisisSaveResult r;
    // Each refusal shows its message and returns the result with status still Refused and nothing
    // written.
    auto refuse = [&](const QString& msg, AnalisisField focus) {
        Dialogs::message(msg, parent);
        r.focus = focus;
        return r;
    };
    if (e.KodeDivisi.isEmpty()) return refuse(MissingDivisiCodeMsgText(), AnalisisField::KodeDivisi);
    if (e.KodeAnalisis.isEmpty()) return refuse(MissingAnalisisCodeMsgText(), AnalisisField::KodeAnalisis);
    if (e.Uraian.isEmpty()) return refuse(MissingUraianMsgText(), AnalisisField::Uraian);
    if (e.Satuan.isEmpty()) return refuse(MissingSatuanMsgText(), AnalisisField::Satuan);
    if (IsReservedAnalisisCode(e.KodeAnalisis)) return refuse(ReservedCodeMsgText(), AnalisisField::KodeAnalisis);
    // These globals change before the division check, so a refusal for an unknown division still
    // leaves them set.
    TempText = LowerAZ(e.KodeDivisi);
    CurKodeAnalisis = LowerAZ(e.KodeAnalisis);
    if (FindDivisi(e.KodeDivisi) < 0) return refuse(NoSuchDivisiMsgText(), AnalisisField::KodeDivisi);

    auto fill = [&]() {
        DbRec.Kind = akAnalisis;
        DbRec.Uraian = CutToCapacity(e.Uraian, Atm::UraianCap);
        DbRec.Satuan = CutToCapacity(e.Satuan, Atm::SatuanCap);
        DbRec.KodeAnalisis = CutToCapacity(e.KodeAnalisis, Atm::KodeAnalisisCap);
        DbRec.KodeDivisi = CutToCapacity(e.KodeDivisi, Atm::KodeDivisiCap);
    };

    // With the code in division X first and in the typed division later, the loop passes X
    // (marking it in use) and still updates the later header: a match in the typed division always
    // wins.
    const QString a = AnalisisKey(e.KodeAnalisis), d = DivisiKey(e.KodeDivisi);
    bool inUse = false;
    for (const TATM& it : AnalisisList) {
        if (LowerAZ(it.KodeAnalisis) != a) continue;
        if (LowerAZ(it.KodeDivisi) == d) {
            r.recNo = it.RecNo;
            ReadStored(r.recNo);
            const TATM stored = DbRec;
            fill();
            UpdateDbRec(r.recNo, ChangedAtmFields(stored, DbRec));
            r.status = AnalisisSave::Updated;
            ReloadDatabase();
            if (afterWrite) afterWrite(r);
            Dialogs::message(AnalisisUpdatedText(), parent);
            return r;
        }
        inUse = true;
        // When the code sits in several other divisions, the last one in list order is reported.
        r.inUseDivisi = it.KodeDivisi;
    }
    if (inUse) {
        r.status = AnalisisSave::InUse;
        Dialogs::message(AnalisisInUseMsgText(r.inUseDivisi), parent);
        return r;
    }

    // A new analysis: its code must be able to name its method-statement
    // file inside the method-statement folder.
    if (!IsSafeMetodeCode(e.KodeAnalisis))
        return refuse(MetodeUnsafeCodeMsgText(e.KodeAnalisis), AnalisisField::KodeAnalisis);
    if (const QString other = MetodeFileSharedWith(e.KodeAnalisis); !other.isEmpty())
        return refuse(MetodeFileSharedMsgText(e.KodeAnalisis, other), AnalisisField::KodeAnalisis);
    // A new header is written only after both method-file checks pass, so a refused code leaves
    // neither a record nor a file.
    r.recNo = DbWritePosition();
    DbRec = TATM{};
    fill();
    StoreDbRec(r.recNo);
    r.status = AnalisisSave::Added;
    ReloadDatabase();
    // TempText ends as the method file's path, and SelKodeDivisi points the window at the division
    // just saved into.
    TempText = MetodeFilePath(e.KodeAnalisis);
    CreateMetodeFile(e.KodeAnalisis, e.Uraian);
    SelKodeDivisi = e.KodeDivisi;
    if (afterWrite) afterWrite(r);
    Dialogs::message(AnalisisAddedText(), parent);
    return r;
}

// ---- Asking to delete ----------------------------------------------------------------------------------

TCatalogueAsk PrepareDeleteAnalisis(const QString& kodeAnalisis, QWidget* parent) {
    TCatalogueAsk r;
    // An empty code returns FocusOnly with no message and no pending key.
    if (kodeAnalisis.isEmpty()) return r;
    if (IsReservedAnalisisCode(kodeAnalisis)) {
        Dialogs::message(ReservedCodeMsgText(), parent);
        r.result = DeleteAskResult::Refused;
        return r;
    }
    CurKodeAnalisis = LowerAZ(kodeAnalisis);
    // The pending key is cut to capacity, while CurKodeAnalisis is the uncut lower-cased code.
    Pending()[kActionAnalisis] = AnalisisKey(kodeAnalisis);
    r.result = DeleteAskResult::Ask;
    r.question = AnalisisDeleteQuestion(kodeAnalisis);
    return r;
}

TCatalogueAsk PrepareDeleteDivisi(const QString& kodeDivisi, QWidget* parent) {
    TCatalogueAsk r;
    if (kodeDivisi.isEmpty()) return r;
    if (IsProtectedDivisiCode(kodeDivisi)) {
        Dialogs::message(ProtectedDivisiMsgText(), parent);
        r.result = DeleteAskResult::Refused;
        return r;
    }
    TempText = LowerAZ(kodeDivisi);
    Pending()[kActionDivisi] = DivisiKey(kodeDivisi);
    r.result = DeleteAskResult::Ask;
    r.question = DivisiDeleteQuestion(kodeDivisi);
    return r;
}

QString PendingCatalogueDelete(int action) {
    auto it = Pending().find(action);
    // An empty text when the action was never asked.
    return it == Pending().end() ? QString() : it->second;
}

// ---- The deletions ---------------------------------------------------------------------------------------

TCatalogueDeleteResult DeleteAnalisisCascade(const QString& kodeAnalisis) {
    TCatalogueDeleteResult r;
    // The key is lower-cased but not cut; the pending key passed in is already cut.
    const QString a = LowerAZ(kodeAnalisis);
    if (a.isEmpty()) return r;
    // The method statements of the analyses found (every header of the
    // code goes, so no other analysis keeps using the file), unless another
    // code names the same file.
    for (const TATM& it : AnalisisList)
        if (LowerAZ(it.KodeAnalisis) == a && MetodeFileSharedWith(it.KodeAnalisis).isEmpty())
            r.metodeFiles += DeleteMetodeFiles(it.KodeAnalisis);
    // Lines are matched by code alone, in every division.
    r.lines = FreeLines([&a](const TATM& l) { return LowerAZ(l.KodeAnalisis) == a; });
    // Headers of the code are freed in every division, not only the one shown in the window.
    for (const TATM& it : AnalisisList) {
        if (LowerAZ(it.KodeAnalisis) != a) continue;
        Free(it.RecNo);
        ++r.analyses;
    }
    ReloadDatabase();
    return r;
}

TCatalogueDeleteResult DeleteDivisiCascade(const QString& kodeDivisi) {
    TCatalogueDeleteResult r;
    const QString c = LowerAZ(kodeDivisi);
    if (c.isEmpty()) return r;
    std::vector<QString> freedCodes;
    std::vector<QString> keptCodes;
    // Every header falls into exactly one of the two lists, so keptCodes holds the codes of all
    // other divisions.
    for (const TATM& it : AnalisisList) {
        if (LowerAZ(it.KodeDivisi) == c) {
            Free(it.RecNo);
            ++r.analyses;
            freedCodes.push_back(it.KodeAnalisis);
        } else {
            keptCodes.push_back(it.KodeAnalisis);
        }
    }
    // Lines are matched by division alone, whatever their code.
    r.lines = FreeLines([&c](const TATM& l) { return LowerAZ(l.KodeDivisi) == c; });
    for (const TATM& d : DivisiList) {
        if (LowerAZ(d.KodeDivisi) != c) continue;
        // Only the first division record with the code is freed; a duplicate stays, and divisions
        // is 0 or 1.
        Free(d.RecNo);
        r.divisions = 1;
        break;
    }
    // Only the method statements of the analyses freed here; a file whose
    // code an analysis of another division still uses stays.
    for (const QString& code : freedCodes) {
        bool kept = false;
        // With "x1" freed here and "X1" kept in another division, SameMetodeCode is true and the
        // file stays.
        for (const QString& k : keptCodes)
            if (SameMetodeCode(code, k)) {
                kept = true;
                break;
            }
        if (!kept) r.metodeFiles += DeleteMetodeFiles(code);
    }
    ReloadDatabase();
    return r;
}

// ---- Copying an analysis ------------------------------------------------------------------------------------

QString CopyTargetInUseMsgText(const QString& kodeAnalisis) {
    return QStringLiteral("Kode Analisis tujuan sudah digunakan pada ") + kodeAnalisis +
           QStringLiteral(", ganti kode analisis lainnya");
}

QString CopyDoneText() { return QStringLiteral("Kode berhasil di salin..."); }

TAnalisisCopyResult CopyAnalisis(const TAnalisisCopy& c, QWidget* parent) {
    TAnalisisCopyResult r;
    // Source and target come from table clicks, so no focus is set for them; the typed fields are
    // checked after and get their focus.
    if (c.SourceDivisi.isEmpty() || c.SourceKode.isEmpty() || c.TargetDivisi.isEmpty()) {
        ShowEmptyFieldMsg(parent);
        return r;
    }
    if (c.NewKode.isEmpty()) {
        ShowEmptyFieldMsg(parent);
        r.focus = AnalisisCopyField::NewKode;
        return r;
    }
    if (c.NewUraian.isEmpty()) {
        ShowEmptyFieldMsg(parent);
        r.focus = AnalisisCopyField::NewUraian;
        return r;
    }
    TempText = c.NewKode.toUpper();
    if (IsReservedAnalisisCode(c.NewKode)) {
        Dialogs::message(ReservedCodeMsgText(), parent);
        r.focus = AnalisisCopyField::NewKode;
        return r;
    }
    // ResultFlag reports to other code whether the new code was found in use: 0 free, 1 taken.
    ResultFlag = 0;
    // Full upper-casing on both sides, unlike the A-Z-only keys elsewhere; the typed code is cut
    // to capacity first.
    const QString upper = CutToCapacity(c.NewKode, Atm::KodeAnalisisCap).toUpper();
    for (const TATM& a : AnalisisList) {
        if (a.KodeAnalisis.toUpper() != upper) continue;
        ResultFlag = 1;
        r.status = AnalisisCopy::InUse;
        r.usedBy = a.KodeAnalisis;
        Dialogs::message(CopyTargetInUseMsgText(a.KodeAnalisis), parent);
        return r;
    }
    // The new analysis must be able to have its method-statement file.
    if (!IsSafeMetodeCode(c.NewKode)) {
        Dialogs::message(MetodeUnsafeCodeMsgText(c.NewKode), parent);
        r.focus = AnalisisCopyField::NewKode;
        return r;
    }
    if (const QString other = MetodeFileSharedWith(c.NewKode); !other.isEmpty()) {
        Dialogs::message(MetodeFileSharedMsgText(c.NewKode, other), parent);
        r.focus = AnalisisCopyField::NewKode;
        return r;
    }

    // The header: a new record, so the fields a header does not use are zero.
    DbWriteUraian = c.NewUraian;
    DbWriteSatuan = c.SourceSatuan;
    DbWriteKodeAnalisis = c.NewKode;
    DbWriteKodeDivisi = c.TargetDivisi;
    DbWriteKode.clear();
    DbWriteHarga = 0.0;
    DbWriteKoefisien = 0.0;
    DbWriteKind = akAnalisis;
    r.headerRecNo = DbWritePosition();
    WriteDbRec();

    // The lines, from the lists as they were before the copy.
    const QString d = DivisiKey(c.SourceDivisi), a = AnalisisKey(c.SourceKode);
    for (const std::vector<TATM>* list : {&KoefAlatList, &KoefTenagaList, &KoefMaterialList}) {
        for (const TATM& l : *list) {
            if (LowerAZ(l.KodeDivisi) != d || LowerAZ(l.KodeAnalisis) != a) continue;
            // Each line only changes kind, coefficient and item code; description, unit, analysis
            // code and division are left as the header set them, so every copied line carries the
            // new code and the target division, and its price stays 0.
            DbWritePosition();
            DbWriteKind = l.Kind;
            DbWriteKoefisien = l.Koefisien;
            DbWriteKode = l.Kode;
            WriteDbRec();
            ++r.lines;
        }
    }
    // The reload is the only point where the new header and lines enter the lists.
    ReloadDatabase();
    r.status = AnalisisCopy::Copied;
    Dialogs::message(CopyDoneText(), parent);
    return r;
}
