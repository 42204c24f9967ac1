// FitLineToWidth at the edge of its width: a line handed no room (a cell
// whose right edge lies left of its left edge) ends at once, whole, instead
// of looping on an emptied rest.
#include <gtest/gtest.h>

#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "tests/core/global_state.h"
#include "tests/support/recording_canvas.h"

namespace {

// Gives up after `limit` measurements: a fitting that loops runs into it.
class CountingCanvas : public RecordingCanvas {
public:
    explicit CountingCanvas(long limit) : RecordingCanvas(300, RecordingCanvas::Paper::A4), limit_(limit) {}
    long measured = 0;

protected:
    int shownTextWidth(const QString& text) override {
        if (++measured > limit_) throw PrintError("pengukuran tidak berhenti");
        return RecordingCanvas::shownTextWidth(text);
    }

private:
    long limit_;
};

}  // namespace

TEST(LineFitting, NoWidthLeavesTheLineWholeAndEnds) {
    testglobals::ResetCoreGlobals();
    Printer = std::make_unique<CountingCanvas>(10000);
    struct Case {
        QString line;
        int32_t width;
    } cases[] = {{"", -1}, {"", -500}, {"Kepala Dinas", 0}, {"Kepala Dinas", -40}, {"   ", -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.line.toStdString() << "\" in " << c.width);
        QStringList lines;
        ASSERT_NO_THROW(lines = FitLineToWidth(c.line, c.width));
        EXPECT_EQ(lines, QStringList{c.line});
    }
    // a line with room still breaks at its blanks
    Printer->setFontSize(10);
    const int32_t room = Printer->textWidth(QStringLiteral("Kepala Dinas Pekerjaan"));
    EXPECT_EQ(FitLineToWidth(QStringLiteral("Kepala Dinas Pekerjaan Umum"), room),
              QStringList({"Kepala Dinas Pekerjaan", "Umum"}));
    Printer.reset();
    testglobals::ResetCoreGlobals();
}
