/*
 * Builds menus whose entries start hidden and are shown once a handler is installed. A menu's own
 * action is visible only while the menu holds a visible entry, with submenus counting through
 * their menu actions.
 */
#include "ui/menu_entries.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/application.h"

QAction* MenuEntries::entry(QMenu* menu, const char* name, const QString& caption) const {
    auto* a = new QAction(caption, owner_);
    a->setObjectName(QString::fromUtf8(name));
    a->setVisible(false);
    menu->addAction(a);
    return a;
}

QAction* MenuEntries::topEntry(const char* name, const QString& caption) const {
    auto* a = new QAction(caption, owner_);
    a->setObjectName(QString::fromUtf8(name));
    a->setVisible(false);
    bar_->addAction(a);
    return a;
}

QMenu* MenuEntries::menu(QMenu* parent, const char* name, const QString& caption) const {
    QMenu* m = parent ? parent->addMenu(caption) : bar_->addMenu(caption);
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    // A new menu has no visible entry yet, so it starts hidden.
    UpdateMenuVisibility(m);
    return m;
}

void UpdateMenuVisibility(QMenu* menu) {
    bool any = false;
    for (QAction* a : menu->actions()) {
        // Submenus are updated first, so their menu actions' visibility is current when this loop
        // counts it.
        if (QMenu* sub = a->menu()) UpdateMenuVisibility(sub);
        if (!a->isSeparator() && a->isVisible()) any = true;
    }
    menu->menuAction()->setVisible(any);
}

void InstallEntryHandler(QMenuBar* bar, QAction* entry, std::function<void()> handler) {
    if (!entry) return;
    QObject::connect(entry, &QAction::triggered, entry, Guarded([handler = std::move(handler)] {
                         if (handler) handler();
                     }));
    entry->setVisible(true);
    // Every menu of the bar is refreshed, since the menu holding the entry is not looked up.
    for (QAction* top : bar->actions())
        if (QMenu* m = top->menu()) UpdateMenuVisibility(m);
}
