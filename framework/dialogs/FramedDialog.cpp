/*
 * Builds the box from three stacked parts and routes its input to a few overridable points. The
 * first button and Enter both go to confirm(), while the second button, the "X" and Esc go to
 * reject(). Window activation events recolour the frame and call activated(). A derived window
 * adds its controls to content() and sets the sizes through setBody().
 */
#include "dialogs/FramedDialog.h"

#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int FrameWidth = 2;
constexpr int TopStripHeight = 20;

// The panel's own Window colour keeps it from inheriting the dialog's, which is the frame colour
// and changes with activation.
QWidget* filledPanel(QWidget* parent, const QColor& color)
{
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, color);
    panel->setPalette(pal);
    return panel;
}

TXiButton* barButton(QWidget* parent)
{
    auto* button = new TXiButton(parent);
    // Enter and Esc belong to the box, whatever button was clicked last.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

FramedDialog::FramedDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
    setFrameColor(Qt::black);

    auto* outer = new QVBoxLayout(this);
    // The frame is the dialog's background left uncovered by these margins; at the top the strip
    // takes its place.
    outer->setContentsMargins(FrameWidth, 0, FrameWidth, FrameWidth);
    outer->setSpacing(0);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 1, 0, 1);
    strip->addStretch();
    m_close = new QToolButton(this);
    m_close->setText(QStringLiteral("X"));
    m_close->setFocusPolicy(Qt::NoFocus);
    // With the strip's margins of 1 above and below, the 18-pixel button gives the 20 pixels of
    // TopStripHeight.
    m_close->setFixedSize(24, TopStripHeight - 2);
    strip->addWidget(m_close);
    outer->addLayout(strip);

    QWidget* body = filledPanel(this, Qt::white);
    auto* row = new QHBoxLayout(body);
    m_picture = new QLabel(body);
    m_picture->hide();
    row->addWidget(m_picture, 0, Qt::AlignTop);
    m_content = new QVBoxLayout;
    row->addLayout(m_content, 1);
    outer->addWidget(body, 1);

    m_buttonBar = filledPanel(this, palette().color(QPalette::Button));
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(4, 4, 4, 4);
    m_first = barButton(m_buttonBar);
    m_second = barButton(m_buttonBar);
    bar->addWidget(m_first);
    bar->addWidget(m_second);
    outer->addWidget(m_buttonBar);

    connect(m_first, &TXiButton::clicked, this, &FramedDialog::confirm);
    connect(m_second, &TXiButton::clicked, this, &QDialog::reject);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);

    dialog_tool->SetMouseDrag(this);
}

// A null picture hides the label, which leaves the whole row to the content column.
void FramedDialog::setPicture(const QPixmap& picture)
{
    m_picture->setPixmap(picture);
    m_picture->setVisible(!picture.isNull());
}

void FramedDialog::setBody(int width, int height, int buttonBarHeight, int buttonFontSize)
{
    setFixedSize(width, height);
    m_buttonBar->setFixedHeight(buttonBarHeight);
    for (TXiButton* button : {m_first, m_second}) {
        QFont font = button->font();
        font.setPointSize(buttonFontSize);
        button->setFont(font);
    }
}

void FramedDialog::confirm()
{
    accept();
}

void FramedDialog::activated(bool) {}

void FramedDialog::setFrameColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

// Opening another window over the box and closing it activates the box again, so activated() can
// run many times.
bool FramedDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        setFrameColor(Qt::black);
        const bool first = !m_wasActivated;
        // Set before the call: if activated() itself opens a window, the activation that follows
        // arrives with first = false.
        m_wasActivated = true;
        activated(first);
    } else if (event->type() == QEvent::WindowDeactivate) {
        setFrameColor(Qt::red);
    }
    return QDialog::event(event);
}

// Enter is handled here and not passed to QDialog, which would look for a default button to click;
// the bar's buttons are never that.
void FramedDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
