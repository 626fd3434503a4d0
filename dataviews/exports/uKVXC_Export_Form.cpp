/*
 * Shows a dataset as a table the user can trim and format, then saves it to a file or copies it.
 * The first show queues BuildTable, which reads the whole dataset through CellFor into the model
 * and fills the list of columns to tick. Changing the decimal comma or the time format builds the
 * table again, while a tick only hides or shows a column. Every output takes its data from
 * chosenTable, so it gets the ticked columns with their cells as formatted at the last build. The
 * ticks are read from the ini file at the first build and written back when the window closes.
 */
#include "exports/uKVXC_Export_Form.h"

#include "FbDataSet.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "exports/ExportTableModel.h"
#include "util/FormatSettings.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_time.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

ExportCell NumberCell(qint64 value)
{
    return {QString::number(value), true, false, double(value)};
}

ExportCell DecimalCell(double value, bool comma)
{
    QString text = FormatFloat(u"0.00"_s, value);
    // Only the text changes: 12.5 reads "12,50" while the value stays 12.5.
    if (comma) text.replace(FormatSettings.DecimalSeparator, u',');
    // The spreadsheet gets the value itself; its cell shows two decimals.
    return {text, true, true, value};
}

// Doubles go to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. An
// empty value gives 0.
qint64 IntegerOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

// An invalid date comes back as a default TDateTime, which mode 3 of CellFor recognises with
// isNull.
TDateTime DateTimeOf(const QVariant& v)
{
    const QDateTime dt = WallClock(v);
    return dt.isValid() ? TDateTime::fromQDateTime(dt) : TDateTime();
}

// The ranges are those XML allows at the start of a name, without the colon. Digits, '-' and '.'
// are allowed only further on, through IsNameChar.
bool IsNameStartChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A caption as an XML element name: characters a name may not hold become '_',
// a name that may not start as it does gets a leading '_'. The colon is left out
// too: it would stand for a namespace.
QString XmlName(const QString& caption, const QString& fallback)
{
    const QString trimmed = caption.trimmed();
    if (trimmed.isEmpty()) return fallback;
    QString name;
    // Goes by whole code points, so a character stored as a surrogate pair becomes one '_', not
    // two. "Kwota (zł)" gives "Kwota__zł_".
    for (char32_t c : trimmed.toUcs4())
        name += IsNameChar(c) ? QString::fromUcs4(&c, 1) : u"_"_s;
    // Tests the caption's own first character, not the replaced one: "2024" gives "_2024", and
    // "%x" gives "__x".
    if (!IsNameStartChar(trimmed.toUcs4().constFirst())) name.prepend(u'_');
    return name;
}

bool WriteXml(const QString& path, const ExportTable& t, const QString& listName)
{
    QStringList names;
    // A blank caption is named by its position counted from 1: kolumna1, kolumna2 and so on.
    // Columns with the same caption share an element name.
    for (int i = 0; i < t.captions.size(); ++i)
        names << XmlName(t.captions[i], u"kolumna%1"_s.arg(i + 1));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(XmlName(listName, u"lista"_s));
    for (const auto& row : t.rows) {
        xml.writeStartElement(u"X11"_s);
        // A row must not hold more cells than there are captions, since names is indexed by cell.
        // Tables cut by ExportTableModel::columns keep to that.
        for (size_t c = 0; c < row.size(); ++c)
            xml.writeTextElement(names[qsizetype(c)], XmlText(row[c].text));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // After a writing error commit is not called, so a file already at path stays as it was.
    return !xml.hasError() && file.commit();
}

void ShowWriteError()
{
    ShowMessage(MessageKind::Stop, slang(135));
}

} // namespace

