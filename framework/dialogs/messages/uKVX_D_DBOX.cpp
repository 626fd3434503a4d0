/*
 * A message box that sizes itself to its HTML text. Build() takes the settings in dset, applies
 * the look and picture, measures the text, derives the box size and sets up one or two buttons by
 * style. Every way out ends in answer(), which stores Tag and resultStr before closing. OK and a
 * clicked link both give Tag 1, so resultStr tells them apart.
 */
#include "dialogs/messages/uKVX_D_DBOX.h"

#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct BoxSize {
    int barHeight, buttonFont, minWidth, minHeight, textFont;
};
// Values go by position in the order of BoxSize's fields, so the fields can't be reordered alone.
constexpr BoxSize NormalSize{40, 11, 300, 150, 9};
constexpr BoxSize TouchSize{90, 14, 450, 260, 15};

// Pixels counted beside the text: the picture column or a plain margin (the
// plain margin keeps the text clear of the 2-pixel frame).
constexpr int PictureColumn = 100;
constexpr int PlainMargin = 12;
// Height beside the text and the button bar: top strip, margins and frame.
constexpr int ExtraHeight = 30;

bool hasPicture(quint8 styl)
{
    return styl >= 1 && styl <= 6;
}

} // namespace

TKVX_D_DBOX::TKVX_D_DBOX(QWidget* parent) : FramedDialog(parent)
{
    // A text taller than the screen scrolls; any other fits the box, which
    // shows no scroll bar then.
    m_textArea = new QScrollArea(this);
    m_textArea->setFrameShape(QFrame::NoFrame);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textArea->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HTMLabel1 = new HtmlLabel;
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    m_textArea->setWidget(HTMLabel1);
    // The box's colour shows through.
    m_textArea->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the label's background filling on.
    HTMLabel1->setAutoFillBackground(false);
    content()->addWidget(m_textArea);
    connect(HTMLabel1, &HtmlLabel::linkClicked, this,
            [this](const QString& target) { answer(1, target.toUpper()); });
}

void TKVX_D_DBOX::Build()
{
    const quint8 styl = dset.styl;
    QWidget* body = content()->parentWidget();
    dialog_tool->SetDilogLook(styl, firstButton()->parentWidget(), HTMLabel1, body);

    // The picture stands at 8 and the text at 63; without a picture the text at 10.
    const bool picture = hasPicture(styl);
    setPicture(picture ? dialog_tool->GetGraphic(styl) : QPixmap());
    // The cast is unchecked: the body's layout has to be a QBoxLayout.
    auto* row = static_cast<QBoxLayout*>(body->layout());
    row->setContentsMargins(picture ? 6 : 8, 4, picture ? 35 : 0, 4);
    row->setSpacing(7);
    const int counted = picture ? PictureColumn : PlainMargin;

    const BoxSize& size = dset.big_size ? TouchSize : NormalSize;
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const int wrapWidth = workArea.width() - counted;
    // SetHlabel() leaves the measured size in dialog_tool's HLabelW and HlabelH, which are read
    // below; another call replaces them.
    dialog_tool->SetHlabel(HTMLabel1, dset.tbody, size.textFont, wrapWidth);
    int scrollBar = 0;
    if (dialog_tool->HlabelH > workArea.height() - size.barHeight - ExtraHeight) {
        scrollBar = m_textArea->verticalScrollBar()->sizeHint().width();
        // The text is wrapped again, narrower, when the scroll bar no longer fits beside it.
        if (counted + dialog_tool->HLabelW + scrollBar > workArea.width())
            dialog_tool->SetHlabel(HTMLabel1, dset.tbody, size.textFont, wrapWidth - scrollBar);
    }
    // With a picture at normal size, a 400 by 60 text gives a width of 100 + 400 = 500 and a
    // height of 60 + 40 + 30 = 130, raised to the minimum of 150.
    const int width = std::max(size.minWidth, counted + dialog_tool->HLabelW + scrollBar);
    const int height = std::min(
        workArea.height(), std::max(size.minHeight, dialog_tool->HlabelH + size.barHeight + ExtraHeight));
    setBody(width, height, size.barHeight, size.buttonFont);

    switch (styl) {
    case 1:
    case 2:
    case 3:
    case 4:
    // Style 7 has a single button like 1 to 4, but no picture.
    case 7:
        firstButton()->setText(dialog_tool->glang(3));
        secondButton()->hide();
        dialog_tool->FormPosition(0, this);
        break;
    case 5:
    case 6:
        dialog_tool->SetYesNoButton(firstButton(), secondButton(), false);
        dialog_tool->FormPosition(dset.big_size ? 0 : 1, this);
        break;
    default:
        break;
    }
}

void TKVX_D_DBOX::answer(int tag, const QString& result)
{
    Tag = tag;
    resultStr = result;
    // Goes last: done() ends exec(), after which the caller reads the two fields.
    done(tag);
}

void TKVX_D_DBOX::confirm()
{
    answer(1, QStringLiteral("OK"));
}

void TKVX_D_DBOX::reject()
{
    // Closing by the frame gives an empty result, any other rejection "ANULUJ"; Tag is 0 in both.
    if (m_closingByFrame)
        answer(0, QString());
    else
        answer(0, QStringLiteral("ANULUJ"));
}

void TKVX_D_DBOX::closeEvent(QCloseEvent* event)
{
    // The dialog's close handling calls reject(), so the flag has to be up during the base call
    // and down again afterwards, or a later Esc would look like a close by the frame.
    m_closingByFrame = true;
    FramedDialog::closeEvent(event);
    m_closingByFrame = false;
}

void TKVX_D_DBOX::activated(bool first)
{
    // Happens on each activation, while fakeEdit() runs on the first one alone.
    if (dset.position_mode == 0) dialog_tool->mouse_goto(this, 10, 10);
    if (first) dialog_tool->fakeEdit(this);
}
