#pragma once
// The method statement of the project ("Metode Pelaksanaan"): the method
// texts of all bill items in the order of their start week, between a
// heading and the closing block, as the lines of the viewer (Form16).
//
//   TMetodeStatement m = AssembleMetodeStatement();   // sorts RabItems by Mulai
//   if (!m.Missing.isEmpty()) Dialogs::message(MetodeMissingMsgText(m.Missing));
//   Form16->Memo1->setPlainText(m.Lines.join('\n'));
//
// Lines: "METODE PELAKSANAAN", "PEKERJAAN " + the work name in capitals, two
// empty lines; every line of the method-statement file of each item (any
// SubDivisi; in its shown form, DisplayText), items by ascending Mulai (RabItems is sorted in place, the
// sort keeps equal weeks in their order); two empty lines, TanggalLine, the
// company, six empty lines, the signer's name, the signer's position.
//
// The files are read only inside the folder "Kode_Analisis" through
// prices/method_files.h: a code that cannot name a file there is never used
// as a path. An item without a file (or with such a code) adds nothing; its
// file name goes to Missing, each name once in the order met, with the
// descriptions of the items that lack it. A file that exists but cannot be
// read throws TFileError.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/records.h"

class QWidget;

// The closing block the statement ends with: place and date, the company,
// six empty lines, the signer's name and position. The print keeps it on
// one page.
constexpr int kMetodeClosingLines = 10;

// A method-statement file that is missing, and the items that lack it.
struct TMetodeMissing {
    QString File;       // as the message shows it, e.g. "Kode_Analisis/ls.txt"
    QStringList Items;  // the items' descriptions, in bill order
    bool operator==(const TMetodeMissing&) const = default;
};

struct TMetodeStatement {
    QStringList Lines;
    std::vector<TMetodeMissing> Missing;
};

TMetodeStatement AssembleMetodeStatement();

// The name of a code's file as the messages show it, with this system's
// folder separator ("Kode_Analisis/ls.txt"; "Kode_Analisis\ls.txt" on Windows).
QString MetodeShownFileName(const QString& code);
// Adds the item to the missing file of its code.
void NoteMetodeMissing(std::vector<TMetodeMissing>& missing, const TVorb& item);
// One message for all missing files, a line each:
//   File: "Kode_Analisis/ls.txt" tidak ada. Item: "Mobilisasi", "Demobilisasi".
// A long list is cut: at most kMetodeMissingFilesShown files and
// kMetodeMissingItemsShown items of each, descriptions at most
// kMetodeMissingItemLength characters; what is left out is counted.
constexpr int kMetodeMissingFilesShown = 20;
constexpr int kMetodeMissingItemsShown = 3;
constexpr int kMetodeMissingItemLength = 60;
QString MetodeMissingMsgText(const std::vector<TMetodeMissing>& missing);

// The viewer's print: every line of the statement (a paragraph of the
// view) wrapped to the printable width up to PageRight in the printer's
// font, from the top margin down, a new page when a line reaches the page
// height less the bottom reserve. Print dialog and paper checks first; the
// job is named after the project code.
QString MetodePrintTitle();  // project code + "_" + "Metode"
void PrintMetodeLines(const QStringList& lines, QWidget* parent = nullptr);
// The message after the statement is copied to the clipboard.
QString MetodeCopiedMsgText();
