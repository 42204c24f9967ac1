#pragma once
// The bill-row sample workbook ("Data_RAB" > "Kirim ke (contoh format file)
// xls "): every bill item of the open document in the layout that "Tambahkan
// dari xls" reads back (estimate/merge_import.h), so that it serves as a sample
// of the import format and as a way to move a bill into another document.
//
// One sheet "Tolvena_RAB": row 0 the ten headings, J2 the note, then one row
// per item of RabItems in its current order (texts as stored, numbers
// unrounded, General format). The file is the project code followed by
// "_Tolvena_RAB.xls" in the working folder, replaced without a question (the
// earlier file survives a failed write).
//
//     InstallBillSampleMenu(Form1);   // connects MenuItem9
#include <QString>

class TForm1;
class QWidget;

QString BillSampleSheetName();     // "Tolvena_RAB"
QString BillSampleSuffix();        // "_Tolvena_RAB.xls"
QString BillSampleNoteText();      // the note of J2
// The file name for a project code: the code with characters that a file
// name cannot hold (path separators, : * ? " < > |, control characters)
// replaced by "_", followed by BillSampleSuffix().
QString BillSampleFileName(const QString& kodeProyek);

// Builds the sample in XlsBook (created here) from RabItems.
void BuildBillSample();
// Writes the sample of the open document into the working folder and shows
// the sample message; returns the file name. A file error throws
// xls::XlsError (the message is then not shown).
QString WriteBillSample(QWidget* parent = nullptr);

// TForm1.MenuItem9Click.
void BillSampleCommand(TForm1* form);
void InstallBillSampleMenu(TForm1* form);
