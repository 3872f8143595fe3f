#pragma once

#include <QWidget>

class QTextBrowser;

namespace tunedex {

// The help viewer: one window that shows a help page of the resources and follows its links.
// It belongs to the window that asked for help, so it stays usable while a modal dialog is
// open and closes with that dialog.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    void ShowTopic(long topic);
    long topic() const { return topic_; }
    QString pageTitle() const;
    QString pageText() const;

private:
    void NameThePage();

    QTextBrowser* browser_;
    long topic_ = 0;
};

// The resource path of a topic's page, e.g. ":/help/3.html".
QString HelpTopicPath(long topic);

// Opens the help window at a topic, owned by the active window (or `fallbackOwner` when no
// window of the program is active), reusing the window that is already open.
HelpWindow* ShowHelpTopic(long topic, QWidget* fallbackOwner);

}  // namespace tunedex
