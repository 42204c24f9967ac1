#pragma once
// Menus whose entries are all made in their place at creation but stay
// hidden until their work is installed, so that a user never meets an entry
// that does nothing. A menu shows while at least one of its entries does.
//   MenuEntries m(menuBar(), this);
//   mnFile = m.menu(nullptr, "mnFile", "File");
//   mnBaru = m.entry(mnFile, "mnBaru", "Baru");        // hidden
//   InstallEntryHandler(menuBar(), mnBaru, [] { ... });  // connected (Guarded) and shown
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

class MenuEntries {
public:
    MenuEntries(QMenuBar* bar, QObject* owner) : bar_(bar), owner_(owner) {}
    // A hidden entry of `menu`.
    QAction* entry(QMenu* menu, const char* name, const QString& caption) const;
    // A hidden entry of the menu bar itself.
    QAction* topEntry(const char* name, const QString& caption) const;
    // A (sub)menu of `parent`, or of the bar when `parent` is null; it shows
    // once one of its entries does.
    QMenu* menu(QMenu* parent, const char* name, const QString& caption) const;

private:
    QMenuBar* bar_;
    QObject* owner_;
};

// Connects `entry` to `handler` through Guarded, shows it and the menus
// that hold it.
void InstallEntryHandler(QMenuBar* bar, QAction* entry, std::function<void()> handler);

// Shows a menu (and its submenus) exactly when one of its entries is visible.
void UpdateMenuVisibility(QMenu* menu);
