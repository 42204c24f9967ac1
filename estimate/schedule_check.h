#pragma once
// The schedule check as every schedule and progress command runs it first:
//   ValidateJadwalItems(Form1);
//   if (ResultFlag == 1) return;   // the message was shown, the editor opened
// ResultFlag := 0 when every counted item fits the project's weeks (see
// CheckJadwalItems, core/schedule_items.h). Otherwise the message is shown, the
// main window's progress bar hidden, and for a start or a duration at fault
// the start-and-duration editor is opened through the main window's
// "Perbaharui Mulai dan Durasi" command (which disables the main window);
// ResultFlag := 1.
class TForm1;
void ValidateJadwalItems(TForm1* mainWindow);

// The same check from a window other than the main window (the progress
// window's schedule outputs), before its print or save dialog: the message
// over `parent` and ResultFlag := 1 when an item does not fit, and nothing
// else: the start-and-duration editor belongs to the main window, which that
// window keeps disabled. True when the schedule may be drawn.
class QWidget;
bool PassScheduleCheck(QWidget* parent);
