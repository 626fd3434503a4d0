/*
 * Builds a rich-text editor inside base_panel, with a tool bar above the edit box and a status bar
 * below, and keeps the three in step. A choice in the tool bar becomes a small format change
 * merged into the text; a move of the caret or selection goes the other way, through Activate,
 * which sets the tools to the format found there. FUpdating is up during that second path, so that
 * tools being set do not write back into the text. makeEditor creates the widgets the other
 * methods use, so it must run first, with base_panel already set. Texts pass to and from other
 * edit boxes as RTF.
 */
#include "richtext/uKVXC_RTFEdit.h"

#include "core/uKVX_CORE.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "richtext/RichTextFormat.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QColorDialog>
#include <QFontComboBox>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TColor kGrey = 0x808080;

// The numbers are the buttons' tags, and their order matters: buttonClick takes everything from
// ToolAlignLeft up as a paragraph tool.
enum Tool {
    ToolCopy = 1,
    ToolCut = 2,
    ToolPaste = 3,
    ToolUndo = 4,
    ToolRedo = 5,
    ToolBold = 10,
    ToolItalic = 11,
    ToolUnderline = 12,
    ToolAlignLeft = 13,
    ToolAlignRight = 14,
    ToolAlignCenter = 15,
    ToolBulletList = 16
};

// Hints and status texts are designed texts: they pass through the phrase table
// (slangf), which replaces them once they carry a phrase marker.
struct ToolButton {
    // A pointer to member lets one loop in makeEditor create each button and store it in its own
    // field.
    QPushButton* TKVXC_RTFEdit::*field;
    const char* name;
    QString hint;
    int tag;
    int image;
    int margin;
    // True for tools that show a state, which Activate keeps up to date; false for one-off
    // commands such as copy.
    bool check;
};

const ToolButton kToolButtons[] = {
    {&TKVXC_RTFEdit::fbutton_tbold, "fbutton_tbold", u"bold"_s, ToolBold, 22, 0, true},
    {&TKVXC_RTFEdit::fbutton_titalic, "fbutton_titalic", u"italic"_s, ToolItalic, 23, 0, true},
    {&TKVXC_RTFEdit::fbutton_tunderline, "fbutton_tunderline", u"underline"_s, ToolUnderline, 24, 2, true},
    {&TKVXC_RTFEdit::fbutton_talleft, "fbutton_talleft", u"tekst do lewej"_s, ToolAlignLeft, 25, 0, true},
    {&TKVXC_RTFEdit::fbutton_talright, "fbutton_talright", u"tekst do prawej"_s, ToolAlignRight, 26, 0, true},
    {&TKVXC_RTFEdit::fbutton_talcenter, "fbutton_talcenter", u"centruj tekst"_s, ToolAlignCenter, 27, 1,
     true},
    {&TKVXC_RTFEdit::fbutton_tlist, "fbutton_tlist", u"lista"_s, ToolBulletList, 28, 10, true},
    {&TKVXC_RTFEdit::fbutton_tcopy, "fbutton_tcopy", u"kopiuj"_s, ToolCopy, 3, 0, false},
    {&TKVXC_RTFEdit::fbutton_tcut, "fbutton_tcut", u"wytnij"_s, ToolCut, 18, 0, false},
    {&TKVXC_RTFEdit::fbutton_tpaste, "fbutton_tpaste", u"wklej"_s, ToolPaste, 19, 5, false},
    {&TKVXC_RTFEdit::fbutton_tundo, "fbutton_tundo", u"cofnij"_s, ToolUndo, 20, 0, false},
    {&TKVXC_RTFEdit::fbutton_tredo, "fbutton_tredo", u"powtórz"_s, ToolRedo, 21, 5, false},
};

// The status bar's panels: width, dark look, kind (0 a text, 3 num lock, 4 caps lock).
struct StatusPanel {
    int width;
    bool dark;
    quint8 kind;
};
// showCaret writes to the first three by index: line, column, length. The table needs at least as
// many entries as m_statusPanels, whose size drives the loop in makeEditor.
constexpr StatusPanel kStatusPanels[] = {{40, false, 0}, {40, false, 0}, {80, true, 0},
                                         {40, true, 3},  {40, true, 4},  {150, true, 0}};

void fillBackground(QWidget* w, TColor color)
{
    // Without this a plain child widget does not paint its own Window colour.
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(palette);
}

