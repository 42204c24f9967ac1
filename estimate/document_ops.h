#pragma once
// Opening, creating and saving project documents.
//
// OpenDocument makes the file named by DocFileName the current document:
// it opens it for reading and writing, puts its name in the main window's
// caption, records it in the document history of the settings file (at most
// the 15 newest entries are kept) and refreshes the main window ("Segarkan
// RAB"). The File commands "Buka", "Baru" and "Simpan sebagai" lead to it.
//
// A document that cannot be opened never costs the open one: the new file
// is opened (or created, or copied) first, and only then does it replace the
// current document. Whenever a path is refused or fails, DocFileName names
// the document that is still open.
//
//   DocFileName = path; OpenDocument(Form1);   // what every caller does
//   InstallDocumentMenu(Form1);                 // File menu of the main window
#include <QString>
#include <cstdint>

class TForm1;
class QWidget;

// ---- Document endings -------------------------------------------------------------
// The document ending: a dot and the extension, five characters.
QString DocEnding();     // ".kprj"
// The new-document ending: the document ending and one further character;
// "Baru" and "Simpan sebagai" give it to a name that lacks it.
QString NewDocEnding();  // ".kprjb"
// True when `path` ends (ignoring letter case) in either ending.
bool HasDocEnding(const QString& path);
bool HasNewDocEnding(const QString& path);
// `path` with the new-document ending appended unless it already ends in it.
QString WithNewDocEnding(const QString& path);

// ---- Texts --------------------------------------------------------------------------
QString MissingFileMsgText();   // "File tidak ada, periksa nama file yang akan dibuka..."
QString NotOpenedMsgText();     // a path refused, or "Buka" cancelled
QString NoDocumentMsgText();    // "Simpan sebagai" without a document file
QString ZeroPriceMsgText();     // an item without a price after opening
QString DocumentFilter();       // filter of the "Buka" dialog
QString BukaTitle();            // titles of the three file questions
QString BaruTitle();
QString SimpanTitle();

// ---- Dates of the history ------------------------------------------------------------
// The present local time as days since 30 December 1899 with the time as fraction.
double NowAsDayCount();

// ---- History entries (settings file) -------------------------------------------------
// Records `path` as opened at `now`: the hkRiwayat record whose text equals
// the path (exactly, as stored) gets the new date in place; else a new entry
// goes into the last free record of the settings file, or at its end.
// Sets ResultFlag := 1 when an existing entry was updated.
void WriteRiwayatEntry(const QString& path, double now);
// When the settings file holds more than RiwayatMax history entries, every
// entry that is not among the RiwayatMax newest is freed (kind hkFree, its
// other bytes kept). Runs LoadRiwayat first.
void LimitRiwayat();

// ---- Opening ---------------------------------------------------------------------------
enum class TOpenResult {
    Opened,       // opened; caption, history and OpenDocName updated
    AlreadyOpen,  // the path is the open document's: nothing done
    Missing,      // no such file
    BadEnding,    // not a document ending
};

// The file side of OpenDocument, without messages or refresh: checks `path`,
// opens it as DocFile (the current document stays open when that fails,
// which throws TFileError), sets DocFileName, OpenDocName and MainCaption,
// and updates the history at `now`. Refusals leave everything unchanged.
TOpenResult OpenDocumentFile(const QString& path, double now);

// OpenDocument of the main window: opens DocFileName (see above), shows
// "File tidak ada, ..." or the not-opened message when refused, puts
// MainCaption on the main window, presses its "Segarkan RAB" and tells when
// an item has a unit price of 0. ResultFlag := 1 when the path was refused.
// On a refusal or a failure DocFileName is set back to the open document.
// A file error is rethrown (TFileError) after that. Messages go over
// `dialogParent` (the window the command came from), else the main window.
void OpenDocument(TForm1* form, QWidget* dialogParent = nullptr);

// True when an item of RabItems has a unit price of exactly 0.
bool HasZeroPriceItem();

// ---- File operations ----------------------------------------------------------------
// Creates `path` as an empty file (or empties it); throws TFileError.
void CreateEmptyDocument(const QString& path);
// Copies `from` byte for byte to `to`, replacing `to` as a whole only when
// the copy is complete. Copying a file onto itself does nothing. Throws
// TFileError when the source cannot be read or the target written.
void CopyDocumentFile(const QString& from, const QString& to);
// True when both paths name the same existing file.
bool SameFile(const QString& a, const QString& b);

// ---- The File commands --------------------------------------------------------------
// Each asks its questions over `dialogParent` when given (a window that
// stays on top, such as the history window), else over the main window.
// "Buka": asks for a document; cancelled: the not-opened message.
void DocumentBuka(TForm1* form, QWidget* dialogParent = nullptr);
// "Baru": asks for a name (the new-document ending appended when missing);
// an existing file is first put to the overwrite question (TForm14);
// otherwise the file is created empty and opened.
void DocumentBaru(TForm1* form, QWidget* dialogParent = nullptr);
// "Simpan sebagai": asks for a name, copies the current document file to it
// and opens the copy; the original file is left unchanged.
void DocumentSimpanSebagai(TForm1* form, QWidget* dialogParent = nullptr);

// Connects the main window's File entries "Baru", "Buka", "Simpan sebagai",
// "Sejarah File" and Data_RAB > "Revisi Proyek" (mnBaru, mnBuka, mnSimpan,
// mnSejarah, mnRevisi) to the commands here, and registers "Baru" as the
// command of RequireDocument.
void InstallDocumentMenu(TForm1* form);

// Presses the main window's "Segarkan RAB", also while the main window is
// disabled (a window shown over it).
void PressSegarkanRab(TForm1* form);
// Puts MainCaption on the main window.
void ShowMainCaption(TForm1* form);
