#pragma once
// The shared Ya/Tidak window (Form19). A window that needs a confirmation
// puts its question into Label1 (lines separated by a carriage return, shown
// as line breaks),
// leaves what the action needs in its pending values, sets ConfirmAction,
// shows Form19 and disables itself; Ask() does these steps for it:
//     Form19->Ask(question, ConfirmDeleteAnalisis, Form3);
// "Ya" runs the handler registered for ConfirmAction (estimate/confirm_actions.h)
// and closes; "Tidak" runs the code's handler that enables the asking window
// again and closes. For a code without handlers neither button does
// anything, and the window stays open.
//
// The window stays on top, is centred on the screen, has no title-bar
// buttons and cannot be closed in another way than by its two buttons:
// Enter presses the focused one (a new question starts on "Ya"), Esc
// answers "Tidak". It is not modal: the asking window disables itself
// instead.
#include <QWidget>

class QLabel;
class QPushButton;

class TForm19 : public QWidget {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;       // the question
    QPushButton* Button1 = nullptr; // "Ya"
    QPushButton* Button2 = nullptr; // "Tidak"

    void FormCreate(); // caption := AppTitle
    void FormResize(); // scaling against the design size 580 x 240
    void Button1Click(); // "Ya"
    void Button2Click(); // "Tidak"

    // Label1 := question; ConfirmAction := action; shows the window; disables
    // `asker` (when given). While an earlier question waits for its answer
    // the new one is refused: PendingQuestionMsgText() is shown, the earlier
    // question is brought to the front, `asker` stays enabled, and false is
    // returned (so no window is left disabled by a question that was never
    // shown).
    bool Ask(const QString& question, int action, QWidget* asker);
    // True while a question is shown and not yet answered.
    bool QuestionPending() const;
    static QString PendingQuestionMsgText();
    // Shows the window centred on the screen, on top.
    void ShowQuestion();
    // The question as the label shows it: its lines, separated by carriage
    // returns (character 13, or CR LF), on lines of their own.
    static QString DisplayText(const QString& question);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Finish(); // hides the window after "Ya" or "Tidak"
    bool closing_ = false;
};

// The one Ya/Tidak window; created at start-up.
extern TForm19* Form19;
// Form19, created on first use when start-up has not created it.
TForm19* Form19Instance();
