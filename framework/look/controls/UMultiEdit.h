#pragma once

#include "look/controls/Panel.h"
#include "util/DateTimeValue.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

class QMenu;
class TXiButton;

// The kind of value a field editor holds. The numbers are kept: window designs
// store them.
enum TMultiEditTyp { meString, meStringList, meInteger, meFloat, meDate, meDateTime, meBool };

// The rectangle drawn around the field editor's text box; its pen colour is the
// field's state.
class TMultiEditShape : public QWidget {
    Q_OBJECT
public:
    explicit TMultiEditShape(QWidget* parent = nullptr);

    const QColor& penColor() const { return m_pen; }
    void setPenColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_pen = Qt::black;
};

// The one-value field editor of every edit window: a framed borderless text box
// with a chooser button at the right, holding one value of one of seven kinds.
// The button opens the chooser of the kind (calculator, date dialogs through the
// pointers of UK_dialog_link, the pop-up list, the yes/no toggle) and then emits
// OnButtonClick, through which a window puts a picker of its own behind the
// field. OnChangeV follows every change of the shown text.
//
// The values of all kinds are kept side by side; only the current kind's is
// shown and maintained. A writer of another kind than the current one does
// nothing. The frame's pen says the field's state: black, maroon for a required
// field, red for a number out of bounds or a text that is no number.
class TMultiEdit : public Panel {
    Q_OBJECT
    Q_PROPERTY(QStringList VList READ VList WRITE setvlist)
    Q_PROPERTY(int MeMode READ meModeNumber WRITE setMeModeNumber)
    Q_PROPERTY(QString vString READ vString WRITE writevstring)
    Q_PROPERTY(int vInt READ vInt WRITE writevint)
    Q_PROPERTY(double vFloat READ vFloat WRITE writevfloat)
    Q_PROPERTY(bool vBool READ vBool WRITE writevbool)
    Q_PROPERTY(bool MeButton READ MeButton WRITE changebvisible)
    Q_PROPERTY(bool MeButtonD READ MeButtonD WRITE setMeButtonD)
    Q_PROPERTY(QString MeOnTxt READ MeOnTxt WRITE setMeOnTxt)
    Q_PROPERTY(QString MeOffTxt READ MeOffTxt WRITE setMeOffTxt)
    Q_PROPERTY(double MeMin READ MeMin WRITE setMeMin)
    Q_PROPERTY(double MeMax READ MeMax WRITE setMeMax)
    Q_PROPERTY(bool ROnly READ ROnly WRITE changeronly)
    Q_PROPERTY(QString dbi_field READ dbi_field WRITE setdbi_field)
    Q_PROPERTY(bool dbi_notnull READ dbi_notnull WRITE write_dbi_notnull)
    Q_PROPERTY(int dbi_sl READ dbi_sl WRITE setdbi_sl)
    Q_PROPERTY(bool dbi_use_id READ dbi_use_id WRITE setdbi_use_id)
    Q_PROPERTY(bool Enabled2 READ Enabled2 WRITE write_enabled2)

public:
    static constexpr int FieldHeight = 20;
    static constexpr int ButtonSize = 20;
    // State colours of the frame and the text box.
    static const QColor PlainFrame;
    static const QColor RequiredFrame;
    static const QColor ErrorFrame;
    static const QColor PlainBox;
    static const QColor FocusBox;
    static const QColor NoRecordsBox;
    static const QColor RecordsBox;

    explicit TMultiEdit(QWidget* parent = nullptr);

    // The value of each kind and its writer.
    const QString& vString() const { return fvString; }
    void writevstring(const QString& s);
    int vInt() const { return fvInt; }
    void writevint(int i);
    double vFloat() const { return fvFloat; }
    // Shown with two decimals; the value keeps every digit it was given.
    void writevfloat(double f);
    bool vBool() const { return fvBool; }
    void writevbool(bool b);
    TDateTime vDate() const { return fvDate; }
    // 0 shows ten hyphens.
    void writedate(TDateTime d);
    TDateTime vDateTime() const { return fvDateTime; }
    // 0 shows sixteen hyphens.
    void writedatetime(TDateTime t);

    TMultiEditTyp MeMode() const { return fmemode; }
    // Sets the kind's read-only state and glyph; converts no value.
    void changemode(TMultiEditTyp m);

    const QStringList& VList() const { return fvlist; }
    // Copies the items; the shown text stays.
    void setvlist(const QStringList& s);
    // Shows list item id; an id outside the list changes nothing. Any kind.
    void SetIDSList(int id);
    // vBool := (b = 1), shown as MeOnTxt or MeOffTxt. Any kind.
    void SetIntAsBool(int b);

