#pragma once
// Every output the program makes, as commands the print checks run on the
// longest bill (longest_bill.h), each on a sheet: the printed documents on
// every paper the print path accepts (and on its side where the print
// takes that), the PDF files and pictures on the page they size
// themselves. What a command drew lands in its session (printed_words.h),
// or goes to PDF files to be looked at.
//
//   everyoutput::LoadLongBill(c.weeks, c.days);
//   everyoutput::Session run;
//   run.sheet = {everyoutput::Paper::F4, false};
//   c.run(run);  // run.drawn: the pages and their words
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/print_canvas.h"
#include "tests/app/longest_bill.h"
#include "tests/app/printed_words.h"
#include "tests/support/scripted_dialogs.h"

namespace everyoutput {

// Every paper the print path accepts: at least 21 cm wide and 27.9 cm long
// (CheckPaperWidth, CheckPaperLength), F4 the common Indonesian folio; the
// prints that take a paper only 21 cm long (the schedules, the network)
// also on their side. Own: the output sizes its own page.
enum class Paper { A4, Letter, F4, Legal, Own };
struct Sheet {
    Paper paper = Paper::A4;
    bool landscape = false;
};

// One run of a command: its folder, its scripted dialogs, the sheet it
// prints on and what it drew.
struct Session {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Sheet sheet;
    Drawn drawn;
    QString file(const QString& name) const { return dir.filePath(name); }

    // Where the prints go as PDF files to be looked at, instead of being
    // recorded (empty: recorded).
    QString pdfFolder;
    int pdfJobs = 0;

    // A printer of the sheet: recording, or writing the next PDF file of pdfFolder.
    std::unique_ptr<PrintCanvas> NewCanvas();
    void UsePrinter();
    // The print dialog of a command answers with such a printer.
    void AnswerPrintDialogs();
    // What the printer in use drew, added to `drawn` (when recording).
    void TakePrinter();
};

// Which papers a command is run on.
enum class Papers {
    Own,       // the output sizes its own page
    Upright,   // A4, Letter, F4, Legal, portrait
    Turnable,  // those, and each on its side
};
struct Command {
    const char* name;
    Papers papers;
    int weeks;  // of the schedule
    int days;   // realised days of the progress
    std::function<void(Session&)> run;
    std::function<QStringList()> data;  // the texts whose every word must print
};

// Every command, made once.
const std::vector<Command>& Commands();
// The sheets a command runs on.
std::vector<Sheet> SheetsOf(const Command& c);

// The texts whose words can be found as they print: a word longer than
// any column breaks where the column ends (the solid texts of the fixture).
QStringList Whole(const QStringList& texts);
// The schedule planned for the bill in memory (weights and S-curve).
void SchedulePlan();
// The progress reports' printer, the report computed for the bill in memory.
void Progress(Session& r);

}  // namespace everyoutput
