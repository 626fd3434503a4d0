/*
 * Runs a field editor that shows one value of a chosen kind, and makes the checks that come before
 * a save. Code changes the text through showText; a changed text fires textChanged, which reads
 * text and number kinds back into their value, marks bad numbers and emits OnChangeV. Most writers
 * therefore store their value after showing it, so that the exact value replaces the one read
 * back. Keys are screened in eventFilter before the text box gets them, but pasted text is judged
 * only in textChanged. UnreadFieldReason later asks each field whether its text was readable.
 */
#include "look/controls/UMultiEdit.h"

#include "dialogs/MessagePresenter.h"
#include "dialogs/UK_dialog_link.h"
#include "dialogs/entry/TextEntryRules.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "util/FormatSettings.h"
#include "util/IniFile.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_time.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

const QColor TMultiEdit::PlainFrame = Qt::black;
const QColor TMultiEdit::RequiredFrame = QColor(128, 0, 0);
const QColor TMultiEdit::ErrorFrame = QColor(255, 0, 0);
const QColor TMultiEdit::PlainBox = QColor(255, 255, 255);
const QColor TMultiEdit::FocusBox = QColor(255, 255, 174);
const QColor TMultiEdit::NoRecordsBox = QColor(255, 164, 164);
const QColor TMultiEdit::RecordsBox = QColor(164, 255, 164);

namespace {

const QString kCalculatorTitle = u"Kalkulator"_s;
const QString kDateTitle = u"Podaj datę"_s;
const QString kNoDate = QString(10, u'-');
const QString kNoDateTime = QString(16, u'-');

// Ini key suffixes of the kinds that keep their value.
const QString kStringKey = u"mes"_s;
const QString kIntegerKey = u"mei"_s;
const QString kBoolKey = u"meb"_s;
const QString kDateTimeKey = u"medt"_s;
const QString kDateKey = u"med"_s;

QString dateFieldText(TDateTime d)
{
    return d.isNull() ? kNoDate : DateText(d);
}

QString dateTimeFieldText(TDateTime t)
{
    return t.isNull() ? kNoDateTime : DateTimeText(t);
}

// A decimal number typed with the process-wide separator. Digit groups, a lone
// separator and what a double cannot hold are no number.
bool readDecimal(QString text, double& value)
{
    const QChar sep = FormatSettings.DecimalSeparator;
    // With a comma as separator "1,5" becomes "1.5", while a typed "1.5" is refused, since after
    // the replacement the two could not be told apart.
    if (sep != u'.') {
        if (text.contains(u'.')) return false;
        text.replace(sep, u'.');
    }
    QLocale c = QLocale::c();
    // Without this the C locale would read "1,234" as 1234.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double x = c.toDouble(text, &ok);
    // "inf" and "nan" can parse as doubles, so ok alone is not enough. value is written only on
    // success.
    if (!ok || !std::isfinite(x)) return false;
    value = x;
    return true;
}

// The character a key types, as the key-press event of a text box gives it:
// control characters for Ctrl+letter, none for keys that type nothing.
QChar typedChar(const QKeyEvent* key)
{
    // Ctrl+C gives 3, Ctrl+V 22 and Ctrl+X 24, the codes filterKey compares with.
    if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return QChar(key->key() - Qt::Key_A + 1);
    if (!key->text().isEmpty()) return key->text().at(0);
    // TouchKeyboard sends Backspace with an empty text; it still gives 8 here.
    if (key->key() == Qt::Key_Backspace) return QChar(8);
    return {};
}

// Keys that move between controls or answer a window pass any filter.
bool isNavigation(const QKeyEvent* key)
{
    // Some of these keys carry a control character as their text, such as "\r" for Return, which
    // filterKey would otherwise refuse with a beep.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

// The text must match both formats joined by one space. Anything else, an empty text included,
// gives an invalid QDateTime, for which SetLoad takes the current time.
QDateTime readDateTime(const QString& text)
{
    return QDateTime::fromString(text, FormatSettings.ShortDateFormat + u' ' + FormatSettings.LongTimeFormat);
}

} // namespace

TMultiEditShape::TMultiEditShape(QWidget* parent) : QWidget(parent)
{
    // The shape is only drawn; clicks on it go to the panel as if it were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TMultiEditShape::setPenColor(const QColor& c)
{
    m_pen = c;
    update();
}

void TMultiEditShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_pen);
    painter.setBrush(Qt::white);
    // A one-pixel pen draws the right and bottom lines at x + width and y + height. For a shape
    // 180 x 20 they fall at 179 and 19, the last pixels inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TMultiEdit::TMultiEdit(QWidget* parent) : Panel(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Qt holds the resize event of a widget not yet shown until it is shown, so layoutParts does
    // not run here before the parts exist.
    resize(200, FieldHeight);
    setFixedHeight(FieldHeight);

