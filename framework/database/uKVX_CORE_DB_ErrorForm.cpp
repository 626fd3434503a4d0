/*
 * Builds and runs the window for a database that could not be opened. The constructor lays out the
 * widgets; the caller then fills the public fields and Label4, calls Build and shows the window.
 * Build loads the settings file into the editor and puts the report together from Label4's final
 * text, while htmldisp writes the explanation of the path and runs again at each change of
 * language. The flag zmiana links the editor to confirm, which offers to save the settings before
 * closing. Both report buttons give out the same list of lines that Build left in raport.
 */
#include "database/uKVX_CORE_DB_ErrorForm.h"

#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/entry/uKVX_D_IniEdit.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/HouseFont.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "util/FormatSettings.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Divides the sections of the report, so the error text stands out between two rows of 43 dashes.
const QString kRule(43, QLatin1Char('-'));

// The window's own texts: as designed first, then after "PL" and after "EN".
struct SwitchedTexts {
    // The three sets below fill these fields by position. As all of them are QString, a changed
    // order here or in one set still compiles but puts a text on the wrong control.
    QString heading, toClipboard, toFile, errorCaption, iniCaption, unlock;
};
// Shown from the constructor until the first click on PL or EN; setLanguage picks from the other
// two sets only, so these wordings do not come back.
const SwitchedTexts kDesigned{QStringLiteral("Brak połączenia z bazą danych "),
                              QStringLiteral("Opis do schowka"),
                              QStringLiteral("Opis do pliku txt"),
                              QStringLiteral("Zwrócono następujący opis błędu"),
                              QStringLiteral("plik ini"),
                              QStringLiteral("Odblokuj edycje")};
const SwitchedTexts kPolish{QStringLiteral("Brak połączenia z bazą danych"),
                            QStringLiteral("Opis do schowka"),
                            QStringLiteral("Opis do pliku TXT"),
                            QStringLiteral("Zwrócono następujący opis błędu"),
                            QStringLiteral("Plik ini"),
                            QStringLiteral("Odblokuj edycję")};
const SwitchedTexts kEnglish{QStringLiteral("No database connection"),
                             QStringLiteral("Descript to clipboard"),
                             QStringLiteral("Descript to TXT file"),
                             QStringLiteral("The following error was returned"),
                             QStringLiteral("ini file"),
                             QStringLiteral("Edit enable")};

} // namespace