// The visual lines of a paragraph; one while it is not laid out yet.
int linesOf(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

} // namespace

TextColorSelector::TextColorSelector(QWidget* parent) : QPushButton(parent), m_color(Qt::black)
{
    setColor(m_color);
    connect(this, &QPushButton::clicked, this, &TextColorSelector::choose);
}

// Emits nothing, so Activate can show the caret's colour here without changing the text; only
// choose() reports a colour.
void TextColorSelector::setColor(const QColor& c)
{
    m_color = c;
    QPixmap swatch(20, 12);
    swatch.fill(c);
    // A one-pixel outline reaches one pixel past its rectangle's width and height, so 19 by 11
    // frames the 20 by 12 swatch. The temporary painter ends with this statement, before the
    // pixmap is used as an icon.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(swatch);
    setIconSize(swatch.size());
}

void TextColorSelector::choose()
{
    const QColor c = QColorDialog::getColor(m_color, window(), toolTip(), QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour: the old one stays and no signal goes out.
    if (!c.isValid()) return;
    setColor(c);
    emit colorChosen(c);
}

TKVXC_RTFEdit::TKVXC_RTFEdit(QObject* parent) : QObject(parent) {}

// The closing Activate call writes to the tools, the edit box and the status panels, so it has to
// stay after all of them are created.
void TKVXC_RTFEdit::makeEditor()
{
    if (auto* frame = qobject_cast<QFrame*>(base_panel)) frame->setFrameStyle(QFrame::NoFrame);
    fillBackground(base_panel, kGrey);

    fpanel_tool = KVX->VCL->CreatePanel(base_panel, alTop, kGrey, QString());
    fpanel_tool->setObjectName(u"fpanel_tool"_s);
    fpanel_tool->setFixedHeight(22);

    AdvFontSelector1 = new QFontComboBox(fpanel_tool);
    AdvFontSelector1->setObjectName(u"AdvFontSelector1"_s);
    KVX->VCL->AdvComboBoxStyle(AdvFontSelector1);
    AdvFontSelector1->resize(150, AdvFontSelector1->height());
    SetAlign(AdvFontSelector1, alLeft);
    connect(AdvFontSelector1, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // Activate sets this box too, which fires the same signal; only a choice by the user may
        // reach the text.
        if (FUpdating) return;
        QTextCharFormat change;
        change.setFontFamilies({font.family()});
        mergeCurrText(change);
    });

    SpinEdit1 = new QSpinBox(fpanel_tool);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    SpinEdit1->setRange(7, 100);
    SpinEdit1->resize(45, SpinEdit1->height());
    SetAlign(SpinEdit1, alLeft);
    // An emptied box gives no value, so it changes nothing.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int size) {
        // The flag matters most here, because the box cannot show every size: it holds whole
        // numbers from 7 to 100. Text of 6 points shows as 7 and text of 10.5 as 11, and without
        // the flag merely selecting such text could change its size.
        if (FUpdating || SpinEdit1->cleanText().isEmpty()) return;
        QTextCharFormat change;
        change.setFontPointSize(size);
        mergeCurrText(change);
    });

    AdvOfficeColorSelector1 = new TextColorSelector(fpanel_tool);
    AdvOfficeColorSelector1->setObjectName(u"AdvOfficeColorSelector1"_s);
    AdvOfficeColorSelector1->setToolTip(slangf(u"kolor tekstu"_s));
    AdvOfficeColorSelector1->resize(40, AdvOfficeColorSelector1->height());
    SetAlign(AdvOfficeColorSelector1, alLeft);
    connect(AdvOfficeColorSelector1, &TextColorSelector::colorChosen, this, [this](const QColor& c) {
        if (FUpdating) return;
        QTextCharFormat change;
        change.setForeground(c);
        mergeCurrText(change);
    });

    for (const ToolButton& t : kToolButtons) {
        QPushButton* b =
            KVX->VCL->CreateButton(fpanel_tool, 30, 0, t.image, t.tag, t.margin, alLeft, QString());
        b->setObjectName(QString::fromLatin1(t.name));
        b->setToolTip(slangf(t.hint));
        b->setCheckable(t.check);
        // The edit box keeps the caret and the selection while the tool bar is used.
        b->setFocusPolicy(Qt::NoFocus);
        this->*t.field = b;
        // clicked comes from a click, not from setChecked, so Activate can press and release the
        // buttons without running their commands.
        connect(b, &QPushButton::clicked, this, [this, b] { buttonClick(b); });
    }

    Editor = new QTextEdit(base_panel);
    Editor->setObjectName(u"Editor"_s);
    // The Tab key types a tab into the text instead of moving the focus.
    Editor->setTabChangesFocus(false);
    Editor->setAcceptRichText(true);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetAlign(Editor, alClient);
    KVX->VCL->SetMargin(Editor, 2, 2, 2, 2);
    connect(Editor, &QTextEdit::cursorPositionChanged, this, &TKVXC_RTFEdit::Activate);
    connect(Editor, &QTextEdit::selectionChanged, this, &TKVXC_RTFEdit::Activate);
    // The length shown follows deletions that leave the caret where it is.
    connect(Editor, &QTextEdit::textChanged, this, &TKVXC_RTFEdit::showCaret);

    sb1 = new QStatusBar(base_panel);
    sb1->setObjectName(u"sb1"_s);
    sb1->setSizeGripEnabled(false);
    sb1->setFixedHeight(22);
    SetAlign(sb1, alBottom);
    KVX->VCL->StatusBarStyl(sb1, false);
    for (size_t i = 0; i < m_statusPanels.size(); ++i) {
        const StatusPanel& p = kStatusPanels[i];
        m_statusPanels[i] = KVX->VCL->StatusBarAddPanel(sb1, p.width, p.dark, p.kind);
        m_statusPanels[i]->setObjectName(u"sb1_panel%1"_s.arg(i));
    }
    // The bars show the empty text until the window loads its own.
    Activate();
}