    // Made before the text box so that it lies beneath it: later siblings are stacked on top, and
    // the shape fills its area with white.
    fshape = new TMultiEditShape(this);
    fshape->setGeometry(1, 0, 130, FieldHeight);

    Fbutton1 = new TXiButton(this);
    Fbutton1->setGeometry(180, 0, ButtonSize, ButtonSize);
    Fbutton1->setFocusPolicy(Qt::NoFocus);
    Fbutton1->setAutoDefault(false);
    Fbutton1->setColorScheme(csNeoSky);
    // The scheme's padding leaves no room for a glyph on a 20 x 20 button.
    Fbutton1->setNoPadding();
    connect(Fbutton1, &QPushButton::clicked, this, &TMultiEdit::buttonPressed);

    Fedit = new QLineEdit(this);
    Fedit->setFrame(false);
    Fedit->setGeometry(4, 3, 130 - 4, 15);
    Fedit->setAutoFillBackground(true);
    Fedit->installEventFilter(this);
    connect(Fedit, &QLineEdit::textChanged, this, &TMultiEdit::textChanged);
    connect(Fedit, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (flistmenu) flistmenu->exec(Fedit->mapToGlobal(pos));
    });
    paintBox(PlainBox);

    // From here on the calls use the shape, the button and the text box without a null check, so
    // all three must be made above.
    changebvisible(true);
    fbuttondialog = true;
    write_enabled2(true);
    fyes = u"Tak"_s;
    fno = u"Nie"_s;
    layoutParts();
}

void TMultiEdit::writevstring(const QString& s)
{
    if (fmemode != meString) return;
    showText(s);
    // textChanged stores the text too, but it does not run when the text was already the same.
    fvString = s;
}

void TMultiEdit::limitText(int characters)
{
    if (characters == m_textLimit) return;
    m_textLimit = characters;
    // QLineEdit does not own its validator, so replacing it would leave the old object behind.
    delete Fedit->validator();
    Fedit->setValidator(characters > 0 ? new TextEntryRules(Fedit, characters, false) : nullptr);
}

void TMultiEdit::writevint(int i)
{
    if (fmemode != meInteger) return;
    // A changed text brings textChanged back into this method with the same number. That inner
    // call finds the text already equal and ends the nesting.
    showText(QString::number(i));
    fvInt = i;
}

void TMultiEdit::writevfloat(double f)
{
    if (fmemode != meFloat) return;
    // The change handler stores a typed number itself: the text being typed
    // is not reformatted under the cursor.
    if (fflag) {
        // The flag covers one call. Left set, it would swallow the next real write.
        fflag = false;
        return;
    }
    showText(FormatFloat(u"0.#0"_s, f));
    // For 1.234 the box shows 1.23, and textChanged has just stored that rounded number; this puts
    // the full value back.
    fvFloat = f;
}

void TMultiEdit::writevbool(bool b)
{
    if (fmemode != meBool) return;
    // The value goes first here, because boolText picks the text from fvBool.
    fvBool = b;
    showText(boolText());
}

void TMultiEdit::writedate(TDateTime d)
{
    if (fmemode != meDate) return;
    showText(dateFieldText(d));
    // A date text is never read back, so without this line the box would show a date the value
    // does not have.
    fvDate = d;
}

void TMultiEdit::writedatetime(TDateTime t)
{
    if (fmemode != meDateTime) return;
    showText(dateTimeFieldText(t));
    fvDateTime = t;
}

void TMultiEdit::changemode(TMultiEditTyp m)
{
    fmemode = m;
    // A mark left by the former kind must not hold up a save in the new one. The text on show is
    // not read again until it changes.
    m_textIsValue = true;
    switch (m) {
    case meString:
        Fedit->setReadOnly(false);
        setGlyph("MEBMP_STR");
        break;
    case meStringList:
        Fedit->setReadOnly(true);
        setGlyph("MEBMP_DOWN");
        // setvlist leaves idd as it was, so after a shorter list it may point past the end; the
        // shown text then stays.
        if (idd >= 0 && idd < fvlist.size()) showText(fvlist.at(idd));
        break;
    case meInteger:
    case meFloat:
        Fedit->setReadOnly(false);
        setGlyph("MEBMP_CALC");
        break;
    case meBool:
        changeronly(true);
        setGlyph("MEBMP_BOOL");
        break;
    case meDate:
        changeronly(true);
        setGlyph("MEBMP_CALENDAR");
        break;
    case meDateTime:
        changeronly(true);
        setGlyph("MEBMP_CLOCK");
        break;
    }
    // The decimal-key filter of the application knows number fields by this hint.
    Fedit->setInputMethodHints(m == meFloat     ? Qt::ImhFormattedNumbersOnly
                               : m == meInteger ? Qt::ImhDigitsOnly
                                                : Qt::ImhNone);
    layoutParts();
}

