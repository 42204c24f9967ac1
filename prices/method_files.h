#pragma once
// Method-statement files ("Metode Pelaksanaan"): one plain text file per
// analysis code in the folder "Kode_Analisis" of the working folder, named
// with the code and ".txt". Lines are UTF-8 texts, each ended by CR LF on
// writing; a reader accepts CR LF, LF or CR. A file written by another
// program (Notepad's Windows-1252 "é" is the one byte E9) is read and written
// as the data files' texts are (core/records.h, DecodeStoredText): a byte
// that is no valid UTF-8 is kept, so a file opened and saved keeps every
// byte of the lines it had.
//
// The file name is built from the analysis code as it is stored (cut to the
// 15 bytes of the record's code field), a control character (a tab) written
// "_", and only when the code can name a file inside the folder
// (IsSafeMetodeCode): a code holding a path separator, a drive colon, ".."
// or one of * ? " < > | never reaches the file system; the callers tell the
// user (MetodeUnsafeCodeMsgText). Two codes that differ only where one holds
// a control character and the other "_" name the same file: the catalogue
// lets only one of them use it (MetodeFileSharedWith, prices/catalogue.h).
//
// Codes are compared without regard to letter case, so the file of an
// analysis is looked up ignoring letter case: the file created for "ABC" is
// the one "abc" edits and deletes, whatever the file system does with case.
//
//   const QString path = MetodeFilePath(code);   // existing file or the new name
//   CreateMetodeFile(code, uraian);              // two lines, unless it exists
//   QStringList lines = ReadMetodeLines(path);
//   WriteMetodeLines(path, lines);
//   DeleteMetodeFiles(code);
//
// A file or folder that cannot be created, read or written throws TFileError
// (core/datafiles.h), which reaches the application's error message.
#include <QString>
#include <QStringList>

// "Kode_Analisis" (relative to the working folder) and ".txt".
QString MetodeFolderName();
QString MetodeFileExtension();

// The code as it names its file: cut to the capacity of the stored code,
// each control character made "_".
QString MetodeFileCode(const QString& code);
// Whether the code can name a file inside the folder.
bool IsSafeMetodeCode(const QString& code);
// "Kode Analisis ... tidak dapat dipakai sebagai nama file ..." for a code
// that cannot name a file.
QString MetodeUnsafeCodeMsgText(const QString& code);

// Relative path "Kode_Analisis/<code>.txt" of a new file for the code, or an
// empty text when the code cannot name a file.
QString MetodeNewFilePath(const QString& code);
// Relative paths of the existing files of the code: the file named exactly
// first, then the others whose name differs only in letter case (sorted).
// Empty when there is none, or when the code cannot name a file.
QStringList FindMetodeFiles(const QString& code);
// The file to read or write for the code: the existing one when there is
// one, else the new name; empty when the code cannot name a file.
QString MetodeFilePath(const QString& code);
// Whether the code has a file (letter case ignored).
bool MetodeFileExists(const QString& code);

enum class MetodeCreate {
    Created, // the folder (when missing) and the file with its two lines
    Existed, // the file was there already and is left as it is
    Unsafe,  // the code cannot name a file: nothing was touched
};
// Creates the folder when missing; when the code has no file yet, creates
// it with two lines: the code, then the description.
MetodeCreate CreateMetodeFile(const QString& code, const QString& uraian);

// All lines of a file, in order; a missing file throws. `ends`, when
// given, gets each line's end as read ("\r\n", "\n", "\r", or an empty text
// for a last line without one).
QStringList ReadMetodeLines(const QString& path, QStringList* ends = nullptr);
// Replaces the file with the lines, each followed by CR LF (the folder is
// created when missing). The file is replaced whole or not at all. A line
// equal to the one at its place as read (`readLines`, `readEnds` of
// ReadMetodeLines) keeps the end it had, so that a file saved again keeps
// the bytes of every line the user did not change.
void WriteMetodeLines(const QString& path, const QStringList& lines, const QStringList& readLines = {},
                      const QStringList& readEnds = {});
// Deletes every file of the code (letter case ignored); returns how many.
int DeleteMetodeFiles(const QString& code);

// The lines of a memo text as the editor stores them: an empty text has no
// line; otherwise the text's lines separated by its line breaks (the lines
// read from a file, joined with line breaks, come back unchanged).
QStringList SplitMemoLines(const QString& text);
