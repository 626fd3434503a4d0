#include "database/uKVX_CORE_DB_ErrorForm.h"

#include "core/uKVX_CORE.h"
#include "dialogs/entry/uKVX_D_IniEdit.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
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
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kRule(43, QLatin1Char('-'));

// The window's own texts: as designed first, then after "PL" and after "EN".
struct SwitchedTexts {
    QString heading, toClipboard, toFile, errorCaption, iniCaption, unlock;
};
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
    errorBox->setWidgetResizable(true);
    errorBox->setFixedHeight(90);
    Label4 = new QLabel(errorBox);
    Label4->setWordWrap(true);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorBox->setWidget(Label4);
    column->addWidget(errorBox);

    m_iniCaption = new QLabel(this);
    column->addWidget(m_iniCaption);
    m_ini = new QPlainTextEdit(this);
    m_ini->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ini->setLineWrapMode(QPlainTextEdit::NoWrap);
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

    connect(m_unlock, &QCheckBox::toggled, this, [this](bool on) { m_ini->setReadOnly(!on); });
    connect(m_ini, &QPlainTextEdit::textChanged, this, [this] { zmiana = true; });
    connect(m_ok, &TXiButton::clicked, this, &TKVX_CORE_DB_ErrorForm::confirm);
    connect(m_toClipboard, &TXiButton::clicked, this, [this] {
        QApplication::clipboard()->setText(raport.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    });
    connect(m_toFile, &TXiButton::clicked, this, &TKVX_CORE_DB_ErrorForm::reportToFile);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
}

void TKVX_CORE_DB_ErrorForm::Build()
{
    langEN = false;
    htmldisp();
    if (!ini_filename.isEmpty() && QFileInfo(ini_filename).isFile()) {
        m_ini->setPlainText(IniFile(ini_filename).text());
        m_unlock->show();
    } else {
        m_ini->setPlainText(QStringLiteral("Nie znaleziono pliku INI [ ") + ini_filename +
                            QStringLiteral(" ]"));
    }
    zmiana = false;

    raport.clear();
    raport << QStringLiteral("Raport o błędnym połączeniu wygenerowany ") +
                  QDate::currentDate().toString(FormatSettings.ShortDateFormat)
           << QStringLiteral("Aplikacja: ") + QCoreApplication::applicationFilePath()
           << QStringLiteral("Aplikacja usiłowała podłączyć się do bazy ") + db_filename << kRule
           << QStringLiteral("Kod błędu:") << kRule;
    raport << Label4->text().split(QLatin1Char('\n'));
    raport << kRule << QStringLiteral("plik ini: ") + ini_filename;
}

void TKVX_CORE_DB_ErrorForm::htmldisp()
{
    const qsizetype cut =
        std::max(db_filename.lastIndexOf(QLatin1Char('/')), db_filename.lastIndexOf(QLatin1Char(':')));
    const QString file = db_filename.mid(cut + 1);
    const QString folder = db_filename.left(cut + 1);
    const qsizetype colon = folder.indexOf(QLatin1Char(':'));
    const QString server = colon < 0 ? folder : folder.left(colon);
    const QString path = colon < 0 ? QString() : folder.mid(colon + 1);

    QString text =
        langEN ? QStringLiteral("<font size=\"9\" >The program tried to connect to a database with a "
                                "matching path:</font><br>")
               : QStringLiteral("<font size=\"9\" >Program próbował połaczyć się z bazą danych o naseującej "
                                "ścieżce:</font><br>");
    text += QStringLiteral("<font color=\"clMaroon\">") + server +
            QStringLiteral(":</font><font color=\"clBlue\">") + path +
            QStringLiteral("</font><font color=\"clRed\">") + file + QStringLiteral("</font><br>") +
            QStringLiteral("<font size=\"9\" ><br>");
    const QString opening = QStringLiteral("w pliku ini [ <font color=\"clMaroon\">") + ini_filename;
    switch (mode) {
    case 0:
        text += opening +
                (langEN ? QStringLiteral("</font><font size=\"9\" > ] <br>the given path to the database "
                                         "directory, the file name is added by the application")
                        : QStringLiteral("</font><font size=\"9\" > ] <br>podana ścieżka do katalogu z "
                                         "bazami danych, nazwę pliku dodaje aplikacja"));
        break;
    case 1:
        text +=
            opening +
            (langEN ? QStringLiteral("</font><font size=\"9\" > ] <br>given path to the database file")
                    : QStringLiteral("</font><font size=\"9\" > ] <br>podana ścieżka do pliku bazy danych"));
        break;
    default:
        text += opis_deklaracji;
        break;
    }
    m_explanation->setMiniHtml(text);
}

void TKVX_CORE_DB_ErrorForm::setLanguage(bool english)
{
    const SwitchedTexts& t = english ? kEnglish : kPolish;
    m_heading->setText(t.heading);
    m_toClipboard->setText(t.toClipboard);
    m_toFile->setText(t.toFile);
    m_errorCaption->setText(t.errorCaption);
    m_iniCaption->setText(t.iniCaption);
    m_unlock->setText(t.unlock);
    langEN = english;
    htmldisp();
}

bool TKVX_CORE_DB_ErrorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == m_pl || watched == m_en)) {
        setLanguage(watched == m_en);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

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
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().constFirst());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write((raport.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
