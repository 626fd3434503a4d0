#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

// An on-screen QWERTY keyboard for touch screens. Its keys never take the
// focus: each one is typed into the control the keyboard serves, as a hardware
// key would be, whether or not its window is active, so that no tap is lost.
// Shift holds for one character, Caps until pressed again, and "Alt" (for one
// character) gives the Polish letters of a c e l n o s x z.
class TouchKeyboard : public QWidget {
    Q_OBJECT
public:
    // target: the control the keys type into.
    explicit TouchKeyboard(QWidget* target, QWidget* parent = nullptr);

    // The key showing this caption now (for tests and scripted input).
    QPushButton* key(const QString& caption) const;

signals:
    // After each key, so the window can put the focus back where it types.
    void keyTyped();

private:
    struct Key {
        QPushButton* button;
        QString normal;
        QString shifted;
        Qt::Key code; // special keys; Qt::Key_unknown for characters
    };

    QList<Key> characters(const QString& normal, const QString& shifted);
    Key special(const QString& caption, Qt::Key code, int stretch);
    void addRow(const QList<Key>& keys);
    QPushButton* makeButton(const QString& caption, int stretch);
    void press(const Key& key);
    void send(Qt::Key code, const QString& text);
    QString textOf(const Key& key) const;
    void refreshCaptions();

    QList<Key> m_keys;
    bool m_shift = false;
    bool m_caps = false;
    bool m_polish = false;
    QPointer<QWidget> m_target;
};
