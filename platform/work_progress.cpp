#include "platform/work_progress.h"

#include "platform/window_stacking.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

namespace {

constexpr long long kShowAfterMs = 500;
// While the bar shows, the windows repaint and the button answers this
// often at the most.
constexpr long long kEventsEveryMs = 40;

std::function<long long()>& Clock() {
    static std::function<long long()> clock;
    return clock;
}

long long Now() {
    if (Clock()) return Clock()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

WorkProgress* g_current = nullptr;
// The range of the phase under way (WorkPhase); -1: none.
int g_phaseFrom = -1, g_phaseTo = -1;

}  // namespace

// The bar's window: "Batal", Esc and the close button all stop the run;
// none of them only hides the bar.
class WorkProgress::Bar : public QDialog {
public:
    Bar(const QString& label, QWidget* parent, bool* stopped)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          stopped_(stopped) {
        setObjectName(QStringLiteral("WorkProgressBar"));
        setWindowTitle(QApplication::applicationName());
        setWindowModality(Qt::ApplicationModal);
        auto* column = new QVBoxLayout(this);
        text_ = new QLabel(label, this);
        text_->setWordWrap(true);
        column->addWidget(text_);
        progress_ = new QProgressBar(this);
        progress_->setRange(0, 100);
        progress_->setMinimumWidth(320);
        column->addWidget(progress_);
        auto* row = new QHBoxLayout;
        row->addStretch();
        button_ = new QPushButton(WorkStopButtonText(), this);
        button_->setObjectName(QStringLiteral("WorkStopButton"));
        button_->setAutoDefault(false);
        row->addWidget(button_);
        column->addLayout(row);
        connect(button_, &QPushButton::clicked, this, [this] { stop(); });
    }
    // A run that tells no position shows a busy bar.
    void stopFromOutside() { stop(); }
    void setPosition(int position) {
        if (position < 0) {
            progress_->setRange(0, 0);
            return;
        }
        if (progress_->maximum() == 0) progress_->setRange(0, 100);
        progress_->setValue(position);
    }
    void reject() override { stop(); }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        stop();
    }

private:
    void stop() {
        if (*stopped_) return;
        *stopped_ = true;
        text_->setText(QStringLiteral("Dihentikan ..."));
        button_->setEnabled(false);
    }
    bool* stopped_;
    QLabel* text_;
    QProgressBar* progress_;
    QPushButton* button_;
};

// While a run goes on, the clicks and keys meant for the other windows are
// held back (nothing else starts meanwhile), and a window closed from its
// frame waits for the run's end; the bar and a question the run asks
// (a modal window) answer as usual.
class WorkProgress::Hold : public QObject {
public:
    explicit Hold(WorkProgress* run) : run_(run) { qApp->installEventFilter(this); }
    ~Hold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Esc stops the run wherever it is pressed.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !answers(static_cast<QWidget*>(watched))) {
                run_->requestStop();
                return true;
            }
            return !answers(static_cast<QWidget*>(watched));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return !answers(static_cast<QWidget*>(watched));
        case QEvent::Close:
            if (event->spontaneous() && !answers(static_cast<QWidget*>(watched))) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool answers(const QWidget* w) const {
        const QWidget* window = w->window();
        if (run_->bar_ && window == run_->bar_.get()) return true;
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && window == modal && modal != run_->bar_.get();
    }
    WorkProgress* run_;
};

WorkProgress::WorkProgress(const QString& label, QWidget* parent)
    : outer_(g_current), label_(label), parent_(parent), started_(Now()), lastEvents_(started_) {
    g_current = this;
    if (!outer_ && qobject_cast<QApplication*>(QCoreApplication::instance())) hold_ = std::make_unique<Hold>(this);
}

WorkProgress::~WorkProgress() {
    hold_.reset();
    bar_.reset();
    g_current = outer_;
}

void WorkProgress::step(int position) {
    if (outer_) {
        outer_->step(-1);
        return;
    }
    advance(position);
    if (stopped_) throw WorkStopped();
}

