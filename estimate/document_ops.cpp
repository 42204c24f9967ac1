/*
 * Implements the File commands over the shared globals DocFile, DocFileName and OpenDocName and
 * over the history records of the settings file. "Buka", "Baru" and "Simpan sebagai" each ask for
 * a path and prepare the file (creating it empty or copying the current one). Each then puts the
 * path in DocFileName and calls OpenDocument. OpenDocument runs OpenDocumentFile for the file
 * side, then shows the caption, refreshes the main window and reports problems. OpenDocumentFile
 * tries the file before switching DocFile, then records the path in the history and trims the
 * history to RiwayatMax entries. ResultFlag is reset and set along the way as a status flag.
 */
#include "estimate/document_ops.h"
#include "platform/file_errors.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cmath>

#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "estimate/overwrite_window.h"
#include "estimate/project_window.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/records.h"
#include "estimate/history_window.h"
#include "estimate/startup.h"
#include "platform/dialogs.h"
#include "platform/safe_save.h"

// ---- Document endings -------------------------------------------------------------

QString DocEnding() { return QStringLiteral(".kprj"); }
QString NewDocEnding() { return QStringLiteral(".kprjb"); }

namespace {

// The last characters are compared upper-cased. A path shorter than the ending is never a match,
// so "A.KPRJ" matches ".kprj" but "kprj" does not.
bool endsInIgnoringCase(const QString& path, const QString& ending) {
    if (path.size() < ending.size()) return false;
    return path.right(ending.size()).toUpper() == ending.toUpper();
}

} // namespace

bool HasNewDocEnding(const QString& path) { return endsInIgnoringCase(path, NewDocEnding()); }

bool HasDocEnding(const QString& path) {
    // Both tests are needed because "x.kprjb" does not end in ".kprj": its last five characters
    // are "kprjb".
    return endsInIgnoringCase(path, DocEnding()) || HasNewDocEnding(path);
}

QString WithNewDocEnding(const QString& path) {
    // Only the new ending counts here, so "a.kprj" becomes "a.kprj.kprjb".
    return HasNewDocEnding(path) ? path : path + NewDocEnding();
}

// ---- Texts --------------------------------------------------------------------------

QString MissingFileMsgText() {
    return QStringLiteral("File tidak ada, periksa nama file yang akan dibuka...");
}
QString NotOpenedMsgText() {
    return QStringLiteral("File tidak dibuka. Pilih file proyek Bangrava (berakhiran %1).")
        .arg(DocEnding());
}
QString NoDocumentMsgText() {
    return QStringLiteral(
        "File proyek yang sedang dipakai tidak ada, tidak ada yang dapat disimpan sebagai file lain.");
}
QString ZeroPriceMsgText() {
    return QStringLiteral(
        "Ada analisis yang harga satuannya nol. AHSP tersebut tidak ada di database master....");
}
QString DocumentFilter() {
    return QStringLiteral("File proyek Bangrava (*%1 *%2);;Semua file (*)")
        .arg(DocEnding(), NewDocEnding());
}
QString BukaTitle() { return QStringLiteral("Buka file proyek"); }
QString BaruTitle() { return QStringLiteral("Buat file proyek baru"); }
QString SimpanTitle() { return QStringLiteral("Simpan file proyek sebagai"); }

// ---- Dates ----------------------------------------------------------------------------

double NowAsDayCount() { return DateTimeToDays(QDateTime::currentDateTime()); }

// ---- History entries ------------------------------------------------------------------