// Brings the tool bar and the status bar in line with the caret. It runs on each caret or
// selection change, after a paragraph command and once at the end of makeEditor.
void TKVXC_RTFEdit::Activate()
{
    FUpdating = true;
    // Lowers the flag on every way out; left up, it would make the tools ignore the user.
    const auto done = qScopeGuard([this] { FUpdating = false; });

    const ShownFormat shown = ShownFormatOf(CurrText(), Editor->document()->defaultFont());
    AdvFontSelector1->setCurrentFont(QFont(shown.family));
    SpinEdit1->setValue(qRound(shown.pointSize));
    fbutton_tbold->setChecked(shown.bold);
    fbutton_titalic->setChecked(shown.italic);
    fbutton_tunderline->setChecked(shown.underline);

    // The mask drops the vertical alignment bits, leaving only the horizontal ones to test.
    const Qt::Alignment align = Editor->alignment() & Qt::AlignHorizontal_Mask;
    const bool centre = align & Qt::AlignHCenter;
    const bool justify = align & Qt::AlignJustify;
    const bool right = !centre && !justify && (align & Qt::AlignRight);
    // Left is what remains when nothing else applies. A justified paragraph has no button of its
    // own, so all three stay up.
    fbutton_talleft->setChecked(!centre && !justify && !right);
    fbutton_talright->setChecked(right);
    fbutton_talcenter->setChecked(centre);

    fbutton_tlist->setChecked(Editor->textCursor().currentList() != nullptr);
    // Text without a colour of its own shows in the edit box's palette colour, so the swatch takes
    // that one.
    AdvOfficeColorSelector1->setColor(shown.color.isValid() ? shown.color
                                                            : Editor->palette().color(QPalette::Text));
    showCaret();
}

void TKVXC_RTFEdit::showCaret()
{
    const QTextDocument* doc = Editor->document();
    const int start = Editor->textCursor().selectionStart();
    const QTextBlock block = doc->findBlock(start);
    int line = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && b != block; b = b.next())
        line += linesOf(b);
    int lineStart = block.position();
    // In a paragraph not laid out yet the column counts from the paragraph's start.
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        // The layout wants a position within the paragraph, not within the document.
        const QTextLine here = layout->lineForTextPosition(start - block.position());
        if (here.isValid()) {
            line += here.lineNumber();
            lineStart += here.textStart();
        }
    }
    // Counted as the stored plain text has it: a paragraph break is two characters.
    const int length = doc->characterCount() - 1 + doc->blockCount() - 1;
    m_statusPanels[0]->setMiniHtml(slangf(u"W:"_s) + QString::number(line + 1));
    m_statusPanels[1]->setMiniHtml(slangf(u"K:"_s) + QString::number(start - lineStart + 1));
    // For paragraphs "ab" and "c" characterCount() is 5, one for each paragraph's end. Less the
    // last end and plus one more for the break between them, the length shown is 5, as in
    // "ab\r\nc".
    m_statusPanels[2]->setMiniHtml(QString::number(length) + slangf(u" znaków"_s));
}

