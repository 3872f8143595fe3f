#include "app/help/help_window.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "resources/string_table.h"

// The pages are linked in from a static library, whose resources must be registered by hand.
static void RegisterHelpPages() {
    Q_INIT_RESOURCE(help);
}

namespace tunedex {
namespace {

constexpr int kTopicNotFoundPage = 737;  // "<h1>Topic not found</h1>..." with the topic as %1
constexpr int kHelpCaption = 738;        // "Tunedex help"
constexpr int kPageCaption = 739;        // "Tunedex help - %1"

HelpWindow* FindOpenHelpWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(widget)) return help;
    }
    return nullptr;
}

}  // namespace

QString HelpTopicPath(long topic) {
    static const bool registered = (RegisterHelpPages(), true);
    (void)registered;
    return QStringLiteral(":/help/%1.html").arg(topic);
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpWindow");
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({QStringLiteral(":/help")});
    // The title names the page shown, also after a link was followed.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::NameThePage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Esc, and Ctrl+W as in a desktop's viewers, close the window, wherever its focus is.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(keys, this);
        close->setContext(Qt::WindowShortcut);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    resize(560, 520);
}

void HelpWindow::ShowTopic(long topic) {
    topic_ = topic;
    const QString path = HelpTopicPath(topic);
    if (QFile::exists(path)) {
        browser_->setSource(QUrl(QStringLiteral("qrc") + path));
    } else {
        // The viewer reports a topic it does not have, as a help viewer does.
        browser_->setHtml(QString::fromLatin1(LoadString(kTopicNotFoundPage)).arg(topic));
    }
    NameThePage();
}

void HelpWindow::NameThePage() {
    const QString page = pageTitle();
    setWindowTitle(page.isEmpty() ? QString::fromLatin1(LoadString(kHelpCaption))
                                  : QString::fromLatin1(LoadString(kPageCaption)).arg(page));
}

QString HelpWindow::pageTitle() const {
    return browser_->documentTitle();
}

QString HelpWindow::pageText() const {
    return browser_->toPlainText();
}

HelpWindow* ShowHelpTopic(long topic, QWidget* fallbackOwner) {
    QWidget* owner = QApplication::activeWindow();
    HelpWindow* help = FindOpenHelpWindow();
    if (owner == nullptr || owner == help) owner = help ? help->parentWidget() : fallbackOwner;
    if (help == nullptr) {
        help = new HelpWindow(owner);
    } else if (help->parentWidget() != owner) {
        help->setParent(owner, Qt::Window);
    }
    help->ShowTopic(topic);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

}  // namespace tunedex