void WriteRiwayatEntry(const QString& path, double now) {
    namespace L = RecordLayout;
    // Stays 0 when a new record is stored; it becomes 1 only when an existing entry is updated in
    // place.
    ResultFlag = 0;
    OpenSettingsFile();
    const QByteArray all = SettingsFile.ReadAllRecords();
    // Integer division, so a trailing partial record is not counted.
    const int32_t count = int32_t(all.size() / L::HisSize);
    const auto* data = reinterpret_cast<const uint8_t*>(all.constData());
    int32_t freePos = -1;
    // The scan returns at the first record whose text equals the path. Until then it remembers
    // free records, so freePos is only used when no match exists.
    for (int32_t pos = 0; pos < count; ++pos) {
        const uint8_t* rec = data + qint64(pos) * L::HisSize;
        if (rec[L::His::Kind] == hkRiwayat &&
            ReadShortString(rec + L::His::Teks, L::His::TeksCap) == path) {
            // The whole record is decoded first, so fields not set below keep their stored values
            // when the record is written back with HisField::All.
            SettingsRec = DecodeHis(rec);
            SettingsRec.Kind = hkRiwayat;
            SettingsRec.Nilai = now;
            SettingsRec.Teks = path;
            UpdateSettingsRec(pos, HisField::All);
            ResultFlag = 1;
            return;
        }
        // Overwritten on every free record, so the last free one in the file is reused.
        if (rec[L::His::Kind] == hkFree) freePos = pos;
    }
    // A fresh record, so every field other than the three set below is default.
    SettingsRec = THis{};
    SettingsRec.Kind = hkRiwayat;
    SettingsRec.Nilai = now;
    SettingsRec.Teks = path;
    // Position count is one past the last whole record, which appends the entry.
    StoreSettingsRec(freePos >= 0 ? freePos : count);
}

void LimitRiwayat() {
    namespace L = RecordLayout;
    // LoadRiwayat refills RiwayatList sorted newest first, so its first RiwayatMax entries are the
    // ones to keep; it also opens the settings file read below.
    LoadRiwayat();
    // With RiwayatMax or fewer entries nothing is freed.
    if (RiwayatList.size() <= size_t(RiwayatMax)) return;
    const std::vector<THis> newest(RiwayatList.begin(), RiwayatList.begin() + RiwayatMax);
    // The raw records are read again to learn each entry's position, which RiwayatList does not
    // hold.
    const QByteArray all = SettingsFile.ReadAllRecords();
    const int32_t count = int32_t(all.size() / L::HisSize);
    const auto* data = reinterpret_cast<const uint8_t*>(all.constData());
    for (int32_t pos = 0; pos < count; ++pos) {
        const uint8_t* rec = data + qint64(pos) * L::HisSize;
        if (rec[L::His::Kind] != hkRiwayat) continue;
        const QString teks = ReadShortString(rec + L::His::Teks, L::His::TeksCap);
        int match = -1;
        // Entries are matched by path text. Several records with the same path are all kept and
        // all get the date of the matching newest entry.
        for (int j = 0; j < RiwayatMax; ++j)
            if (newest[size_t(j)].Teks == teks) match = j;  // the last match counts
        if (match >= 0) {
            // The kept record is rebuilt from scratch at its old position, so only kind, date and
            // path remain.
            SettingsRec = THis{};
            SettingsRec.Kind = hkRiwayat;
            SettingsRec.Nilai = newest[size_t(match)].Nilai;
            SettingsRec.Teks = newest[size_t(match)].Teks;
            StoreSettingsRec(pos);
        } else {
            FreeSettingsRec(pos);
        }
    }
}

// ---- Opening ----------------------------------------------------------------------------