void TKVXC_RTFEdit::panel_tool_hide()
{
    fpanel_tool->hide();
}

// Gives up filling the panel: the edit box stands at the left with a fixed width, and only the
// vertical scroll bar can appear.
void TKVXC_RTFEdit::SetWidth(int awidth)
{
    Editor->setFixedWidth(awidth);
    SetAlign(Editor, alLeft);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Replaces the editor's text, and only what WriteRtf keeps comes across. Properties unset in r are
// written out from its document's default font, so the text keeps its look even if the editor's
// default font differs.
void TKVXC_RTFEdit::FromRich(QTextEdit* r)
{
    ReadRtf(WriteRtf(r->document()), Editor->document());
}

// The same path the other way: r loses its old text, and the editor's own document is only read.
void TKVXC_RTFEdit::ToRich(QTextEdit* r)
{
    ReadRtf(WriteRtf(Editor->document()), r->document());
}

// With no selection this is the format the next typed character will get, including one just
// chosen in the tool bar.
QTextCharFormat TKVXC_RTFEdit::CurrText() const
{
    return Editor->currentCharFormat();
}

// Only the properties set in change are altered: making mixed text bold keeps its fonts and
// colours. With no selection the change applies to what is typed next.
void TKVXC_RTFEdit::mergeCurrText(const QTextCharFormat& change)
{
    Editor->mergeCurrentCharFormat(change);
}

void TKVXC_RTFEdit::setList(bool on)
{
    QTextCursor cursor = Editor->textCursor();
    if (on) {
        // All selected paragraphs join one new list.
        cursor.createList(QTextListFormat::ListDisc);
        return;
    }
    // Each paragraph leaves its list with its format set whole: a merged format
    // would keep the list's index.
    const QTextDocument* doc = Editor->document();
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    // Groups the changes to all the paragraphs into a single undo step.
    cursor.beginEditBlock();
    for (QTextBlock b = doc->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        if (b.textList()) {
            QTextBlockFormat format = b.blockFormat();
            // The object index ties a paragraph to its list; -1 ties it to none.
            format.setObjectIndex(-1);
            // A temporary cursor without a selection changes this one paragraph and leaves the
            // user's caret and selection alone.
            QTextCursor(b).setBlockFormat(format);
        }
        // Tested after the change, so the paragraph where the selection ends is included, even if
        // the selection only reaches its start.
        if (b == last) break;
    }
    cursor.endEditBlock();
}

// The editing commands act at once and return. The other tools change the format and go by the
// button's checked state.
void TKVXC_RTFEdit::buttonClick(QPushButton* b)
{
    const int tag = GetTag(b);
    switch (tag) {
    case ToolCopy:
        Editor->copy();
        return;
    case ToolCut:
        Editor->cut();
        return;
    case ToolPaste:
        Editor->paste();
        return;
    case ToolUndo:
        Editor->undo();
        return;
    case ToolRedo:
        Editor->redo();
        return;
    default:
        break;
    }
    if (FUpdating) return;
    // A checkable button has already switched when clicked arrives, so this is the state the user
    // wants, not the one before.
    const bool down = b->isChecked();
    QTextCharFormat change;
    switch (tag) {
    case ToolBold:
        change.setFontWeight(down ? QFont::Bold : QFont::Normal);
        mergeCurrText(change);
        break;
    case ToolItalic:
        change.setFontItalic(down);
        mergeCurrText(change);
        break;
    case ToolUnderline:
        change.setFontUnderline(down);
        mergeCurrText(change);
        break;
    // The alignment cases ignore down: a click on the button already pressed releases it, the
    // paragraph stays as it was, and the Activate call below presses the button again.
    case ToolAlignLeft:
        Editor->setAlignment(Qt::AlignLeft);
        break;
    case ToolAlignRight:
        Editor->setAlignment(Qt::AlignRight);
        break;
    case ToolAlignCenter:
        Editor->setAlignment(Qt::AlignHCenter);
        break;
    case ToolBulletList:
        setList(down);
        break;
    default:
        break;
    }
    // A paragraph change moves no caret: the alignment buttons show the new
    // paragraph state at once, one of them down.
    if (tag >= ToolAlignLeft) Activate();
}
