#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QString;

namespace tunedex {

// The menu bar built from TunedexMenu; choosing an item sends its command, and so do the
// track submenu's items for the disc in the drive.
class CommandMenu {
public:
    using CommandSink = std::function<void(int command)>;

    CommandMenu(QMenuBar& bar, CommandSink send);
    CommandMenu(const CommandMenu&) = delete;
    CommandMenu& operator=(const CommandMenu&) = delete;

    QAction* action(int command) const;
    // False when the command's item, or a menu holding it, is greyed. A command without an
    // item (F1's 10001) is always available.
    bool IsCommandEnabled(int command) const;

    // While a text field has the focus the editing keys are the field's: the items whose key
    // is one of them show no key, so the menu tells what a key does now.
    void ShowKeysForFocus(bool editFieldHasFocus);

    // The pull-down menus, left to right, for their about-to-show signal.
    const std::vector<QMenu*>& menus() const { return menus_; }
    // The menu holding the track submenu (Control), and the track submenu.
    QMenu* controlMenu() const { return controlMenu_; }
    QMenu* trackSubmenu() const { return trackSubmenu_; }
    // The track submenu lists tracks 1 to `trackCount` (at least track 1, the table's item).
    void ListTracks(int trackCount);

private:
    static QMenu* NewMenu(QMenuBar& bar, int title);
    void AddItem(QMenu& menu, const QString& text, int command);

    std::map<int, QAction*> actions_;
    std::map<QAction*, QString> editingKeyTexts_;  // the full texts of items with such a key
    std::vector<QMenu*> menus_;
    QMenu* controlMenu_ = nullptr;
    QMenu* trackSubmenu_ = nullptr;
    CommandSink send_;
};

}  // namespace tunedex
