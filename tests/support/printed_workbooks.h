#pragma once
// The spreadsheet programs users print workbooks with, as readers of the
// tests: Gnumeric (ssconvert) and LibreOffice (soffice) turn a workbook into
// a PDF. A start of LibreOffice costs seconds of its own, so a test program
// converts all its workbooks at once in its preparing test (a test whose
// suite's name begins with "Prepared": ctest runs it before the program's
// other tests, tests/CMakeLists.txt), LibreOffice in one start on a profile
// made once per build tree. Each case then finds the PDFs of its own
// workbook by the workbook's bytes on the shelf (in the build tree, beside
// the test programs), and converts the workbook itself only when they are
// not there (a case run on its own, a workbook the preparing test did not
// write alike).
//
//   printedwb::Shelf shelf("workbook_readers");  // <build>/tests/printed/workbook_readers/
//   shelf.Clear();                                  // the preparing test: then all at once
//   shelf.Prepare(files, {Reader::Gnumeric, Reader::LibreOffice});
//   const printedwb::Printout g = shelf.Print(file, Reader::Gnumeric);
//   // g.pdf: the PDF's path; g.exitCode: the program's (-1: no normal end);
//   // g.errors: what it said on stderr; g.prepared: found on the shelf
//
// The preparing test empties the shelf first, so a run of the suite reads
// only what this run's programs printed.
#include <QString>
#include <QStringList>
#include <vector>

namespace printedwb {

enum class Reader {
    Gnumeric,              // ssconvert <file> <pdf>: the exporter chosen by the PDF's suffix
    GnumericPdfAssistant,  // ssconvert -T Gnumeric_pdf:pdf_assistant <file> <pdf>
    LibreOffice,           // soffice --headless --convert-to pdf
};

struct Printout {
    QString pdf;
    int exitCode = -1;
    QString errors;
    bool prepared = false;  // found on the shelf, not converted by this call
};

// Whether LibreOffice is installed (it is not needed by the build).
bool HasLibreOffice();

class Shelf {
public:
    explicit Shelf(const QString& name);
    void Clear() const;
    // Converts every file with every reader onto the shelf: Gnumeric a few
    // files at a time, LibreOffice all in one start.
    void Prepare(const QStringList& files, const std::vector<Reader>& readers) const;
    // The PDF of `file` by `reader`: the one on the shelf for the file's
    // bytes, else converted now and put on the shelf.
    Printout Print(const QString& file, Reader reader) const;
    QString dir() const { return dir_; }

private:
    QString dir_;
};

}  // namespace printedwb
