#pragma once
// The method statement as a workbook ("Export" > "Metode Pelaksanaan ke
// xls"): one sheet "Metode" in "Calibri" 12 with the title "METODE
// PELAKSANAAN" and "PEKERJAAN " + the work name in capitals (A1:I1, A2:I2),
// then, for every bill item in the order of its start week, each line of the
// method-statement file of its analysis code (prices/method_files.h) in its
// own merged row A:I from row 4, and the company's signature block in column D.
//
//     MetodeXlsCommand(Form1);   // checks, builds, asks where to save
//
// RabItems is left sorted by start week (a stable sort). The files that are
// missing are told to the user in one message naming them and their items
// (MetodeMissingMsgText), and the workbook is still written; a code that
// cannot name a file is told in a message of its own and no file is looked
// for. The block is always the company's, whatever document variant
// ran before (ViewMode is kept as it was).
#include <QString>

class QWidget;
class TForm1;

QString MetodeSheetName();   // "Metode"
QString MetodeXlsSuffix();   // "_Motode"
QString MetodeXlsDefaultName();  // the project code (ProjectCodeForFileName) + MetodeXlsSuffix()
// The title's second line: "PEKERJAAN " + the work name, a-z made A-Z.
QString MetodeWorkTitle(const QString& pekerjaan);

// Creates XlsBook and writes the sheet (messages for missing files go to
// `parent`). A file that exists but cannot be read throws.
void BuildMetodeXlsBook(QWidget* parent = nullptr);

// TForm1.mnMetodeClick: the divisions table must hold a division, the
// schedule check (ValidateJadwalItems) must pass; then the workbook is
// built and saved through the save dialog, proposing the project code
// followed by "_Motode".
void MetodeXlsCommand(TForm1* form);