TKVXC_Export_Form::TKVXC_Export_Form(QWidget* parent) : QDialog(parent)
{
    resize(900, 560);
    auto* column = new QVBoxLayout(this);

    auto* toolPanel = new QWidget(this);
    auto* tools = new QHBoxLayout(toolPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(new QLabel(u"Zapisz do^L149"_s, toolPanel));
    auto addButton = [&](const QString& caption, void (TKVXC_Export_Form::*action)()) {
        auto* button = new QPushButton(caption, toolPanel);
        // In a dialog Qt makes push buttons auto-default, and Enter would then start an export.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        tools->addWidget(button);
        return button;
    };
    QPushButton* excel = addButton(u"pliku Excela^L116"_s, &TKVXC_Export_Form::SaveXlsx);
    addButton(u"pliku CSV^L117"_s, &TKVXC_Export_Form::SaveCsv);
    addButton(u"pliku HTML^L119"_s, &TKVXC_Export_Form::SaveHtml);
    addButton(u"Schowka^L120"_s, &TKVXC_Export_Form::CopyText);
    addButton(u"Schowka jako HTML^L121"_s, &TKVXC_Export_Form::CopyHtml);
    addButton(u"pliku XML^L118"_s, &TKVXC_Export_Form::SaveXml);
    tools->addStretch();
    column->addWidget(toolPanel);

    // The options on a row of their own: with the buttons on one row the window
    // would be wider than a 1024 x 768 screen.
    auto* options = new QHBoxLayout;
    withHeader = new QCheckBox(u"Z nagłówkiem"_s, this);
    withHeader->setChecked(true);
    options->addWidget(withHeader);
    commaSeparator = new QCheckBox(u"Przecinek jako separator ^L122"_s, this);
    commaSeparator->setToolTip(u"Przecinek jako separator dziesiętny"_s);
    options->addWidget(commaSeparator);
    timeLabel = new QLabel(u"Format czasu^L123"_s, this);
    options->addWidget(timeLabel);
    timeFormat = new QComboBox(this);
    // BuildTable casts the chosen index straight to TimeFormat, so the order of these items must
    // match that enum.
    timeFormat->addItems({u"xxD xx:xx:xx"_s, u"Sekundy"_s, u"Minuty"_s, u"Godziny"_s});
    options->addWidget(timeFormat);
    options->addStretch();
    column->addLayout(options);

    loadingPanel = new QLabel(u"Wczytuje dane"_s, this);
    loadingPanel->setAlignment(Qt::AlignCenter);
    column->addWidget(loadingPanel);

    auto* body = new QHBoxLayout;
    lp1 = new QListWidget(this);
    lp1->setMaximumWidth(220);
    body->addWidget(lp1);
    sg1 = new QTableView(this);
    table = new ExportTableModel(this);
    sg1->setModel(table);
    sg1->verticalHeader()->hide();
    body->addWidget(sg1, 1);
    column->addLayout(body, 1);

    // Runs after the captioned widgets exist and before the suffix is added to the Excel button,
    // so the suffix follows the final caption.
    if (KVX && KVX->LANG) KVX->LANG->FormCaptions(this);
    // The writer makes XLSX files, which the caption says.
    excel->setText(excel->text() + u" (XLSX)"_s);

    // Connected last: filling the combo box above already changes its current index, which would
    // otherwise start a build in the constructor.
    connect(commaSeparator, &QCheckBox::toggled, this, &TKVXC_Export_Form::BuildTable);
    connect(timeFormat, &QComboBox::currentIndexChanged, this, &TKVXC_Export_Form::BuildTable);
    connect(lp1, &QListWidget::itemChanged, this, &TKVXC_Export_Form::ShowTickedColumns);
}

TKVXC_Export_Form::~TKVXC_Export_Form() = default;

// The mode picks how a value is read: 1 a whole number, 2 two decimals, 3 a date left blank when
// there is none, 4 a length in seconds, 5 and 6 a date formatted by myTime, anything else plain
// text. Only cells made by NumberCell and DecimalCell are marked as numbers, so they alone are
// right-aligned, sorted by value and written to a spreadsheet as numbers.
ExportCell TKVXC_Export_Form::CellFor(const QVariant& value, int mode, bool comma, TimeFormat timeFormat)
{
    switch (mode) {
    case 1:
        return NumberCell(IntegerOf(value));
    case 2:
        return DecimalCell(value.toDouble(), comma);
    case 3:
        return {DateTimeOf(value).isNull() ? QString() : ValueText(value)};
    case 4: {
        const qint64 seconds = IntegerOf(value);
        // 5400 seconds give 5400, 90 minutes or 1.50 hours. Minutes are rounded to whole ones, so
        // 100 seconds give 2, while hours keep their fraction. The default form is text, so it
        // sorts as text.
        switch (timeFormat) {
        case Seconds:
            return NumberCell(seconds);
        case Minutes:
            return NumberCell(qint64(std::llround(double(seconds) / 60.0)));
        case Hours:
            return DecimalCell(double(seconds) / 3600.0, comma);
        default:
            return {myTime->SecTcDGM(seconds)};
        }
    }
    case 5:
    case 6:
        return {myTime->AsStr(DateTimeOf(value), 0, mode == 6)};
    default:
        return {ValueText(value)};
    }
}

void TKVXC_Export_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // first stays true until BuildTable has run, so showing the window again after that does not
    // read the dataset again.
    if (!first) return;
    timeLabel->setVisible(show_time_selector);
    timeFormat->setVisible(show_time_selector);
    // Built once the window is on screen, so that it shows its loading panel meanwhile.
    QMetaObject::invokeMethod(this, &TKVXC_Export_Form::BuildTable, Qt::QueuedConnection);
}

