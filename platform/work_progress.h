#pragma once
// The one progress bar of the program's long prints and saves, with its
// "Batal" button. A run that takes longer than half a second shows it,
// whatever stage the run is in: the run reports its steps, and the print
// canvases report each page they begin (WorkStep), so that a job of many
// pages shows the bar and stops between pages without code of its own.
//
//   try {
//       WorkProgress run(QStringLiteral("Mencetak ..."), window);
//       for (int i = 0; i < n; ++i) {
//           run.step(ProgressPosition(i, n));  // the bar's position, 0..100
//           ...                                // the canvas steps at every page
//       }
//   } catch (const WorkStopped&) {
//       // "Batal" or Esc: say what was kept
//   }
//
// - The bar shows half a second after the run began; a shorter run shows
//   nothing. Meanwhile the windows repaint at its steps, and the clicks and
//   keys meant for them are held back: nothing else starts while it runs.
//   Esc stops the run in any of its windows.
// - "Batal", Esc or the bar's close button stop the run: its next step
//   throws WorkStopped, at any position, 0 % too.
// - A run begun inside another run shares the outer run's bar.
// - Long work inside a run reports its pieces: in a WorkPhase the bar moves
//   across the phase's range as WorkStepOf counts the pieces done, so that
//   every stage (pricing, collecting, building sheets, laying out pages)
//   keeps the bar moving and answering:
//       { WorkPhase phase(30, 50);                  // the analysis sheets
//         for (int i = 0; i < n; ++i) { WorkStepOf(i, n); ... } }
//   Work that must end whole once begun (reading the document back into
//   memory) turns with WorkTurn, which never throws: a stop asked for
//   meanwhile is acted on at the run's next step.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;
class QDialog;

// The user stopped the run from its bar.
class WorkStopped : public std::runtime_error {
public:
    WorkStopped() : std::runtime_error("Dibatalkan.") {}
};

class WorkProgress {
public:
    explicit WorkProgress(const QString& label, QWidget* parent = nullptr);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // A step of the run at `position` (0..100; -1 leaves the bar where it
    // is). Throws WorkStopped when the user stopped the run.
    void step(int position = -1);
    // A step whose position is the bar's own (a phase's, WorkStepOf), not
    // the inner run's: an inner run passes it on to the run with the bar.
    void stepOnBar(int position);
    // Turns the event loop and shows the bar as a step does, but never
    // throws: a stop asked for meanwhile throws at the next step.
    void turn();
    // Whether the user stopped the run (the next step throws).
    bool stopped() const;
    // The bar's window while it shows; nullptr before and for an inner run.
    QDialog* bar() const;

    // The innermost run under way; nullptr when none.
    static WorkProgress* current();

private:
    class Bar;
    class Hold;
    void show();
    void requestStop();
    void advance(int position);
    WorkProgress* outer_;
    QString label_;
    QWidget* parent_;
    long long started_ = 0;
    long long lastEvents_ = 0;
    int position_ = -1;  // none told yet
    bool stopped_ = false;
    std::unique_ptr<Bar> bar_;
    std::unique_ptr<Hold> hold_;
};

// The step of the run under way (WorkProgress::step); nothing when none is.
void WorkStep(int position = -1);

// A phase of the run under way: while it lasts, WorkStepOf(done, count)
// puts the bar between `from` and `to` in proportion to the pieces done.
// Phases nest; the inner one's range is taken as it stands.
class WorkPhase {
public:
    WorkPhase(int from, int to);
    ~WorkPhase();
    WorkPhase(const WorkPhase&) = delete;
    WorkPhase& operator=(const WorkPhase&) = delete;

private:
    int outerFrom_, outerTo_;
};

// The step of the run under way at `done` of the `count` pieces of its
// phase (outside a phase the bar stays where it is); nothing when no run is
// under way.
void WorkStepOf(long long done, long long count);

// The turn of the run under way (WorkProgress::turn): never throws.
void WorkTurn();

// The bar's title and its stop button's caption.
QString WorkStopButtonText();  // "Batal"

// The milliseconds the bar is measured in; tests install a clock of their
// own (nullptr: the steady clock again).
void SetWorkProgressClock(std::function<long long()> clock);

// Runs `work` as a run with the bar, labelled `label`, over `parent`; false
// when the user stopped it (the caller then says what was kept). Inside
// another run it shares that run's bar, and a stop goes on to that run
// (WorkStopped) so that only the outer command says what was kept.
bool RunWithWorkProgress(const QString& label, QWidget* parent, const std::function<void()>& work);

// The message of a print stopped from its bar: nothing printed, or the
// files of the jobs that ended whole before it stopped (a printer that
// writes files).
QString PrintStoppedText(const QStringList& writtenFiles);
// The message of a save stopped from its bar: no file written (an earlier
// file of the same name stays as it was).
QString SaveStoppedText();
