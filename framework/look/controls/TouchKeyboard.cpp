/*
 * Builds the keys row by row and turns each click into a key-press event sent straight to the
 * target widget. A click runs press, which either flips one of the three layer flags or sends a
 * key; then refreshCaptions redraws the buttons from the flags and keyTyped is emitted. textOf
 * works out both the caption and the typed text of a character key, so such a key types what it
 * shows. The order of m_keys is fixed once the rows are built, since the click handlers find their
 * key by index.
 */
#include "look/controls/TouchKeyboard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Polish letters on the "Alt" layer, as the Polish programmer's layout has them.
QString polishLetter(const QString& letter)
{
    static const QString plain = QStringLiteral("acelnosxz");
    static const QString polish = QStringLiteral("ąćęłńóśźż");
    // The two strings pair up by position: x is at 7 and gives ź, z at 8 gives ż.
    const qsizetype at = plain.indexOf(letter);
    return at < 0 ? letter : QString(polish.at(at));
}

bool isLetterKey(const QString& normal)
{
    return normal.size() == 1 && normal.at(0).isLetter();
}

} // namespace

TouchKeyboard::TouchKeyboard(QWidget* target, QWidget* parent) : QWidget(parent), m_target(target)
{
    QFont keyFont = font();
    keyFont.setPointSize(14);
    setFont(keyFont);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);

    // A character key has stretch 2, so Backspace with 4 is laid out about twice as wide.
    addRow(characters(QStringLiteral("`1234567890-="), QStringLiteral("~!@#$%^&*()_+")) +
           QList<Key>{special(QStringLiteral("Backspace"), Qt::Key_Backspace, 4)});
    addRow(characters(QStringLiteral("qwertyuiop[]\\"), QStringLiteral("QWERTYUIOP{}|")));
    addRow(QList<Key>{special(QStringLiteral("Caps Lock"), Qt::Key_CapsLock, 4)} +
           characters(QStringLiteral("asdfghjkl;'"), QStringLiteral("ASDFGHJKL:\"")) +
           QList<Key>{special(QStringLiteral("Enter"), Qt::Key_Return, 4)});
    addRow(QList<Key>{special(QStringLiteral("Shift"), Qt::Key_Shift, 5)} +
           characters(QStringLiteral("zxcvbnm,./"), QStringLiteral("ZXCVBNM<>?")) +
           QList<Key>{special(QStringLiteral("Shift"), Qt::Key_Shift, 5)});
    addRow({special(QStringLiteral("Alt"), Qt::Key_Alt, 4), special(QStringLiteral(" "), Qt::Key_Space, 20)});
    refreshCaptions();
}

// Both strings must have the same length, as they are paired by position. The buttons start
// without a caption; refreshCaptions fills it in.
QList<TouchKeyboard::Key> TouchKeyboard::characters(const QString& normal, const QString& shifted)
{
    QList<Key> keys;
    for (qsizetype i = 0; i < normal.size(); ++i)
        keys.append({makeButton(QString(), 2), normal.mid(i, 1), shifted.mid(i, 1), Qt::Key_unknown});
    return keys;
}

TouchKeyboard::Key TouchKeyboard::special(const QString& caption, Qt::Key code, int stretch)
{
    QPushButton* button = makeButton(caption, stretch);
    // A click toggles just the button clicked; refreshCaptions then sets both Shift buttons from
    // m_shift.
    button->setCheckable(code == Qt::Key_Shift || code == Qt::Key_CapsLock || code == Qt::Key_Alt);
    // Held down, Backspace keeps sending clicks and so keeps deleting.
    button->setAutoRepeat(code == Qt::Key_Backspace);
    QFont smaller = button->font();
    smaller.setPointSize(11);
    button->setFont(smaller);
    return {button, caption, caption, code};
}

QPushButton* TouchKeyboard::makeButton(const QString& caption, int stretch)
{
    auto* button = new QPushButton(caption, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(stretch);
    button->setSizePolicy(policy);
    // Widths follow the stretch, not the captions.
    button->setMinimumSize(16, 16);
    return button;
}

void TouchKeyboard::addRow(const QList<Key>& keys)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (const Key& key : keys) {
        row->addWidget(key.button);
        const qsizetype index = m_keys.size();
        // The index is captured, not a reference to the key, because m_keys may move its elements
        // as it grows.
        connect(key.button, &QPushButton::clicked, this, [this, index] { press(m_keys[index]); });
        m_keys.append(key);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QString TouchKeyboard::textOf(const Key& key) const
{
    if (key.code != Qt::Key_unknown) return key.normal;
    // Caps leaves digits and signs alone: 1 becomes ! by Shift only.
    if (!isLetterKey(key.normal)) return m_shift ? key.shifted : key.normal;
    const QString letter = m_polish ? polishLetter(key.normal) : key.normal;
    // Shift and Caps cancel out: with one of them on, a gives A; with both on, a again.
    return m_shift != m_caps ? letter.toUpper() : letter;
}

// Compares with the texts of the current layer, so "A" is found only while exactly one of Shift
// and Caps is on. For "Shift" the left key is returned, being first in m_keys.
QPushButton* TouchKeyboard::key(const QString& caption) const
{
    for (const Key& key : m_keys)
        if (textOf(key) == caption) return key.button;
    return nullptr;
}

void TouchKeyboard::press(const Key& key)
{
    switch (key.code) {
    case Qt::Key_Shift:
        m_shift = !m_shift;
        break;
    case Qt::Key_CapsLock:
        m_caps = !m_caps;
        break;
    case Qt::Key_Alt:
        m_polish = !m_polish;
        break;
    case Qt::Key_Backspace:
        send(Qt::Key_Backspace, QString());
        break;
    case Qt::Key_Return:
        send(Qt::Key_Return, QStringLiteral("\r"));
        break;
    case Qt::Key_Space:
        send(Qt::Key_Space, QStringLiteral(" "));
        break;
    default: {
        const QString text = textOf(key);
        // Qt's codes for Latin letters are those of the capitals, so a is sent as Key_A with the
        // text "a".
        send(Qt::Key(text.at(0).toUpper().unicode()), text);
        // Only character keys end Shift and Alt; Space, Backspace and Enter leave them on.
        m_shift = false;
        m_polish = false;
    }
    }
    refreshCaptions();
    emit keyTyped();
}

void TouchKeyboard::send(Qt::Key code, const QString& text)
{
    // The QPointer turns null when the target is destroyed; later taps then send nothing.
    if (!m_target) return;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_target, &press);
}

void TouchKeyboard::refreshCaptions()
{
    for (const Key& key : m_keys) {
        switch (key.code) {
        case Qt::Key_Shift:
            key.button->setChecked(m_shift);
            break;
        case Qt::Key_CapsLock:
            key.button->setChecked(m_caps);
            break;
        case Qt::Key_Alt:
            key.button->setChecked(m_polish);
            break;
        case Qt::Key_unknown: {
            QString caption = textOf(key);
            // A button takes a single & as a shortcut mark, so it is doubled for display; press
            // still sends one.
            key.button->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
            break;
        }
        default:
            break;
        }
    }
}
