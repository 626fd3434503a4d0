// Drives the real program from a test as a user would: loaded into it as a Qt
// generic plugin (QT_PLUGIN_PATH naming this plugin's folder and
// QT_QPA_GENERIC_PLUGINS=orvodriver), it reads one command a line from the
// program's standard input and answers each on standard error with
// "driver <n> ok" (and what it read) or "driver <n> failed: why". A command
// waits until what it needs is on screen, so the test never sleeps; one that
// cannot be done in time fails.
//
// Commands, each after its number; "the window" is the window that blocks the
// program (a modal one), else its main window:
//   window <class>        the window is of that class
//   see <text>            the window shows text (labels, edits, buttons, title)
//   type <name> <text>    types text at the end of the window's control of that name
//   enter <name>          presses Return in that control
//   click <caption>       clicks the window's button of that caption

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPollMs = 50;
// Within the test's own wait for the answer, so that the test hears why.
constexpr int kCommandTimeoutMs = 45000;

QWidget* currentWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

// What the window shows a reader: its title and the texts of its visible controls.
QString shownText(QWidget* window)
{
    QStringList parts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            parts << plain(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            parts << button->text();
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            parts << edit->toPlainText();
        else if (const QVariant text = w->property("plainText"); text.isValid())
            parts << text.toString(); // the framework's mini-HTML labels
    }
    return parts.join(QLatin1Char('\n'));
}

QWidget* control(QWidget* window, const QString& name)
{
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

QAbstractButton* button(QWidget* window, const QString& caption)
{
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QString(b->text()).remove(QLatin1Char('&')) == caption)
            return b;
    return nullptr;
}

// QTest types only ASCII by itself: other letters go as the text of a key.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

class ProgramDriver : public QObject {
public:
    ProgramDriver() : m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &ProgramDriver::readInput);
        connect(&m_poll, &QTimer::timeout, this, &ProgramDriver::tryFirst);
        m_poll.start(kPollMs);
    }

private:
    struct Command {
        QString number, verb, rest;
        QDeadlineTimer deadline;
    };

    void readInput()
    {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_pending.append(buffer, n);
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0; m_pending.remove(0, end + 1)) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() < 2) continue;
            m_commands.push_back(
                {words[0], words[1], line.section(QLatin1Char(' '), 2), QDeadlineTimer(kCommandTimeoutMs)});
        }
    }

    // The first command, once what it needs is there. A click is made from
    // an event of its own: what it opens may wait in a loop of its own, in
    // which this driver goes on answering.
    void tryFirst()
    {
        if (m_commands.empty()) return;
        Command& c = m_commands.front();
        QWidget* window = currentWindow();
        bool done = false;
        QString read;
        if (window && window->isVisible()) {
            if (c.verb == u"window") {
                done = window->inherits(c.rest.toUtf8().constData());
                read = QString::fromUtf8(window->metaObject()->className());
            } else if (c.verb == u"see") {
                read = shownText(window);
                done = read.contains(c.rest);
            } else if (c.verb == u"type" || c.verb == u"enter") {
                if (QWidget* w = control(window, c.rest.section(QLatin1Char(' '), 0, 0))) {
                    if (c.verb == u"type") {
                        // Typed after what the control holds, as a user adding to it.
                        QTest::keyClick(w, Qt::Key_End,
                                        qobject_cast<QPlainTextEdit*>(w) ? Qt::ControlModifier
                                                                         : Qt::NoModifier);
                        typeText(w, c.rest.section(QLatin1Char(' '), 1));
                    } else {
                        later([w = QPointer<QWidget>(w)] {
                            if (w) QTest::keyClick(w, Qt::Key_Return);
                        });
                    }
                    done = true;
                }
            } else if (c.verb == u"click") {
                if (QAbstractButton* b = button(window, c.rest)) {
                    later([b = QPointer<QAbstractButton>(b)] {
                        if (b) QTest::mouseClick(b, Qt::LeftButton);
                    });
                    done = true;
                }
            }
        }
        static const QStringList verbs{u"window"_s, u"see"_s, u"type"_s, u"enter"_s, u"click"_s};
        if (!verbs.contains(c.verb)) {
            answer(c.number, QStringLiteral("failed: no command ") + c.verb);
        } else if (done) {
            answer(c.number, QStringLiteral("ok ") + read);
        } else if (c.deadline.hasExpired()) {
            answer(c.number, QStringLiteral("failed: %1 %2 not done on %3; it shows:\n%4")
                                 .arg(c.verb, c.rest,
                                      window ? QString::fromUtf8(window->metaObject()->className())
                                             : QStringLiteral("no window"),
                                      window ? shownText(window) : QString()));
        } else {
            return;
        }
        m_commands.pop_front();
    }

    template <class F> void later(F f) { QTimer::singleShot(0, this, f); }

    static void answer(const QString& number, const QString& text)
    {
        std::fprintf(stderr, "driver %s %s\n", qPrintable(number), text.toUtf8().constData());
        std::fflush(stderr);
    }

    QSocketNotifier m_input;
    QTimer m_poll;
    QByteArray m_pending;
    std::deque<Command> m_commands;
};

} // namespace

class ProgramDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProgramDriver.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("orvodriver"), Qt::CaseInsensitive) == 0 ? new ProgramDriver
                                                                                  : nullptr;
    }
};

#include "ProgramDriver.moc"
