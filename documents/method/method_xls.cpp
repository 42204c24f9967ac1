#include "documents/method/method_xls.h"

#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "core/project_data.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "documents/method/method_statement.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "platform/dialogs.h"
#include "prices/method_files.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr double kDefaultFontSize = 12;
constexpr int kTitleRow = 0;      // A1
constexpr int kWorkRow = 1;       // A2
constexpr int kFirstLineRow = 3;  // A4
constexpr int kLastCol = 8;       // I
constexpr int kSignatureCol = 3;  // D
constexpr uint8_t kCompanyBlockMode = 10;

// The company's signature block, whatever variant the last document left in
// ViewMode (the bidder's block or the progress columns do not belong here).
void WriteCompanySignature() {
    const uint8_t previous = ViewMode;
    ViewMode = kCompanyBlockMode;
    try {
        WriteSheetSignature();
    } catch (...) {
        ViewMode = previous;
        throw;
    }
    ViewMode = previous;
}

}  // namespace

QString MetodeSheetName() { return QStringLiteral("Metode"); }
QString MetodeXlsSuffix() { return QStringLiteral("_Motode"); }

QString MetodeWorkTitle(const QString& pekerjaan) {
    QString upper = pekerjaan;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return QStringLiteral("PEKERJAAN ") + upper;
}

void BuildMetodeXlsBook(QWidget* parent) {
    CreateXlsBook(XlsDefaultFontName(), kDefaultFontSize);
    AddXlsSheet(MetodeSheetName());
    SetSheetMargins();
    XlsText(kTitleRow, 0, QStringLiteral("METODE PELAKSANAAN"));
    XlsMerge(kTitleRow, 0, kTitleRow, kLastCol);
    XlsCenter(kTitleRow, 0);
    XlsText(kWorkRow, 0, MetodeWorkTitle(Proyek.empty() ? QString() : Proyek.front().Uraian));
    XlsMerge(kWorkRow, 0, kWorkRow, kLastCol);
    XlsCenter(kWorkRow, 0);
    XlsWrap(kWorkRow, 0);  // a long work name grows the row instead of leaving the page

    CurY = kFirstLineRow;
    SortItemsByMulai(RabItems);
    std::vector<TMetodeMissing> missing;
    for (const TVorb& item : RabItems) {
        // A line without a code (a remark) has no file; a code that cannot
        // name a file inside the folder is never looked for.
        if (item.KodeAnalisis.isEmpty()) {
            NoteMetodeMissing(missing, item);
            continue;
        }
        if (!IsSafeMetodeCode(item.KodeAnalisis)) {
            Dialogs::message(MetodeUnsafeCodeMsgText(item.KodeAnalisis), parent);
            continue;
        }
        const QStringList files = FindMetodeFiles(item.KodeAnalisis);
        if (files.isEmpty()) {
            NoteMetodeMissing(missing, item);
            continue;
        }
        for (const QString& line : ReadMetodeLines(files.front())) {
            XlsText(CurY, 0, DisplayText(line, TextEnd::Whole));  // a file's line is never cut
            XlsMerge(CurY, 0, CurY, kLastCol);
            XlsVAlign(CurY, 0, VAlign::Top);
            XlsWrap(CurY, 0);
            ++CurY;
        }
    }

    // One message for every file that is missing, rather than a box for each item.
    if (!missing.empty()) Dialogs::message(MetodeMissingMsgText(missing), parent);

    CurX = kSignatureCol;
    ++CurY;
    WriteCompanySignature();
}

void MetodeXlsCommand(TForm1* form) {
    if (!form) return;
    if (!form->StringGrid3 || form->StringGrid3->rowCount() == 0) {
        ShowEmptyGridMsg(form);
        return;
    }
    ValidateJadwalItems(form);
    if (ResultFlag == 1) return;
    XlsBookScope book;
    BuildMetodeXlsBook(form);
    SaveXlsBook(MetodeXlsDefaultName(), form);
}

QString MetodeXlsDefaultName() { return ProjectCodeForFileName() + MetodeXlsSuffix(); }