namespace {

// Opens `path` as the document file. The file is tried on its own handle
// first, so that a file that cannot be opened for reading and writing leaves
// the current document open; if the switch itself fails, the previous
// document is opened again before the error goes on.
void switchDocFile(const QString& path) {
    {
        // The probe closes at the end of this block, before DocFile is assigned, so the file is
        // not held open twice.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadWrite))
            throw TFileError(QStringLiteral("File \"%1\" tidak dapat dibuka untuk dibaca dan ditulis: %2")
                                 .arg(path, FileErrorText(probe, FileAccess::ReadWrite)));
    }
    // Taken before Assign, which replaces the name.
    const QString previous = DocFile.FileName();
    const bool previousOpen = DocFile.IsOpen();
    try {
        DocFile.Assign(path);
        DocFile.Reset();
    } catch (...) {
        // A reopen is only tried when a named document was open. Its own failure is swallowed, so
        // the error rethrown below is the one from the new path.
        if (previousOpen && !previous.isEmpty()) {
            try {
                DocFile.Assign(previous);
                DocFile.Reset();
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace

TOpenResult OpenDocumentFile(const QString& path, double now) {
    ResultFlag = 0;
    // Checks run in this order: missing, already open, bad ending. An empty path or a folder
    // counts as missing.
    if (path.isEmpty() || !QFileInfo::exists(path) || QFileInfo(path).isDir()) {
        ResultFlag = 1;
        return TOpenResult::Missing;
    }
    // The comparison is exact. The same file spelled differently is opened again, while the same
    // spelling returns with ResultFlag 0 and no history write.
    if (path == OpenDocName) return TOpenResult::AlreadyOpen;
    if (!HasDocEnding(path)) {
        ResultFlag = 1;
        return TOpenResult::BadEnding;
    }
    // When this throws, DocFileName and OpenDocName still name the previous document.
    switchDocFile(path);
    DocFileName = path;
    OpenDocName = path;
    // Names and caption are set before the history is written. If writing the history throws, the
    // new document is already current, which OpenDocument's catch relies on.
    UpdateMainCaption();
    WriteRiwayatEntry(path, now);
    LimitRiwayat();
    // Reset because WriteRiwayatEntry leaves 1 after updating an existing entry.
    ResultFlag = 0;
    return TOpenResult::Opened;
}

bool HasZeroPriceItem() {
    for (const TVorb& item : RabItems)
        if (item.HargaSatuan == 0.0) return true;
    return false;
}

void OpenDocument(TForm1* form, QWidget* dialogParent) {
    QWidget* parent = dialogParent ? dialogParent : form;
    const QString path = DocFileName;
    // The document that stays current when the path is refused or fails.
    const QString current = DocFile.FileName().isEmpty() ? OpenDocName : DocFile.FileName();
    TOpenResult result;
    try {
        result = OpenDocumentFile(path, NowAsDayCount());
    } catch (...) {
        // DocFile naming the new path and being open means the switch succeeded and a later step
        // failed. When the switch fails, switchDocFile has put the previous file back.
        if (DocFile.FileName() == path && DocFile.IsOpen()) {
            // Opened, but the history could not be written (a settings file
            // that may only be read): the document is current all the same
            // and is shown; the error is reported after.
            ShowMainCaption(form);
            PressSegarkanRab(form);
        } else if (!current.isEmpty()) {
            // DocFileName goes back to the document that is still open.
            DocFileName = current;
        }
        ResultFlag = 1;
        // The error goes on to the caller after the state above is restored.
        throw;
    }
    switch (result) {
    case TOpenResult::Missing:
        // Restores the previous document name before the message, as for every refusal.
        if (!current.isEmpty()) DocFileName = current;
        Dialogs::message(MissingFileMsgText(), parent);
        ResultFlag = 1;
        return;
    case TOpenResult::BadEnding:
        if (!current.isEmpty()) DocFileName = current;
        Dialogs::message(NotOpenedMsgText(), parent);
        ResultFlag = 1;
        return;
    case TOpenResult::AlreadyOpen:
        // Nothing is refreshed and ResultFlag stays at the 0 set by OpenDocumentFile.
        return;
    case TOpenResult::Opened:
        break;
    }
    ShowMainCaption(form);
    PressSegarkanRab(form);
    ResultFlag = 0;
    // Checked after the refresh. ResultFlag becomes 1 here even though the document was opened.
    if (HasZeroPriceItem()) {
        ResultFlag = 1;
        Dialogs::message(ZeroPriceMsgText(), parent);
    }
}

// ---- File operations ----------------------------------------------------------------

void CreateEmptyDocument(const QString& path) {
    QFile f(path);
    // Truncate empties an existing file rather than failing on it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TFileError(
            QStringLiteral("File \"%1\" tidak dapat dibuat: %2").arg(path, FileErrorText(f, FileAccess::Write)));
    f.close();
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath needs an existing file, so a target that does not exist yet is never the
    // same file and is copied to.
    if (!fa.exists() || !fb.exists()) return false;
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    // The empty check keeps two paths that cannot be resolved from counting as equal.
    return !ca.isEmpty() && ca == cb;
}

void CopyDocumentFile(const QString& from, const QString& to) {
    // Without this early return the source would be read while its own replacement is being
    // written.
    if (SameFile(from, to)) return;
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        throw TFileError(
            QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(from, FileErrorText(src, FileAccess::Read)));
    // SafeSave replaces `to` only on commit, so any throw before commit leaves the old target as
    // it was.
    SafeSave dst(to);
    if (!dst.open()) throw TFileError(dst.failureText(QStringLiteral("File \"%1\" tidak dapat dibuat").arg(to)));
    const QString what = QStringLiteral("File \"%1\" tidak dapat ditulis").arg(to);
    char buffer[65536];
    for (;;) {
        // read returns -1 on error and 0 at the end; a 64 KiB buffer is copied per round.
        const qint64 n = src.read(buffer, sizeof buffer);
        if (n < 0)
            throw TFileError(
                QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(from, FileErrorText(src, FileAccess::Read)));
        if (n == 0) break;
        // fromRawData wraps the first n bytes of the buffer without copying them.
        if (!dst.write(QByteArray::fromRawData(buffer, n))) throw TFileError(dst.failureText(what));
    }
    if (!dst.commit()) throw TFileError(dst.failureText(what));
}

// ---- The File commands --------------------------------------------------------------

void DocumentBuka(TForm1* form, QWidget* dialogParent) {
    QWidget* parent = dialogParent ? dialogParent : form;
    const QString chosen = Dialogs::openFile(BukaTitle(), DocumentFilter(), QString(), parent);
    // Cancelling tells the user nothing was opened; DocFileName is not touched.
    if (chosen.isEmpty()) {
        Dialogs::message(NotOpenedMsgText(), parent);
        return;
    }
    DocFileName = chosen;
    OpenDocument(form, dialogParent);
}

void DocumentBaru(TForm1* form, QWidget* dialogParent) {
    QWidget* parent = dialogParent ? dialogParent : form;
    const QString chosen = Dialogs::saveFile(BaruTitle(), QString(), QString(), parent);
    if (chosen.isEmpty()) return;
    const QString path = WithNewDocEnding(chosen);
    // Picking the open document's own name does nothing. Without this check CreateEmptyDocument
    // would empty the open file.
    if (path == OpenDocName) return;
    // An existing file goes to the overwrite question and this command ends here. What follows is
    // up to TForm14.
    if (QFileInfo::exists(path)) {
        // Created once, on first use, with the main window as parent.
        if (!Form14) Form14 = new TForm14(form);
        Form14->setMainWindow(form);
        Form14->Ask(path);
        return;
    }
    CreateEmptyDocument(path);
    DocFileName = path;
    OpenDocument(form, dialogParent);
}

void DocumentSimpanSebagai(TForm1* form, QWidget* dialogParent) {
    QWidget* parent = dialogParent ? dialogParent : form;
    const QString chosen = Dialogs::saveFile(SimpanTitle(), QString(), QString(), parent);
    if (chosen.isEmpty()) return;
    const QString target = WithNewDocEnding(chosen);
    // Saving under the current name is a silent no-op, as is the same file under another spelling
    // below.
    if (target == DocFileName) return;
    if (DocFileName.isEmpty() || !QFileInfo::exists(DocFileName)) {
        Dialogs::message(NoDocumentMsgText(), parent);
        return;
    }
    if (SameFile(DocFileName, target)) return;
    // The copy runs before DocFileName changes. A failing copy throws with DocFileName still
    // naming the open document.
    CopyDocumentFile(DocFileName, target);
    DocFileName = target;
    OpenDocument(form, dialogParent);
}

// ---- The main window -----------------------------------------------------------------

void PressSegarkanRab(TForm1* form) {
    if (form) form->Button1Click();
}

void ShowMainCaption(TForm1* form) {
    if (form) form->setWindowTitle(MainCaption);
}

void InstallDocumentMenu(TForm1* form) {
    if (!form) return;
    // The lambdas capture the window pointer and pass no dialog parent, so their questions appear
    // over the main window.
    form->InstallMenuHandler(form->mnBaru, [form]() { DocumentBaru(form); });
    form->InstallMenuHandler(form->mnBuka, [form]() { DocumentBuka(form); });
    form->InstallMenuHandler(form->mnSimpan, [form]() { DocumentSimpanSebagai(form); });
    form->InstallMenuHandler(form->mnSejarah, [form]() { ShowHistoryWindow(form); });
    form->InstallMenuHandler(form->mnRevisi, [form]() { ShowProjectDataWindow(form); });
    SetNewDocumentCommand([form]() { DocumentBaru(form); });
}