void TMultiEdit::setvlist(const QStringList& s)
{
    fvlist = s;
}

void TMultiEdit::SetIDSList(int id)
{
    if (id < 0 || id >= fvlist.size()) return;
    showText(fvlist.at(id));
    flistid = id;
    idd = id;
}

void TMultiEdit::SetIntAsBool(int b)
{
    fvBool = b == 1;
    showText(boolText());
}

void TMultiEdit::changebvisible(bool v)
{
    fbuttonvisible = v;
    Fbutton1->setVisible(v);
    layoutParts();
}

void TMultiEdit::changeronly(bool r)
{
    fronly = r;
    Fedit->setReadOnly(r);
}

void TMultiEdit::write_enabled2(bool b)
{
    fenabled2 = b;
    setEnabled(b);
    Fedit->setEnabled(b);
    Fbutton1->setEnabled(b);
}

void TMultiEdit::write_dbi_notnull(bool b)
{
    fdbi_notnull = b;
    fshape->setPenColor(b ? RequiredFrame : PlainFrame);
}

void TMultiEdit::RecNoColor(int rc)
{
    if (Fedit->text().isEmpty())
        paintBox(PlainBox);
    else if (rc == 0)
        paintBox(NoRecordsBox);
    else if (rc > 0)
        paintBox(RecordsBox);
}

// An integer field with the objectName qty is kept under the key qtymei. Fields of one kind in the
// same section need different names, or they overwrite each other. The list and decimal kinds
// return before updateFile.
void TMultiEdit::SetSave(const QString& filename, const QString& section) const
{
    IniFile ini(filename);
    switch (fmemode) {
    case meString:
        ini.writeString(section, keyOf(kStringKey), Fedit->text());
        break;
    case meInteger:
        ini.writeInteger(section, keyOf(kIntegerKey), fvInt);
        break;
    case meBool:
        ini.writeString(section, keyOf(kBoolKey), fvBool ? u"1"_s : u"0"_s);
        break;
    case meDateTime:
        ini.writeString(section, keyOf(kDateTimeKey), DateTimeText(fvDateTime));
        break;
    case meDate:
        ini.writeString(section, keyOf(kDateKey), DateText(fvDate));
        break;
    case meStringList:
    case meFloat:
        return;
    }
    ini.updateFile();
}

// Loads through the writers, so a loaded value is shown and a changed text emits OnChangeV as any
// other write does.
void TMultiEdit::SetLoad(const QString& filename, const QString& section)
{
    const IniFile ini(filename);
    switch (fmemode) {
    case meString:
        writevstring(ini.readString(section, keyOf(kStringKey)));
        break;
    case meInteger:
        writevint(ini.readInteger(section, keyOf(kIntegerKey), 0));
        break;
    case meBool:
        writevbool(ini.readBool(section, keyOf(kBoolKey), false));
        break;
    case meDateTime: {
        const QDateTime dt = readDateTime(ini.readString(section, keyOf(kDateTimeKey)));
        writedatetime(dt.isValid() ? TDateTime::fromQDateTime(dt) : TDateTime::now());
        break;
    }
    case meDate: {
        const QDate d =
            QDate::fromString(ini.readString(section, keyOf(kDateKey)), FormatSettings.ShortDateFormat);
        writedate(d.isValid() ? TDateTime::fromQDate(d) : TDateTime::today());
        break;
    }
    case meStringList:
    case meFloat:
        break;
    }
}

void TMultiEdit::resizeEvent(QResizeEvent* event)
{
    Panel::resizeEvent(event);
    layoutParts();
}

bool TMultiEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Fedit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // True means the key is consumed here and the text box never gets it.
            return filterKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            paintBox(FocusBox);
            break;
        case QEvent::FocusOut:
            paintBox(PlainBox);
            break;
        default:
            break;
        }
    }
    return Panel::eventFilter(watched, event);
}

void TMultiEdit::setGlyph(const char* name)
{
    Fbutton1->setGlyph(QPixmap(u":/images/%1.svg"_s.arg(QLatin1String(name))));
}