    bool MeButton() const { return fbuttonvisible; }
    void changebvisible(bool v);
    // In the two date kinds the button opens the date dialog.
    bool MeButtonD() const { return fbuttondialog; }
    void setMeButtonD(bool on) { fbuttondialog = on; }
    // Texts of true and false; the shown text follows at the next write.
    const QString& MeOnTxt() const { return fyes; }
    void setMeOnTxt(const QString& s) { fyes = s; }
    const QString& MeOffTxt() const { return fno; }
    void setMeOffTxt(const QString& s) { fno = s; }
    // Bounds of a number; 0 is no bound.
    double MeMin() const { return fmin; }
    void setMeMin(double v) { fmin = v; }
    double MeMax() const { return fmax; }
    void setMeMax(double v) { fmax = v; }
    bool ROnly() const { return fronly; }
    void changeronly(bool r);
    bool Enabled2() const { return fenabled2; }
    // The panel, the text box and the button together.
    void write_enabled2(bool b);

    // Binding of the field, kept for the window that uses it.
    const QString& dbi_field() const { return fdbi_field; }
    void setdbi_field(const QString& s) { fdbi_field = s; }
    bool dbi_notnull() const { return fdbi_notnull; }
    // A required field has a maroon frame.
    void write_dbi_notnull(bool b);
    int dbi_sl() const { return fdbi_sl; }
    void setdbi_sl(int sl) { fdbi_sl = sl; }
    bool dbi_use_id() const { return fdbi_use_id; }
    void setdbi_use_id(bool on) { fdbi_use_id = on; }

    // The text box's background until the next change of the text or focus.
    void paintBox(const QColor& c);
    // Colours the text box by a record count: light red for none, light green
    // for some, unchanged for a negative count; white while the text is empty.
    void RecNoColor(int rc);

    // The value of the kinds that keep one (text, integer, yes/no, date,
    // date-time) in an ini file, under the control's objectName() followed by
    // the kind's suffix. SetLoad gives empty, 0, false, now and today for a
    // missing key.
    void SetSave(const QString& filename, const QString& section) const;
    void SetLoad(const QString& filename, const QString& section);

    // The state colour of the frame.
    QColor frameColor() const { return fshape->penColor(); }
    TXiButton* button() const { return Fbutton1; }

    // The inner text box; windows read its text (limitText limits its length).
    QLineEdit* Fedit = nullptr;
    // A typed number is out of bounds or no number at all.
    bool num_error = false;
    // False while the text box shows what the value is not: letters pasted into
    // a number, more digits than the value holds (the value kept is the last
    // one read). A save waits until it is true (FieldsHoldWhatTheyShow).
    bool textIsValue() const { return m_textIsValue; }
    // The characters a text field's column holds (0: no limit): typing stops
    // there, a text written whole stays whole (never cut without a word), and
    // a save waits while the text is longer (FieldsHoldWhatTheyShow).
    void limitText(int characters);
    int textLimit() const { return m_textLimit; }
    // The chosen list item; both are kept equal.
    int idd = 0;
    int flistid = 0;

signals:
    // After the button's own action, or after a choice in the pop-up list.
    void OnButtonClick();
    // After every change of the shown text.
    void OnChangeV();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int meModeNumber() const { return fmemode; }
    void setMeModeNumber(int m) { changemode(TMultiEditTyp(m)); }
    // Writes the text box only when its text differs: writing the same text
    // again would put the cursor at the end and drop the selection.
    void showText(const QString& text);
    void setGlyph(const char* name);
    void layoutParts();
    void markBounds(double value);
    void markNoNumber();
    bool filterKey(QKeyEvent* key);
    void buttonPressed();
    void showList();
    void listChosen(int id);
    void textChanged(const QString& text);
    QString boolText() const { return fvBool ? fyes : fno; }
    QString keyOf(const QString& suffix) const { return objectName() + suffix; }

    TMultiEditTyp fmemode = meString;
    bool m_textIsValue = true;
    int m_textLimit = 0;
    TMultiEditShape* fshape = nullptr;
    TXiButton* Fbutton1 = nullptr;
    QString fvString;
    int fvInt = 0;
    double fvFloat = 0;
    TDateTime fvDate;
    TDateTime fvDateTime;
    bool fvBool = false;
    QStringList fvlist;
    bool fbuttonvisible = true;
    bool fbuttondialog = true;
    QString fyes;
    QString fno;
    double fmin = 0;
    double fmax = 0;
    bool fflag = false;
    bool fronly = false;
    bool fenabled2 = true;
    QString fdbi_field;
    bool fdbi_notnull = false;
    int fdbi_sl = 0;
    bool fdbi_use_id = false;
    // The pop-up list of the last button press, also the text box's context menu.
    QPointer<QMenu> flistmenu;
};

// The reason an editor's save must wait: the first field editor of window
// whose text is not its value, or a text longer than its limit, named by its
// caption (its accessible name, which the captions beside fields set); empty
// when every field holds what it shows.
QString UnreadFieldReason(const QWidget& window);
// Why a text cannot be stored in a field of `limit` characters, naming the
// field by its caption; empty when it fits (or limit is 0). The database
// counts characters, not UTF-16 units.
QString TooLongReason(const QString& caption, const QString& text, int limit);
// For an editor's OK before it writes anything: false after telling the user
// the reason above; true when the save may go on.
bool FieldsHoldWhatTheyShow(const QWidget& window);