void WorkProgress::stepOnBar(int position) {
    if (outer_) {
        outer_->stepOnBar(position);
        return;
    }
    step(position);
}

void WorkProgress::turn() {
    if (outer_) {
        outer_->turn();
        return;
    }
    advance(-1);
}

void WorkProgress::advance(int position) {
    if (position >= 0) position_ = std::min(position, 100);
    const long long now = Now();
    if (!bar_ && !stopped_ && now - started_ >= kShowAfterMs &&
        qobject_cast<QApplication*>(QCoreApplication::instance()))
        show();
    if (bar_) bar_->setPosition(position_);
    if (hold_ && now - lastEvents_ >= kEventsEveryMs) {
        lastEvents_ = now;
        QCoreApplication::processEvents();
    }
}

void WorkProgress::show() {
    // The bar stands over the window the user works in: the one the run was
    // started from, or the window in front of it when that one is disabled
    // (the letterhead window over the main window while it prints).
    QWidget* parent = WindowUserWorksIn(parent_);
    bar_ = std::make_unique<Bar>(label_, parent, &stopped_);
    bar_->setPosition(position_);
    bar_->show();
    bar_->raise();
    bar_->activateWindow();
    QCoreApplication::processEvents();
}

void WorkProgress::requestStop() {
    if (bar_) bar_->stopFromOutside();
    stopped_ = true;
}

bool WorkProgress::stopped() const { return outer_ ? outer_->stopped() : stopped_; }

QDialog* WorkProgress::bar() const { return bar_.get(); }

WorkProgress* WorkProgress::current() { return g_current; }

void WorkStep(int position) {
    if (g_current) g_current->step(position);
}

WorkPhase::WorkPhase(int from, int to) : outerFrom_(g_phaseFrom), outerTo_(g_phaseTo) {
    g_phaseFrom = std::clamp(from, 0, 100);
    g_phaseTo = std::clamp(to, g_phaseFrom, 100);
}

WorkPhase::~WorkPhase() {
    g_phaseFrom = outerFrom_;
    g_phaseTo = outerTo_;
}

void WorkStepOf(long long done, long long count) {
    if (!g_current) return;
    int position = -1;
    if (g_phaseFrom >= 0 && count > 0) {
        const long long d = std::clamp(done, 0LL, count);
        position = g_phaseFrom + int((g_phaseTo - g_phaseFrom) * d / count);
    }
    g_current->stepOnBar(position);
}

void WorkTurn() {
    if (g_current) g_current->turn();
}

QString WorkStopButtonText() { return QStringLiteral("Batal"); }

void SetWorkProgressClock(std::function<long long()> clock) { Clock() = std::move(clock); }

bool RunWithWorkProgress(const QString& label, QWidget* parent, const std::function<void()>& work) {
    if (WorkProgress::current()) {
        // Inside another run a stop goes on to that run, which says what was
        // kept: the user hears of it once.
        WorkProgress run(label, parent);
        work();
        return true;
    }
    try {
        WorkProgress run(label, parent);
        work();
        return true;
    } catch (const WorkStopped&) {
        return false;
    }
}

QString PrintStoppedText(const QStringList& writtenFiles) {
    if (writtenFiles.isEmpty())
        return QStringLiteral("Pencetakan dibatalkan. Tidak ada halaman yang dicetak.");
    QString text = QStringLiteral("Pencetakan dibatalkan. File yang sudah selesai tetap utuh:");
    constexpr qsizetype kShown = 10;
    for (qsizetype i = 0; i < std::min(writtenFiles.size(), kShown); ++i)
        text += QLatin1Char('\n') + QDir::toNativeSeparators(writtenFiles[i]);
    if (writtenFiles.size() > kShown)
        text += QStringLiteral("\n... dan ") + QString::number(writtenFiles.size() - kShown) + QStringLiteral(" file lagi");
    return text;
}

QString SaveStoppedText() {
    return QStringLiteral("Penyimpanan dibatalkan. Tidak ada file yang ditulis; file lama dengan nama yang sama tetap seperti semula.");
}