void TMultiEdit::layoutParts()
{
    // At a width of 200 with the button, the shape covers x 1 to 180 and the text box 4 to 179,
    // clear of the frame's right line; the button starts at 180. Without the button the shape is
    // 199 wide and the text box 195.
    const int w = width();
    if (fbuttonvisible) {
        fshape->resize(w - ButtonSize, fshape->height());
        Fbutton1->move(w - ButtonSize, 0);
    } else {
        fshape->resize(w - 1, fshape->height());
    }
    Fedit->resize(fshape->width() - 4, Fedit->height());
    update();
}

void TMultiEdit::showText(const QString& text)
{
    // When the text is equal, textChanged does not run either, so no mark changes and no OnChangeV
    // is sent.
    if (Fedit->text() == text) return;
    // The typing limit would cut a text written whole; it stays as written
    // and a save refuses it by name.
    const QValidator* typing = Fedit->validator();
    Fedit->setValidator(nullptr);
    Fedit->setText(text);
    Fedit->setValidator(typing);
}

void TMultiEdit::paintBox(const QColor& c)
{
    QPalette p = Fedit->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    Fedit->setPalette(p);
}

void TMultiEdit::markBounds(double value)
{
    // With fmin 5 and fmax 10, both 3 and 12 are marked. This is a mark only: the caller stores
    // the number all the same, and m_textIsValue is not touched.
    num_error = (fmax != 0 && value > fmax) || (fmin != 0 && value < fmin);
    fshape->setPenColor(num_error ? ErrorFrame : PlainFrame);
}

void TMultiEdit::markNoNumber()
{
    num_error = true;
    m_textIsValue = false;
    fshape->setPenColor(ErrorFrame);
}

// Integer fields take digits only, decimal fields digits and one separator;
// neither takes a minus sign. A refused key beeps, a second separator does not.
bool TMultiEdit::filterKey(QKeyEvent* key)
{
    if (fmemode != meInteger && fmemode != meFloat) return false;
    if (isNavigation(key)) return false;
    const QChar ch = typedChar(key);
    // A null character comes from keys that type nothing, such as the arrows.
    if (ch.isNull() || ch == QChar(8) || (ch >= u'0' && ch <= u'9')) return false;
    if (fmemode == meFloat) {
        // Copy, paste and cut pass by key in decimal fields only. What a paste brings in is
        // checked by textChanged.
        if (ch == QChar(3) || ch == QChar(22) || ch == QChar(24)) return false;
        const QChar sep = FormatSettings.DecimalSeparator;
        if (ch == sep && ch.unicode() <= 255) return Fedit->text().contains(sep);
    }
    QApplication::beep();
    return true;
}

void TMultiEdit::buttonPressed()
{
    switch (fmemode) {
    case meBool:
        fvBool = !fvBool;
        showText(boolText());
        break;
    case meInteger:
        // With no calculator registered the button writes 0; the decimal kind does the same.
        writevint(fget_integer_pointer ? fget_integer_pointer(kCalculatorTitle, 0, 90000, fvInt) : 0);
        break;
    case meFloat:
        writevfloat(fget_float_pointer ? fget_float_pointer(kCalculatorTitle, 0.0, 90000.0, fvFloat) : 0);
        break;
    case meStringList:
        // The list kind leaves early: listChosen emits OnButtonClick and sets the focus, so a menu
        // closed without a choice emits nothing.
        showList();
        return;
    case meDate:
        // With the dialog switched off the press changes no value and just emits OnButtonClick,
        // where a window can bring up its own picker.
        if (fbuttondialog) {
            // An unset date opens the dialog at today.
            const TDateTime start = fvDate.isNull() ? TDateTime::today() : fvDate;
            fvDate = fget_date_pointer ? fget_date_pointer(kDateTitle, start) : TDateTime::now();
            // Shown as a date even when a dialog gave 0.
            showText(DateText(fvDate));
        }
        break;
    case meDateTime:
        if (fbuttondialog) {
            const TDateTime start = fvDateTime.isNull() ? TDateTime::now() : fvDateTime;
            fvDateTime = fget_datetime_pointer ? fget_datetime_pointer(kDateTitle, start) : TDateTime::now();
            showText(DateTimeText(fvDateTime));
        }
        break;
    case meString:
        break;
    }
    emit OnButtonClick();
    Fedit->setFocus();
}