void TKVXC_Export_Form::BuildTable()
{
    // Painted at once rather than by processing pending events: the window's
    // other handlers never run in the middle of a build.
    loadingPanel->show();
    loadingPanel->repaint();

    setWindowTitle(w_name);
    // Keeps the loops over f within MaxColumns whatever count the caller set.
    const int count = std::clamp(c_fields, 0, TKVX_Exporter::MaxColumns);
    QStringList captions;
    std::vector<int> columns;
    for (int i = 0; i < count; ++i) {
        captions << f[size_t(i)].flabel;
        // Looked up once here rather than for every row. The -1 marks a column that has nothing to
        // read from.
        columns.push_back(DS ? DS->fieldIndex(f[size_t(i)].field) : -1);
    }
    const bool comma = commaSeparator->isChecked();
    const auto format = TimeFormat(timeFormat->currentIndex());
    std::vector<std::vector<ExportCell>> rows;
    // Read by row number: the list's current row stays where it is.
    const int rowCount = DS ? DS->rowCount() : 0;
    rows.reserve(size_t(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        std::vector<ExportCell> row;
        row.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            // A column without a field gets an empty value in every row, which CellFor turns into
            // 0 in mode 1 and 0.00 in mode 2.
            const QVariant value = columns[size_t(i)] >= 0 ? DS->value(r, columns[size_t(i)]) : QVariant();
            row.push_back(CellFor(value, f[size_t(i)].mode, comma, format));
        }
        rows.push_back(std::move(row));
    }
    table->reset(captions, std::move(rows));

    // Only the first build fills the list. Later ones change the formatting alone, so the user's
    // ticks must survive them.
    if (first) {
        // Setting flags and check states emits itemChanged, which would run ShowTickedColumns for
        // each item while the list is still incomplete.
        const QSignalBlocker quiet(lp1);
        for (const QString& caption : captions) {
            auto* item = new QListWidgetItem(caption, lp1);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        ReadTicks();
        // Cleared only after ReadTicks: from here on SaveTicks may write, as the list now holds a
        // real choice.
        first = false;
    }
    // Applied by hand, since the blocked signals did not do it and the model has just been reset.
    ShowTickedColumns();
    sg1->resizeColumnsToContents();
    // A long text would make its column wider than the window: the view elides
    // it, the outputs still get it whole.
    for (int c = 0; c < table->columnCount(); ++c)
        if (sg1->columnWidth(c) > MaxColumnWidth) sg1->setColumnWidth(c, MaxColumnWidth);
    loadingPanel->hide();
}

// Ticks are stored by position (expf0, expf1 and so on) under the caller's ini_key, not by field
// name. If a caller reorders its columns, the stored ticks apply to whatever stands at each place.
// A column with no stored entry is ticked.
void TKVXC_Export_Form::ReadTicks()
{
    IniFile* ini = KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
    if (ini_key.isEmpty() || !ini) return;
    const QSignalBlocker quiet(lp1);
    for (int i = 0; i < lp1->count(); ++i)
        lp1->item(i)->setCheckState(ini->readBool(ini_key, u"expf%1"_s.arg(i), true) ? Qt::Checked
                                                                                     : Qt::Unchecked);
}

void TKVXC_Export_Form::SaveTicks() const
{
    IniFile* ini = KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
    // A window closed before its table was built has no choice to keep.
    if (ini_key.isEmpty() || !ini || first) return;
    for (int i = 0; i < lp1->count(); ++i)
        ini->writeBool(ini_key, u"expf%1"_s.arg(i), lp1->item(i)->checkState() == Qt::Checked);
}

// Item i of the list stands for column i of the model. Both are filled from the same captions in
// BuildTable, and the items must stay in that order.
void TKVXC_Export_Form::ShowTickedColumns()
{
    for (int i = 0; i < lp1->count(); ++i)
        sg1->setColumnHidden(i, lp1->item(i)->checkState() != Qt::Checked);
}

// Accepting, rejecting and closing a visible dialog all end here, so the ticks are saved whichever
// way the window goes.
void TKVXC_Export_Form::done(int result)
{
    SaveTicks();
    QDialog::done(result);
}

// Goes by the ticks and copies from the model, so a width limited in the grid does not shorten a
// text. Before the first build the list is empty and so is the result.
ExportTable TKVXC_Export_Form::chosenTable() const
{
    std::vector<int> ticked;
    for (int i = 0; i < lp1->count() && i < table->captions().size(); ++i)
        if (lp1->item(i)->checkState() == Qt::Checked) ticked.push_back(i);
    return table->columns(ticked);
}

QString TKVXC_Export_Form::AskFileName(const QString& filter, const QString& suffix)
{
    return AskSaveFileName(this, filter, suffix);
}

void TKVXC_Export_Form::SaveXlsx()
{
    const QString path = AskFileName(u"Plik Excela (*.xlsx)"_s, u"xlsx"_s);
    // An empty path means the user cancelled, which ends quietly. The error message comes only
    // after a failed write.
    if (!path.isEmpty() && !WriteXlsx(path, chosenTable(), withHeader->isChecked())) ShowWriteError();
}

void TKVXC_Export_Form::SaveCsv()
{
    const QString path = AskFileName(u"Plik CSV (*.csv)"_s, u"csv"_s);
    if (path.isEmpty()) return;
    // With ';' between cells a decimal comma needs no quoting: 12,50 goes out as it is.
    const QString text = DelimitedText(chosenTable(), withHeader->isChecked(), u';', u"\r\n"_s);
    if (!WriteFile(path, text.toUtf8())) ShowWriteError();
}

void TKVXC_Export_Form::SaveHtml()
{
    const QString path = AskFileName(u"Plik HTML (*.html)"_s, u"html"_s);
    if (path.isEmpty()) return;
    // The window title, set from w_name in BuildTable, becomes the title of the page.
    if (!WriteFile(path, HtmlPage(windowTitle(), chosenTable()).toUtf8())) ShowWriteError();
}

void TKVXC_Export_Form::SaveXml()
{
    const QString path = AskFileName(u"Plik XML (*.xml)"_s, u"xml"_s);
    // Here the title names the root element, after XmlName has made it a valid name.
    if (!path.isEmpty() && !WriteXml(path, chosenTable(), windowTitle())) ShowWriteError();
}

void TKVXC_Export_Form::CopyText()
{
    CopyTable(chosenTable(), false);
}

void TKVXC_Export_Form::CopyHtml()
{
    CopyTable(chosenTable(), true);
}