// Sets up the controls without any data: the fields are still empty here, so everything that
// depends on them waits for Build. The window has no system frame, which is why it carries its own
// X button and is given mouse dragging.
TKVX_CORE_DB_ErrorForm::TKVX_CORE_DB_ErrorForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    resize(640, 560);
    FillBackground(this, 0xF0F0F0);
    dialog_tool->SetMouseDrag(this);

    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(dialog_tool->GetGraphic(4));
    top->addWidget(picture, 0, Qt::AlignTop);
    m_heading = new QLabel(this);
    QFont big = m_heading->font();
    big.setPointSize(14);
    big.setBold(true);
    m_heading->setFont(big);
    top->addWidget(m_heading, 1);
    m_close = new QToolButton(this);
    m_close->setText(QStringLiteral("X"));
    m_close->setAutoRaise(true);
    top->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(top);

    m_explanation = new HtmlLabel(this);
    m_explanation->setWordWrap(true);
    column->addWidget(m_explanation);

    m_errorCaption = new QLabel(this);
    column->addWidget(m_errorCaption);
    auto* errorBox = new QScrollArea(this);
    // The label takes the width of the box, so long lines wrap and a long error text scrolls
    // downwards within the fixed height instead of pushing the settings editor off the window.
    errorBox->setWidgetResizable(true);
    errorBox->setFixedHeight(90);
    Label4 = new QLabel(errorBox);
    Label4->setWordWrap(true);
    // The error text comes from outside the program. As plain text it appears exactly as received,
    // whereas the label's default would render anything that looks like markup.
    Label4->setTextFormat(Qt::PlainText);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorBox->setWidget(Label4);
    column->addWidget(errorBox);

    m_iniCaption = new QLabel(this);
    column->addWidget(m_iniCaption);
    m_ini = new QPlainTextEdit(this);
    m_ini->setFont(HouseMonoFont());
    m_ini->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Editing starts locked. Only the check box lifts this, and that stays hidden until Build has
    // loaded an existing settings file, so the notices put here in place of a file cannot be
    // edited.
    m_ini->setReadOnly(true);
    AttachIniHighlighter(m_ini->document());
    column->addWidget(m_ini, 1);
    m_unlock = new QCheckBox(this);
    m_unlock->hide();
    column->addWidget(m_unlock);

    auto* bottom = new QHBoxLayout;
    m_pl = new QLabel(QStringLiteral("PL"), this);
    auto* lang = new QLabel(QStringLiteral("Lang"), this);
    m_en = new QLabel(QStringLiteral("EN"), this);
    for (QLabel* l : {m_pl, lang, m_en})
        bottom->addWidget(l);
    // A QLabel has no clicked signal, so both language labels report their mouse events to
    // eventFilter. The "Lang" label between them is left out and does nothing.
    for (QLabel* l : {m_pl, m_en}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    bottom->addStretch();
    m_ok = new TXiButton(this);
    m_ok->setText(QStringLiteral("OK"));
    m_toClipboard = new TXiButton(this);
    m_toFile = new TXiButton(this);
    for (TXiButton* b : {m_ok, m_toClipboard, m_toFile}) {
        // Keeps Enter from pressing one of these buttons by itself, for example OK while the user
        // is still reading or editing.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    column->addLayout(bottom);

    m_heading->setText(kDesigned.heading);
    m_toClipboard->setText(kDesigned.toClipboard);
    m_toFile->setText(kDesigned.toFile);
    m_errorCaption->setText(kDesigned.errorCaption);
    m_iniCaption->setText(kDesigned.iniCaption);
    m_unlock->setText(kDesigned.unlock);

    // Locking again only stops further typing: the edits made so far stay in the editor, and
    // confirm still offers to save them.
    connect(m_unlock, &QCheckBox::toggled, this, [this](bool on) { m_ini->setReadOnly(!on); });
    // This fires for text set by the program as well as for typing, so whoever loads the editor
    // has to clear zmiana afterwards, as Build does.
    connect(m_ini, &QPlainTextEdit::textChanged, this, [this] { zmiana = true; });
    connect(m_ok, &TXiButton::clicked, this, &TKVX_CORE_DB_ErrorForm::confirm);
    connect(m_toClipboard, &TXiButton::clicked, this, [this] {
        QApplication::clipboard()->setText(raport.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    });
    connect(m_toFile, &TXiButton::clicked, this, &TKVX_CORE_DB_ErrorForm::reportToFile);
    // Closing by X goes round confirm: edits to the settings are dropped without a question.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
}

namespace {

// What on disk keeps a local database from being opened for writing, in the
// shown language; empty for a database on a server or when nothing does.
QString readOnlyCause(const QString& databaseName, bool english)
{
    // Files on a server cannot be checked from this machine. A name such as
    // "localhost:C:/dane/x.fdb" counts as a server name too and gives no cause.
    if (!DatabaseServer(databaseName).isEmpty()) return {};
    const QFileInfo file(databaseName);
    // A missing file is a different trouble from a write-protected one, so no cause is given and
    // the error text has to speak for itself.
    if (!file.isFile()) return {};
    const bool fileReadOnly = !file.isWritable();
    // The folder is checked apart from the file, as either can be protected alone. With a writable
    // file in a protected folder, fileReadOnly is false and folderReadOnly true, and the text
    // names the folder only.
    const bool folderReadOnly = !QFileInfo(file.absolutePath()).isWritable();
    if (!fileReadOnly && !folderReadOnly) return {};
    if (english) {
        const QString what = fileReadOnly && folderReadOnly
                                 ? QStringLiteral("The database file and its folder are")
                             : fileReadOnly ? QStringLiteral("The database file is")
                                            : QStringLiteral("The database folder is");
        return what + QStringLiteral(" read-only. The program needs the right to write to them.");
    }
    const QString what = fileReadOnly && folderReadOnly
                             ? QStringLiteral("Plik bazy danych i jego folder są tylko do odczytu.")
                         : fileReadOnly ? QStringLiteral("Plik bazy danych jest tylko do odczytu.")
                                        : QStringLiteral("Folder bazy danych jest tylko do odczytu.");
    return what + QStringLiteral(" Program musi mieć prawo zapisu do pliku bazy danych i do jego folderu.");
}

} // namespace

// Expects db_filename, ini_filename, mode, login_place and Label4's text to be set already. It is
// meant to run once for each window: the log-on note is added to the text Label4 holds, so a
// second call would add it again.
void TKVX_CORE_DB_ErrorForm::Build()
{
    langEN = false;
    htmldisp();
    // Three cases: an existing file is shown and can be unlocked, an empty name means the location
    // came from no settings file, and a name without a file is reported as not found. Only the
    // first one shows the check box.
    if (!ini_filename.isEmpty() && QFileInfo(ini_filename).isFile()) {
        m_ini->setPlainText(IniFile(ini_filename).text());
        m_unlock->show();
    } else if (ini_filename.isEmpty()) {
        m_ini->setPlainText(QStringLiteral("Położenie tej bazy danych nie pochodzi z pliku INI."));
    } else {
        m_ini->setPlainText(QStringLiteral("Nie znaleziono pliku INI [ ") + ini_filename +
                            QStringLiteral(" ]"));
    }
    // Loading the editor above has set the flag through textChanged. Without this line OK would
    // ask about saving a file nobody has touched.
    zmiana = false;
    // Under the error, in its scrolled box: the settings file shown names the
    // database, not the log-on.
    if (!login_place.isEmpty())
        Label4->setText(Label4->text() + QStringLiteral("\n\nNie przyjęto loginu bazy danych. ") +
                        (ini_filename.isEmpty()
                             ? QStringLiteral("Login i hasło bazy danych: ")
                             : QStringLiteral("Login i hasło bazy danych nie są w pliku %1, lecz: ")
                                   .arg(QFileInfo(ini_filename).fileName())) +
                        login_place);

    // Comes after the log-on note has been added, so the report holds the same error text as the
    // window.
    raport.clear();
    raport << QStringLiteral("Raport o błędnym połączeniu wygenerowany ") +
                  QDate::currentDate().toString(FormatSettings.ShortDateFormat)
           << QStringLiteral("Aplikacja: ") + QCoreApplication::applicationFilePath()
           << QStringLiteral("Aplikacja usiłowała podłączyć się do bazy ") + db_filename << kRule
           << QStringLiteral("Kod błędu:") << kRule;
    // One list entry for each line of the error, so that joining raport with line feeds gives the
    // text back unchanged.
    raport << Label4->text().split(QLatin1Char('\n'));
    // Asks for the Polish wording whatever language is shown, as the report is written once and
    // does not follow the switch.
    if (const QString cause = readOnlyCause(db_filename, false); !cause.isEmpty())
        raport << kRule << QStringLiteral("Przyczyna: ") + cause;
    raport << kRule << QStringLiteral("plik ini: ") + ini_filename;
}

void TKVX_CORE_DB_ErrorForm::htmldisp()
{
    // The file name starts after the last slash or colon, whichever comes later. "srv:/dane/x.fdb"
    // gives the folder "srv:/dane/" and the file "x.fdb"; the alias "srv:x" is cut at its colon.
    // With neither sign cut is -1, so the folder is empty and the whole name is the file.
    const qsizetype cut =
        std::max(db_filename.lastIndexOf(QLatin1Char('/')), db_filename.lastIndexOf(QLatin1Char(':')));
    const QString file = db_filename.mid(cut + 1);
    const QString folder = db_filename.left(cut + 1);
    // A local path (a drive letter included) has no server part to set off.
    const QString server = DatabaseServer(db_filename);
    // Skips the server and its colon: with "srv", 3 + 1 characters go from "srv:/dane/" and
    // "/dane/" is left. For "C:/dane/x.fdb" the server is empty, so the drive letter stays in the
    // path.
    const QString path = server.isEmpty() ? folder : folder.mid(server.size() + 1);

    QString text =
        langEN ? QStringLiteral("<font size=\"9\" >The program tried to connect to a database with a "
                                "matching path:</font><br>")
               : QStringLiteral("<font size=\"9\" >Program próbował połaczyć się z bazą danych o naseującej "
                                "ścieżce:</font><br>");
    // DatabaseServer returns the name without its colon, so the colon is written back here.
    if (!server.isEmpty())
        text += QStringLiteral("<font color=\"clMaroon\">") + MiniHtml::Escape(server) +
                QStringLiteral(":</font>");
    text += QStringLiteral("<font color=\"clBlue\">") + MiniHtml::Escape(path) +
            QStringLiteral("</font><font color=\"clRed\">") + MiniHtml::Escape(file) +
            QStringLiteral("</font><br>") + QStringLiteral("<font size=\"9\" ><br>");
    const QString opening = QStringLiteral("w pliku ini [ <font color=\"clMaroon\">") + ini_filename;
    // Has to come before the tests for 0 and 1, whose sentences quote the settings file and would
    // show empty brackets. Mode 2 is let through, as its text comes from the caller and needs no
    // file.
    if (mode != 2 && ini_filename.isEmpty()) {
        text += langEN ? QStringLiteral("the path of the local database of this copy of the program")
                       : QStringLiteral("ścieżka lokalnej bazy danych tej kopii programu");
    } else if (mode == 0) {
        text += opening +
                (langEN ? QStringLiteral("</font><font size=\"9\" > ] <br>the given path to the database "
                                         "directory, the file name is added by the application")
                        : QStringLiteral("</font><font size=\"9\" > ] <br>podana ścieżka do katalogu z "
                                         "bazami danych, nazwę pliku dodaje aplikacja"));
    } else if (mode == 1) {
        text +=
            opening +
            (langEN ? QStringLiteral("</font><font size=\"9\" > ] <br>given path to the database file")
                    : QStringLiteral("</font><font size=\"9\" > ] <br>podana ścieżka do pliku bazy danych"));
    } else {
        text += opis_deklaracji;
    }
    // Looks at the disk again on every call, so the cause appears in the language just chosen. The
    // leading closing tag ends the small font opened before the explanation.
    if (const QString cause = readOnlyCause(db_filename, langEN); !cause.isEmpty())
        text += QStringLiteral("</font><br><br><font color=\"clRed\"><b>") +
                (langEN ? QStringLiteral("Cause: ") : QStringLiteral("Przyczyna: ")) + cause +
                QStringLiteral("</b></font>");
    m_explanation->setMiniHtml(text);
}

// Changes the fixed captions and the explanation only. The error text, the notices in the editor
// and the report keep the language they were written in.
void TKVX_CORE_DB_ErrorForm::setLanguage(bool english)
{
    const SwitchedTexts& t = english ? kEnglish : kPolish;
    m_heading->setText(t.heading);
    m_toClipboard->setText(t.toClipboard);
    m_toFile->setText(t.toFile);
    m_errorCaption->setText(t.errorCaption);
    m_iniCaption->setText(t.iniCaption);
    m_unlock->setText(t.unlock);
    // Set before htmldisp, which reads it to choose its sentences; the other way round the
    // explanation would lag one click behind the captions.
    langEN = english;
    htmldisp();
}

bool TKVX_CORE_DB_ErrorForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast to a mouse event is valid only for such an event.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == m_pl || watched == m_en)) {
        setLanguage(watched == m_en);
        // The click is used up here and goes no further, neither to the label nor on to the dialog
        // beneath it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The tests run from left to right: no question without a change, no saving without a yes. A no
// closes the window and drops the edits, while a failed save leaves it open with the text still in
// the editor.
void TKVX_CORE_DB_ErrorForm::confirm()
{
    // The editor only ever holds the file's text when the file exists.
    if (zmiana && KVX->D->YesNo(QStringLiteral("Zmieniono plik ini. Zapisać zmiany ?"), false) &&
        !SaveIniText(ini_filename, m_ini->toPlainText()))
        return;
    accept();
}

void TKVX_CORE_DB_ErrorForm::reportToFile()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Plik tekstowy (*.txt)"));
    // A name typed without an extension gets this one: "raport" is saved as "raport.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().constFirst());
    // An existing file is replaced as a whole. Text mode writes the line ends of the platform, so
    // the report is joined with plain line feeds here.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write((raport.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
