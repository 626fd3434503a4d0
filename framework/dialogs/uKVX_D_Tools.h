#pragma once

#include "util/ColorValue.h"
#include "util/DateTimeValue.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class HtmlLabel;
class QAbstractButton;
class QDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

// The look of one message style.
struct TDALook {
    TColor bgcolor = 0; // body colour
    TColor sColor = 0;  // second colour (white everywhere, not read)
    TColor fColor = 0;  // text colour
    quint8 nr_img = 0;  // picture number (not read: pictures go by style)
};

// The settings of a message box or password window.
struct TDialogSet {
    QString caption; // not used
    QString tbody;   // mini-HTML body text
    quint8 styl = 0; // message style 1..7
    bool big_size = false;
    // 0: the mouse cursor is moved into the window each time it is activated.
    quint8 position_mode = 0;
    bool asGetPass = false; // password window in new-password mode
};

// Look, size and placement shared by every dialog window of the framework.
class tdialog_tool {
public:
    // Creates the resource module when it does not exist yet.
    tdialog_tool();

    // "OK" / "Anuluj" when asAnuluj, else "Tak" / "NIE".
    void SetYesNoButton(QAbstractButton* bYes, QAbstractButton* bNo, bool asAnuluj) const;
    QString glang(int nr) const;
    // A press of the left button on f's background drags f.
    void SetMouseDrag(QWidget* f);
    // The drag handler of SetMouseDrag: for the left button asks the window
    // system to move Sender's window; false when it cannot (the caller then
    // moves it itself).
    bool h_FormMouseDown(QWidget* Sender, Qt::MouseButton Button) const;
    // f directly below c; with mvcursor the cursor goes right of and below c.
    void PopupPos(QWidget* f, const QWidget* c, bool mvcursor) const;
    bool MouseInForm(const QWidget* f) const;
    void mouse_goto(const QWidget* k, int x, int y) const;
    // 0: centred on the screen when shown; 1: FormAtCursor; other values nothing.
    void FormPosition(quint8 nr, QWidget* f) const;
    // f's top-left corner at the cursor, turned over to stay on the screen.
    void FormAtCursor(QWidget* f) const;
    int GetTaskBarHeight() const;
    // Top 5, as high as the desktop less the task bar and 40.
    void VFullScreen(QWidget* f) const;
    // Style nr on the button bar p, the text label hl and the body S.
    void SetDilogLook(int nr, QWidget* p, HtmlLabel* hl, QWidget* S) const;
    // Fills hl with txt ("imgx0".."imgx9" become pictures of the info-box image
    // list) at font size fsize and measures it into HLabelW and HlabelH. A text
    // wider than maxWidth (0: no limit) wraps at that width.
    void SetHlabel(HtmlLabel* hl, const QString& txt, int fsize, int maxWidth = 0);
    void AdvMemoSetOnlyStyle(QPlainTextEdit* aMemo, bool use_link) const;
    // Dialog picture 1..7, empty for other numbers.
    QPixmap GetGraphic(quint8 nr) const;
    // Shows AForm modally over a veil of aColor laid on AParent's client area
    // (the active window when AParent is empty); returns AForm's result.
    int ShowLayerModal(QDialog* AForm, TColor aColor, QWidget* AParent) const;
    // A zero-width edit named "fakeedit" takes the focus, so that no button has it.
    void fakeEdit(QWidget* f) const;
    // Top 1, as high as the screen less the task bar and 10.
    void SetMaxHeight(QWidget* f) const;
    // The twelve month lines, "<b>01</b><IND x="25">Styczeń<br>" and so on.
    void SetMounthList(QListWidget* L) const;
    void SpiTime(QSpinBox* sph, QSpinBox* spm, QSpinBox* sps, TDateTime atime) const;

    std::array<TDALook, 11> DL{}; // by message style; 0 and 8..10 all zero
    int HLabelW = 0;              // the label last measured by SetHlabel
    int HlabelH = 0;
    QPointer<QWidget> fx; // the window last given to SetMouseDrag
};

extern std::unique_ptr<tdialog_tool> dialog_tool;

// The calculator behind both calculator windows: a running total and one
// pending operation, like a simple adding machine. The display's text is the
// number being typed or the last result.
class TKalkulator {
public:
    // p stays the window's; the engine only writes its text.
    explicit TKalkulator(QLabel* p);

    // Display "0", total 0, pending "+".
    void reset();
    // Shows the total.
    void Display();
    // Shows a number rounded to four decimals and keeps it whole: reading the
    // display back gives the number, not its rounded text.
    void ShowNumber(double value);
    // Applies the pending operation to the total with the number txt (a typed
    // number, or any number while the total is 0), then waits with NextOp.
    // A txt that is no number, and a division by 0, change nothing.
    void Calculate(const QString& txt, QChar NextOp);
    void Digit(int nr);
    // 0 "+", 1 "-", 2 "x", 3 "/".
    void OpKey(quint8 nr);
    // "=": shows the result; the next operator starts from it.
    void OKKey();
    void DotKey();
    void SignKey();
    // "+1" and "-1" step the number on the display (a start value, a result or
    // a typed number), not a total the display may no longer show.
    void IncKey();
    void DecKey();
    // The displayed number (its leading numeric part, 0 when none); a typed
    // number too large for a double is infinite.
    double EndCalc();

    QLabel* entry;
    double Total = 0;
    bool Complete = true; // the display shows a finished value
    QChar Operacja = QLatin1Char('+');

private:
    // The display still shows the number ShowNumber was given, as txt.
    bool showsNumber(const QString& txt) const;
    // The number txt stands for: the whole shown number while the display
    // still shows it, else the text read as a number.
    std::optional<double> numberOf(const QString& txt) const;
    double displayed() const;
    void step(double by);

    double m_shown = 0;
    QString m_shownText; // empty once keys change the display
};

// Paints w's background in colour c.
void FillBackground(QWidget* w, TColor c);

// Creates dialog_tool once at start-up, before the framework root.
void CreateDialogTool();
