#pragma once
// Where the words of an output landed, read back as a reader of it finds
// them: the recording canvas of a print (each text call parted into words,
// measured by the print font), the words pdftotext finds in a PDF and the
// lines its pages stroke, the drawn texts of a picture. The checks judge
// the words against the paper, the frame, each other and the rules.
//
//   everyoutput::Drawn d;
//   everyoutput::AddCanvas(recording, d);  // a print's jobs, page after page
//   everyoutput::AddPdf(path, d);          // a PDF file's pages after them
//   for (const everyoutput::Word& w : d.words) ... w.page, w.box, w.line
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/support/recording_canvas.h"

namespace everyoutput {

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double w() const { return x2 - x1; }
    double h() const { return y2 - y1; }
};
struct Word {
    QString text;
    int page = 0;   // index into Drawn::pages
    Box box;
    bool turned = false;          // drawn at an angle: only its paper is checked
    double frameL = -1, frameR = -1;  // the document's frame in force (-1: none)
    QString line;                 // the whole text call, for messages
    int call = 0;                 // which text call (a PDF's line) drew it
    double base = -1;             // its baseline (-1: four fifths down its box)
    double baseline() const { return base >= 0 ? base : box.y1 + 0.8 * box.h(); }
};
struct Rule {
    int page = 0;
    double x = 0, y1 = 0, y2 = 0;
};
struct Across {  // a horizontal rule
    int page = 0;
    double y = 0, x1 = 0, x2 = 0;
};
struct Drawn {
    std::vector<QSizeF> pages;
    std::vector<QString> pageNames;  // "job 2 page 3", "file.pdf p1"
    std::vector<Word> words;
    std::vector<Rule> rules;
    std::vector<Across> across;
    // A chart drawn over its figures on purpose (the S-curves and their
    // scale over the weekly shares): its horizontal lines are no rules.
    bool chart = false;
    double tol = 1;                  // what counts as touching, in the output's unit
};

// A recorded printer's jobs; pages are numbered on from those already in `d`.
void AddCanvas(const RecordingCanvas& c, Drawn& d, const QString& name = {});
// A PDF file's words (pdftotext -bbox) and the straight lines its pages stroke.
void AddPdf(const QString& path, Drawn& d);
// The schedule's picture as it is drawn now (RecordJadwalJpg).
void AddScheduleJpeg(Drawn& d);

// A word and where it stands, for messages.
QString Where(const Drawn& d, const Word& w);
// The words of a stored text as a reader finds them printed: its shown
// form parted at blanks and at control characters.
QStringList ShownWords(const QString& t);
// A word as the data words are compared: lower case, without the
// punctuation that may cling to it in a printed line.
QString Token(const QString& w);

}  // namespace everyoutput
