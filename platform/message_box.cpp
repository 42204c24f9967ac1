#include "platform/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

#include "platform/input_before_message.h"
#include "platform/window_stacking.h"

namespace {

// A window frame's icon and its three buttons beside the title, with the
// frame's margins.
constexpr int kFrameButtonsRoom = 150;
// Room left on the screen for the frame around the box.
constexpr int kTitleBar = 32, kBorder = 4;

bool ProgramWindowStaysOnTop() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) return true;
    return false;
}

// The box belongs to `over` without being its child: a child window of a
// disabled window would be disabled with it, and the box must answer.
class MessageBox final : public QMessageBox {
public:
    explicit MessageBox(QWidget* over) : over_(over) {
        setWindowTitle(QApplication::applicationName());
        setWindowModality(Qt::ApplicationModal);
        if (ProgramWindowStaysOnTop()) setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (over && over->windowHandle()) {
            create();
            windowHandle()->setTransientParent(over->windowHandle());
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (!event->spontaneous()) widenForTitle();
        // Sizes itself to its text (and its title), then comes up over its window.
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) place();
    }

private:
    // The box sizes itself to what its layout needs at the least: its text
    // is made to need the room of the whole title.
    void widenForTitle() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout()) return;
        layout()->activate();
        const int missing = MessageBoxTitleRoom(windowTitle()) - layout()->totalMinimumSize().width();
        if (missing > 0) label->setMinimumWidth(label->minimumSizeHint().width() + missing);
    }

    // Centred on its window, whole on that window's screen.
    void place() {
        const QScreen* screen = over_ ? over_->screen() : this->screen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        const QPoint centre = over_ && over_->isVisible() ? over_->geometry().center() : area.center();
        QRect r(QPoint(0, 0), size());
        r.moveCenter(centre);
        const QRect free = area.adjusted(kBorder, kTitleBar, -kBorder, -kBorder);
        r.moveLeft(std::clamp(r.left(), free.left(), std::max(free.left(), free.right() - r.width() + 1)));
        r.moveTop(std::clamp(r.top(), free.top(), std::max(free.top(), free.bottom() - r.height() + 1)));
        // move() places the frame; the frame's own margins are known once
        // the window shows.
        move(r.topLeft() - (geometry().topLeft() - pos()));
    }

    QPointer<QWidget> over_;
};

// The box shows once what the user typed has reached its field; its window
// is known then (the click may have gone to another window).
int Exec(const QString& text, QMessageBox::StandardButtons buttons, QWidget* window) {
    const QPointer<QWidget> raisedFor(window);
    return ShowWhenTypingPauses([&] {
        const QPointer<QWidget> over(WindowUserWorksIn(raisedFor));
        int answer = 0;
        {
            MessageBox box(over);
            box.setText(text);
            box.setStandardButtons(buttons);
            if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
            answer = box.exec();
        }
        // Answered, the keyboard goes back to where the user was: the window
        // waiting for its own answer (another box, the progress bar), else the
        // box's window (a window system without a window manager gives it to
        // no window at all).
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            modal->activateWindow();
        else if (over && over->isVisible())
            over->activateWindow();
        return answer;
    });
}

}  // namespace

int MessageBoxTitleRoom(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtonsRoom;
}

void ShowMessageBox(const QString& text, QWidget* window) { Exec(text, QMessageBox::Ok, window); }

bool AskInMessageBox(const QString& text, QWidget* window) {
    return Exec(text, QMessageBox::Yes | QMessageBox::No, window) == QMessageBox::Yes;
}
