#include "app/commands/command_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/commands/accelerator_filter.h"
#include "app/commands/menu_table.h"
#include "resources/command_numbers.h"
#include "resources/string_table.h"

namespace tunedex {
CommandMenu::CommandMenu(QMenuBar& bar, CommandSink send) : send_(std::move(send)) {
    bar.clear();
    const auto definitions = TunedexMenu();
    for (std::size_t m = 0; m < definitions.size(); ++m) {
        // A separator in the bar puts the last menu, Help, at the right in styles that do so.
        if (m + 1 == definitions.size()) bar.addSeparator();
        QMenu* menu = NewMenu(bar, definitions[m].title);
        bar.addMenu(menu);
        menus_.push_back(menu);
        for (const MenuEntry& entry : definitions[m].entries) {
            switch (entry.kind) {
                case MenuEntry::Separator: menu->addSeparator(); break;
                case MenuEntry::Item: {
                    AddItem(*menu, QString::fromLatin1(LoadString(entry.text)), entry.command);
                    break;
                }
                case MenuEntry::TrackSubmenu: {
                    controlMenu_ = menu;
                    trackSubmenu_ = NewMenu(bar, entry.text);
                    trackSubmenu_->setObjectName("TrackMenu");
                    menu->addMenu(trackSubmenu_);
                    AddItem(*trackSubmenu_, QStringLiteral("1"), entry.command);
                    break;
                }
            }
        }
    }
}

QMenu* CommandMenu::NewMenu(QMenuBar& bar, int title) {
    return new QMenu(QString::fromLatin1(LoadString(title)), &bar);
}

void CommandMenu::AddItem(QMenu& menu, const QString& text, int command) {
    QAction* item = menu.addAction(text);
    item->setData(command);
    QObject::connect(item, &QAction::triggered, &menu, [this, command] { send_(command); });
    actions_[command] = item;
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0 && IsEditingKey(QKeySequence(text.mid(tab + 1))[0])) editingKeyTexts_[item] = text;
}

void CommandMenu::ListTracks(int trackCount) {
    const QList<QAction*> items = trackSubmenu_->actions();
    for (qsizetype i = 1; i < items.size(); ++i) {
        trackSubmenu_->removeAction(items[i]);
        delete items[i];
    }
    // Qt lays a menu taller than the screen out in columns by itself, so 99 tracks fit.
    for (int track = 2; track <= trackCount; ++track) {
        const int command = kCmdTrackKeyZero + track;
        QAction* item = trackSubmenu_->addAction(QString::number(track));
        item->setData(command);
        QObject::connect(item, &QAction::triggered, trackSubmenu_,
                         [this, command] { send_(command); });
    }
}

void CommandMenu::ShowKeysForFocus(bool editFieldHasFocus) {
    for (const auto& [item, text] : editingKeyTexts_) {
        item->setText(editFieldHasFocus ? text.left(text.indexOf(u'\t')) : text);
    }
}

QAction* CommandMenu::action(int command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

bool CommandMenu::IsCommandEnabled(int command) const {
    const QAction* item = action(command);
    if (item == nullptr) return true;
    if (!item->isEnabled()) return false;
    for (QObject* holder : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            // The menu's own entry in its parent (the bar or the Control menu) greys it.
            if (!menu->menuAction()->isEnabled()) return false;
            for (QObject* outer : menu->menuAction()->associatedObjects()) {
                if (auto* parentMenu = qobject_cast<QMenu*>(outer)) {
                    if (!parentMenu->menuAction()->isEnabled()) return false;
                }
            }
        }
    }
    return true;
}

}  // namespace tunedex