// A new menu on every press; it stays the text box's context menu until the next.
void TMultiEdit::showList()
{
    if (flistmenu) flistmenu->deleteLater();
    flistmenu = new QMenu(this);
    for (int i = 0; i < fvlist.size(); ++i) {
        QString caption = fvlist.at(i);
        QAction* item = flistmenu->addAction(caption.replace(u'&', u"&&"_s));
        // The item carries its index, so two entries with the same caption stay distinct.
        SetTag(item, i);
        connect(item, &QAction::triggered, this, [this, item] { listChosen(GetTag(item)); });
    }
    Fedit->setContextMenuPolicy(Qt::CustomContextMenu);
    flistmenu->exec(QCursor::pos());
}

void TMultiEdit::listChosen(int id)
{
    // The menu also serves as the context menu later on, when setvlist may already have replaced
    // the list it was built from.
    if (id < 0 || id >= fvlist.size()) return;
    // Set before the text, so that a handler of OnChangeV already finds the new index.
    idd = id;
    flistid = id;
    showText(fvlist.at(id));
    emit OnButtonClick();
    Fedit->setFocus();
}

void TMultiEdit::textChanged(const QString& text)
{
    paintBox(PlainBox);
    // Taken as readable until markNoNumber says otherwise, so a corrected text lets a save go on
    // again.
    m_textIsValue = true;
    switch (fmemode) {
    case meString:
        fvString = text;
        break;
    case meInteger: {
        bool ok = true;
        // An emptied box counts as 0.
        const int a = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok) {
            // Pasted letters or more digits than 32 bits hold: the value stays.
            markNoNumber();
            break;
        }
        markBounds(a);
        // A typed leading zero or an emptied box is written anew; the cursor
        // keeps its place counted from the end, where the digits stay.
        const qsizetype fromEnd = text.size() - Fedit->cursorPosition();
        // Typing 0 in front of "12" gives "012" with the cursor at 1, two from the end; the text
        // becomes "12" and the cursor goes to 0. Rewriting the text runs textChanged a second time
        // inside this one, so OnChangeV is sent twice.
        writevint(a);
        if (Fedit->text() != text)
            Fedit->setCursorPosition(int(std::max<qsizetype>(0, Fedit->text().size() - fromEnd)));
        break;
    }
    case meFloat: {
        // An emptied box gives 0 but stays empty on screen, unlike in an integer field. With fmin
        // 5 it is marked as out of bounds.
        double x = 0;
        if (!text.isEmpty() && !readDecimal(text, x)) {
            markNoNumber();
            break;
        }
        markBounds(x);
        // The flag makes the next call return at once, leaving the typed text alone; the line
        // after it stores the number.
        fflag = true;
        writevfloat(x);
        fvFloat = x;
        break;
    }
    case meStringList:
    case meDate:
    case meDateTime:
    case meBool:
        break;
    }
    // Sent even when the text is no number; the value is then still the last one read.
    emit OnChangeV();
}

QString TooLongReason(const QString& caption, const QString& text, int limit)
{
    // A character outside the basic plane takes two UTF-16 units: ten emoji of one code point each
    // have a size() of 20 but count as 10 here.
    const qsizetype length = text.toUcs4().size();
    if (limit <= 0 || length <= limit) return {};
    return QStringLiteral("Pole „%1” ma %2 znaków, a mieści %3.<br>Skróć je, zanim zapiszesz.")
        .arg(MiniHtml::Escape(caption), QString::number(length), QString::number(limit));
}

QString UnreadFieldReason(const QWidget& window)
{
    // findChildren searches the whole widget tree, so fields on pages not showing are checked as
    // well. The first field with a reason ends the search.
    for (TMultiEdit* field : window.findChildren<TMultiEdit*>()) {
        const QString caption =
            field->accessibleName().isEmpty() ? field->objectName() : field->accessibleName();
        // The length is checked for text fields only; a limit set on another kind has no effect
        // here.
        if (field->MeMode() == meString) {
            const QString tooLong = TooLongReason(caption, field->vString(), field->textLimit());
            if (!tooLong.isEmpty()) return tooLong;
        }
        if (field->textIsValue()) continue;
        return QStringLiteral("Pole „%1” pokazuje „%2”, a to nie jest liczba, którą to pole zapisze "
                              "(litery albo więcej cyfr, niż pole mieści).<br>Popraw je, zanim zapiszesz.")
            .arg(MiniHtml::Escape(caption), MiniHtml::Escape(field->Fedit->text()));
    }
    return {};
}

bool FieldsHoldWhatTheyShow(const QWidget& window)
{
    const QString reason = UnreadFieldReason(window);
    if (!reason.isEmpty()) ShowMessage(MessageKind::Stop, reason);
    return reason.isEmpty();
}
