#pragma once

#include "look/AlignLayout.h"
#include "look/controls/XiButton.h"
#include "util/ColorValue.h"

#include <QString>

class HtmlLabel;
class ImageList;
class Panel;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;

// A parsed style text of panels and labels (CSSSet). colorStart, colorStop and
// pbackground are only reset, never applied.
struct TCSS {
    TColor bgcolor = 0;
    TColor colorStart = clNone;
    TColor colorStop = clNone;
    TColor fcolor = 0;
    int fsize = 0; // points; 0 = not given
    bool pbackground = false;
    bool bold = false;
    quint8 border = 0; // 0 not given, 1 none, 2 lowered
};

// The look of a tab control's tabs; clNone and 0 leave that part as it is.
struct TabLook {
    int marginLeft = 0; // room left and right of a tab's caption
    int marginRight = 0;
    int overlap = 0; // pixels each tab overlaps the one before
    int activeFontSize = 9;
    TColor activeFontColor = clBlack;
    int tabHeight = 0;
    TColor borderColor = clNone;   // tabs and the page frame
    TColor tabBackground = clNone; // the strip behind the tabs
    TColor tabFrom = clNone, tabTo = clNone, tabText = clNone;
    TColor activeFrom = clNone, activeTo = clNone;
    TColor hoverFrom = clNone, hoverTo = clNone;
    TColor sheetFrom = clNone, sheetTo = clNone; // the pages
    bool operator==(const TabLook&) const = default;
};

// The framework's tab look of a control whose background is bg, by style.
TabLook TabLookOf(TColor bg, quint8 styl, bool small_margin);
// The earlier tab look.
TabLook OldTabLookOf(quint8 styl, bool colorbg);
void ApplyTabLook(QTabWidget* pc, const TabLook& look);

// The framework's look of controls, and aligned buttons and panels made in one
// call. Every operation takes the control to style first.
class TKVX_VCL {
public:
    // Parses a style text of the keys "COLOR:", "GROUND:", "SIZE:", "BOLD" and
    // "BORDER:" (any case, blanks ignored, ';' between keys).
    void CSSSet(TCSS& c, const QString& styl) const;
    // A panel: own background bgcolor, font colour, size (when given) and bold;
    // border 1 removes the frame, 2 makes it lowered.
    void CSS(QFrame* panel, const TCSS& c) const;
    // A label: opaque, background, font colour, always bold.
    void CSS(QLabel* lb, const TCSS& c) const;
    // Drop-down list, black border, drop-down button 20 pixels wide.
    void AdvComboBoxStyle(QComboBox* cb) const;
    // The framework's tab look; styles 0, 2 and 4 add their colours.
    void ADVTabStyl(QTabWidget* pc, quint8 styl, bool small_margin) const;
    // The earlier tab look; styles 1 and 3 to 5 add theirs.
    void ADVTabOld(QTabWidget* pc, quint8 styl, bool colorbg) const;
    // Page nr when it exists with a visible tab; page 0 when its tab is hidden or
    // nr is past the page count; nr equal to the count: the first visible tab.
    void ADVPageControlIndex(QTabWidget* pc, quint8 nr) const;
    // The memo styler with the memo pop-up, or without it; links shown.
    void ADVMemoSet(QPlainTextEdit* aMemo) const;
    void ADVMemoSetOnlyStyle(QPlainTextEdit* aMemo) const;
    // The shared icon list (tabs, menus, gradient-button glyphs).
    const ImageList* SysImageList() const;

    // A glow button on parent: right margin lmargin, aligned Alg, width aWidth,
    // Tag tag, colours of styl, image idx of the glow-button list (-1: none).
    QPushButton* CreateButton(QWidget* parent, int aWidth, quint8 styl, int idx, int tag, int lmargin,
                              TAlign Alg, const QString& Caption) const;
    // The same for a gradient button of a colour scheme, its glyph from the
    // shared icon list.
    TXiButton* CreateXIButton(QWidget* parent, TColorScheme color_scheme, int aWidth, int idx, int tag,
                              int lmargin, TAlign Alg, const QString& Caption) const;
    // A frameless panel of colour aColor showing caption, aligned Alg on parent.
    Panel* CreatePanel(QWidget* parent, TAlign Alg, TColor aColor, const QString& caption) const;
    // Glow-button colours 0 (sand), 1 (red, white font), 2 (blue), 3 (grey, yellow
    // when pressed or checked); other styles keep the colours.
    void GButtonStyle(QPushButton* b, quint8 styl) const;
    void GButtonImgList(QPushButton* b, int idx) const;
    // Image idx of the shared icon list as the button's glyph.
    void XiButtonImgList(TXiButton* b, int idx) const;
    void XibuttonUpDnIcon(TXiButton* b, bool asUp) const;
    // Room kept free around an aligned control.
    void SetMargin(QWidget* c, int mt, int ml, int mb, int mr) const;
    // A panel of width awidth: spec 1 date, 2 time, 3 num lock, 4 caps lock,
    // other values a mini-HTML text the caller fills.
    HtmlLabel* StatusBarAddPanel(QStatusBar* sb, int awidth, bool dark, quint8 spec) const;
    // The shared light styler; with black that styler turns black (for every bar
    // that uses it).
    void StatusBarStyl(QStatusBar* sb, bool black) const;
};

// The mini-HTML fragments of information panels. Values given as plain text are
// escaped; the Html forms take ready mini-HTML.
class THTMLProcessor {
public:
    int ident = 0; // the indent in pixels
    TColor color_yes = 0;
    TColor color_no = 0;
    TColor color_params = 0; // text values of the P family
    TColor color_num = 0;    // number values of the P family
    TColor pNameColor = 0;
    TColor pValueColor = 0;
    TColor pValueColorOne = 0; // the next Par value only
    bool pBold = false;        // the next Par value is bold
    QString pAnchor;           // the next Par value links here

    // Prepares the Par family: indent, name colour, black values, red no, green yes.
    void PSet(int aident, TColor ParNameColor);
    // Prepares the P family: indent, value colours, red no, green yes.
    void preset(int aident, TColor color_p);

    // Name (a phrase-marked text), indent and value, "<br>" when br. Takes and
    // clears pValueColorOne, pBold and pAnchor.
    QString Par(const QString& aName, const QString& aValue, bool br);
    QString Par(const QString& aName, int aValue, bool br);
    QString Par(const QString& aName, double aValue, const QString& fmt, bool br);
    QString ParHtml(const QString& aName, const QString& aValueHtml, bool br);

    QString P(const QString& pn, const QString& pw, bool bold) const;
    QString P(const QString& pn, int pi, bool bold) const;
    QString P(const QString& pn, double pi, bool bold, const QString& fmt) const;
    QString PC(const QString& pn, const QString& pw, TColor color) const;

    // Bold green "TAK" or red "NIE".
    QString YN(bool b) const;
    QString YN(bool b, const QString& sN, const QString& sY) const;

    QString Link(const QString& kod, const QString& adr) const;
    QString LinkM(const QString& kod, const QString& caption) const;
    // "<font color ="…">" with the colour's class-library name.
    QString FontC(TColor c) const;
    // The indent tag.
    QString I() const;

private:
    QString valued(const QString& pn, const QString& valueHtml, TColor color, bool bold) const;
};
